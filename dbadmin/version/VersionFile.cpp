/*
 * Turns the Windows-1250 bytes of a version file into lines, and the lines into the rows meant for
 * the object tables. readObjects walks the lines once: a line that begins with "$$" closes the
 * body gathered so far and is read field by field through RecordFields, which rests on
 * recordField; other lines join the body. A name, flag, number, default or body that breaks its
 * limits throws a VersionFileError, and since rows reach the caller only when the walk ends, a
 * refused file yields none.
 */
#include "dbadmin/version/VersionFile.h"

#include "platform/text/CodePage.h"

#include <QFile>

namespace dbadmin {

namespace {

const QString Mark = QStringLiteral("$$");
constexpr int NameWidth = 30;
constexpr int DefaultWidth = 100;

bool isTextOrDateType(const QString& typeCode)
{
    return typeCode == QLatin1String("167") || typeCode == QLatin1String("175") ||
           typeCode == QLatin1String("231") || typeCode == QLatin1String("61");
}

// The fields of one record line, checked as the object tables' columns take them.
class RecordFields {
public:
    // The record comes without its leading "$$", so field 1 is the kind letter; lineNumber counts
    // from 1 and serves only the messages.
    RecordFields(QString record, int lineNumber) : record_(std::move(record)), line_(lineNumber) {}

    QString text(int k) const { return recordField(record_, k); }

    qint64 whole(int k, const QString& what) const
    {
        const std::optional<qint64> value = optionalWhole(k, what);
        if (!value)
            throw VersionFileError(
                QStringLiteral("A verzió file %1. sorában hiányzik a(z) %2.").arg(line_).arg(what));
        return *value;
    }

    // Blank means not given. Spaces around the digits are allowed, so " 12 " gives 12, but "1.5"
    // or a number beyond 64 bits throws.
    std::optional<qint64> optionalWhole(int k, const QString& what) const
    {
        const QString field = text(k);
        if (field.trimmed().isEmpty())
            return std::nullopt;
        bool ok = false;
        const qint64 value = field.trimmed().toLongLong(&ok);
        // The two-argument arg fills %2 and %3 in one go, so a "%1" inside the field's own text is
        // not taken for a place to fill.
        if (!ok)
            throw VersionFileError(QStringLiteral("A verzió file %1. sorában a(z) %2 nem egész szám: „%3”.")
                                       .arg(line_)
                                       .arg(what, field));
        return value;
    }

    QString name(int k) const
    {
        const QString field = text(k);
        if (field.size() > NameWidth)
            throw VersionFileError(
                QStringLiteral("A verzió file %1. sorában a név hosszabb %2 karakternél: „%3”.")
                    .arg(line_)
                    .arg(NameWidth)
                    .arg(field));
        return field;
    }

    QString flag(int k, const QString& what) const
    {
        const QString field = text(k);
        if (field.size() > 1)
            throw VersionFileError(
                QStringLiteral("A verzió file %1. sorában a(z) %2 egy karakternél hosszabb: „%3”.")
                    .arg(line_)
                    .arg(what, field));
        return field;
    }

private:
    QString record_;
    int line_;
};

} // namespace

VersionFile VersionFile::fromBytes(const QByteArray& bytes)
{
    QStringList lines = CodePage::windows1250().decode(bytes).split(QLatin1Char('\n'));
    // The CR LF that ends the last line leaves one empty element after the split: "a\r\nb\r\n"
    // gives "a\r", "b\r" and "". It has to go, or lastLine() would be empty and intact() would
    // refuse a whole file.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return VersionFile(lines);
}

std::optional<VersionFile> VersionFile::read(const QString& path)
{
    // A file that exists but cannot be opened gives nothing as well.
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return fromBytes(file.readAll());
}

QByteArray VersionFile::toBytes() const
{
    QString text;
    for (const QString& line : lines_)
        text += line + QStringLiteral("\r\n");
    return CodePage::windows1250().encode(text);
}

QString VersionFile::version() const
{
    // The header still has its leading "$$" here, so the empty text before it counts as field 1:
    // "$$V$$1.20$$" gives "1.20".
    return recordField(header(), 3);
}

QString recordField(const QString& record, int k)
{
    // from is where the next field starts. Once a closing "$$" is missing it moves past the end,
    // so the later fields are empty too: in "T$$12$$name" field 2 is "12", fields 3 and 4 are
    // empty.
    qsizetype from = 0;
    QString field;
    for (int i = 0; i < k; ++i) {
        if (from > record.size()) {
            field.clear();
            continue;
        }
        const qsizetype mark = record.indexOf(Mark, from);
        if (mark < 0) {
            field.clear();
            from = record.size() + 1;
            continue;
        }
        field = record.mid(from, mark - from);
        from = mark + Mark.size();
    }
    return field;
}

bool isNewerVersion(const QString& installed, const QString& candidate)
{
    // Text order, not number order: "1.10" is newer than "1.09" but not newer than "1.9", since
    // "1" sorts before "9". An equal version is not newer.
    return QString::compare(installed, candidate, Qt::CaseSensitive) < 0;
}

QString columnDefault(const QString& typeCode, const QString& notNullFlag, const QString& field)
{
    QString value = field;
    // Quotes go first, so a default of '' counts as none. With type 167 and the flag "I" it
    // becomes ('_'); without the flag it stays empty and gets no brackets.
    value.remove(QLatin1Char('\''));
    if (notNullFlag == QLatin1String("I") && value.isEmpty()) {
        if (typeCode == QLatin1String("167") || typeCode == QLatin1String("175") ||
            typeCode == QLatin1String("231"))
            value = QStringLiteral("_");
        else if (typeCode == QLatin1String("61"))
            value = QStringLiteral("19730823");
        else
            value = QStringLiteral("0");
    }
    if (!value.isEmpty())
        value = isTextOrDateType(typeCode) ? QStringLiteral("('%1')").arg(value)
                                           : QStringLiteral("(%1)").arg(value);
    return value.trimmed();
}

VersionObjects readObjects(const VersionFile& file)
{
    VersionObjects objects;
    qint64 owner = 0;
    QChar kind = QLatin1Char(' ');
    QString body;
    const auto isScript = [](QChar c) {
        return c == QLatin1Char('E') || c == QLatin1Char('P') || c == QLatin1Char('U');
    };
    const auto storeBody = [&] {
        // Pieces are numbered from 1: a body of 9000 characters gives 4000, 4000 and 1000. The
        // limit is 4000 * 20 = 80000 characters.
        if (body.size() > BodyPieceLength * BodyPieces)
            throw VersionFileError(
                QStringLiteral(
                    "A verzió file %1 azonosítójú elemének szövege %2 karakter, hosszabb a tárolható "
                    "%3 karakternél: a file nem tölthető be.")
                    .arg(owner)
                    .arg(body.size())
                    .arg(BodyPieceLength * BodyPieces));
        for (int piece = 0; piece * BodyPieceLength < body.size(); ++piece)
            objects.pieces.append({owner, piece + 1, body.mid(piece * BodyPieceLength, BodyPieceLength)});
        body.clear();
    };

    for (qsizetype i = 0; i < file.lines().size(); ++i) {
        const QString& line = file.lines().at(i);
        if (!line.startsWith(Mark)) {
            // A script line gets its CR LF in front, so a stored body starts with a line break and
            // has none added at its end.
            body += isScript(kind) ? QStringLiteral("\r\n") + line : line;
            continue;
        }
        // Comes before kind and owner change, since the body belongs to the record above this
        // line.
        if (!body.isEmpty())
            storeBody();
        const RecordFields f(line.mid(2), static_cast<int>(i + 1));
        // A bare "$$" line gets a blank kind, matches no branch below and so only closes the body.
        kind = line.size() > 2 ? line.at(2) : QLatin1Char(' ');
        const QString k = QString(kind);
        if (isScript(kind)) {
            ObjectHeader h;
            h.id = f.whole(2, QStringLiteral("azonosító"));
            h.kind = k;
            h.name = f.name(3);
            h.order = f.optionalWhole(4, QStringLiteral("sorszám"));
            h.errorMode = f.flag(5, QStringLiteral("hibakezelés"));
            h.statementMode = f.flag(6, QStringLiteral("utasításmód"));
            objects.headers << h;
            owner = h.id;
        } else if (kind == QLatin1Char('T')) {
            objects.headers << ObjectHeader{
                f.whole(2, QStringLiteral("azonosító")), k, f.name(3), {}, {}, {}, {}};
        } else if (kind == QLatin1Char('I')) {
            ObjectHeader h;
            h.id = f.whole(2, QStringLiteral("azonosító"));
            h.kind = k;
            h.tableId = f.whole(3, QStringLiteral("tábla azonosító"));
            h.name = f.name(4);
            objects.headers << h;
        } else if (kind == QLatin1Char('i')) {
            ObjectChild c;
            c.id = f.whole(2, QStringLiteral("azonosító"));
            c.parentId = f.whole(3, QStringLiteral("index azonosító"));
            c.columnId = f.whole(4, QStringLiteral("oszlop azonosító"));
            c.position = f.optionalWhole(5, QStringLiteral("sorszám"));
            objects.children << c;
        } else if (kind == QLatin1Char('t')) {
            ObjectChild c;
            c.id = f.whole(2, QStringLiteral("azonosító"));
            c.parentId = f.whole(3, QStringLiteral("tábla azonosító"));
            c.position = f.optionalWhole(4, QStringLiteral("sorszám"));
            c.name = f.name(5);
            c.typeCode = f.optionalWhole(6, QStringLiteral("típus"));
            c.length = f.optionalWhole(7, QStringLiteral("hossz"));
            c.scale = f.optionalWhole(8, QStringLiteral("tizedes"));
            c.notNull = f.flag(9, QStringLiteral("NOT NULL jelző"));
            c.defaultText = columnDefault(f.text(6), c.notNull, f.text(10));
            // Measured with brackets and quotes added, so a text default has room for 96
            // characters of its own and a number for 98.
            if (c.defaultText.size() > DefaultWidth)
                throw VersionFileError(
                    QStringLiteral("A verzió file %1. sorában az alapérték hosszabb %2 karakternél.")
                        .arg(i + 1)
                        .arg(DefaultWidth));
            objects.children << c;
        }
    }
    // Only a "$$" line stores a body, so text after the last one would be missing from the rows.
    if (!body.isEmpty())
        throw VersionFileError(
            QStringLiteral(
                "A verzió file végén a(z) %1 azonosítójú elem szövege nincs lezárva (az utolsó sor "
                "nem „$$” jellel kezdődik): a file nem tölthető be.")
                .arg(owner));
    return objects;
}

} // namespace dbadmin

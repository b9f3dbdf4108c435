/*
 * Turns the lines of a field map into script text, either `do xmlfel with` calls or INSERT
 * statements, which `fileBytes` can then encode. Both makers skip the first line and cut the
 * others with `fieldsOf`, so they agree on the fields. Empty input or a lone first line gives an
 * empty list.
 */
#include "dbadmin/exchange/FieldMapScripts.h"

#include "platform/text/CodePage.h"

namespace exchange {

namespace {

// Gives ten fields for any line, so callers may index 0 to 9. Missing ones are empty, and for
// "a,b,c,d,e,f,g,h,i,j,k" the tenth is "j,k".
QStringList fieldsOf(const QString& line)
{
    QStringList fields;
    for (int f = 0; f < 9; ++f)
        fields << line.section(u',', f, f);
    fields << line.section(u',', 9);
    fields[2] = fields.at(2).leftJustified(20, u' ', true);
    return fields;
}

QString quoted(const QString& text)
{
    return QStringLiteral("'") + QString(text).replace(QStringLiteral("'"), QStringLiteral("''")) +
           QStringLiteral("'");
}

// A number field as it stands when it is a whole number; anything else goes in as quoted text, so that
// no field of the file can change what the statement does.
QString numberOrQuoted(const QString& text)
{
    // " 12 " goes in as 12, while "12a", a blank field or a number beyond 64 bits is quoted with
    // its blanks kept.
    bool ok = false;
    const QString trimmed = text.trimmed();
    trimmed.toLongLong(&ok);
    return ok ? trimmed : quoted(text);
}

} // namespace

QStringList FieldMapScripts::berbeLines(const QStringList& lines)
{
    QStringList out;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList f = fieldsOf(lines.at(i));
        // Fields 1, 4, 6 and 7, counted from 0, stand without quotes, the same four that
        // `fieldMapStatements` treats as numbers.
        out << QStringLiteral("do xmlfel with  '") + f[0] + QStringLiteral("' , ") + f[1] +
                   QStringLiteral(",  '") + f[2] + QStringLiteral("' ,  '") + f[3] + QStringLiteral("' , ") +
                   f[4] + QStringLiteral(",  '") + f[5] + QStringLiteral("' , ") + f[6] +
                   QStringLiteral(", ") + f[7] + QStringLiteral(",  '") + f[8] + QStringLiteral("' ,  '") +
                   f[9] + QStringLiteral("' ");
    }
    return out;
}

QStringList FieldMapScripts::fieldMapStatements(const QStringList& lines)
{
    QStringList out;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList f = fieldsOf(lines.at(i));
        // The values must keep the order of the column list; the year is the eleventh and does not
        // come from the line.
        out << QStringLiteral(
                   "INSERT INTO zrk_0608_xml (nyomtatvany, kod, adoazon, adattipus, max_hossz, lap, sor, "
                   "oszlop, dinamikus, eazon, ev) VALUES (") +
                   QStringList{quoted(f[0]),         numberOrQuoted(f[1]),  quoted(f[2]),
                               quoted(f[3]),         numberOrQuoted(f[4]),  quoted(f[5]),
                               numberOrQuoted(f[6]), numberOrQuoted(f[7]),  quoted(f[8]),
                               quoted(f[9]),         QStringLiteral("2024")}
                       .join(QStringLiteral(", ")) +
                   QStringLiteral(");");
    }
    return out;
}

QByteArray FieldMapScripts::fileBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += CodePage::windows1250().encode(line) + "\r\n";
    return bytes;
}

} // namespace exchange

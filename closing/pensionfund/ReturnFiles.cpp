/*
 * Builds the three text files of a return and puts them into a folder as one set. ReturnFiles just
 * turns data into bytes: a record is a row of fixed-width fields joined in order, closed with a
 * line end and encoded. ReturnFileWriter works in three steps whose order matters: build all
 * contents, write them under temporary names, then rename. The ReturnFiles methods throw on a
 * value that does not fit, while the writer reports this and file errors in its Result.
 */
#include "closing/pensionfund/ReturnFiles.h"

#include "closing/pensionfund/FixedWidth.h"
#include "platform/text/CodePage.h"
#include "platform/text/OutputPath.h"

#include <QDir>
#include <QSaveFile>

#include <memory>
#include <vector>

namespace pensionfund {

namespace {

const QString lineEnd = QStringLiteral("\r\n");

// Windows-1250 has one byte per character, so widths counted in QString characters are also the
// widths in the file. UTF-8 would break this at the first accented letter.
QByteArray encoded(const QString& text)
{
    return CodePage::windows1250().encode(text);
}

// The code is held as text, so it is parsed before it is written four wide. A code such as "12A"
// raises the same exception as an amount that does not fit, and write handles both in one place.
QString fundCode(const ReturnFileData& data)
{
    bool ok = false;
    const qint64 code = data.fund.code.toLongLong(&ok);
    if (!ok)
        throw FieldRangeError(QStringLiteral("Pénztárkód: \"%1\" nem szám.").arg(data.fund.code));
    return fixed::number(code, 4, QStringLiteral("Pénztárkód"));
}

QString supplyDate(const ReturnFileData& data)
{
    return fixed::date(data.supplyDate);
}

// Fills six positions with fixed text in both the return record and the member records; without it
// the fields behind it would shift.
QString fiveBlanksAndZero()
{
    return QStringLiteral("     0");
}

} // namespace

// Fields have no separator, so a new or resized one moves all that follow. With these widths the
// company name begins after 4 + 2 = 6 characters and the phone after 106.
QByteArray ReturnFiles::control(const ReturnFileData& d)
{
    QString line;
    line += fixed::text(d.period.yearText(), 4);
    line += fixed::text(d.period.monthText(), 2);
    line += fixed::text(d.employer.name, 100);
    line += fixed::text(d.employer.contactPhone, 20);
    line += fixed::text(d.fund.name, 100);
    line += fundCode(d);
    line += fixed::text(d.fund.account, 24);
    line += supplyDate(d);
    line += d.head.bevtip;
    return encoded(line + lineEnd);
}

// The totals are taken from the head as they stand and not summed from d.lines, so the head must
// be up to date before this is called.
QByteArray ReturnFiles::returnFile(const ReturnFileData& d)
{
    const ReturnHead& h = d.head;
    const auto amount = [](qint64 value, int width, const char* what) {
        return fixed::number(value, width, QString::fromUtf8(what));
    };
    QString line = QStringLiteral("1");
    line += fixed::text(d.employer.taxNumber, 11);
    line += fixed::text(d.employer.bankAccount, 24);
    line += fixed::text(d.employer.name, 100);
    line += fixed::text(d.employer.statNumber, 17);
    line += QStringLiteral("F");
    line += fixed::text(d.employer.postalCode, 5);
    line += fixed::text(d.employer.town, 30);
    line += fixed::text(d.employer.street, 40);
    line += fixed::text(d.employer.contactName, 30);
    line += fixed::text(d.employer.contactPhone, 20);
    line += fixed::text(d.fund.name, 100);
    line += fundCode(d);
    line += fixed::text(d.fund.account, 24);
    line += amount(h.db, 5, "Pénztártagok száma");
    line += QString(20, QLatin1Char(' '));
    line += amount(h.jalap, 10, "Járulékalap összesen");
    line += amount(h.tagdij, 12, "Tagdíj összesen");
    // mkieg comes before fkieg in this record, the reverse of turnoverLine, so the field order
    // can't be copied from one to the other.
    line += amount(h.mkieg, 10, "Munkavállalói kiegészítés");
    line += amount(h.fkieg, 10, "Foglalkoztatói kiegészítés");
    line += fiveBlanksAndZero();
    line += amount(h.kespot, 10, "Késedelmi pótlék");
    line += amount(h.befiz, 10, "Befizetendő");
    line += amount(h.vissza1, 10, "Visszatérítési igény összege");
    line += amount(h.vissza2, 10, "Visszaigénylendő");
    line += fixed::text(d.period.yearText(), 4);
    line += fixed::text(d.period.monthText(), 2);
    line += supplyDate(d);
    line += h.bevtip;
    line += fixed::text(h.f3, 12);
    line += amount(h.db, 5, "Pénztártagok száma");
    line += QString(17, QLatin1Char(' '));
    line += QStringLiteral("12");
    return encoded(line + lineEnd);
}

QString ReturnFiles::turnoverLine(const ReturnFileData& d, const MemberLine& m)
{
    // The label passed with an amount names the person, so that an error can be traced to one line
    // among many; szemId stands in for a missing name.
    const QString who = m.nev.isEmpty() ? QString::number(m.szemId) : m.nev;
    const auto amount = [&who](qint64 value, int width, const char* what) {
        return fixed::number(value, width, who + QStringLiteral(", ") + QString::fromUtf8(what));
    };
    QString line;
    line += fixed::text(m.tajsz, 9);
    line += fixed::text(m.nev, 40);
    line += QStringLiteral("1");
    line += fixed::text(d.employer.taxNumber, 11);
    line += QStringLiteral("00");
    line += fixed::text(d.period.yearText(), 4);
    line += fixed::text(d.period.monthText(), 2);
    // The widths before this point add up to 69 (9 + 40 + 1 + 11 + 2 + 4 + 2). Amounts have 7 or 8
    // places here against 10 or 12 for the totals, so a tagdij of 10 000 000 does not fit although
    // the total would.
    line += amount(m.jalap, 8, "járulékalap");
    line += amount(m.tagdij, 7, "tagdíj");
    line += amount(m.fkieg, 7, "foglalkoztatói kiegészítés");
    line += fiveBlanksAndZero();
    line += amount(m.mkieg, 7, "munkavállalói kiegészítés");
    line += amount(m.osszeg, 7, "összesen");
    line += fixed::date(m.belep);
    line += fixed::date(m.kilep);
    line += QStringLiteral("11");
    line += supplyDate(d);
    line += fundCode(d);
    line += QString(20, QLatin1Char(' '));
    return line;
}

// A return without member lines gives an empty file, not a lone line end.
QByteArray ReturnFiles::turnover(const ReturnFileData& d)
{
    QString text;
    for (const MemberLine& m : d.lines)
        text += turnoverLine(d, m) + lineEnd;
    return encoded(text);
}

QString ReturnFileWriter::folderOf(const QString& setting)
{
    QString folder = setting.trimmed();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

ReturnFileWriter::Result ReturnFileWriter::write(const QString& setting, const ReturnFileData& data,
                                                 const std::function<void(const QString& path)>& progress)
{
    Result result;
    QList<std::pair<QString, QByteArray>> files;
    try {
        files = {{ReturnFiles::controlName, ReturnFiles::control(data)},
                 {ReturnFiles::returnName, ReturnFiles::returnFile(data)},
                 {ReturnFiles::turnoverName, ReturnFiles::turnover(data)}};
    } catch (const FieldRangeError& e) {
        // FieldRangeError alone becomes a result; other exceptions pass on to the caller.
        result.error = e.message();
        return result;
    }
    const QString folder = folderOf(setting);
    // Every file of the set is written whole under a temporary name first; only then do they take
    // their names, so that a run cut off or refused part-way never leaves a new file beside an old one.
    std::vector<std::unique_ptr<QSaveFile>> pending;
    for (const auto& [name, bytes] : files) {
        const platform::OutputPath::Result path = platform::OutputPath::inFolder(folder, name);
        if (!path.ok()) {
            result.error = path.error;
            return result;
        }
        // progress is empty by default, and calling an empty std::function throws.
        if (progress)
            progress(path.path);
        // QSaveFile can be neither copied nor moved, so a pointer carries it to the second loop.
        // Returning early destroys the pending ones, and a QSaveFile destroyed without commit
        // drops its temporary file.
        auto file = std::make_unique<QSaveFile>(path.path);
        // write may take fewer bytes than given or return -1, so the count is compared; a short
        // file must not reach the renaming loop.
        if (!file->open(QIODevice::WriteOnly) || file->write(bytes) != bytes.size()) {
            result.error = QStringLiteral("A(z) %1 fájl nem írható: %2")
                               .arg(QDir::toNativeSeparators(path.path), file->errorString());
            return result;
        }
        pending.push_back(std::move(file));
    }
    for (const std::unique_ptr<QSaveFile>& file : pending) {
        const QString path = file->fileName();
        // commit can still fail after a complete write, for instance when the target can't be
        // replaced. A path joins written after its own commit, so the list holds just files that
        // bear their final name.
        if (!file->commit()) {
            result.error = QStringLiteral("A(z) %1 fájl nem írható: %2")
                               .arg(QDir::toNativeSeparators(path), file->errorString());
            return result;
        }
        result.written.append(path);
    }
    return result;
}

} // namespace pensionfund

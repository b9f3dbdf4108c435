// The records of the five transfer file formats. Positions and widths follow each bank's layout; a
// value that does not fit its number field stops the file (FixedWidthLine) instead of shifting the
// record.
#include "closing/transfer/TransferFormats.h"

#include "closing/transfer/FixedWidthLine.h"
#include "closing/transfer/TransferFileError.h"

#include <QStringList>

namespace transfer {

namespace {

using F = FixedWidthLine;

QString t(const QString& value)
{
    return F::trimmed(value);
}

// Names the amount field for the error message, with the item's position and person so the user
// can find it. The two texts go in through one arg call, so a "%1" inside a name is not taken for
// a placeholder.
QString itemAmount(int number, const TransferItem& item)
{
    return QStringLiteral("A(z) %1. tétel (%2, %3) összege")
        .arg(number)
        .arg(item.szemely, t(item.szemelynev));
}

const QString dailyNumberName = QStringLiteral("A feladási sorszám");

// Added up in 64 bits, so the width of the trailer field sets the limit, not the sum. An empty
// list gives 0.
qint64 itemTotal(const QList<TransferItem>& items)
{
    qint64 sum = 0;
    for (const TransferItem& item : items)
        sum += item.osszeg;
    return sum;
}

} // namespace

// The position in the list is the format number, so the order must match the cases in
// TransferFileFormat::make.
QString TransferFormatLabel(int format)
{
    static const QStringList labels{QStringLiteral("OTP formátuma (régi)"),
                                    QStringLiteral("UGIRO (alapeset)"), QStringLiteral("EDIFACT PAYORD"),
                                    QStringLiteral("Postai megbízás"),
                                    QStringLiteral("Budapest Bank kötegelt")};
    return format >= 0 && format < labels.size() ? labels.at(format) : QString();
}

TransferTarget SplitSettingPath(const QString& path)
{
    // Both separators count, whichever comes last, so a Windows path is split alike on every
    // platform. "d:\bank\ki.txt" gives the folder "d:\bank" and the name "ki.txt".
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    if (cut < 0)
        return {QString(), path};
    // A separator at position 0 is kept as the folder: "/ki.txt" gives "/" and "ki.txt". Cutting
    // it off would leave an empty folder, the same result as a path without one.
    return {cut == 0 ? path.left(1) : path.left(cut), path.mid(cut + 1)};
}

// Returns null for an unknown number instead of throwing. Callers have to test the result:
// WriteFile gives up quietly, BuildTransferFile throws.
std::unique_ptr<TransferFileFormat> TransferFileFormat::make(int format)
{
    switch (format) {
    case 0:
        return std::make_unique<OtpOldFormat>();
    case 1:
        return std::make_unique<UgiroFormat>();
    case 2:
        return std::make_unique<EdifactPayordFormat>();
    case 3:
        return std::make_unique<PostalFormat>();
    case 4:
        return std::make_unique<BatchRecordFormat>();
    default:
        return nullptr;
    }
}

// Splits the configured file, or the default path when none is set. OtpOldFormat keeps only the
// folder of this result, and BatchRecordFormat does not use it but starts from batchPrefix.
TransferTarget TransferFileFormat::target(const TransferRunData& run) const
{
    const QString path =
        run.settings.otpFile.isEmpty() ? QStringLiteral("c:\\banki_feladas.txt") : run.settings.otpFile;
    return SplitSettingPath(path);
}

QString TransferFileFormat::itemName(int number, const TransferItem& item)
{
    return QStringLiteral("A(z) %1. tétel (%2, %3)").arg(number).arg(item.szemely, t(item.szemelynev));
}

QString TransferFileFormat::nameAndAddress(const TransferItem& item)
{
    return t(item.nev) + QLatin1Char(' ') + t(item.acimi) + QLatin1Char(' ') + t(item.acimv) +
           QLatin1Char(' ') + t(item.acimu);
}

// The joined text is trimmed once more, because an empty last part would leave its joining space
// at the end.
QString TransferFileFormat::address(const TransferItem& item)
{
    return t(t(item.acimi) + QLatin1Char(' ') + t(item.acimv) + QLatin1Char(' ') + t(item.acimu));
}

// A longer number is cut to its first eight characters, so "12345678242" gives "12345678". A
// shorter one comes back as it is, and the callers' 8-position text fields fill it up.
QString TransferFileFormat::taxNumber8(const TransferRunData& run)
{
    return run.settings.taxNumber.left(8);
}

// Format 0 -----------------------------------------------------------------------------------------

QStringList OtpOldFormat::lines(const TransferRunData& run, const std::function<void()>& itemDone) const
{
    // The file is one header, one record per item and one trailer. An empty run still gets the
    // header and the trailer, with a count and total of 0.
    const TransferSettings& s = run.settings;
    QStringList out;
    // The tax number is padded to its 8 positions, so a short one cannot shift the record.
    out << F().literal(QStringLiteral("80201OISA"))
               .text(taxNumber8(run), 8)
               .text(s.serviceCode, 4)
               .date(run.debitDate)
               .number(run.dailyNumber, 2, dailyNumberName)
               .literal(QStringLiteral("          00000000"))
               .date(run.creditDate)
               .literal(QStringLiteral("00000000"))
               .blanks(50)
               .literal(QStringLiteral("MUN"))
               .blanks(60)
               .line();
    // Numbering starts at 1 and follows the order of the items, so the last number equals the
    // count in the trailer.
    int number = 0;
    for (const TransferItem& item : run.items) {
        ++number;
        out << F().literal(QStringLiteral("88000"))
                   .number(number, 7, itemName(number, item) + QStringLiteral(" sorszáma"))
                   .literal(QStringLiteral("000"))
                   .number(item.osszeg, 11, itemAmount(number, item))
                   .literal(QStringLiteral("000HUF "))
                   .blanks(9)
                   .text(item.szemely, 20)
                   .text(item.bszam, 24)
                   .text(nameAndAddress(item), 32)
                   .literal(QStringLiteral("        000"))
                   .blanks(49)
                   .line();
        // Reported only after the record was built, so an item that stops the file is not counted
        // as done.
        done(itemDone);
    }
    // Follows the header's layout at its start: the four blanks take the place of the service
    // code, which puts the debit date and the daily number at the same positions in both records.
    out << F().literal(QStringLiteral("88888OISA"))
               .text(taxNumber8(run), 8)
               .blanks(4)
               .date(run.debitDate)
               .number(run.dailyNumber, 2, dailyNumberName)
               .literal(QStringLiteral("          00000000"))
               .blanks(24)
               .number(run.items.size(), 7, QStringLiteral("A tételek száma"))
               .literal(QStringLiteral("000"))
               .number(itemTotal(run.items), 11, QStringLiteral("A tételek összege"))
               .literal(QStringLiteral("000"))
               .blanks(81)
               .line();
    return out;
}

TransferTarget OtpOldFormat::target(const TransferRunData& run) const
{
    // The generated name goes into the folder of the file chosen for the run.
    TransferTarget chosen = TransferFileFormat::target(run);
    // The day has no leading zero and is followed by a fixed 1. With tax number 12345678, a debit
    // date on the 5th gives "M12345678.51" and one on the 15th gives "M12345678.151".
    chosen.fileName = QStringLiteral("M") + taxNumber8(run) + QLatin1Char('.') +
                      QString::number(run.debitDate.day()) + QLatin1Char('1');
    return chosen;
}

// Format 1 -----------------------------------------------------------------------------------------

QStringList UgiroFormat::lines(const TransferRunData& run, const std::function<void()>& itemDone) const
{
    const TransferSettings& s = run.settings;
    QStringList out;
    // The header carries the debit date twice, and the credit date appears only in the item
    // records. The daily number has four positions here against two in format 0, so 100 passes
    // here but stops a format 0 file.
    out << F().literal(QStringLiteral("01ATUTAL0A"))
               .text(taxNumber8(run), 8)
               .text(s.serviceCode, 4)
               .date(run.debitDate)
               .number(run.dailyNumber, 4, dailyNumberName)
               .text(s.companyAccount, 24)
               .date(run.debitDate)
               .text(s.legalTitle, 3)
               .text(s.companyName, 35)
               .blanks(70)
               .line();
    int number = 0;
    for (const TransferItem& item : run.items) {
        ++number;
        // Cut to 32 characters although both payee fields below are 35 wide, so their last three
        // positions stay blank.
        const QString payee = t(item.nev).left(32);
        out << F().literal(QStringLiteral("02"))
                   .number(number, 6, itemName(number, item) + QStringLiteral(" sorszáma"))
                   .date(run.creditDate)
                   .number(item.osszeg, 10, itemAmount(number, item))
                   .text(item.bszam, 24)
                   .text(item.szemely, 24)
                   .text(payee, 35)
                   .text(address(item), 35)
                   .text(payee, 35)
                   .text(t(item.szoveg) + QLatin1Char(' ') + t(item.szoveg2), 70)
                   .line();
        done(itemDone);
    }
    // Count and total come from the same list as the records, so they agree with them. The total
    // has ten digits, like a single amount, so it can fail where each item fits: five items of
    // 2,000,000,000 make 10,000,000,000, which has eleven digits and stops the file.
    out << F().literal(QStringLiteral("03"))
               .number(run.items.size(), 6, QStringLiteral("A tételek száma"))
               .literal(QStringLiteral("000000"))
               .number(itemTotal(run.items), 10, QStringLiteral("A tételek összege"))
               .line();
    return out;
}

// Format 2 -----------------------------------------------------------------------------------------

QStringList EdifactPayordFormat::lines(const TransferRunData& run,
                                       const std::function<void()>& itemDone) const
{
    // There is no header or trailer: each record repeats the company's account and name and stands
    // alone. An empty run therefore gives no lines and an empty file.
    const TransferSettings& s = run.settings;
    QStringList out;
    int number = 0;
    for (const TransferItem& item : run.items) {
        ++number;
        // Shared by the two number fields below, which both hold the item's position and have to
        // stay equal.
        const QString numberName = itemName(number, item) + QStringLiteral(" sorszáma");
        out << F().literal(QStringLiteral("PAYORDDO"))
                   .date(run.debitDate)
                   .number(number, 6, numberName)
                   .text(s.companyAccount, 24)
                   .literal(QStringLiteral("0"))
                   .text(s.companyName, 32)
                   .blanks(117)
                   .text(item.bszam, 24)
                   .literal(QStringLiteral("0"))
                   .text(t(item.nev).left(32), 32)
                   .literal(QStringLiteral("HU"))
                   .blanks(119)
                   .text(t(item.szoveg), 32)
                   .text(address(item), 32)
                   .blanks(32)
                   .number(number, 6, numberName)
                   .literal(QStringLiteral("ELL "))
                   .blanks(107)
                   .literal(QStringLiteral("HUF0000"))
                   .number(item.osszeg, 10, itemAmount(number, item))
                   .blanks(12)
                   .date(run.creditDate)
                   .blanks(95)
                   .literal(QStringLiteral("00"))
                   .line();
        done(itemDone);
    }
    return out;
}

// Format 3 -----------------------------------------------------------------------------------------

QString PostalFormat::dayNumberField(const QDate& debitDate)
{
    // Counts the days from 2010.01.01, which is day 0.
    const qint64 days = QDate(2010, 1, 1).daysTo(debitDate);
    // The validity test is needed beside the range, because daysTo returns 0 for an invalid date
    // and that would pass as the first day. The upper bound keeps days + 1000 at four digits, 9999
    // at most.
    if (!debitDate.isValid() || days < 0 || days > 8999)
        throw TransferFileError(
            QStringLiteral("A terhelés dátuma (%1) nem írható a postai feladásba: 2010.01.01 és 2034.08.22 "
                           "közé kell esnie; a feladási állomány nem készült el.")
                .arg(debitDate.toString(QStringLiteral("yyyy.MM.dd"))));
    // Adding 1000 gives four digits, and dropping the first leaves the day number's last three
    // with leading zeros. 2010.02.01 is day 31, so 1031 gives "031". The field starts again every
    // 1000 days: 2012.09.27 is day 1000 and gives "000", like 2010.01.01.
    return QString::number(days + 1000).mid(1, 3);
}

QStringList PostalFormat::lines(const TransferRunData& run, const std::function<void()>& itemDone) const
{
    const TransferSettings& s = run.settings;
    const TransferTotals& totals = run.totals;
    // The header figures come from the run's totals, not from adding up the items as in formats 0
    // and 1. The count is ssz less one, so an ssz of 13 gives 12. Without totals all three figures
    // are 0.
    const qint64 count = totals.present ? totals.ssz - 1 : 0;
    const qint64 total = totals.present ? totals.osszeg : 0;
    const qint64 fee = totals.present ? totals.dij : 0;
    QStringList out;
    // The sum of total and fee is checked against its own eight digits: 99,999,990 and 20 each
    // fit, but 100,000,010 does not and stops the file. Building this record first also means that
    // a debit date out of range throws before any item is reported.
    out << F().text(s.postalSenderId, 8)
               .literal(QStringLiteral("E"))
               .literal(dayNumberField(run.debitDate))
               .literal(QStringLiteral("01"))
               .text(s.postalPrintSender, 1)
               .text(s.postalVoucherType, 2)
               .text(s.postalSenderList, 1)
               .number(count, 6, QStringLiteral("A postai tételek száma"))
               .literal(QStringLiteral("00000000"))
               .number(total, 8, QStringLiteral("A postai tételek összege"))
               .literal(QStringLiteral("0000"))
               .number(fee, 8, QStringLiteral("A postai díjak összege"))
               .literal(QStringLiteral("00000000"))
               .number(total + fee, 8, QStringLiteral("Az összeg és a díjak együtt"))
               .literal(QStringLiteral("000000000000"))
               .line();
    // Formatted once for all items. The date is known to be valid here, because dayNumberField has
    // already thrown otherwise, and its text fills the ten positions exactly.
    const QString debitText = run.debitDate.toString(QStringLiteral("yyyy.MM.dd"));
    int number = 0;
    for (const TransferItem& item : run.items) {
        ++number;
        // The fixed word in this record carries two trailing spaces that bring it to ten
        // characters. Removing them would shift the zeros after it.
        out << F().text(item.szemely, 24)
                   .text(t(item.szemelynev).left(24), 24)
                   .blanks(24)
                   .text(t(item.acimv), 24)
                   .text(t(item.acimu), 24)
                   .text(t(item.acimi), 4)
                   .number(item.osszeg, 9, itemAmount(number, item))
                   .number(item.dij, 6, itemName(number, item) + QStringLiteral(" postai díja"))
                   .text(debitText, 10)
                   .text(t(item.szoveg), 10)
                   .literal(QStringLiteral("postázás  "))
                   .literal(QString(31, QLatin1Char('0')))
                   .line();
        done(itemDone);
    }
    return out;
}

// Format 4 -----------------------------------------------------------------------------------------

QString BatchRecordFormat::record(const TransferRunData& run, const TransferItem& item, int itemNumber,
                                  const QDate& date)
{
    // An account of 20 or more characters is used unchanged. A shorter one is cut to 16 characters
    // and gets eight zeros, so a 16-digit account fills the 24 positions of the field.
    const QString account =
        item.bszam.size() >= 20 ? item.bszam : item.bszam.left(16) + QStringLiteral("00000000");
    // The payout number and the item number have three positions each, so the 1000th item of a run
    // stops the file. The amount is a whole number, and the ".00" after it is fixed text.
    return F()
        .literal(QStringLiteral("BB"))
        .number(item.fokifsz, 3, itemName(itemNumber, item) + QStringLiteral(" kifizetésének sorszáma"))
        .number(itemNumber, 3, itemName(itemNumber, item) + QStringLiteral(" sorszáma"))
        .blanks(12)
        .literal(QStringLiteral("410"))
        .text(run.settings.companyAccount, 24)
        .text(run.settings.batchCustomer, 32)
        .blanks(4)
        .text(account, 24)
        .text(nameAndAddress(item), 32)
        .date(date)
        .literal(QStringLiteral("000"))
        .number(item.osszeg, 9, itemAmount(itemNumber, item))
        .literal(QStringLiteral(".00"))
        .literal(QStringLiteral("HUF"))
        .text(t(item.szoveg), 32)
        .text(t(item.szoveg2), 32)
        .text(t(item.szemelynev), 32)
        .literal(QStringLiteral("HU"))
        .literal(QStringLiteral("000"))
        .blanks(25)
        .line();
}

QStringList BatchRecordFormat::lines(const TransferRunData& run, const std::function<void()>& itemDone) const
{
    QStringList out;
    int number = 0;
    for (const TransferItem& item : run.items) {
        // Raised before use, so the first item is 1. The number runs on when the payout changes
        // within a run, so the limit of 999 applies to the whole run and not to each payout.
        out << record(run, item, ++number, run.creditDate);
        done(itemDone);
    }
    return out;
}

TransferTarget BatchRecordFormat::target(const TransferRunData& run) const
{
    // The last part of the setting is the beginning of the file name, not a folder. With the
    // prefix "d:\bank\ny_" and a first item of year 2021, the folder is "d:\bank" and the name
    // starts with "ny_BB__2021__", followed by the payout number and ".txt".
    TransferTarget target = SplitSettingPath(run.settings.batchPrefix);
    // Only the first item names the file, so a run of several payouts bears the first one's year
    // and number. An empty run uses a default item and leaves the year out, which avoids calling
    // first() on an empty list.
    const TransferItem first = run.items.isEmpty() ? TransferItem{} : run.items.first();
    const QString year = run.items.isEmpty() ? QString() : QString::number(first.ev).left(4);
    target.fileName += QStringLiteral("BB__") + year + QStringLiteral("__") +
                       F::numberField(first.fokifsz, 4, QStringLiteral("A kifizetés sorszáma")) +
                       QStringLiteral(".txt");
    return target;
}

} // namespace transfer

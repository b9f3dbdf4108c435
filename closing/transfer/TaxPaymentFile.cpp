/*
 * Turns the rows of a tax-payment run into the lines of its two files, and those lines into bytes.
 * payLines() and batchLines() each give lines without an ending; bytes() adds it.
 */
#include "closing/transfer/TaxPaymentFile.h"

#include "closing/transfer/FixedWidthLine.h"
#include "closing/transfer/TransferFormats.h"
#include "platform/text/CodePage.h"

namespace transfer {

QStringList TaxPaymentFile::payLines(const QStringList& readyLines)
{
    QStringList lines;
    // A ready line of 200 characters keeps 56 of the blanks; one of 50 ends at 212.
    for (const QString& ready : readyLines)
        lines << (ready + QString(162, QLatin1Char(' '))).left(256);
    return lines;
}

QStringList TaxPaymentFile::batchLines(const TransferRunData& run, const QDate& creditDate)
{
    QStringList lines;
    int number = 0;
    for (const TransferItem& item : run.items)
        lines << BatchRecordFormat::record(run, item, ++number, creditDate);
    return lines;
}

QByteArray TaxPaymentFile::bytes(const QStringList& lines)
{
    QByteArray out;
    for (const QString& line : lines) {
        out += CodePage::windows1250().encode(line);
        out += "\r\n";
    }
    return out;
}

QString TaxPaymentFile::spliceAmount(const QString& readyLine, qint64 amount)
{
    const QString digits =
        FixedWidthLine::numberField(amount, AmountWidth, QStringLiteral("Az átutalandó összeg"));
    const QString before =
        readyLine.left(AmountPosition - 1).leftJustified(AmountPosition - 1, QLatin1Char(' '));
    // Position 171 is index 170, so indexes 170 to 178 are replaced and the tail starts at 179. An
    // amount of 1500 is written as 000001500.
    return before + digits + readyLine.mid(AmountPosition - 1 + AmountWidth);
}

} // namespace transfer

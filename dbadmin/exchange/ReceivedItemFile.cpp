/*
 * Turns the bytes of a received file into lines and a line into a name and an amount text, without
 * touching the database. Decoding, cutting and number checking are separate steps that the caller
 * chains, and a bad amount comes back as an empty result, not as an exception.
 */
#include "dbadmin/exchange/ReceivedItemFile.h"

#include "platform/text/CodePage.h"

namespace exchange {

namespace {

// The long lines' rule: the text after the first ';' without its last character, cut at the next ';'.
ReceivedLine cutAsSent(const QString& line)
{
    ReceivedLine cut;
    const qsizetype first = line.indexOf(u';');
    QString rest = line.mid(first + 1);
    rest.chop(1);
    const qsizetype nameEnd = rest.indexOf(u';');
    cut.name = nameEnd < 0 ? rest : rest.left(nameEnd);
    QString afterName = nameEnd < 0 ? QString() : rest.mid(nameEnd + 1);
    afterName.chop(1);
    const qsizetype amountEnd = afterName.indexOf(u';');
    // "1;Kovács;5000;xy" arrives here as "5000;" and gives 5000; "1;Kovács;5000;x" arrives as
    // "5000", has no ';' left and gives 0.
    cut.amountText = amountEnd <= 0 ? QStringLiteral("0") : afterName.left(amountEnd);
    return cut;
}

} // namespace

ReceivedLine cutReceivedLine(const QString& line)
{
    const QStringList fields = line.split(u';');
    if (fields.size() >= 4)
        return cutAsSent(line);
    ReceivedLine cut;
    cut.name = fields.size() >= 2 ? fields.at(1) : QString();
    cut.amountText =
        fields.size() >= 3 && !fields.at(2).trimmed().isEmpty() ? fields.at(2) : QStringLiteral("0");
    return cut;
}

std::optional<qint64> receivedAmount(const QString& amountText)
{
    QString digits = amountText;
    // Both kinds of blank go first, so "12 500" reads as 12500; an empty text still fails the
    // conversion.
    digits.remove(u' ');
    digits.remove(QChar(0x00A0));
    bool ok = false;
    const qint64 amount = digits.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return amount;
}

QStringList receivedFileLines(const QByteArray& bytes)
{
    QString text = CodePage::windows1250().decode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    // Only the piece after the final line feed goes; empty lines inside stay, so positions match
    // the file.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace exchange

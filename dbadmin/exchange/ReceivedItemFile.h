#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace exchange {

// One line of a received pay-item file: the fields are separated by ';', the first is not used, the
// second is the person's name, the third the amount in forints.
struct ReceivedLine {
    QString name;
    QString amountText; // "0" when the line has no amount
};

// The cutting of a line. A line of four fields or more is cut as the sender's files have always been
// cut: the line's last character and then the last character of what follows the name are dropped, so
// the third field counts only when at least two characters follow the ';' that ends it. A shorter line
// keeps its whole name and amount.
ReceivedLine cutReceivedLine(const QString& line);

// The whole forints of an amount text (blanks around and inside allowed, a sign in front); nothing
// when the text is not a whole number.
std::optional<qint64> receivedAmount(const QString& amountText);

// The lines of a received file, read in the Windows code page; CR LF and LF both end a line, and a
// last line without its end counts.
QStringList receivedFileLines(const QByteArray& bytes);

} // namespace exchange

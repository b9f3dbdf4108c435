/*
 * Builds a record by appending fields to one string, with static helpers that make a field's text
 * without a record. The chained methods add to line_ in call order, so the calls must follow the
 * layout from left to right. Only literal() adds its text unchecked and uncut, so its caller
 * answers for the length.
 */
#include "closing/transfer/FixedWidthLine.h"

#include "closing/files/FixedWidthField.h"
#include "closing/transfer/TransferFileError.h"

namespace transfer {

namespace {

// One character per written byte: control characters blank, a surrogate pair one '?'.
QString singleByteCharacters(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // An "A", a line feed and one surrogate pair, four units in all, become "A ?", three
        // characters. A surrogate without its partner is copied as it is.
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            out += QLatin1Char('?');
            ++i;
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            out += QLatin1Char(' ');
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString FixedWidthLine::trimmed(const QString& value)
{
    qsizetype from = 0;
    qsizetype to = value.size();
    // A value of blanks alone ends with both bounds equal and gives an empty text. Blanks inside
    // the value stay.
    while (from < to && value.at(from).unicode() <= 0x20)
        ++from;
    while (to > from && value.at(to - 1).unicode() <= 0x20)
        --to;
    return value.mid(from, to - from);
}

QString FixedWidthLine::textField(const QString& value, int width)
{
    // Characters are replaced before the width is applied, since a pair shrinks to one. In width
    // 4, "AB" gets two blanks and "ABCDE" becomes "ABCD".
    return singleByteCharacters(value).leftJustified(width, QLatin1Char(' '), true);
}

QString FixedWidthLine::numberField(qint64 value, int width, const QString& what)
{
    if (const auto field = closing::fixedwidth::zeroPadded(value, width))
        return *field;
    throw TransferFileError(
        QStringLiteral("%1 (%2) nem fér el a %3 jegyű mezőben; a feladási állomány nem készült el.")
            .arg(what, QString::number(value))
            .arg(width));
}

FixedWidthLine& FixedWidthLine::literal(const QString& text)
{
    line_ += text;
    return *this;
}

FixedWidthLine& FixedWidthLine::blanks(int width)
{
    line_ += QString(width, QLatin1Char(' '));
    return *this;
}

FixedWidthLine& FixedWidthLine::text(const QString& value, int width)
{
    line_ += textField(value, width);
    return *this;
}

FixedWidthLine& FixedWidthLine::number(qint64 value, int width, const QString& what)
{
    // A refused number throws before anything is appended, so the line stays as it was.
    line_ += numberField(value, width, what);
    return *this;
}

FixedWidthLine& FixedWidthLine::date(const QDate& value)
{
    line_ += closing::fixedwidth::date(value);
    return *this;
}

} // namespace transfer

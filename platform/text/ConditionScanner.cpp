/*
 * Splits a typed condition into pieces with one forward-moving position that all the readers
 * share. The caller picks the reader for the piece it expects next; each one skips blanks first,
 * then consumes what matches. An absent piece leaves the position in place after the blanks, so a
 * caller's loop must stop on an empty result or it would not advance.
 */
#include "platform/text/ConditionScanner.h"

namespace platform {

void ConditionScanner::skipBlanks()
{
    while (pos_ < text_.size() && text_.at(pos_).isSpace())
        ++pos_;
}

bool ConditionScanner::atEnd()
{
    skipBlanks();
    return pos_ >= text_.size();
}

QString ConditionScanner::word(bool withDots)
{
    skipBlanks();
    const qsizetype start = pos_;
    while (pos_ < text_.size() && (text_.at(pos_).isLetterOrNumber() || text_.at(pos_) == QLatin1Char('_') ||
                                   (withDots && text_.at(pos_) == QLatin1Char('.'))))
        ++pos_;
    return text_.mid(start, pos_ - start);
}

QString ConditionScanner::op()
{
    skipBlanks();
    // Two-character signs come before their one-character beginnings; otherwise "<=" would be read
    // as "<" and leave "=" behind.
    for (const char* candidate : {"<>", "!=", "<=", ">=", "=", "<", ">"}) {
        const QString c = QString::fromLatin1(candidate);
        if (text_.mid(pos_, c.size()) == c) {
            pos_ += c.size();
            return c;
        }
    }
    return {};
}

std::optional<QString> ConditionScanner::quoted()
{
    skipBlanks();
    if (pos_ >= text_.size() || text_.at(pos_) != QLatin1Char('\''))
        return std::nullopt;
    QString value;
    for (++pos_; pos_ < text_.size(); ++pos_) {
        if (text_.at(pos_) == QLatin1Char('\'')) {
            // A doubled quote adds one quote and the text goes on: 'a''b' gives a'b. A single
            // quote ends it.
            if (pos_ + 1 < text_.size() && text_.at(pos_ + 1) == QLatin1Char('\'')) {
                value += QLatin1Char('\'');
                ++pos_;
                continue;
            }
            ++pos_;
            return value;
        }
        value += text_.at(pos_);
    }
    // The closing quote is missing; the position is now at the end of the text.
    return std::nullopt;
}

QString ConditionScanner::numberText(bool withDecimals)
{
    skipBlanks();
    const qsizetype start = pos_;
    if (pos_ < text_.size() && text_.at(pos_) == QLatin1Char('-'))
        ++pos_;
    while (pos_ < text_.size() &&
           (text_.at(pos_).isDigit() || (withDecimals && text_.at(pos_) == QLatin1Char('.'))))
        ++pos_;
    // The piece isn't checked as a number: a lone minus returns "-", and "1.5" without decimals
    // returns "1" and leaves ".5".
    return text_.mid(start, pos_ - start);
}

} // namespace platform

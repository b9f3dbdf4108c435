#pragma once

#include <QString>

#include <optional>

namespace platform {

// Reads a typed condition ("szerv = 1 and nev >= 'K'") piece by piece for the checkers that turn it
// into bound comparisons: names, comparison signs, quoted texts ('' stands for one quote) and numbers.
// Blanks between the pieces are skipped; a piece that is not there reads as empty.
class ConditionScanner {
public:
    explicit ConditionScanner(QString text) : text_(std::move(text)) {}

    bool atEnd();
    // Letters, digits and underscores; with dots also "s.nev".
    QString word(bool withDots = false);
    // "<>", "!=", "<=", ">=", "=", "<" or ">"; empty when none stands here.
    QString op();
    // The text between quotes; nullopt when no quote stands here or the text never ends.
    std::optional<QString> quoted();
    // An optional minus and digits, with decimals also points; as typed.
    QString numberText(bool withDecimals);

private:
    QString text_;
    qsizetype pos_ = 0;

    void skipBlanks();
};

} // namespace platform

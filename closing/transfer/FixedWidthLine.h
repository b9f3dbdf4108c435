#pragma once

#include <QDate>
#include <QString>

namespace transfer {

// One record of a fixed-width transfer file, built field by field from the left. Every field takes
// exactly its width, so a finished record has the layout's length whatever the data:
// - a text field is the value followed by blanks and cut to the width; control characters inside it
//   become blanks (a line break in a name must not split the record) and a character outside the basic
//   plane counts as one, written as '?';
// - a number field is the whole number with leading zeros to exactly its width; a negative value or
//   one with more digits is refused (TransferFileError), never written misaligned;
// - a date field is yyyyMMdd.
class FixedWidthLine {
public:
    FixedWidthLine& literal(const QString& text);
    FixedWidthLine& blanks(int width);
    FixedWidthLine& text(const QString& value, int width);
    // `what` names the value in the refusal ("A(z) 3. tétel összege").
    FixedWidthLine& number(qint64 value, int width, const QString& what);
    FixedWidthLine& date(const QDate& value);

    const QString& line() const { return line_; }
    int length() const { return static_cast<int>(line_.size()); }

    // The value with blanks and control characters removed from both ends.
    static QString trimmed(const QString& value);
    // The value as a text field of the width would show it (see above).
    static QString textField(const QString& value, int width);
    // The whole number with leading zeros to the width; refused as number() says.
    static QString numberField(qint64 value, int width, const QString& what);

private:
    QString line_;
};

} // namespace transfer

#pragma once

#include <QDate>
#include <QString>

#include <stdexcept>

namespace pensionfund {

// A value that its fixed-width field cannot hold; the message names the field and the value.
class FieldRangeError : public std::runtime_error {
public:
    explicit FieldRangeError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Fields of the fixed-width return files.
namespace fixed {

// The value followed by blanks, cut to the width.
QString text(const QString& value, int width);
// The whole number with leading zeros to exactly the width. A negative value or one with more digits
// than the width has no such form: FieldRangeError naming `what`.
QString number(qint64 value, int width, const QString& what);
// yyyymmdd; a missing date is the field's empty value, eight blanks.
QString date(const QDate& value);

} // namespace fixed

} // namespace pensionfund

#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace platform {

// One value of the current row, read as the caller needs it. NULL reads as empty text, 0 or an
// invalid date.
class Field {
public:
    Field() = default;
    Field(QString name, QVariant value) : name_(std::move(name)), value_(std::move(value)) {}

    const QString& name() const { return name_; }
    const QVariant& value() const { return value_; }
    bool isNull() const { return value_.isNull() || !value_.isValid(); }

    QString asString() const;
    int asInt() const;
    qint64 asInt64() const;
    double asFloat() const;
    QDate asDate() const;
    QDateTime asDateTime() const;

private:
    QString name_;
    QVariant value_;
};

// Date and date-time reading shared by fields and models: SQLite hands dates back as ISO text.
QDateTime variantToDateTime(const QVariant& value);

} // namespace platform

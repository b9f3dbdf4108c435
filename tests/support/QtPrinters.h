#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <ostream>

// Readable failure output of Qt values in GoogleTest.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << bytes.toHex(' ').toStdString();
}

inline void PrintTo(const QDate& date, std::ostream* os)
{
    *os << (date.isValid() ? date.toString(Qt::ISODate).toStdString() : std::string("invalid"));
}

// Test-case names for TEST_P tables whose parameter has a `name` member.
struct CaseName {
    template <typename Info> std::string operator()(const Info& info) const { return info.param.name; }
};

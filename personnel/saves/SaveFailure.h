#pragma once

#include <QString>

// The coded failure messages of the person record's saves: "Hiba lépett fel!  A hiba kódja: " and the
// code, then the request to pass the following message (or messages) on to the developer.
namespace savefailure {

inline const QString prefix = QStringLiteral("Hiba lépett fel!  A hiba kódja: ");
inline const QString oneMessage =
    QStringLiteral(". Kérem, hogy a következő üzenetet továbbítsa a fejlesztőnek!");
inline const QString twoMessages =
    QStringLiteral(". Kérem, hogy a következő két üzenetet továbbítsa a fejlesztőnek!");

// The coded message with one following message.
inline QString coded(const QString& code)
{
    return prefix + code + oneMessage;
}

} // namespace savefailure

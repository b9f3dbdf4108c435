#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace queries {

// A code list of the analytics: every code stands between commas (",5,12,"); ",##," means every
// code, and a blank field is sent as ",,".
class CodeList {
public:
    static inline const QString all = QStringLiteral(",##,");
    static inline const QString blank = QStringLiteral(",,");

    // The text with the code appended: a comma before it unless the text ends with one, and a comma
    // after it. A code already in the list between commas, or a blank code, leaves it as it is.
    static QString append(const QString& text, const QString& code);

    // The text that goes to the procedures: ",," for a blank field.
    static QString sent(const QString& text);

    // The codes of the list as whole numbers, or nothing when the list means every code (it holds
    // "##"). Parts that are not whole numbers are passed over.
    static std::optional<QList<int>> codes(const QString& text);
};

} // namespace queries

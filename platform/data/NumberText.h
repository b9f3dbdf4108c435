#pragma once

#include <QString>
#include <QVariant>

namespace platform {

// A number's text without trailing decimal zeros: "18.50" and 18.5 both give "18.5", "612000.00"
// gives "612000"; other values are their trimmed text. A server gives a NUMERIC as text with its scale,
// the embedded engine the number itself: through this both read alike.
QString PlainNumberText(const QVariant& value);

} // namespace platform

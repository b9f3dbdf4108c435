#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The field rules that the closing's fixed-width files share (pension fund files, transfer files);
// each file keeps its own refusal message.
namespace closing::fixedwidth {

// The whole number with leading zeros to exactly the width; none for a negative value or one with
// more digits than the width, which no such field can hold.
std::optional<QString> zeroPadded(qint64 value, int width);

// yyyyMMdd; a missing date is the field's empty value, eight blanks.
QString date(const QDate& value);

} // namespace closing::fixedwidth

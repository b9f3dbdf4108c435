/*
 * Turns a masked line edit into an optional date, using one text pattern for reading and showing.
 */
#include "payroll/sickpay/DateField.h"

namespace payroll::sickpay {

DateField::DateField(const QString& name, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(name);
    setInputMask(QStringLiteral("9999.99.99; "));
    setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000.00.00")) + 16);
}

bool DateField::isSet() const
{
    return !displayText().left(4).trimmed().isEmpty();
}

QDate DateField::date() const
{
    // A partly filled or impossible date passes isSet but fails to parse, so it also comes back
    // invalid.
    return isSet() ? QDate::fromString(displayText(), QStringLiteral("yyyy.MM.dd")) : QDate();
}

void DateField::setDate(const QDate& date)
{
    setText(date.isValid() ? date.toString(QStringLiteral("yyyy.MM.dd")) : QString());
}

} // namespace payroll::sickpay

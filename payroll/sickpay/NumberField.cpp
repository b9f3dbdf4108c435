/*
 * Shows a double as formatted text in a line edit and reads it back. setValue keeps the exact
 * number next to the text it shows; value and wholeValue compare the field with that text to
 * decide between the stored number and parsing what was typed.
 */
#include "payroll/sickpay/NumberField.h"

#include "platform/data/NumberText.h"
#include "platform/report/ReportFormat.h"

#include <cmath>

namespace payroll::sickpay {

NumberField::NumberField(const QString& name, int decimals, QString suffix, QWidget* parent)
    : QLineEdit(parent), decimals_(decimals), suffix_(std::move(suffix))
{
    setObjectName(name);
    setAlignment(Qt::AlignRight);
    setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0 000 000 000,00")) + 16);
}

void NumberField::setValue(double value)
{
    value_ = value;
    shown_ = platform::ReportFormat::amount(value, decimals_) + suffix_;
    setText(shown_);
}

QString NumberField::typed() const
{
    QString t = text().trimmed();
    if (!suffix_.isEmpty() && t.endsWith(suffix_))
        t.chop(suffix_.size());
    return t;
}

std::optional<double> NumberField::value() const
{
    // Unchanged text returns the stored double without its display rounding: 1234.567 shown with
    // two decimals still reads as 1234.567.
    if (text() == shown_)
        return value_;
    return platform::NumberFromText(typed());
}

std::optional<qint64> NumberField::wholeValue() const
{
    if (text() == shown_ && value_ == std::trunc(value_))
        return static_cast<qint64>(value_);
    return platform::WholeNumberFromText(typed());
}

} // namespace payroll::sickpay

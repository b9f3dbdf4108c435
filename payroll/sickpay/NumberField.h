#pragma once

#include <QLineEdit>

#include <optional>

namespace payroll::sickpay {

// A number edit with a display format: the value shows with blanks between the thousands, its decimals
// and an optional sign after it ("%"). The clerk may type over it; reading it back gives the exact value
// while the shown text is untouched, otherwise the number typed (blanks, a decimal comma or point and
// the sign allowed).
class NumberField : public QLineEdit {
    Q_OBJECT
public:
    NumberField(const QString& name, int decimals, QString suffix = {}, QWidget* parent = nullptr);

    void setValue(double value);
    // The value; nothing when the text is no number.
    std::optional<double> value() const;
    // The value as a whole number; nothing when the text is no whole number.
    std::optional<qint64> wholeValue() const;

private:
    int decimals_;
    QString suffix_;
    double value_ = 0;
    QString shown_;

    QString typed() const;
};

} // namespace payroll::sickpay

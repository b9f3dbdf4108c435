#pragma once

#include <QDate>
#include <QLineEdit>

namespace payroll::sickpay {

// A date edit that may be empty: the mask "yyyy.mm.dd" with blanks, whose empty text is "    .  .  ".
// A date counts as set when its first four characters are not blanks.
class DateField : public QLineEdit {
    Q_OBJECT
public:
    explicit DateField(const QString& name, QWidget* parent = nullptr);

    bool isSet() const;
    // The date shown; invalid when not set or not a real day.
    QDate date() const;
    // Shows the date; an invalid one empties the field.
    void setDate(const QDate& date);
};

} // namespace payroll::sickpay

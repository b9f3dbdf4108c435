#pragma once

#include <QList>
#include <QMap>
#include <QString>

// Texts of the pay-element windows that follow from data: the captions of the `dio` check boxes by
// payroll year, and the time codes of the time-factor dialog.
namespace paycaptions {

struct BoxCaption {
    QString text;
    bool visible = true;
};

// The check boxes of `dio` positions 2..17 and 20..29 for a payroll year (given as text and compared as
// text, so an empty year reads as before 2012). Positions 6 and 14 are always hidden.
QMap<int, BoxCaption> dioBoxes(const QString& payrollYear);

struct TimeCode {
    int code;
    QString caption;
};
// The 53 time codes of the time-factor dialog, in code order.
const QList<TimeCode>& timeCodes();

// The `idoadat` a confirmed time-factor dialog writes: 100 characters, 'I' or 'N' at each time code
// by its box, '_' elsewhere. checked holds the codes whose box is ticked.
QString timeFactors(const QList<int>& checked);

// Flips the mark of a pay element in a `jogcok` working string: 'I' becomes 'N', anything else 'I'.
// Codes outside the string's positions (from 1 to its length) are refused: false, nothing changed.
bool toggleBaseElement(QString& working, int code);

} // namespace paycaptions

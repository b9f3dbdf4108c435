#pragma once

#include <QChar>
#include <QString>

namespace payroll::sickpay {

// The screen states of the sick-pay window: each state letter switches the entry's controls by a
// 30-character mask of 'I' (on) and 'N' (off); a letter without its own mask takes idle's ('Q').
namespace ScreenMask {

// Positions (1-based) that govern a control.
enum Position {
    PersonList = 2,
    IncapacityDates = 6, // and 7
    Proceed = 8,
    SickLeaveDates = 9, // and 10
    BenefitFirstDayAndClosing = 11,
    BenefitLastDay = 12,
    KindList = 13,
    CapableFrom = 14,
    PeriodPanelShown = 16,
    PeriodPanelEnabled = 17,
    PeriodOk = 18,
    PeriodCancel = 19,
    DataPanelShown = 20,
    DataPanelEnabled = 21,
    DataCancel = 22,
};

QString of(QChar state);
bool on(QChar state, int position);

} // namespace ScreenMask

} // namespace payroll::sickpay

#pragma once

#include "core/ui/WindowContext.h"
#include "payroll/time/TimeStore.h"
#include "payroll/time/YearlyLimits.h"

#include <QString>

#include <functional>

class TDataModule1;

namespace payroll {

// A question of the hours dialog and its answer; the pages ask through a function so that tests can
// answer without a modal window.
struct HoursRequest {
    QChar mode;
    QString caption;  // the date caption
    QString category; // the category caption, or the person's id in the "Egyéb" modes
    double initial = 0;
    bool withAbort = false;
};
struct HoursAnswer {
    double value = 0;
    bool cancelled = true;
    bool aborted = false;
};
using HoursAsker = std::function<HoursAnswer(const HoursRequest&)>;

// The hours dialog of the start-up list (or one of its own) shown modally.
HoursAsker dialogAsker(const WindowContext& context);

// What both time pages share: the data module, the open period, the person, the hours question and
// the yearly checks with their once-per-person warnings.
class TimePageState {
public:
    explicit TimePageState(const WindowContext& context) : ask(dialogAsker(context)), context_(context) {}

    const WindowContext& context() const { return context_; }
    TDataModule1* dataModule() const { return context_.dataModule; }
    TimeStore store() const;

    int year = 0;
    int month = 0;
    int personId = 0;
    // "PWIDO_TULORA_MUTAT" = 'I': the yearly checks run.
    bool yearlyChecks = false;
    HoursAsker ask;

    // Whether a write since `before` was read cleared the person's calculated mark (the writers clear
    // it; the workbench then shows the person as not calculated).
    bool markCleared(const TimePerson& before) const;

    // Runs the yearly checks and shows the new warnings (each once per person); returns the sums.
    YearlySums checkYearlyLimits(const LeaveEntitlement& leave, bool timePageActive);

private:
    WindowContext context_;
    WarningOnce shown_;
};

} // namespace payroll

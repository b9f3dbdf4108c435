#pragma once

#include "core/mainwindow/MenuJobContext.h"

#include <optional>

// "Hónap zárása": while pay items are open the closing window opens in its blocked mode ('N');
// otherwise it opens for the closing ('F'), and once it has closed, the alarms of the closing are
// counted. The alarm list is the person-document list of the period the closing left current.
class MonthClosing {
public:
    explicit MonthClosing(MenuJobContext context) : c_(std::move(context)) {}

    // Runs the closing; the id of the alarm list to print (-(year * 100 + month)), or nothing when
    // the closing was blocked, did not open, or raised no alarm.
    std::optional<int> run();

private:
    MenuJobContext c_;
};

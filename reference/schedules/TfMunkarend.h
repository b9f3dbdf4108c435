#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

class QTableWidget;

// "Munkarend törzs": the work schedules (grid dbgApa) and the days of the selected schedule on the page
// "Naptár" (grid dbgFiu). "Felvitel" creates a schedule, "Módosít" renames the selected one (both through
// TfMunkarend_uj); "Módosít" of the page changes the selected day (TfMunkarend_upd).
class TfMunkarend : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfMunkarend(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open, sets the caption and lists the schedules.
    void Init();

    // The handlers of the buttons and context menus.
    void addSchedule();
    void modifySchedule();
    void modifyDay();

private:
    WindowContext context_;
    QTableWidget* dbgApa_;
    QTableWidget* dbgFiu_;

    void listSchedules(int selectId);
    void listDays(int selectId);
};

#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"
#include "reference/calendar/CalendarData.h"

#include <QList>

#include <memory>

class MonthView;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;

// "Naptár": the payroll calendar. The calendars of the current payroll year (previous / next), the
// months of the chosen calendar from the year before the current one on, the chosen month's day counts
// and wage minimums, and its month view, in which dragged days are retyped through the day-type menu.
// "Kiválasztás" in the month list's menu prepares the switch of the current period to the chosen month;
// the period button then makes it.
class TfNaptarkarb : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfNaptarkarb(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfNaptarkarb() override;

    // Counts the window as open, sets the caption, reads the current period and lists the calendars
    // of its year and the months of the first; the caller then shows the window.
    void Init();

    MonthView& monthView() const { return *naptar_; }
    QMenu& dayTypeMenu() const { return *dayTypes_; }
    int currentCalendar() const;
    // Selects a month of the list (as a click on its row does).
    void selectMonth(int year, int month);
    // "Kiválasztás" on the selected month; then the period button, when shown, makes the switch.
    void choosePeriod();
    void switchPeriod();
    // Applies a day type (1..8) to the selected days, as the day-type menu's entries do.
    void applyDayType(int type);

private:
    WindowContext context_;
    std::unique_ptr<CalendarData> data_;
    QList<CalendarData::Calendar> calendars_;
    int calendarIndex_ = 0;
    QList<CalendarData::Month> months_;
    int periodYear_ = 0;
    int periodMonth_ = 0;
    int targetYear_ = 0;
    int targetMonth_ = 0;

    QLabel* lAzonosito_;
    QPushButton* bElozo_;
    QPushButton* bKovetkezo_;
    QTableWidget* dbgHonap_;
    QLabel* lHonap_;
    QLabel* lNapnm_;
    QLabel* lNaprm_;
    QLabel* lNapp_;
    QLabel* lNapu_;
    QLabel* lMinber_;
    QLabel* lGarber_;
    MonthView* naptar_;
    QMenu* dayTypes_;
    QMenu* monthMenu_;
    QPushButton* bIdoszak_;
    QPushButton* bFelvitel_;

    void listCalendars();
    void listMonths(int keepYear, int keepMonth);
    void showSelectedMonth();
    void moveCalendar(int step);
    void newCalendar();
    const CalendarData::Month* selectedMonth() const;
};

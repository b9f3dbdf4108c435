#pragma once

#include "payroll/time/DayCells.h"
#include "payroll/time/TimePageSupport.h"

#include <QWidget>

class CalendarGrid;
class QLabel;
class QMenu;
class QTableWidget;
class TimeCodeMenu;

// The workbench page "Időadat N": the month calendar over the day cells with drag selection and the
// time-code menu, the person's time rows of the month with their popup (hours of a row, the month's
// overtime, "Alapra") and the worked days. The page writes its day rows itself.
class TimeNPage : public QWidget {
    Q_OBJECT
public:
    explicit TimeNPage(const WindowContext& context, QWidget* parent = nullptr);

    payroll::TimePageState& state() { return state_; }
    const payroll::DayCells& cells() const { return cells_; }
    TimeCodeMenu* codeMenu() const { return menu_; }

    // Rebuilds the cells from the header and lays the time rows over them (person or period changed).
    void refresh();
    // A code chosen for the selected cells.
    void applyCode(int code);
    // The grid popup's entries on the current row.
    void changeRow();
    void deleteRow();
    void resetToSchedule();
    void editMonthOvertime(int code);
    // Selects the cells of days `from`..`to` as a drag would.
    void selectDays(int from, int to);
    void setCurrentRow(int row);

Q_SIGNALS:
    // The person's calculated flag was cleared.
    void personChanged();

private:
    payroll::TimePageState state_;
    payroll::DayCells cells_;
    QList<payroll::TimeRow> rows_;
    int dragStart_ = 0;
    bool reloading_ = false;

    QLabel* lEvHonap_;
    QTableWidget* sgNaptarfejlec_;
    CalendarGrid* sgNaptar_;
    QTableWidget* DBGrid6_;
    QLabel* lLedolgozott_;
    TimeCodeMenu* menu_;
    QMenu* pmenuTidoGrid_;

    void paintCells();
    void loadRows();
    void currentRowChanged();
    void regenerate();
    void workedDays(int days);
};

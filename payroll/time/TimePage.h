#pragma once

#include "payroll/time/CalendarColours.h"
#include "payroll/time/DayTexts.h"
#include "payroll/time/TimePageSupport.h"

#include <QWidget>

class CalendarGrid;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class TimeCodeMenu;

// The workbench page "Időadatok": the month calendar over the day texts with drag selection and the
// time-code menu, the person's time rows of the month with their popup (month items, edits, "Alapra"),
// the worked time, the leave panel, the year's overtime, and the take-over of the work calendar.
// Every write ends with the consolidation procedure and a refresh of the page.
class TimePage : public QWidget {
    Q_OBJECT
public:
    explicit TimePage(const WindowContext& context, QWidget* parent = nullptr);

    payroll::TimePageState& state() { return state_; }
    const payroll::DayTexts& texts() const { return texts_; }
    const payroll::CellColourTable& colours() const { return colours_; }
    TimeCodeMenu* codeMenu() const { return menu_; }
    // Whether the page is the active one (the leave checks run only then).
    void setActive(bool active) { active_ = active; }

    // The worked time, the rows, the day texts, the leave panel.
    void RefreshTimePage();
    void applyCode(int code);
    // The grid popup's entries: 'U', 'D', 'A', 'Z', 'V', 'M'.
    void EditTimeRow(QChar mode);
    void EditMonthItem(int code);
    // A click on the month caption arms the take-over ('0' -> '1'), any other state back to '0'.
    void monthCaptionClicked();
    void button2Click();
    void TakeOverCalendar();
    void selectCells(int from, int to);
    void setCurrentRow(int row);
    // "Szabadság" / "Betegszab." of the leave panel.
    void showLeave(bool leave);

Q_SIGNALS:
    void personChanged();
    // "Részletesen": the day-array viewer.
    void dayArrayRequested();

private:
    payroll::TimePageState state_;
    payroll::DayTexts texts_;
    payroll::CellColourTable colours_;
    payroll::LeaveEntitlement leave_;
    QList<payroll::TimeRow> rows_;
    int dragStart_ = 0;
    bool active_ = false;
    QChar takeOver_ = QLatin1Char('0');
    bool leaveShown_ = false;
    bool sickShown_ = false;

    CalendarGrid* dGrid_;
    QTableWidget* gGrid_;
    QLabel* lSzoveg_;
    QLabel* lNap2_;
    QLabel* lOra_;
    QLabel* Label4_;
    QPushButton* Button2_;
    QPushButton* bAlapra_;
    QLabel* Label14_;
    QLabel* Label21_;
    QList<QLabel*> rowCaptions_;
    QLabel *lMax11_, *lEdk11_, *lMarad11_, *lMaxFisz_, *lEdkFisz_, *lMaradFisz_, *lMaxbetn_, *lEdkBetn_,
        *lMaradBetn_;
    QLabel *lTulorak1_, *lTulorak2_, *lTulorak3_, *lTulorak4_;
    QLineEdit* eTulo2_;
    TimeCodeMenu* menu_;
    QMenu* pmgGrid_;

    void paintCells();
    void fillLeavePanel();
    void ShowLeavePanel();
    void checkYearlyLimits();
    void consolidateAndRefresh();
    // The rows' change of EditTimeRow; the caller tells the workbench a cleared mark.
    void changeTimeRows(QChar mode, const std::optional<payroll::TimePerson>& who);
    std::optional<payroll::TimePerson> person() const;
    QString captionText() const;
};

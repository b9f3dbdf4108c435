#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"
#include "student/performance/PerformanceEntry.h"

#include <QList>

class PersonPanel;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "Teljesítésadatok felvitele": the monthly performance of students by hand. The persons on the left;
// on the right the current person's open rows ("Bér adatok") with the entry fields, and the closed
// ones ("Lezárt teljesítések"). "Felvitel" starts a new row (firm chosen among the person's wage rows,
// the payroll year and month, the amount following the hours), "Törlés" deletes the current open row;
// both turn into "Rendben" / "Mégsem" while the entry lasts. The open rows' popup action
// "Számfejtésbe" hands a row to payroll or takes it back.
class TfDyx_Telj : public platform::TaskWindow {
    Q_OBJECT
public:
    enum class Mode { Browse, NewRow, Delete };

    explicit TfDyx_Telj(const WindowContext& context = {}, QWidget* parent = nullptr);

    void Init();

    Mode mode() const { return mode_; }
    bool isEditing() const { return editing_; }
    int currentOpenRow() const;

    // The handlers, which tests call as the buttons do.
    void bRendbenClick();
    void bMegsemClick();
    void aSzKiExecute();
    // "Lezárom!" (the button stays hidden).
    void Button1Click();

protected:
    bool canClose() override;

private:
    WindowContext context_;
    Mode mode_ = Mode::Browse;
    bool editing_ = false;
    int payrollYear_ = 0;
    int payrollMonth_ = 0;
    QList<student::PerformanceRow> open_;
    QList<student::PerformanceRow> closed_;

    PersonPanel* persons_;
    QPushButton *bSzures_, *bRendben_, *bMegsem_, *bVege_, *bCeg_, *button1_;
    QLabel *lSzemely_, *lNev_, *lCegId_;
    QTabWidget* pages_;
    QTableWidget *openGrid_, *closedGrid_;
    QLineEdit *eCeg_, *eHonap_, *eEv_, *eOra_, *eOsszeg_, *eOraber_;
    QCheckBox* cbSzamfejtesbe_;
    QAction* aSzKi_;

    TDataModule1& dm();
    student::PerformanceEntry entry();
    void personChanged();
    void reloadRows(int openRow);
    void showCurrentRow();
    void updateControls();
    void pickFirm();
    void hoursChanged();
    void backToBrowse();
};

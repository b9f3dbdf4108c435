#pragma once

#include "core/ui/WindowContext.h"
#include "payroll/sickbase/EarlierEmployers.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

#include <memory>

class PersonPanel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QTabWidget;

// "Előzmények": per person the employments before joining the company and, per earlier employment, the
// time rows that count for the sick-pay base. Two pages with an edit cycle each: "Előző munkahely"
// (new, change, delete an employer; deleting writes an event row) and "Időadatok" (a range of days gets
// a time factor, or back to worked time, through ZRK_emh_tido). While an edit is open the person, the
// page and the employer cannot change, and "Vissza" does not close.
namespace platform {
class DateField;
}

class TfTbalap : public platform::TaskWindow {
    Q_OBJECT
public:
    enum Mode { None = 0, New = 1, Change = 2, Delete = 3 };

    explicit TfTbalap(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfTbalap() override;

    void Init();

    bool isEditing() const { return editing_; }
    Mode mode() const { return mode_; }
    int currentPersonId() const;

    // Steps of the window that tests and the handlers call.
    void LoadEmployerFields();
    void ApplyEmployerEditState();
    void ApplyTimeEditState();
    void SortPersonList(int section);

private:
    WindowContext context_;
    std::unique_ptr<sickbase::EarlierEmployers> store_;
    int year_ = 0;
    int month_ = 0;
    bool editing_ = false;
    Mode mode_ = None;
    QList<sickbase::EarlierEmployer> employers_;
    QList<sickbase::EarlierTime> times_;

    PersonPanel* persons_;
    QTableView* dbgSzemely_;
    QLabel *lRendezes_, *lSzemely_, *lNev_, *lCsillag_;
    QPushButton *bSzures_, *bVissza_;
    QTabWidget* PageControl1_;
    // "Előző munkahely"
    QLabel *lBelep_, *lKilepCaption_, *lKilep_;
    QTableWidget* dbgEmh_;
    platform::DateField *eBelep_, *eKilep_;
    QLineEdit* eCegnev_;
    QWidget *munkGombok_, *munkOk_;
    QPushButton *bFelvitelmunk_, *bModositmunk_, *bTorlesmunk_, *btnok1_, *btnnem1_;
    // "Időadatok"
    QTableWidget* dbgEmh2_;
    QTableWidget* dbgTido_;
    QWidget* idoMezok_;
    QComboBox* cbIdotenyezo_;
    platform::DateField *eKezdete_, *eVege_;
    QWidget *idoGombok_, *idoOk_;
    QPushButton *bFelvitelIdo_, *bTorlesIdo_, *btnOkIdo_, *btnNemIdo_;

    void buildLayout();
    QWidget* buildEmployerPage();
    QWidget* buildTimePage();
    void personChanged();
    void reloadEmployers(int keepRow);
    void employerChanged(int row);
    void reloadTimes(int keepRow);
    void timeRowChanged();
    int currentEmployerRow() const;
    const sickbase::EarlierEmployer* currentEmployer() const;

    void startEmployerEdit(Mode mode);
    // Refuses a date field whose text is no date, naming it; true when it holds a date or nothing.
    bool acceptDate(platform::DateField* field);
    void refuseDate(platform::DateField* field, const QString& message);
    void acceptEmployerEdit();
    void cancelEmployerEdit();
    void startTimeEdit(Mode mode);
    void acceptTimeEdit();
    void cancelTimeEdit();
    void closeEdit();
    void showMessage(const QString& message);
    void filter();
    void back();
};

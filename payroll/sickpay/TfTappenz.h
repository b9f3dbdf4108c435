#pragma once

#include "core/ui/WindowContext.h"
#include "payroll/sickpay/BaseDetermination.h"
#include "payroll/sickpay/IncapacityEntry.h"
#include "payroll/sickpay/SickPayCases.h"
#include "payroll/sickpay/SickPayPersons.h"
#include "platform/ui/TaskWindow.h"

#include <memory>

namespace sickcases {
class SickPayCaseActions;
}

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TfTb_2;

namespace payroll::sickpay {
class NumberField;
} // namespace payroll::sickpay
namespace platform {
class DateField;
} // namespace platform

// "Keresőképtelenség": the incapacity cases of the employees. The clerk picks a person, enters a new or
// a continuing incapacity with its benefit kind and dates, lets the database propose the sick-leave part,
// and stores the periods as case rows. The data page then shows the base of the sick-pay period, which
// the clerk may correct and recompute, store, and take into the time data. The entry's logic is
// IncapacityEntry, the data page's BaseDetermination; the window switches its controls by the screen
// state (ScreenMask). Not resizable.
class TfTappenz : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfTappenz(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfTappenz() override;

    void Init();
    // Applies the current screen state to the controls.
    void ApplyState();

    QChar screenState() const { return state_; }
    const payroll::sickpay::IncapacityEntry& entry() const { return entry_; }
    // The stored row id of the last "Rendben" (the benefit period's first row), 0 when none.
    int storedRowId() const { return storedId_; }
    // The case list's pop-up menu (its actions are added by the case actions) and the current row's id
    // (0 when the list is empty).
    QMenu* caseMenu() const { return caseMenu_; }
    int currentCaseId() const;
    int currentPerson() const;
    // The figures of the data page as last determined or recomputed.
    const payroll::sickpay::BaseFigures& base() const { return base_; }

    // "Átszámítás": the daily average from the regular income and the divisor days, then the amounts.
    void Recalculate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void windowShown() override;
    void windowClosed() override;

private:
    WindowContext context_;
    int year_ = 0;
    int month_ = 0;
    QChar state_ = QLatin1Char('Q');
    payroll::sickpay::IncapacityEntry entry_;
    payroll::sickpay::SearchKind searchKind_;
    std::unique_ptr<payroll::sickpay::SickPayPersons> persons_;
    QList<payroll::sickpay::BenefitKind> kinds_;
    QList<payroll::sickpay::ChildRow> children_;
    QList<int> personIds_;
    QList<int> caseIds_;
    int storedId_ = 0;
    int entryPerson_ = 0; // the person of the entry, fixed by the period page's "Rendben"
    payroll::sickpay::BaseFigures base_;

    // Person area.
    QTableWidget* DBGrid11;
    QLineEdit* eKeres;
    QLabel* lRendezes;
    QLabel* lSzemely;
    QLabel* lNev;
    QLabel* lBelep;
    QLabel* lKilep;
    // Page 0.
    QTabWidget* PageControl1;
    QTableWidget* DBGrid12;
    QMenu* caseMenu_;
    std::unique_ptr<sickcases::SickPayCaseActions> caseActions_; // what the case list's pop-up menu runs
    QWidget* pIdoszak;
    QComboBox* cbIdojogcim1;
    platform::DateField* deKKtol1;
    platform::DateField* deKKig1;
    QPushButton* btnMehet1;
    platform::DateField* deBsztol1;
    platform::DateField* deBszIg1;
    platform::DateField* deTapTol1;
    platform::DateField* deTapIg1;
    QLineEdit* eNapok_szama1;
    QWidget* pLezar1;
    QPushButton* bLezar1;
    QWidget* pKeresokepes;
    platform::DateField* deKeresokepes1;
    QWidget* pRendbenIdoszak1;
    QPushButton* btnOk11;
    QPushButton* btnNem11;
    QLabel* lBszNapok;
    QWidget* pGyerek;
    QTableWidget* dbgGyerekkivalaszt;
    QLabel* lGyerekKor1;
    QLabel* lGyerekKor2;
    // Page 1.
    QLineEdit* Edit51;
    platform::DateField* deKKtol21;
    platform::DateField* deKKIg21;
    platform::DateField* deKkElsonap1;
    platform::DateField* deIrTol1;
    platform::DateField* deIrIg1;
    QLineEdit* eOsztonap1;
    QLabel* lIrnap1;
    platform::DateField* deSzamTol1;
    platform::DateField* deSzamIg1;
    payroll::sickpay::NumberField* eKiesoo1;
    payroll::sickpay::NumberField* eOszto1;
    payroll::sickpay::NumberField* eRjov1;
    payroll::sickpay::NumberField* eRAtlag1;
    payroll::sickpay::NumberField* eNapiAlap1;
    payroll::sickpay::NumberField* eSzazalek1;
    payroll::sickpay::NumberField* eNapiErtek1;
    QLineEdit* eNapok_21;
    payroll::sickpay::NumberField* eEllatasOsszeg1;
    QWidget* pRendbenIrany1;
    QPushButton* btnAdatOk1;
    QPushButton* btnAdatNem1;

    QWidget* buildPersonArea();
    QWidget* buildPeriodPage();
    QWidget* buildDataPage();

    void setState(QChar state);
    void reopenPersons();
    void personChanged();
    void reloadCases();
    void showEntry();
    // Takes the period's dates into the entry; false (the field refused by name) when one holds no date.
    bool readDates();
    // Refuses a date field whose text is no date: the message names it, it gets the focus and the mark.
    bool acceptDate(platform::DateField* field);
    void kindClicked();
    void kindChanged(int index);
    void newIncapacity();
    void continuingIncapacity();
    void proceed();
    void toggleClosing();
    void periodOk();
    void periodCancel();
    payroll::sickpay::BaseDetermination determination();
    void determineBase();
    void showFigures();
    // The data page's fields into `figures`; false, after the refusal's message, when one is no number
    // or no date.
    bool readFigures(payroll::sickpay::BaseFigures& figures);
    void referenceDatesChanged();
    void btnAdatOkClick();
    void btnAdatNemClick();
    void Button2Click();
    void openChildren();
    void childChanged();
    void childChosen(bool keep);
    void employeeFilter();
    void search();
    void sortPersons(int column);
    QString kindName(int code) const;
};

#pragma once

#include "core/ui/WindowContext.h"
#include "personnel/benefits/BenefitBase.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

#include <memory>

namespace platform {
class DateField;
}

class PersonPanel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QTabWidget;
namespace platform {
class QueryModel;
}

// "Alapadatok TB ellátásokhoz": per person the dependants who count for family allowance (name, TAJ
// number, tax id, birth date, allowance code, parents' names), the single-parent flag of the current
// month and the month values csp1 of the year, which the server recounts (ZRK_cspszam) after every
// change. Modes: 'Q' browsing, 'I' new dependant, 'U' modifying, 'D' deleting; the window closes and
// changes page only in 'Q'.
class TfTbszt1 : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfTbszt1(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfTbszt1() override;

    void Init();

    QChar mode() const { return mode_; }
    int currentPersonId() const;
    int year() const { return year_; }
    int month() const { return month_; }
    // The routine no control calls: shows the mode letter.
    void ShowMode();

protected:
    bool canClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowContext context_;
    std::unique_ptr<BenefitBase> store_;
    QChar mode_ = QLatin1Char('Q');
    int year_ = 0;
    int month_ = 0;
    bool armed_ = false;
    QList<BenefitDependant> dependants_;

    QLabel* lSzemely_;
    QLabel* lNev_;
    PersonPanel* persons_;
    QTableView* dbgSzemely_;
    QPushButton *bSzures_, *bVege_;
    QTabWidget* pcLapok_;
    QLabel *lCsp1_, *lEv_, *lHonap_;
    QTableWidget* dbgEllatott_;
    QLineEdit *eNev_, *eTaj_, *eAdosz_, *eAnev_, *eFnev_;
    platform::DateField* eSzuldat_;
    QComboBox* cbKod_;
    QPushButton *bAnyaDolgozo_, *bApaDolgozo_;
    QPushButton *bFelvitel_, *bModositas_, *bTorles_, *bRendben_, *bMegsem_;
    QWidget* buttonPanel_;
    QWidget* acceptPanel_;
    QCheckBox* cbEgyedul_;
    QTableView* dbgHonapok_;
    platform::QueryModel* months_;

    void buildLayout();
    QWidget* buildBasePage();
    void personChanged();
    void reloadDependants(int keepRow);
    void reloadMonths();
    void ShowDependant();
    void ApplyMode();
    void ClearDependantFields();
    void startEdit(QChar mode);
    void askDelete();
    void accept();
    void cancel();
    bool CheckDependant();
    bool checkTaj();
    bool checkTaxId();
    void RejectField(QLineEdit* field);
    void singleParentClicked(bool on);
    void filter();
    int currentDependantRow() const;
    BenefitDependant fieldValues() const;
};

// "TB jogosultságok": a layout without behaviour (the person list and grid, "Szűrés", a hidden
// "Rendezés", "Vége", and the page "Alapadatok" with "Családi pótlék :" and "GYES"). Nothing opens it.
class TfTbjogok : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfTbjogok(const WindowContext& context = {}, QWidget* parent = nullptr);
};

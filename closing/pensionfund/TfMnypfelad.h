#pragma once

#include "closing/pensionfund/ReturnStore.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

// "Magánnyugdíjpénztári feladás": the monthly return of one private pension fund for one payroll
// month. The first page chooses the period and the fund and starts the collection; the summary page
// corrects the head's figures, the contributions page each member's line; below the pages the member
// grid and the buttons that print the return and write its files. A thin shell over ReturnStore.
class TfMnypfelad : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfMnypfelad(const WindowContext& context = {}, QWidget* parent = nullptr);

    void Init();

    // Loads the return of the chosen period and fund, or resets the fields when there is none.
    void CheckReturn();
    // The head and the current member line into the fields; the changed flag cleared.
    void LoadReturn();
    // The save panel of the active page while the changed flag is set.
    void ShowSavePanels();
    void StoreListRow(int listId);

    bool pagesLocked() const { return locked_; }
    bool isChanged() const { return changed_; }
    pensionfund::Period chosenPeriod() const { return period_; }
    QString currentFund() const;

private:
    WindowContext context_;
    QList<pensionfund::CalendarMonth> months_;
    QList<pensionfund::Fund> funds_;
    QList<pensionfund::MemberLine> lines_;
    pensionfund::Period period_;
    bool locked_ = true;
    bool changed_ = false;
    bool loading_ = false;
    bool returnLoaded_ = false;

    QTabWidget* PageControl2_;
    QComboBox* cbIdoszak_;
    QTableWidget* dbgPenztar_;
    QLabel* lPenztarKod_;
    QLabel* lPenztarNev_;
    QPushButton* btnGyujtes_;
    QPushButton* BitBtn8_;

    QDateEdit* deAdatDatum_;
    QLineEdit* eIdoszak_;
    QLabel* lAdoszam_;
    QLabel* lBankszamla_;
    QLabel* lNev_;
    QLabel* lKsh_;
    QLabel* lCim_;
    QLabel* lKapcsolat_;
    QLineEdit* eJelleg_;
    QLineEdit* eDb_;
    QLineEdit* eBevtip_;
    QLineEdit* eJalap_;
    QLineEdit* eTagdij_;
    QLineEdit* eFkieg_;
    QLineEdit* eFkiegSz_;
    QLineEdit* eMkieg_;
    QLineEdit* eKespot_;
    QLineEdit* eBefiz_;
    QLineEdit* eVissza1_;
    QLineEdit* eVissza2_;
    QLineEdit* eF3_;
    QLineEdit* eR3_;
    QWidget* pnlOsszesit_;

    QLabel* lSzemely_;
    QLabel* lTagNev_;
    QLineEdit* eJarAlap_;
    QLineEdit* eJarTagdij_;
    QLineEdit* eJarFkieg_;
    QLineEdit* eJarMkieg_;
    QLineEdit* eJarMkiegSz_;
    QLineEdit* eTeJalap_;
    QLineEdit* eTeFkieg_;
    QLineEdit* eTeTagdij_;
    QLineEdit* eTeMkieg_;
    QLineEdit* eOsszesen_;
    QWidget* pnlJar_;

    QTableWidget* dbgTagok_;
    QWidget* pnlLista_;
    QPushButton* btnOkKifh_;
    QPushButton* btnNemKifh_;

    QWidget* buildPeriodPage();
    QWidget* buildSummaryPage();
    QWidget* buildContributionsPage();
    QLineEdit* amountEdit(const QString& name, bool readOnly = false);
    QLineEdit* rateEdit(const QString& name);

    void periodChanged();
    void fundChanged();
    void memberChanged();
    void fieldChanged();
    void updateTotal();
    void setLocked(bool locked);
    void resetSummary();
    void fillEmployer();
    void reloadLines(int keepRow);
    void loadMember();

    void collect();
    void saveSummary();
    void saveMember();
    void printReturn();
    void writeFiles();
};

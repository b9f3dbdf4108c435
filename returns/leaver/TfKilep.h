#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"
#include "returns/leaver/LeaverList.h"
#include "returns/leaver/LeaverSheet.h"

#include <QDate>
#include <QList>

#include <array>
#include <memory>
#include <optional>

class CommutingPage;
class IncomeCertificatePage;
class LeaverContributionPage;
class LeaverDebtPage;
class LeaverEmployerPage;
class LeaverEmploymentPage;
class LeaverIncomePage;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TfJcAnal_rep;
class TfKilep_rep;
class QMenu;
class QPushButton;
class QTableView;
class QTableWidget;
class QTabWidget;
class TitleStyleModel;

namespace platform {
class QueryModel;
class ReportPreview;
} // namespace platform

// "Kilépő dolgozó": the documents of employees who have left (mode "K"), the income certificate ("J")
// and the commuting statement ("M"). The person list on the left (LeaverList: the leavers in mode K,
// every person in J and M) with the employee filter, the title-click order and the transferees in
// light red; on the right the pages of the mode. The leaver data sheet of the current person's exit
// year is kept on the sub-page "Kilépő adatlap" (LeaverSheet): a row at a time in the editors under
// the grid, "Gyűjtés" fills it by the year's procedure. While a change is pending the person list, the
// filter, the sheet grid, "Gyűjtés" and "&Vissza" are disabled, and neither the page nor the sub-page
// can change; closing asks first.
class TfKilep : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfKilep(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfKilep() override;

    void Init(const QString& mode);

    const QString& mode() const { return mode_; }
    int currentPersonId() const;
    LeaverList& list() { return list_; }
    const QList<LeaverSheetRow>& sheetRows() const { return sheet_; }
    int currentSheetRow() const;

    // Steps of the window that its handlers and tests call.
    void LoadPersonPages();
    void LoadLeaverSheet();
    void ShowSheetRow();
    void SortByColumn(int section);
    void Filter();
    void ToggleTransferee();
    void Collect();
    void RunCumulation();
    // "Kilépő adatlap XML írás": the data sheet's import file of the current person for the list date.
    void WriteSheetXml();
    // The certificate, debt and income sub-pages of the current person.
    void LoadCertificatePages();
    void LoadIncomePage();
    void ShowDebtRow();
    void RecollectDebt();

    // The lists page: one document for the selection, one per person (through the letter's
    // producer), the plain lists of a producer, the income list and every document at once.
    void PrintSelection(QChar letter);
    void PrintPerPerson(QChar letter, const QString& producer);
    void PrintPlainList(const QString& producer);
    void PrintIncomeList();
    void PrintAll();
    // The T1041 button: the first press asks for the exit date of the group, the second writes the file.
    void T1041Step();
    // The income certificate and the commuting statement: "Mentés" stores the page's template,
    // "Nyomtatás" shows the document of the current person.
    void SaveTemplate();
    platform::ReportPreview* PrintCertificate();
    // The persons printed: the current one or every one listed, in the list's order.
    QList<int> selectedPersons() const;

protected:
    bool saveEdits() override;
    void reloadFields() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowContext context_;
    QString mode_ = QStringLiteral("K");
    int year_ = 0;
    int month_ = 0;
    LeaverList list_;
    QList<LeaverSheetRow> sheet_;
    int sheetYear_ = 0;
    int lastPage_ = 0;
    int lastSubPage_ = 0;

    QTableView* DBGrid1_;
    platform::QueryModel* persons_;
    TitleStyleModel* titles_;
    QLabel *lRendezes_, *lSzemely_, *lNev_;
    QPushButton *bSzures_, *bVissza_;
    QMenu* popup_;
    QTabWidget* PageControl1_;
    QTabWidget* PageControl2_;
    // "Kilépő adatlap"
    QTableWidget* dbgKilap_;
    QLabel *lSor_, *lSzoveg_;
    std::array<QLineEdit*, 6> amounts_{};
    QLineEdit* eHo_;
    std::array<QLabel*, 5> status_{}; // A, B, C, D, "Hónap"
    QPushButton *bGyujtes_, *Button2_;
    LeaverContributionPage* contributions_;
    LeaverEmploymentPage* employmentPage_;
    LeaverEmployerPage* employerPage_;
    LeaverDebtPage* debtPage_;
    LeaverIncomePage* incomePage_;
    // "  Listák nyomtatása  "
    QLabel* lListaDatum_;
    QLineEdit* eListaDatum_;
    QPushButton* bT1041_;
    bool t1041DateStep_ = false;
    QPushButton* btnKilep_Xml_;
    QCheckBox* cbKozvetlen_;
    QRadioButton *rbAktiv_, *rbOsszes_;
    std::unique_ptr<TfKilep_rep> ownPrinter_;
    std::unique_ptr<TfJcAnal_rep> ownListPrinter_;
    IncomeCertificatePage* pJovIg_;
    CommutingPage* pMunkaba_;

    void buildLayout();
    QWidget* buildSheetPage();
    QWidget* buildListsPage();
    void reloadPersons(int keepRow);
    QVariant personValue(const QString& field) const;
    QDate personDate(const QString& field) const;
    void updateEditState();
    void pageChanging(QTabWidget* pages, int& last, int page, bool outer);
    void showPersonId();
    void showDates();
    QWidget* buildSubPages();
    bool saveEmployment();
    bool saveEmployer();
    bool saveDebt();
    // The list date of the page; nothing (and the clerk told) when it is empty or no date.
    std::optional<QDate> requiredListDate();
    TfKilep_rep& printer();
    void printHandOvers(const QList<int>& ids);
};

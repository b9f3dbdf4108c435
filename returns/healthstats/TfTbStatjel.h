#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"
#include "returns/healthstats/MonthlyStatistics.h"
#include "returns/healthstats/QuarterCases.h"

#include <QList>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

// "EGÉSZSÉGBIZTOSÍTÁSI STATISZTIKÁK": the quarter's benefit cases (pages 1 to 3: the open cases and
// their edits, the quarterly and CSED files with the closing of the quarter, the closed cases) and the
// month's statistics (pages 4 to 7: per person, per form line with the monthly file, the benefit
// payment list and the aid cash book). The logic lives in QuarterCases, MonthlyStatistics and
// StatisticsFileRun; the window keeps the quarter, the month and the edit mode.
class TfTbStatjel : public platform::TaskWindow {
    Q_OBJECT
public:
    enum EditMode { Browse = 0, Add = 1, Modify = 2, Delete = 3 };

    explicit TfTbStatjel(const WindowContext& context = {}, QWidget* parent = nullptr);

    void Init();

    returns::healthstats::StatQuarter quarter() const { return quarter_; }
    int periodYear() const { return year_; }
    int periodMonth() const { return month_; }
    bool isEditing() const { return editing_; }

    void LoadQuarter();
    void CollectQuarter();
    void CloseQuarter();
    void ChoosePeriod();

protected:
    bool canClose() override;
    void windowShown() override;
    // Escape while an edit waits for "Rendben" is "Kilép".
    void keyPressEvent(QKeyEvent* event) override;

private:
    WindowContext context_;
    returns::healthstats::StatQuarter quarter_;
    int year_ = 0;
    int month_ = 0;
    bool editing_ = false;
    EditMode mode_ = Browse;
    int editPage_ = 0; // 1, 4 or 5
    bool quarterlyWritten_ = false;
    bool csedWritten_ = false;
    bool firstShow_ = true;
    QList<returns::healthstats::StatCase> open_;
    QList<returns::healthstats::MonthlyRow> personRows_;
    QList<returns::healthstats::MonthlyRow> formRows_;

    QTabWidget* pages_;
    // Page 1
    QTableWidget* openGrid_;
    QLineEdit *eSzemely_, *eNev_, *eKerkat_, *eKerkez_, *eKerveg_, *eBetnap_, *eOtven_, *eHatvan_, *eKornap_,
        *eBalnap_, *eBetosz_, *eAktpasz_, *ePasznap_, *eTapjel_, *eGyertaj_, *eGyszul_, *eJogvisz_,
        *eNapalap_, *eJovtip_, *eTaposz_;
    QLabel *lGyertaj_, *lRecid_, *lBrutto_;
    // Page 2
    QLineEdit *eRekordok_, *eFeladott_;
    QLabel* lGyujtes_;
    // Page 3
    QTableWidget* closedGrid_;
    // Page 4
    QTableWidget* personGrid_;
    QLabel *lEv_, *lHo_, *lHoHo_, *lFolyamatban_;
    QLineEdit *eSzemely4_, *eNev4_, *eSor4_;
    QList<QLineEdit*> values4_;
    QPushButton* bGyujtes_;
    // Page 5
    QTableWidget* formGrid_;
    QLabel *lEv2_, *lHo2_, *lHoHo2_;
    QLineEdit *eNev5_, *eSor5_;
    QList<QLineEdit*> values5_;
    // Pages 6 and 7
    QTableWidget *paymentGrid_, *cashByDate_, *cashByPerson_, *cashTotal_;
    QLabel *lEv6_, *lHo6_, *lEv7_, *lHo7_;
    // The button panels of pages 1, 4, 5 and their accept panels.
    QList<QWidget*> actionPanels_, acceptPanels_;

    returns::healthstats::QuarterCases cases();
    returns::healthstats::MonthlyStatistics monthly();
    TDataModule1& dataModule();

    QWidget* buildCasesPage();
    QWidget* buildFilesPage();
    QWidget* buildPersonPage();
    QWidget* buildFormPage();
    QWidget* buildPaymentPage();
    QWidget* buildCashBookPage();
    QWidget* editPanels(int page);

    void reloadCases(int row);
    void showCase();
    void showOpenTotal();
    void reloadPersonRows(int row);
    void showPersonRow();
    void reloadFormRows(int row);
    void showFormRow();
    void reloadPaymentList();
    void reloadCashBook();
    void showPeriod();

    void start(int page, EditMode mode);
    void applyEditMode();
    void accept();
    void cancel();
    bool saveCase();
    bool savePersonRow();
    bool saveFormRow();

    void writeQuarterly(bool csed);
    void writeMonthly();
    void printForm();
    void printList(const QString& procedure);
};

#pragma once

#include "core/ui/WindowContext.h"
#include "payroll/workbench/PayItems.h"
#include "payroll/workbench/PersonList.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

#include <memory>

class ItemPage;
class OverviewPage;
class PostingPage;
class TimeNPage;
class TimePage;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "Bérszámfejtés": the per-person, per-month workbench of the payroll clerk. On the left the person
// list with its search field and filter; on the right the pages of the chosen person: the open items of
// the month-end run ("Hóvégi") and of the ad-hoc run ("Eseti") with the calculation, and the time-data,
// posting and overview pages. Kind 'A' opens the current period, kind 'K' the next month with the
// persons who left and have no items in it. A user who may only look stays on the overview page and
// changes nothing; the third command-line argument may narrow that user's list.
class TfSzamfejtes : public platform::TaskWindow {
    Q_OBJECT
public:
    enum Page {
        RegularPage = 0,
        TimePage = 1,
        PostingPage = 2,
        OverviewPage = 3,
        AdHocPage = 4,
        HiddenPage = 5,
        CalendarPage = 6
    };

    explicit TfSzamfejtes(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfSzamfejtes() override;

    // Sets the window up for the year, month and kind ('A' or 'K'); the caller then shows it.
    void Init(int year, int month, QChar kind);

    void RefreshPage();
    void RefreshRegularItems(int personId, int row);
    void RefreshAdHocItems(int personId, int row);
    // 'F', 'M', 'T' or 'Y': the pay-item dialog for the active item page.
    void ItemAction(QChar letter);
    // 'I' calculation, 'P' trial calculation of the active item page for the current person.
    void Calculate(QChar letter);
    // The group run of the month-end ('A') or ad-hoc ('B') run over every listed person.
    void GroupCalculation(payroll::Run run);

    // The window's name in the help texts.
    static inline const QString helpWindowName = QStringLiteral("USZAMF");
    // The place whose help the help buttons ask for: "GRID" while the person grid has the focus,
    // otherwise the number of the current page.
    QString helpField() const;

    int year() const { return year_; }
    int month() const { return month_; }
    QChar kind() const { return kind_; }
    bool QueryOnly() const { return queryOnly_; }
    int bankElement() const { return bankElement_; }
    // The current person's key, 0 when the list is empty.
    int currentPersonId() const;
    // The listed persons' keys in list order.
    QList<int> listedPersonIds() const;
    const payroll::PersonList* personList() const { return persons_.get(); }
    ::TimePage* timePage() const { return timePage_; }
    TimeNPage* timeNPage() const { return timeNPage_; }
    ::OverviewPage* overviewPage() const { return overview_; }
    ::PostingPage* postingPage() const { return posting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Row {
        int personId = 0;
        int number = 0;
        QString name;
        QString birthDate;
        bool marked = false; // character 6 of dio
    };

    WindowContext context_;
    std::unique_ptr<payroll::PersonList> persons_;
    QList<Row> rows_;
    int year_ = 0;
    int month_ = 0;
    QChar kind_ = QLatin1Char('A');
    bool queryOnly_ = false;
    bool unitOneOnly_ = false;
    int bankElement_ = 0;
    bool reopening_ = false;

    QLineEdit* eKeres_;
    QPushButton* bKeres_;
    QPushButton* bSzur_;
    QPushButton* bSzur2_;
    QTableWidget* dbgSzt_;
    QPushButton* bCsoportos_;
    QPushButton* bEsetiCsoportos_;
    QPushButton* bVissza_;
    QLabel* lSzemely_;
    QLabel* lNev_;
    QTabWidget* pages_;
    ItemPage* regular_;
    ItemPage* adHoc_;
    ::TimePage* timePage_;
    TimeNPage* timeNPage_;
    ::PostingPage* posting_;
    ::OverviewPage* overview_;

    TDataModule1& dm() const;
    ItemPage* activeItemPage() const;
    void reopenPersons(int keepPersonId = 0);
    void personChanged();
    void titleClicked(int column);
    void search();
    void employeeFilter();
    void movePerson(int step);
    bool handleKey(QKeyEvent* key, bool inSearchField);
    void refreshItems(ItemPage* page, int personId, int row);
    void refreshTimePages(int personId);
    void showDayArray();
    void timeDataChanged();
    // "Jogcímcsomag törlése" of an item page: the person's open items of the page's run in the month.
    void packageDeletion(ItemPage* page);
    // The information box on the current item of the active item page.
    void aMindInfoExecute();
    // The range filter of the person list.
    void rangeFilter();
    // "Segítség" (edit false) and "Segítség írása" (edit true): the help of the current place.
    void showHelp(bool edit);
};

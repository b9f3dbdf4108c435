#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"
#include "queries/analytics/AnalyticsData.h"

class CodeRangeRow;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace platform {
class DateField;
}

namespace queries {
struct AnalyticsMode;
}

// The analytics dialog: the pay-element analytics, the receipt list, the time-data analytics and the
// contribution analytics and check list of one payment closing or closed month, for the persons within
// the ranges. "Lista indul" runs the mode's list procedure and prints it in the mode's layout, then
// closes; the "..." panel runs the same into the one-column layout and leaves the dialog open. The
// time-data analytics hands its selection and choices to the batch runner, which prints it.
class TfJcAnal : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfJcAnal(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfJcAnal() override;

    // Set-up for the mode letter ('J', 'A', 'I', 'N', 'E'); the caller then shows the window modally.
    void Init(QChar mode);
    // Rebuilds the person list (nothing while the set-up runs or the run list is empty).
    void BuildPersonSelection();
    // "Lista indul": the run in the mode's layout, then the dialog closes.
    void btnOkKifhClick();
    // The "..." panel: the run in the one-column layout; the dialog stays open.
    void Panel4Click();

    QChar mode() const { return mode_; }
    const query::Select& personSelection() const { return shown_; }
    int listedPersons() const { return personCount_; }
    // The code list's pick button: appends the chosen code.
    void cbJogcButtonClick();

private:
    WindowContext context_;
    QChar mode_;
    const queries::AnalyticsMode* settings_ = nullptr;
    bool ready_ = false;
    bool exitedBy_ = false;
    int personCount_ = 0;
    QList<queries::RunRow> runs_;
    queries::RangeTexts defaults_;
    query::Select shown_;

    QLabel* lCim_;
    QTabWidget* PageControl1_;
    QRadioButton* rbKifizetes_;
    QRadioButton* rbHavi_;
    QGroupBox* gbTipus_;
    QGroupBox* gbNaplo_;
    QTableWidget* qNaplo_;
    QLabel* lKifizetes_;
    QLineEdit* eKifizetes_;
    QLabel* lMegjegyzes_;
    QLineEdit* eMegjegyzes_;
    QLineEdit* eEv_;
    QLineEdit* eHonap_;
    QLabel* lKis_;
    std::array<CodeRangeRow*, 4> ranges_{};
    QLabel* lJogc_;
    QLineEdit* cbJogc_;
    QPushButton* cbJogcButton_;
    QPushButton* bMinden_;
    QLabel* lKilep_;
    QCheckBox* cbKilep_;
    platform::DateField* eKilep_;
    QPushButton* bKilepett_;
    QPushButton* Panel4_;
    QRadioButton* rbAzonosito_;
    QRadioButton* rbNev_;
    QTableWidget* dbgJt_;
    QWidget* pnlGombok_;
    QPushButton* btnOkKifh_;
    QPushButton* btnNemKifh_;

    TDataModule1& dm();
    QWidget* buildChoicePage();
    QWidget* buildFilterPage();
    QWidget* buildOrderPage();
    bool byClosing() const;
    void ReloadRunList();
    void ShowChosenRun();
    std::optional<queries::RunRow> chosenRun() const;
    queries::RangeTexts rangeTexts() const;
    void showCutOff();
    // The run with the layout (both buttons): the list, then the printout; false when nothing ran.
    void runWithLayout(QChar layout);
    void showQueryText();
};

#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"
#include "queries/summaries/SummaryPeriods.h"
#include "queries/summaries/SummaryRun.h"

#include <QChar>
#include <QList>

#include <optional>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace queries {
struct SummaryMode;
}

// The summaries and statistics dialog: one window for eleven period-based lists. Init sets it up
// for a mode letter; the user chooses the period, the unit and pay-point ranges and, in some modes,
// person bounds, pay-element codes and an order; "Lista indul" runs the mode's procedures under a new
// list id and hands the list to its printout, the attendance-sheet writer or a text file, then
// closes the dialog.
class TfOsszesito : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfOsszesito(const WindowContext& context = {}, QWidget* parent = nullptr);

    void Init(QChar mode);

    QChar mode() const { return mode_; }
    // What the controls stand on now, as a run takes it.
    queries::SummaryChoices choices() const;
    // The list id of the last run; nothing before a run or for a mode without one.
    std::optional<int> lastListId() const { return lastListId_; }

private:
    void buildPersonList();
    void runList();
    void output(int listId);
    void saveWageLines(int listId);
    void showAnalytics();
    void startChosen(int index);
    void endChosen(int index);
    void rangeChosen(bool fromEntry);
    void fillCodes(QComboBox* from, QComboBox* to, const QString& type, QList<queries::RangeCode>& codes);
    void pickPerson(QLineEdit* edit);
    void pickCode();
    void fillPeriods();
    void setUpPages(bool personSetting);

    WindowContext context_;
    QChar mode_;
    const queries::SummaryMode* modeInfo_ = nullptr;
    bool ready_ = false;
    std::optional<int> lastListId_;
    queries::PeriodChoice periods_;
    QList<queries::RangeCode> units_;
    QList<queries::RangeCode> payPoints_;
    QChar cutOffDirection_ = u'N';

    QLabel* lCim_;
    QTabWidget* pages_;
    QLabel* lIdoszak_;
    QComboBox* cbIdoszak_;
    QLabel* lIdoszakig_;
    QComboBox* cbIdoszakig_;
    QList<QWidget*> unitControls_;
    QList<QWidget*> payPointControls_;
    QComboBox* cbSzervtol_;
    QComboBox* cbSzervig_;
    QComboBox* cbKifhtol_;
    QComboBox* cbKifhig_;
    QPushButton* bAnalitika_;
    QLabel* lTurelem_;
    QLineEdit* cbSzemTol_;
    QLineEdit* cbSzemIg_;
    QLabel* lSzemTol_;
    QLabel* lSzemIg_;
    QList<QWidget*> codeControls_;
    QLineEdit* cbJogc_;
    QDateEdit* dtHatarnap_;
    QPushButton* bIrany_;
    QButtonGroup* rgRendezes_;
    QWidget* rendezes_;
    QTableWidget* dbgJt_;
    QWidget* pnlOk_;
    QPushButton* btnOkKifh_;
};

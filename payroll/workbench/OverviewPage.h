#pragma once

#include "core/ui/WindowContext.h"
#include "payroll/workbench/PackageOverview.h"

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTableWidget;

// The workbench page "Áttekintés": the current person's packages (pay-item packages or the time data
// of each month), the contents of the chosen package with the net paid in a closed one and the
// failed-transfer markings, and the actions on them: release and time-data correction, package
// deletion, the beneficiary change and failed-transfer marking of an item, and the hand-off of one time
// row to the authority file writer.
class OverviewPage : public QWidget {
    Q_OBJECT
public:
    explicit OverviewPage(const WindowContext& context, QWidget* parent = nullptr);

    // The workbench's period and whether changes are allowed; kept until the next call.
    void setPeriod(int year, int month, bool changesAllowed);
    // Rebuilds both lists for the person in the combo's mode.
    void SetOverviewMode(int personId);
    payroll::OverviewMode mode() const;

    // The popup actions, as the grids' context menus run them.
    void aFelszabaditasExecute();
    void packageDeletion();
    void itemAction(QChar mode);
    void handOffRecord();

    const QList<payroll::Package>& packages() const { return packages_; }
    const payroll::Package* currentPackage() const;
    void setCurrentPackage(int row);
    QMenu* contentsPopup() const;
    QMenu* packagePopup() const { return pmFelszab_; }

Q_SIGNALS:
    // Items or time rows of the person changed (the person list shows the calculated mark again).
    void dataChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowContext context_;
    int year_ = 0;
    int month_ = 0;
    int personId_ = 0;
    bool changesAllowed_ = false;
    QList<payroll::Package> packages_;
    QList<payroll::PayItem> items_;
    QList<payroll::PackageTimeRow> timeRows_;

    QComboBox* cbAttekint_;
    QTableWidget* dbgCsomag_;
    QTableWidget* dbgAttekintes_;
    QLabel* lKifizetes_;
    QLabel* lNetto_;
    QMenu* pmFelszab_;
    QMenu* pmenuAttekintes_;
    QMenu* pmOep_felad_;
    QAction* aFelszabaditas_;
    QAction* aCsomagTorles_;
    QList<QAction*> itemActions_;
    QAction* aFeladas_;

    TDataModule1& dm() const;
    void modeChanged();
    void fillPackages();
    void OpenPackageContents();
    void ShowPackageNet();
    void colourContents();
    void releasePayItems(const payroll::Package& package);
    bool releaseTimeRows(const payroll::Package& package);
    void correctTimeData(const payroll::Package& package);
    // Job 'L' for the person in the workbench year; false when the runner did not get through.
    bool reaccumulate(int personId);
    void reopen();
};

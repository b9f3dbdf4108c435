#pragma once

#include "payroll/workbench/PayItems.h"

#include <QList>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;

// One item page of the workbench ("Hóvégi" for the month-end run, "Eseti" for the ad-hoc run): the
// person's open items of the run with their element's name, whether the run is calculated and, when it
// is, the net payable; the item and calculation buttons and the grid's popup. The page only shows and
// asks: the workbench does the work when a signal arrives.
class ItemPage : public QWidget {
    Q_OBJECT
public:
    // suffix: "A" or "B", appended to the control names.
    ItemPage(payroll::Run run, QWidget* parent = nullptr);

    payroll::Run run() const { return run_; }

    // Shows the items; row -1 selects the only row of a one-row list, 1..n that row, 0 none.
    void showItems(const QList<payroll::PayItem>& items, int row, bool calculated);
    const QList<payroll::PayItem>& items() const { return items_; }
    // The current item (nullptr when none) and its 1-based row (0 when none).
    const payroll::PayItem* currentItem() const;
    int currentRowNumber() const;
    bool isCalculated() const { return calculated_; }

    // The bank-transfer element and how to tell whether a beneficiary code names a transfer target of
    // the person; rows of that element with a missing or unknown beneficiary are coloured.
    void setTransferCheck(int bankElement, std::function<bool(int partner)> knownPartner);

    // Shows the waiting label instead of the grid while a calculation runs.
    void setWaiting(bool waiting);
    // The actions that change data (read-only workbench: off).
    void setChangesAllowed(bool allowed);

    QTableWidget* grid() const { return grid_; }
    QMenu* popup() const { return popup_; }

Q_SIGNALS:
    // 'F', 'M', 'T' or 'Y' (the workbench turns it into the dialog mode of the run).
    void itemActionRequested(QChar letter);
    void calculationRequested(bool trial);
    void infoRequested();
    void packageDeletionRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    payroll::Run run_;
    QList<payroll::PayItem> items_;
    bool calculated_ = false;
    int bankElement_ = 0;
    std::function<bool(int)> knownPartner_;

    QLabel* lSzamf_;
    QLabel* lKifiz_;
    QLabel* lNetto_;
    QLabel* lVarjon_;
    QTableWidget* grid_;
    QList<QPushButton*> changeButtons_;
    QMenu* popup_;
    QAction* aInfo_;
    QList<QAction*> changeActions_;

    void colourRows();
    void openPopup(const QPoint& at);
};

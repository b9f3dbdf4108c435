#pragma once

#include "core/ui/WindowContext.h"
#include "personnel/payees/CourtOrders.h"
#include "personnel/payees/TransferTargets.h"
#include "personnel/record/EditState.h"

#include <QList>
#include <QObject>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;
class TfSzt1;
namespace recordpage {
class ReadWhenShown;
}

// The "Végzés" sub-page of the person record's "Nyomtatványok": the person's court orders and
// garnishments, each paid to one of the person's transfer targets. The list, the fields of the
// selected order, the row actions, the checks before a save and the save.
class CourtOrderPage : public QObject {
    Q_OBJECT
public:
    CourtOrderPage(TfSzt1& window, const WindowContext& context);

    QWidget* content() const { return content_; }
    QWidget* buttons() const { return buttons_; }
    QTableWidget* grid() const { return grid_; }
    QList<QWidget*> fields() const;

private:
    TfSzt1& window_;
    WindowContext context_;
    QList<CourtOrder> rows_;
    QList<TransferTarget> payees_; // the person's transfer targets, for the payee combo
    int keepId_ = 0;
    int shownPerson_ = 0;
    recordpage::ReadWhenShown* reads_ = nullptr;

    QWidget* content_ = nullptr;
    QWidget* buttons_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLineEdit* issuer_ = nullptr;
    QLineEdit* decision_ = nullptr;
    QLineEdit* total_ = nullptr;
    QLineEdit* minimum_ = nullptr;
    QLineEdit* percent_ = nullptr;
    QLineEdit* arrears_ = nullptr;
    QComboBox* payee_ = nullptr;
    QLabel* payeeName_ = nullptr;
    QComboBox* kind_ = nullptr;

    CourtOrders orders() const;
    TransferTargets targets() const;
    int person() const;
    void build();
    void load();
    void showOrder(int row);
    // The payee combo with every target number of the person, the target with the id selected (the
    // first when none has it).
    void fillPayeeList(int targetId);
    int payeeId() const;
    void showPayeeName();
    CourtOrder entered() const;
    void startRow(EditState::RowMode mode);
    bool save();
};

#pragma once

#include "core/ui/WindowContext.h"
#include "personnel/payees/TransferTargets.h"
#include "personnel/record/EditState.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;
class TfSzt1;
namespace recordpage {
class ReadWhenShown;
}

// The "Utalás" page of the person record: the person's transfer targets (list `DBGrid4`, one target's
// fields below it), the row actions, the completeness rule of "Rendben", the account check through
// ZRK_ell_bankszamlaszam (a fuchsia mark with the fault's text, never blocking), the postcode help of
// the payee address, the three buttons that copy one of the person's addresses, and the page's save.
class TransferPage : public QObject {
    Q_OBJECT
public:
    static inline const QString accountHint = QStringLiteral("Bankszámlaszám");
    static inline const QString validAccountHint = QStringLiteral("Bankszámlaszám ");

    TransferPage(TfSzt1& window, const WindowContext& context);

    QWidget* content() const { return content_; }
    QWidget* buttons() const { return buttons_; }
    QTableWidget* grid() const { return grid_; }
    // The fields (and copy buttons) that are open while a row is added or changed.
    QList<QWidget*> fields() const;

private:
    TfSzt1& window_;
    WindowContext context_;
    QList<TransferTarget> rows_;
    int keepId_ = 0;      // the target to show after a reload of the same person
    int shownPerson_ = 0; // the person whose targets the page shows
    bool loading_ = false;
    QPointer<QWidget> accept_; // the page's accept button, found on first use
    recordpage::ReadWhenShown* reads_ = nullptr;
    // The last account number checked and the check's answer.
    std::optional<QString> checkedAccount_;
    int accountCode_ = 0;
    QString accountFault_;

    QWidget* content_ = nullptr;
    QWidget* buttons_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* bank_ = nullptr;
    QLineEdit* account_ = nullptr;
    QLineEdit* postcode_ = nullptr;
    QLineEdit* city_ = nullptr;
    QLineEdit* street_ = nullptr;
    QLineEdit* purpose_ = nullptr;
    QLineEdit* purpose2_ = nullptr;
    QList<QPushButton*> copyButtons_;

    TransferTargets targets() const;
    int person() const;
    void build();
    void load();
    void showRow(int row);
    TransferTarget entered() const;
    void startRow(EditState::RowMode mode);
    void checkAccount();
    void postcodeHelp();
    void checkComplete();
    void copyAddress(const QString& kind);
    bool save();
};

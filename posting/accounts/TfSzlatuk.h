#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"
#include "posting/accounts/ChartOfAccounts.h"

#include <QList>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace platform {
class DateField;
} // namespace platform

// "Számlaszámok karbantartása": adds, renames and deletes the accounts of the chart one by one, and
// extends it in bulk from the accounting program's file. A number the chart already holds is refused
// naming the account; the extension skips such lines and counts them.
class TfSzlatuk : public platform::TaskWindow {
    Q_OBJECT
public:
    enum class Mode { Browsing, Insert, Rename, Delete };

    explicit TfSzlatuk(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open, sets the caption and opens the chart by number.
    void Init();

    Mode mode() const { return mode_; }

private:
    WindowContext context_;
    QTableWidget* gSzlatuk_;
    QLineEdit* eSzlaszam_;
    QLineEdit* eMegnevezes_;
    QLabel* lLetezo_;
    QLabel* lTorles_;
    QPushButton* btnFelvitel_;
    QPushButton* btnModositas_;
    QPushButton* btnTorles_;
    QFrame* pRendben_;
    QPushButton* btnRendben_;
    QPushButton* btnMegsem_;
    QPushButton* btnBovites_;
    QFrame* pBovites_;
    platform::DateField* eKezdoDatum_;
    QLabel* lBovSzam_;
    QLabel* lBovNev_;
    QPushButton* btnBovit_;
    QPushButton* btnBovMegsem_;
    QPushButton* btnVissza_;
    QList<posting::ChartOfAccounts::Account> accounts_;
    Mode mode_ = Mode::Browsing;

    posting::ChartOfAccounts chart() const;
    void reload();
    const posting::ChartOfAccounts::Account* current() const;
    void fillFields();
    void enterMode(Mode mode);
    void leaveMode();
    void fieldsChanged();
    void numberChanged();
    void accept();
    void cancel();
    void openExtension();
    void closeExtension();
    void extend();
};

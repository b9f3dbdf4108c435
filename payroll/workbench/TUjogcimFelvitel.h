#pragma once

#include "core/ui/WindowContext.h"
#include "payroll/workbench/PayItemForm.h"
#include "payroll/workbench/PayItems.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Jogcím felvitel": the pay-item dialog of the workbench. By its mode letter it enters a new item,
// changes or deletes an open item, changes only its amount (upper case: month-end run, lower case:
// ad-hoc run), changes only its beneficiary ('U') or marks a closed bank transfer as failed ('H'). Which
// value fields show follows the pay element's calculation mode. An element that already has an open item in
// the period and run shows that item and cannot be saved again.
class TUjogcimFelvitel : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TUjogcimFelvitel(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TUjogcimFelvitel() override;

    // The workbench period the items belong to (the current payroll period unless set).
    void setPeriod(int year, int month);
    // Prepares the dialog: mode letter, person key, item key (0 for a new item); then showModal.
    void Init(QChar mode, int personId, int itemId);
    // True after "Rendben" saved; false after "Mégsem" or the close box.
    bool Saved() const { return saved_; }
    bool isDuplicate() const { return duplicate_; }

protected:
    void windowShown() override;

private:
    struct ValueField {
        QLabel* label = nullptr;
        QLineEdit* edit = nullptr;
    };

    WindowContext context_;
    std::unique_ptr<payroll::PayItems> items_;
    payroll::PayItemMode mode_;
    int personId_ = 0;
    int itemId_ = 0;
    int year_ = 0;
    int month_ = 0;
    bool periodGiven_ = false;
    bool saved_ = false;
    bool duplicate_ = false;
    bool firstShow_ = true;
    std::optional<payroll::PayElementInfo> element_;

    QLabel* lSzemely_;
    QLabel* lNev_;
    QLineEdit* eJogcim_;
    QLabel* lJogcimNev_;
    QLabel* lKezeles_;
    QPushButton* bKereses_;
    QLineEdit* eOsszeg_;
    ValueField also_, felso_, korrekcio_, keret_, hatralek_, partner_;
    QPushButton* bRendben_;
    QPushButton* bMegsem_;
    QLabel* lOsszeg_;
    QLabel* lMf_;
    QLabel* lMeghiusult_;
    QComboBox* cbMeghiusult_;
    QString failedState_;

    payroll::PayItems& items();
    QList<ValueField*> extraFields();
    void load();
    void applyEnabling();
    void prepareFailedTransfer();
    void markFailedTransfer();
    void search();
    // Refuses, naming the field, a typed amount that is no whole number or too large.
    bool typedNumbersAccepted();
    void save();
    void updatePartnerHint();
    payroll::PayItemValues values() const;
};

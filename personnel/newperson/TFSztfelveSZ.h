#pragma once

#include "core/ui/WindowContext.h"
#include "personnel/newperson/NewEmployeeForm.h"
#include "platform/ui/TaskWindow.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace platform {
class AcceptPanel;
}

// "Új dolgozó felvitele": the identity of a new employee before the person record enters its pages.
// It asks for the kind of employee, the personnel number, the name prefix and parts, the tax id, TAJ
// number and FEOR code, checks them on "Rendben" (NewEmployeeForm), warns about a tax id that a stored
// person has and can take over that person's personal data. It stores nothing: the caller reads the
// result, and the data taken over, after the modal showing.
class TFSztfelveSZ : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TFSztfelveSZ(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Resets the fields for a new entry: a proposed number shows disabled, none leaves the field open.
    void Init(const QString& proposedNumber);

    struct Result {
        bool accepted = false;
        NewEmployeeEntry entry;
        std::optional<PersonalData> copied; // the personal data taken over on "IGEN"
    };
    Result GetResult() const;

    // "Rendben": the checks; closes when none failed.
    void accept();

protected:
    void windowShown() override;

private:
    WindowContext context_;
    bool accepted_ = false;
    std::optional<PersonalData> copied_;
    QComboBox* cbElovalaszt_ = nullptr;
    QLineEdit* eKod_ = nullptr;
    QLineEdit* eEnev_ = nullptr;
    QLineEdit* eVez_ = nullptr;
    QLineEdit* eKer1_ = nullptr;
    QLineEdit* eKer2_ = nullptr;
    QLineEdit* eNev_ = nullptr;
    QLineEdit* eAdosz_ = nullptr;
    QLineEdit* eTAJsz_ = nullptr;
    QLineEdit* eFeor_ = nullptr;
    QPushButton* bFeor_ = nullptr;
    platform::AcceptPanel* panel_ = nullptr;

    NewEmployeeEntry entry() const;
    void composeName();
    void checkTaxId();
    void checkTaj();
    void pickFeor();
    void offerCopy(NewEmployeeForm& form);
};

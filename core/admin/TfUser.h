#pragma once

#include "core/admin/AdminRegisters.h"
#include "core/admin/RegisterWindow.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;

// "User karbantartás": the users register. Display name `eNev`, login name `eU_nev` (typed in upper
// case), password `eU_pwd` and its repetition `eU_pwd2` (shown only for a new user), the switches "Tilt"
// (may not sign in) and "Rendszergazda". A stored password is never shown: the password fields are
// empty whenever a row is shown and at every state change; an empty password field keeps the stored one.
class TfUser : public RegisterWindow {
    Q_OBJECT
public:
    explicit TfUser(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfUser() override;

protected:
    void loadRows() override;
    void showRow(int row) override;
    void emptyFields() override;
    bool save(std::optional<int> id) override;
    void stateChanged() override;

private:
    std::unique_ptr<UserRegister> register_;
    QList<UserRegister::Row> rows_;
    QLineEdit* eNev_;
    QLineEdit* eU_nev_;
    QLineEdit* eU_pwd_;
    QLineEdit* eU_pwd2_;
    QLabel* lU_pwd2_;
    QCheckBox* cbTilt_;
    QCheckBox* cbRg_;

    UserRegister& data();
};

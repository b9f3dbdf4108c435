#pragma once

#include "core/login/LoginFlow.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The login window: the sign-in panel (user name, password) and, once the user is recognised, the
// instance panel (the list of instances). It shows the state of a LoginFlow and passes the fields in;
// closing it by any means returns the flow's result code.
class TFormLogin : public QDialog {
    Q_OBJECT
public:
    explicit TFormLogin(const QString& iniFolder, QWidget* parent = nullptr);

    // Reads the ini files and tests the common database (see LoginFlow::init); fills the fields from
    // the login ini. Returns the code the start-up acts on.
    int Init(const QStringList& arguments);

    // Resets the tries and the result, as showing the window does (ShowLogin does it itself).
    void prepareShow();
    // Shows the window modally and returns its result code.
    int ShowLogin();

    // "&Bejelentkezés" and "&Kiválasztás".
    void Step();

    LoginFlow& flow() { return flow_; }
    const LoginFlow& flow() const { return flow_; }

    void done(int code) override;
    void reject() override;

private:
    void buildControls();
    void applyOutcome(const LoginStepOutcome& outcome);
    void showState();
    void updateChooseButton();
    void cancel();

    LoginFlow flow_;
    QWidget* signInPanel_ = nullptr;
    QLineEdit* userName_ = nullptr;
    QLineEdit* password_ = nullptr;
    QPushButton* signInButton_ = nullptr;
    QPushButton* signInExitButton_ = nullptr;
    QWidget* instancePanel_ = nullptr;
    QComboBox* instances_ = nullptr;
    QPushButton* chooseButton_ = nullptr;
    QPushButton* instanceExitButton_ = nullptr;
};

/*
 * Runs the login dialog as a thin view over the LoginFlow it owns: a button click hands the typed
 * texts and the list index to the flow's step, and the outcome that comes back drives the message,
 * clearing, focus and closing. showState reads caption, panel and enabled states from the flow
 * again after each change, so the widgets decide nothing themselves. A caller runs Init first,
 * which loads the flow and the fields, then ShowLogin, which resets the flow and blocks until the
 * window closes. Closing ends in done, which returns the flow's result whatever code it is given.
 */
#include "core/login/TFormLogin.h"

#include "core/login/ReasonLog.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

namespace {

constexpr int kFieldLength = LoginFlow::kFieldLength;

// Shows typed letters in upper case, as the user name field always did.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Nothing is refused here: the input is rewritten through the reference and then accepted, so
    // "admin" appears as "ADMIN" while it is typed.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

QPushButton* button(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

TFormLogin::TFormLogin(const QString& iniFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint),
      flow_(iniFolder)
{
    setObjectName(QStringLiteral("TFormLogin"));
    setModal(true);
    // The controls must exist before showState, which uses their pointers without a null check.
    buildControls();
    showState();
}

void TFormLogin::buildControls()
{
    signInPanel_ = new QWidget(this);
    signInPanel_->setObjectName(QStringLiteral("signInPanel"));
    userName_ = new QLineEdit(signInPanel_);
    userName_->setObjectName(QStringLiteral("userNameEdit"));
    userName_->setMaxLength(kFieldLength);
    userName_->setValidator(new UpperCaseValidator(userName_));
    password_ = new QLineEdit(signInPanel_);
    password_->setObjectName(QStringLiteral("passwordEdit"));
    password_->setMaxLength(kFieldLength);
    password_->setEchoMode(QLineEdit::Password);
    password_->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }")); // '*'
    signInButton_ = button(QStringLiteral("&Bejelentkezés"), QStringLiteral("signInButton"), signInPanel_);
    signInExitButton_ = button(QStringLiteral("&Kilépés"), QStringLiteral("signInExitButton"), signInPanel_);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Felhasználó:"), signInPanel_), 0, 0);
    fields->addWidget(userName_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Jelszó:"), signInPanel_), 1, 0);
    fields->addWidget(password_, 1, 1);
    auto* signInButtons = new QHBoxLayout;
    signInButtons->addStretch();
    signInButtons->addWidget(signInButton_);
    signInButtons->addWidget(signInExitButton_);
    auto* signInLayout = new QVBoxLayout(signInPanel_);
    signInLayout->addLayout(fields);
    signInLayout->addLayout(signInButtons);

    instancePanel_ = new QWidget(this);
    instancePanel_->setObjectName(QStringLiteral("instancePanel"));
    instances_ = new QComboBox(instancePanel_);
    instances_->setObjectName(QStringLiteral("instanceCombo"));
    instances_->setMinimumContentsLength(30);
    chooseButton_ = button(QStringLiteral("&Kiválasztás"), QStringLiteral("chooseButton"), instancePanel_);
    instanceExitButton_ =
        button(QStringLiteral("&Kilépés"), QStringLiteral("instanceExitButton"), instancePanel_);
    auto* instanceRow = new QHBoxLayout;
    instanceRow->addWidget(new QLabel(QStringLiteral("Adatbázis:"), instancePanel_));
    instanceRow->addWidget(instances_, 1);
    auto* instanceButtons = new QHBoxLayout;
    instanceButtons->addStretch();
    instanceButtons->addWidget(chooseButton_);
    instanceButtons->addWidget(instanceExitButton_);
    auto* instanceLayout = new QVBoxLayout(instancePanel_);
    instanceLayout->addLayout(instanceRow);
    instanceLayout->addLayout(instanceButtons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(signInPanel_);
    layout->addWidget(instancePanel_);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed size, whichever panel shows

    // Both buttons lead to the same Step, which does not say which one was pressed: the flow tells
    // from its own state whether the click signs in or chooses an instance.
    connect(signInButton_, &QPushButton::clicked, this, platform::guarded([this] { Step(); }));
    connect(chooseButton_, &QPushButton::clicked, this, platform::guarded([this] { Step(); }));
    connect(signInExitButton_, &QPushButton::clicked, this, [this] { cancel(); });
    connect(instanceExitButton_, &QPushButton::clicked, this, [this] { cancel(); });
    // textEdited reports typing only, so the setText and clear calls in this class do not run
    // updateChooseButton.
    connect(userName_, &QLineEdit::textEdited, this, [this] { updateChooseButton(); });
    connect(password_, &QLineEdit::textEdited, this, [this] { updateChooseButton(); });
}

int TFormLogin::Init(const QStringList& arguments)
{
    const int code = flow_.init(arguments);
    if (flow_.choosing())
        userName_->setText(LoginFlow::queryUserLoginName());
    // The login ini comes second, so its user name replaces the one from queryUserLoginName when
    // both apply.
    if (const auto& loginIni = flow_.loginIni()) {
        userName_->setText(loginIni->userName.toUpper().left(kFieldLength));
        password_->setText(loginIni->password.left(kFieldLength));
    }
    showState();
    return code;
}

void TFormLogin::prepareShow()
{
    flow_.shown();
}

int TFormLogin::ShowLogin()
{
    prepareShow();
    exec();
    // The code comes from the flow, not from exec, so it is the same one that done hands to the
    // base class.
    return flow_.result();
}

void TFormLogin::Step()
{
    applyOutcome(flow_.step(userName_->text(), password_->text(), instances_->currentIndex()));
}

void TFormLogin::applyOutcome(const LoginStepOutcome& outcome)
{
    if (!outcome.message.isEmpty()) {
        LogReason(outcome.message);
        platform::Dialogs::current().error(outcome.message);
    }
    if (outcome.clearFields) {
        userName_->clear();
        password_->clear();
    }
    // Read before showState switches the panels: the list is filled only on the change from
    // signing in to choosing, so a later step keeps the user's selection. isHidden looks at the
    // panel's own flag, which is right even while the dialog itself is not on screen.
    const bool wasChoosing = !instancePanel_->isHidden();
    showState();
    if (flow_.choosing() && !wasChoosing) {
        instances_->clear();
        for (const InstancePair& pair : flow_.instances())
            instances_->addItem(pair.name);
        // The entries keep the order of instances(), so the combo's index, here and in Step, is a
        // position in that list.
        instances_->setCurrentIndex(flow_.preselectedIndex());
    }
    // Focus is set after showState, because Qt gives no focus to a disabled widget.
    switch (outcome.focus) {
    case LoginFocus::UserName:
        userName_->setFocus();
        break;
    case LoginFocus::Password:
        password_->setFocus();
        break;
    case LoginFocus::InstanceList:
        instances_->setFocus();
        break;
    case LoginFocus::Unchanged:
        break;
    }
    if (outcome.close)
        done(flow_.result());
}

void TFormLogin::showState()
{
    setWindowTitle(flow_.caption());
    const bool choosing = flow_.choosing();
    instancePanel_->setVisible(choosing);
    // The panel is disabled, not hidden, so the name stays in view while choosing. A disabled
    // parent also blocks both fields, whatever fieldsEnabled sets on them below.
    signInPanel_->setEnabled(!choosing);
    userName_->setEnabled(flow_.fieldsEnabled());
    password_->setEnabled(flow_.fieldsEnabled());
    instances_->setEnabled(flow_.instanceListEnabled());
    signInButton_->setDefault(!choosing);
    chooseButton_->setDefault(choosing);
}

void TFormLogin::updateChooseButton()
{
    chooseButton_->setEnabled(LoginFlow::chooseEnabled(userName_->text(), password_->text()));
}

void TFormLogin::cancel()
{
    // The flow must record the cancelling first, since done reads the result from it.
    flow_.cancel();
    done(flow_.result());
}

void TFormLogin::done(int)
{
    // Whatever closes the window, it returns the stored result code.
    QDialog::done(flow_.result());
}

// In a QDialog, Escape and the title bar's close button arrive here. The flow is not told of a
// cancel, so the result is the one it already holds.
void TFormLogin::reject()
{
    done(flow_.result());
}

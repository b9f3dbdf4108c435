/*
 * Drives the sign-in window through its widgets and checks the code it ends with. The fixture
 * creates two instance databases, one user linked to both and a connection ini, then calls Init,
 * prepareShow and show in that order, so its cases start from a visible form. They type into
 * widgets found by object name, press buttons and read result() after the form has closed. The
 * last case builds a bed of its own, because it needs a login ini written before Init runs.
 */
#include "core/login/TFormLogin.h"
#include "core/login/PasswordHash.h"
#include "core/session/SessionState.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/core_login/LoginTestBed.h"
#include "tests/support_ui/WindowDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using testsupport::LoginTestBed;
using testsupport::WindowDriver;

namespace {

class TFormLoginTest : public ::testing::Test {
protected:
    // The rows and the ini must be there before Init, which has to report ReadyToShow from them.
    // On another code ASSERT_EQ leaves SetUp at once, driver stays null and the test body is not
    // run.
    void SetUp() override
    {
        dbAlfa = bed.createInstanceDatabase();
        dbBeta = bed.createInstanceDatabase();
        const int alfa = bed.addInstance(QStringLiteral("Alfa Kft."), dbAlfa);
        const int beta = bed.addInstance(QStringLiteral("Béta Bt."), dbBeta);
        // The database holds the hash, while the tests type the plain password. The name is stored
        // in capitals.
        const int anna = bed.addUser(QStringLiteral("ANNA"), QStringLiteral("Kiss Anna"),
                                     HashPassword(QStringLiteral("titok")), QStringLiteral("N"));
        bed.link(alfa, anna);
        bed.link(beta, anna);
        bed.writeConnectionIni(bed.iniLine());
        form = std::make_unique<TFormLogin>(bed.folder());
        ASSERT_EQ(form->Init({}), LoginCode::ReadyToShow);
        form->prepareShow();
        driver = std::make_unique<WindowDriver>(*form);
        driver->show();
    }

    // Presses the button whatever the fields hold; CloseBoxReturnsTheLastCode relies on that to
    // try an empty password.
    void signIn(const QString& user, const QString& password)
    {
        driver->type(QStringLiteral("userNameEdit"), user);
        driver->type(QStringLiteral("passwordEdit"), password);
        driver->press(QStringLiteral("signInButton"));
    }

    // Members are destroyed in reverse order, so the driver goes before the form it was built on,
    // and the override before the dialogs it was given.
    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride useDialogs{dialogs};
    LoginTestBed bed;
    QString dbAlfa, dbBeta;
    std::unique_ptr<TFormLogin> form;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(TFormLoginTest, SignsInAndOpensTheChosenInstance)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("y"));
    EXPECT_FALSE(driver->isShown(QStringLiteral("instancePanel")));
    signIn(QStringLiteral("anna"), QStringLiteral("titok"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Bejelentkezés (Kiss Anna)"));
    ASSERT_TRUE(driver->isShown(QStringLiteral("instancePanel")));
    EXPECT_FALSE(driver->get(QStringLiteral("userNameEdit")).isEnabled());
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("instanceCombo")).count(), 2);
    EXPECT_EQ(driver->text(QStringLiteral("instanceCombo")), QStringLiteral("Alfa Kft."));
    // Picks the entry that is not preselected: a form that ignored the choice would leave dbAlfa
    // in InstanceDb() and fail below.
    driver->pick(QStringLiteral("instanceCombo"), QStringLiteral("Béta Bt."));
    driver->press(QStringLiteral("chooseButton"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), LoginCode::SignedIn);
    EXPECT_EQ(InstanceDb(), dbBeta);
    EXPECT_EQ(UserName(), QStringLiteral("ANNA"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(TFormLoginTest, ThreeWrongTriesCloseWith55)
{
    signIn(QStringLiteral("ANNA"), QStringLiteral("rossz1"));
    EXPECT_TRUE(form->isVisible());
    // A refused try empties both fields and keeps the form open; the third one in a row closes it.
    EXPECT_EQ(driver->text(QStringLiteral("userNameEdit")), QString());
    EXPECT_EQ(driver->text(QStringLiteral("passwordEdit")), QString());
    signIn(QStringLiteral("ANNA"), QStringLiteral("rossz2"));
    EXPECT_TRUE(form->isVisible());
    signIn(QStringLiteral("ANNA"), QStringLiteral("rossz3"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), LoginCode::WrongPassword);
}

TEST_F(TFormLoginTest, ExitButtonReturnsCancel)
{
    driver->press(QStringLiteral("signInExitButton"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), LoginCode::Cancelled);
}

TEST_F(TFormLoginTest, CloseBoxReturnsTheLastCode)
{
    signIn(QStringLiteral("ANNA"), QString());
    EXPECT_TRUE(driver->get(QStringLiteral("passwordEdit")).hasFocus());
    signIn(QStringLiteral("ANNA"), QStringLiteral("rossz"));
    EXPECT_TRUE(driver->close());
    EXPECT_EQ(form->result(), LoginCode::WrongPassword);
}

// A good password alone is not a sign-in: closing before an instance is chosen gives Choosing, not
// SignedIn.
TEST_F(TFormLoginTest, CloseBoxWhileChoosingReturns99)
{
    signIn(QStringLiteral("ANNA"), QStringLiteral("titok"));
    EXPECT_TRUE(driver->close());
    EXPECT_EQ(form->result(), LoginCode::Choosing);
}

TEST_F(TFormLoginTest, FieldsAreUpperCaseTenCharactersAndMasked)
{
    // Thirteen characters go in and the first ten stay, in capitals with their accents.
    driver->type(QStringLiteral("userNameEdit"), QStringLiteral("kovácsjános12"));
    EXPECT_EQ(driver->text(QStringLiteral("userNameEdit")), QStringLiteral("KOVÁCSJÁNO"));
    auto& password = driver->get<QLineEdit>(QStringLiteral("passwordEdit"));
    EXPECT_EQ(password.echoMode(), QLineEdit::Password);
    EXPECT_EQ(password.maxLength(), 10);
    EXPECT_TRUE(driver->get<QPushButton>(QStringLiteral("signInButton")).isDefault());
}

TEST_F(TFormLoginTest, ChooseButtonNeedsTwoCharactersInBothFields)
{
    auto& choose = driver->get<QPushButton>(QStringLiteral("chooseButton"));
    driver->type(QStringLiteral("userNameEdit"), QStringLiteral("A"));
    driver->type(QStringLiteral("passwordEdit"), QStringLiteral("xy"));
    EXPECT_FALSE(choose.isEnabled());
    driver->type(QStringLiteral("userNameEdit"), QStringLiteral("AB"));
    EXPECT_TRUE(choose.isEnabled());
    // Three characters, but the blanks around them do not count: one is left, below the two that
    // are needed.
    driver->type(QStringLiteral("passwordEdit"), QStringLiteral(" x "));
    EXPECT_FALSE(choose.isEnabled());
}

TEST(TFormLoginInit, FillsTheFieldsFromTheLoginIni)
{
    LoginTestBed bed;
    bed.writeConnectionIni(bed.iniLine());
    // One value per line, the user name first. Init alone fills the fields, as this form is not
    // shown, and the name comes out in capitals while the password keeps its case.
    bed.writeLoginIni(QStringLiteral("anna\ntitok\n"));
    TFormLogin form(bed.folder());
    ASSERT_EQ(form.Init({}), LoginCode::ReadyToShow);
    WindowDriver driver(form);
    EXPECT_EQ(driver.text(QStringLiteral("userNameEdit")), QStringLiteral("ANNA"));
    EXPECT_EQ(driver.text(QStringLiteral("passwordEdit")), QStringLiteral("titok"));
}

} // namespace

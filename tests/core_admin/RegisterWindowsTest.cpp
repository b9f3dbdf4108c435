#include "core/admin/NameRegisterWindow.h"
#include "core/admin/TfUser.h"
#include "core/login/PasswordHash.h"
#include "core/ui/OpenForms.h"
#include "platform/data/Query.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

class RegisterWindowsTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        ResetOpenForms();
    }
    // The driver refers to the window, so it goes first, and both go before the session that the
    // window was created on.
    void TearDown() override
    {
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    // Replaces the current window with a new one, set up and shown. The returned reference is
    // valid until the next call or the end of the test.
    template <class Window> Window& open()
    {
        // The old driver must be gone before the window it refers to is deleted by the reset
        // below.
        driver.reset();
        auto* w = new Window(windowContext());
        // Ownership passes to the fixture before Init(), so the window is released even if the
        // set-up throws.
        window.reset(w);
        w->Init();
        driver = std::make_unique<WindowDriver>(*w);
        driver->show();
        return *w;
    }

    QString commonText(const QString& sql)
    {
        platform::Query q(dm().adoKozos, sql);
        q.open();
        return q.isEmpty() ? QString() : q.field(0).asString();
    }
    QTableWidget& grid() { return driver->get<QTableWidget>(QStringLiteral("gAlap")); }
    // Joins both captions, so one comparison shows which pair of meanings the buttons have at the
    // moment.
    QString buttons()
    {
        return driver->text(QStringLiteral("bElso")) + QStringLiteral("/") +
               driver->text(QStringLiteral("bMasodik"));
    }
    void setMemo(const QString& text)
    {
        driver->get<QPlainTextEdit>(QStringLiteral("eLeiras")).setPlainText(text);
    }

    // The order of these members matters: destruction runs backwards, so the driver goes before
    // the window, and the dialogs outlast both the window and the override that points to them.
    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<RegisterWindow> window;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(RegisterWindowsTest, ANewRightIsCheckedSavedAndShown)
{
    commonSql(
        QStringLiteral("INSERT INTO zrk_ejog (id, nev, leiras) VALUES (901, 'SZAMFEJTES', 'Számfejtés')"));
    TfEjog& w = open<TfEjog>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Elemi jog karbatartás"));
    EXPECT_EQ(OpenFormCount(), 1);
    EXPECT_EQ(driver->text(QStringLiteral("eNev")), QStringLiteral("SZAMFEJTES"));
    // While browsing, the field only mirrors the current row and cannot be edited.
    EXPECT_FALSE(driver->get<QLineEdit>(QStringLiteral("eNev")).isEnabled());
    EXPECT_EQ(buttons(), QStringLiteral("Új/Módosít"));

    driver->press(QStringLiteral("bElso"));
    EXPECT_EQ(w.state(), u'I');
    EXPECT_EQ(buttons(), QStringLiteral("Rendben/Mégsem"));
    // The grid is locked during editing, so the current row cannot change under a half-filled
    // form.
    EXPECT_FALSE(grid().isEnabled());
    EXPECT_TRUE(driver->text(QStringLiteral("eNev")).isEmpty());

    driver->type(QStringLiteral("eNev"), QStringLiteral("MENU"));
    setMemo(QStringLiteral("Menü"));
    driver->press(QStringLiteral("bElso"));
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Az elemi jognak legalább 5 karakter hosszúnak kell lennie !")});
    // "MENU" is four characters long, one short of the minimum. The window stays in the insert
    // state, so the entry can be corrected.
    EXPECT_EQ(w.state(), u'I');

    driver->type(QStringLiteral("eNev"), QStringLiteral("ADATBAZIS"));
    driver->press(QStringLiteral("bElso"));
    EXPECT_EQ(w.state(), u'Q');
    EXPECT_EQ(grid().rowCount(), 2);
    // Only the name was typed again after the refusal; finding "Menü" in the row shows that the
    // description was kept.
    EXPECT_EQ(commonText(QStringLiteral("SELECT leiras FROM zrk_ejog WHERE nev = 'ADATBAZIS'")),
              QStringLiteral("Menü"));
    EXPECT_TRUE(grid().isEnabled());
}

// Row 1 is used on purpose: a window that jumped back to the top after saving would go unnoticed
// with row 0.
TEST_F(RegisterWindowsTest, ChangingAGroupKeepsThePositionAndCancelWritesNothing)
{
    commonSql(QStringLiteral(
        "INSERT INTO zrk_csoport (id, nev, leiras) VALUES (901, 'Adminisztrátorok', 'Admin')"));
    commonSql(
        QStringLiteral("INSERT INTO zrk_csoport (id, nev, leiras) VALUES (902, 'Bérszámfejtők', 'Bér')"));
    TfCsoport& w = open<TfCsoport>();
    grid().setCurrentCell(1, 0);
    EXPECT_EQ(driver->text(QStringLiteral("eNev")), QStringLiteral("Bérszámfejtők"));

    driver->press(QStringLiteral("bMasodik"));
    EXPECT_EQ(w.state(), u'U');
    // This name belongs to row 901, so changing 902 to it must be refused as a duplicate.
    driver->type(QStringLiteral("eNev"), QStringLiteral("Adminisztrátorok"));
    driver->press(QStringLiteral("bElso"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Ilyen néven már rögzített csoport !")});

    driver->press(QStringLiteral("bMasodik")); // "Mégsem"
    EXPECT_EQ(w.state(), u'Q');
    // Cancelling fills the fields from the stored row again, which drops the refused name.
    EXPECT_EQ(driver->text(QStringLiteral("eNev")), QStringLiteral("Bérszámfejtők"));

    driver->press(QStringLiteral("bMasodik"));
    setMemo(QStringLiteral("Bérszámfejtés és zárás"));
    driver->press(QStringLiteral("bElso"));
    EXPECT_EQ(w.state(), u'Q');
    // The grid is refilled after saving, yet the changed row is still the current one.
    EXPECT_EQ(grid().currentRow(), 1);
    EXPECT_EQ(driver->text(QStringLiteral("eNev")), QStringLiteral("Bérszámfejtők"));
    EXPECT_EQ(commonText(QStringLiteral("SELECT leiras FROM zrk_csoport WHERE id = 902")),
              QStringLiteral("Bérszámfejtés és zárás"));
}

// Nothing is seeded here, so there is no current row for the modify button to work on.
TEST_F(RegisterWindowsTest, ModifyOnAnEmptyRegisterDoesNothingAndClosingWhileEditingAsks)
{
    TfCsoport& w = open<TfCsoport>();
    driver->press(QStringLiteral("bMasodik"));
    EXPECT_EQ(w.state(), u'Q');

    driver->press(QStringLiteral("bElso"));
    dialogs.answerNo();
    // Answering no keeps the window open and still in its insert state, so nothing typed is lost.
    EXPECT_FALSE(driver->close());
    EXPECT_EQ(w.state(), u'I');
    dialogs.answerYes();
    EXPECT_TRUE(driver->close());
    // One question per attempt to close; the first was refused, the second accepted.
    EXPECT_EQ(
        dialogs.texts(platform::DialogKind::Confirm),
        (QStringList{QStringLiteral("Valóban ki akar lépni ?"), QStringLiteral("Valóban ki akar lépni ?")}));
    // Closing takes the window off the count of open forms, although the object itself lives on
    // until TearDown.
    EXPECT_EQ(OpenFormCount(), 0);
}

// The seeded password is a plain text, not a hash, so that any rewriting of the column would be
// visible at once.
TEST_F(RegisterWindowsTest, TheUsersRegisterNeverShowsAPasswordAndKeepsItWhenLeftEmpty)
{
    commonSql(QStringLiteral("INSERT INTO zrk_user (id, nev, u_nev, u_pwd, tilt, rg) VALUES "
                             "(901, 'Kiss Éva', 'EVA', 'régi', 'N', 'N')"));
    TfUser& w = open<TfUser>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("User karbantartás"));
    EXPECT_EQ(grid().item(0, 1)->text(), QStringLiteral("EVA"));
    EXPECT_TRUE(driver->text(QStringLiteral("eU_pwd")).isEmpty());
    EXPECT_FALSE(driver->isShown(QStringLiteral("eU_pwd2")));

    // Only "Tilt" changes: the stored password stays.
    driver->press(QStringLiteral("bMasodik"));
    // A change does not show the repetition field; it appears only for a new user.
    EXPECT_FALSE(driver->isShown(QStringLiteral("eU_pwd2")));
    driver->press(QStringLiteral("cbTilt"));
    driver->press(QStringLiteral("bElso"));
    // The two columns joined: "I" is the switched flag, "régi" the untouched password.
    EXPECT_EQ(commonText(QStringLiteral("SELECT tilt || u_pwd FROM zrk_user WHERE id = 901")),
              QStringLiteral("Irégi"));

    // A new user: the login is typed in upper case, the maker's login is refused.
    driver->press(QStringLiteral("bElso"));
    EXPECT_TRUE(driver->isShown(QStringLiteral("eU_pwd2")));
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("eU_pwd")).echoMode(), QLineEdit::Password);
    driver->type(QStringLiteral("eNev"), QStringLiteral("Nagy Ödön"));
    driver->type(QStringLiteral("eU_nev"), QStringLiteral("zrk"));
    EXPECT_EQ(driver->text(QStringLiteral("eU_nev")), QStringLiteral("ZRK"));
    driver->type(QStringLiteral("eU_pwd"), QStringLiteral("titkos"));
    // The trailing blank is deliberate: it must not count as a difference between the two
    // passwords.
    driver->type(QStringLiteral("eU_pwd2"), QStringLiteral("titkos "));
    driver->press(QStringLiteral("bElso"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Hibás név !")});
    // After a refusal the focus goes to the field that the failure names.
    EXPECT_TRUE(driver->get<QLineEdit>(QStringLiteral("eU_nev")).hasFocus());

    // Only the login is typed again; the passwords entered before the refusal are still in their
    // fields.
    driver->type(QStringLiteral("eU_nev"), QStringLiteral("nagy"));
    driver->press(QStringLiteral("cbRg"));
    driver->press(QStringLiteral("bElso"));
    EXPECT_EQ(w.state(), u'Q');
    EXPECT_EQ(grid().rowCount(), 2);
    const QString hash = commonText(QStringLiteral("SELECT u_pwd FROM zrk_user WHERE u_nev = 'NAGY'"));
    // Matching "titkos" shows that the stored value came from the typed password without the blank
    // of the repetition.
    EXPECT_TRUE(PasswordMatches(hash, QStringLiteral("titkos")));
    EXPECT_EQ(commonText(QStringLiteral("SELECT rg FROM zrk_user WHERE u_nev = 'NAGY'")),
              QStringLiteral("I"));
    // Back in browsing, the field is emptied, so neither the typed password nor its hash remains
    // on show.
    EXPECT_TRUE(driver->text(QStringLiteral("eU_pwd")).isEmpty());
}

// Fills the fields with long accented texts and saves a picture of each window. The comparisons
// prove that the name comes through the edit control uncut.
TEST_F(RegisterWindowsTest, LongAndAccentedValuesFit)
{
    const QString longName =
        QStringLiteral("Árvíztűrő tükörfúrógép Őrségi Ügyintéző Kft. Ő"); // 47 characters
    commonSql(QStringLiteral("INSERT INTO zrk_user (id, nev, u_nev, u_pwd, tilt, rg) VALUES (901, '") +
              longName + QStringLiteral("', 'ŰÖÜÓŐÚÉÁÍW', 'x', 'I', 'I')"));
    // The phrase has 38 characters, so five copies make 190, within the limit of 200 set by
    // left().
    commonSql(QStringLiteral("INSERT INTO zrk_csoport (id, nev, leiras) VALUES (901, '") + longName +
              QStringLiteral("', '") +
              QString(QStringLiteral("Hosszú, ékezetes leírás a csoportról; ")).repeated(5).left(200) +
              QStringLiteral("')"));
    open<TfUser>();
    driver->press(QStringLiteral("bElso"));
    driver->type(QStringLiteral("eNev"), longName);
    testsupport::saveWindowSample(*window, QStringLiteral("TfUser"));
    EXPECT_EQ(driver->text(QStringLiteral("eNev")), longName);
    // Cancels the insert, so the first window is no longer editing when the next open() replaces
    // it.
    driver->press(QStringLiteral("bMasodik"));
    open<TfCsoport>();
    // The group is read from the table and shown on opening, so here the long name has passed
    // through the database as well.
    EXPECT_EQ(driver->text(QStringLiteral("eNev")), longName);
    testsupport::saveWindowSample(*window, QStringLiteral("TfCsoport"));
}

} // namespace

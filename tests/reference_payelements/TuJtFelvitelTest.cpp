/*
 * Drives one pay element dialog through its widgets in three modes and checks both the state of
 * the OK button and the rows left in zrk_jt. SetUp seeds element 100 and the year setting, then
 * builds the dialog and a driver on it. A test calls Init with a mode letter ('F' adds, 'T'
 * deletes, 'M' renames), a code and a use count, shows the dialog, types through the driver and
 * queries the table. Init comes before the fields are read, since it sets the mode they follow.
 */
#include "reference/payelements/TuJtFelvitel.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

class TuJtFelvitelTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        instanceSql(QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, kezeles) VALUES (100, 'Alapbér', 10)"));
        // This year is the one the first test expects in the ev column of the row it adds.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (1, 'PWNAPEV', 'N', '2024', 4)"));
        dialog = std::make_unique<TuJtFelvitel>(windowContext());
        driver = std::make_unique<WindowDriver>(*dialog);
    }
    void TearDown() override
    {
        // The driver was built on *dialog, so it goes before the dialog does.
        driver.reset();
        dialog.reset();
        SessionFixture::TearDown();
    }

    bool okEnabled() { return driver->get<QPushButton>(QStringLiteral("bRendben")).isEnabled(); }

    platform::ScriptedDialogs dialogs;
    // Members are built in this order and destroyed in reverse, so the override is in place before
    // the dialog exists and needs dialogs declared above it.
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TuJtFelvitel> dialog;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(TuJtFelvitelTest, ANewElementNeedsAFreeCodeOutsideThe300sAndAName)
{
    dialog->Init(QLatin1Char('F'), {}, 0);
    driver->show();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Új jogcím felvitele"));
    // A code that is already taken brings up its stored name, locks the name field and keeps OK
    // off.
    driver->type(QStringLiteral("eJogcim"), QStringLiteral("100"));
    EXPECT_EQ(driver->text(QStringLiteral("eNev")), QStringLiteral("Alapbér"));
    EXPECT_FALSE(driver->get<QLineEdit>(QStringLiteral("eNev")).isEnabled());
    EXPECT_FALSE(okEnabled());
    driver->type(QStringLiteral("eJogcim"), QString());
    EXPECT_TRUE(driver->text(QStringLiteral("eNev")).isEmpty());

    // 300 is free in the table and has a name here, so only its range can keep OK disabled; 400
    // differs in just that respect.
    driver->type(QStringLiteral("eJogcim"), QStringLiteral("300"));
    driver->type(QStringLiteral("eNev"), QStringLiteral("Pótlék"));
    EXPECT_FALSE(okEnabled());
    driver->type(QStringLiteral("eJogcim"), QStringLiteral("400"));
    driver->type(QStringLiteral("eNev"), QStringLiteral("Pótlék"));
    ASSERT_TRUE(okEnabled());
    // Enter cancels: "Mégsem" is the default button.
    QTest::keyClick(&driver->get<QLineEdit>(QStringLiteral("eNev")), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jt WHERE jogcim = 400")), 0);

    // Shown again without Init, the dialog still holds 400 and its name, so OK can save at once.
    driver->show();
    driver->press(QStringLiteral("bRendben"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(instanceCount(QStringLiteral(
                  "SELECT COUNT(*) FROM zrk_jt WHERE jogcim = 400 AND kezeles = 0 AND ev = 2024")),
              1);
}

TEST_F(TuJtFelvitelTest, AnElementInUseCannotBeDeleted)
{
    // The last argument is the number of times the element was used; the message below quotes it.
    dialog->Init(QLatin1Char('T'), QStringLiteral("100"), 1);
    driver->show();
    EXPECT_EQ(driver->text(QStringLiteral("eNev")), QStringLiteral("Alapbér"));
    EXPECT_FALSE(okEnabled());
    EXPECT_EQ(driver->text(QStringLiteral("Label2")),
              QStringLiteral("A jogcím nem törölhető, mert már 1 alkalommal számfejtésre került"));

    // Init on the same dialog must also undo the earlier refusal. With a use count of 0 the label
    // goes and the deletion removes the only seeded row.
    dialog->Init(QLatin1Char('T'), QStringLiteral("100"), 0);
    EXPECT_FALSE(driver->isShown(QStringLiteral("Label2")));
    driver->press(QStringLiteral("bRendben"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jt")), 0);
}

TEST_F(TuJtFelvitelTest, RenamingNeedsFiveLetters)
{
    dialog->Init(QLatin1Char('M'), QStringLiteral("100"), 0);
    driver->show();
    EXPECT_FALSE(driver->get<QLineEdit>(QStringLiteral("eJogcim")).isEnabled());
    // Five characters with the blanks but three without them: the outer blanks do not count
    // towards the minimum.
    driver->type(QStringLiteral("eNev"), QStringLiteral(" Bér "));
    EXPECT_FALSE(okEnabled());
    driver->type(QStringLiteral("eNev"), QStringLiteral("Havi bér"));
    driver->press(QStringLiteral("bRendben"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT nev FROM zrk_jt WHERE jogcim = 100")).toString(),
              QStringLiteral("Havi bér"));
}

} // namespace

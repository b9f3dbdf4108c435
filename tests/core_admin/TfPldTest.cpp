#include "core/admin/TfPld.h"
#include "core/ui/OpenForms.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/core_instance/InstanceTestBed.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

using platform::DialogsOverride;
using platform::ScriptedDialogs;
using testsupport::WindowDriver;

namespace {

class TfPldTest : public testsupport::InstanceTestBed {
protected:
    void SetUp() override
    {
        InstanceTestBed::SetUp();
        // Deleting before inserting leaves one known ZRK/ID row with the value 100, whatever the
        // base fixture put there.
        commonSql(QStringLiteral("DELETE FROM zrk_param WHERE kod = 'ZRK' AND nev = 'ID'"));
        commonSql(QStringLiteral("INSERT INTO zrk_param (kod, nev, ertek) VALUES ('ZRK', 'ID', '100')"));
        ResetOpenForms();
        window = std::make_unique<TfPld>(windowContext());
        // Init runs before the window is shown, so the first test already finds state Q and the
        // first row in the fields.
        window->Init();
        driver = std::make_unique<WindowDriver>(*window);
        driver->show();
    }

    void TearDown() override
    {
        // The driver works on the window, so it is released first; the window in turn goes before
        // the database beneath it.
        driver.reset();
        window.reset();
        InstanceTestBed::TearDown();
    }

    QString button(const char* name) { return driver->get<QPushButton>(QString::fromLatin1(name)).text(); }
    // Joins three columns into one string for a single comparison, for example "Demo
    // Kft.|<database>|N". By the SQL standard a null in one column makes the whole result null,
    // which would read as an empty string here.
    QString row(int id)
    {
        return commonValue(
                   QStringLiteral("SELECT pld || '|' || fiznev || '|' || tilt FROM zrk_peldany WHERE id = %1")
                       .arg(id))
            .toString();
    }

    ScriptedDialogs dialogs;
    DialogsOverride scope{dialogs};
    std::unique_ptr<TfPld> window;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(TfPldTest, BrowsesInHungarianOrderWithTheFieldsLocked)
{
    EXPECT_EQ(OpenFormCount(), 1);
    EXPECT_EQ(window->state(), u'Q');
    EXPECT_EQ(driver->text(QStringLiteral("eNev")), QStringLiteral("Demo Kft."));
    EXPECT_FALSE(driver->get<QWidget>(QStringLiteral("eNev")).isEnabled());
    EXPECT_FALSE(driver->isShown(QStringLiteral("aTeszt")));
    EXPECT_EQ(button("bElso"), QStringLiteral("Új"));
    EXPECT_EQ(button("bMasodik"), QStringLiteral("Módosít"));
}

TEST_F(TfPldTest, NewInstanceIsTestedAndSaved)
{
    driver->press(QStringLiteral("bElso"));
    EXPECT_EQ(window->state(), u'I');
    EXPECT_EQ(button("bElso"), QStringLiteral("Rendben"));
    EXPECT_TRUE(driver->text(QStringLiteral("eNev")).isEmpty());

    // Pressed with the fields still empty, which gives the first of the four messages compared
    // below.
    driver->press(QStringLiteral("aTeszt"));
    driver->type(QStringLiteral("eNev"), QStringLiteral("Új Kft."));
    driver->type(QStringLiteral("eFizNev"), missingDatabase());
    driver->press(QStringLiteral("aTeszt"));
    driver->press(QStringLiteral("bElso"));
    EXPECT_EQ(window->state(), u'I');
    driver->type(QStringLiteral("eFizNev"), second->name());
    driver->press(QStringLiteral("aTeszt"));
    // The ticked box is stored as tilt = 'I', which the count below looks for. The save that
    // follows succeeds without a further message.
    driver->get<QCheckBox>(QStringLiteral("cbEler")).setChecked(true);
    driver->press(QStringLiteral("bElso"));

    EXPECT_EQ(
        dialogs.messages(),
        (QStringList{QStringLiteral("Ide nehéz lesz !"), QStringLiteral("Connect nem sikerült !"),
                     QStringLiteral("A connect nem sikerült !"), QStringLiteral("Connect sikerült !")}));
    EXPECT_EQ(window->state(), u'Q');
    EXPECT_EQ(
        commonValue(QStringLiteral("SELECT COUNT(*) FROM zrk_peldany WHERE pld = 'Új Kft.' AND tilt = 'I'"))
            .toInt(),
        1);
    EXPECT_EQ(driver->text(QStringLiteral("eNev")), QStringLiteral("Új Kft.")); // back on the saved row
}

TEST_F(TfPldTest, RenameKeepsThePhysicalNameAndCancelWritesNothing)
{
    driver->press(QStringLiteral("bMasodik"));
    EXPECT_EQ(window->state(), u'U');
    // A change covers the name but not the physical database name. With that locked there is no
    // connection to try, so the test button is hidden too.
    EXPECT_FALSE(driver->get<QWidget>(QStringLiteral("eFizNev")).isEnabled());
    EXPECT_FALSE(driver->isShown(QStringLiteral("aTeszt")));
    driver->type(QStringLiteral("eNev"), QStringLiteral("Demo Kft. átnevezve"));
    // In state U this button cancels: the field returns to the stored name and the row is
    // unchanged.
    driver->press(QStringLiteral("bMasodik"));
    EXPECT_EQ(driver->text(QStringLiteral("eNev")), QStringLiteral("Demo Kft."));
    EXPECT_EQ(row(1), QStringLiteral("Demo Kft.|%1|N").arg(instance->name()));

    driver->press(QStringLiteral("bMasodik"));
    driver->type(QStringLiteral("eNev"), QStringLiteral("Demo Kft. átnevezve"));
    driver->press(QStringLiteral("bElso"));
    EXPECT_EQ(row(1), QStringLiteral("Demo Kft. átnevezve|%1|N").arg(instance->name()));
    // Neither the cancel nor the save of a rename brings up a dialog.
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(TfPldTest, LongAccentedNamesFit)
{
    driver->press(QStringLiteral("bElso"));
    driver->type(QStringLiteral("eNev"),
                 QStringLiteral("Árvíztűrő Tükörfúrógép Őrző-Védő Szolgáltató Kft. ÉÁŰŐ"));
    driver->type(QStringLiteral("eFizNev"), second->name());
    driver->press(QStringLiteral("bElso"));
    // The press before this one saved the first name, so this one starts another new row. That
    // second row is never saved; it only fills the window for the sample.
    driver->press(QStringLiteral("bElso"));
    driver->type(QStringLiteral("eNev"),
                 QStringLiteral("Ügyfélszolgálati és Bérszámfejtő Központ Zrt. – ŐÜÓÍ"));
    driver->type(QStringLiteral("eFizNev"), QStringLiteral("zrk_ugyfelszolgalati_berszamfejto_kozpont_2026"));
    testsupport::saveWindowSample(*window, QStringLiteral("TfPld"));
    // The typed name has 52 characters, two more than fit.
    EXPECT_EQ(driver->text(QStringLiteral("eNev")).size(), 50); // cut at the column's width
}

TEST_F(TfPldTest, ClosingWhileEditingAsksFirst)
{
    driver->press(QStringLiteral("bElso"));
    EXPECT_FALSE(driver->close()); // "NEM": stays open
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Confirm),
              QStringList{QStringLiteral("Valóban ki akar lépni ?")});
    dialogs.answerYes();
    EXPECT_TRUE(driver->close());
    EXPECT_EQ(OpenFormCount(), 0);
    // The abandoned new row was not written: five instances are there, as before.
    EXPECT_EQ(commonValue(QStringLiteral("SELECT COUNT(*) FROM zrk_peldany")).toInt(), 5);
}

} // namespace

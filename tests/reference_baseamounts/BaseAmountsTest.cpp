// The base amounts and the contribution value sets windows on both engines: what "Rendben" stores,
// the guaranteed minimum that is created when missing, keys that are not, and the value sets' keys.
#include "core/settings/InstanceSettings.h"
#include "core/ui/OpenForms.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reference/baseamounts/TfTelepitAlapokSzamok.h"
#include "reference/baseamounts/TfTelepitSzazalekok.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

// The settings live as rows of zrk_puy. stored() gives a key's value and rows() tells how many
// rows it has, which separates a key that is missing from one that is merely empty.
class BaseAmountsTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        ResetOpenForms();
    }
    // A new InstanceSettings is built for each read, so the test holds no settings object from
    // before the window stored its values.
    QString stored(const QString& key) { return InstanceSettings(dm().adoPeldany).read(key); }
    int rows(const QString& key)
    {
        // The key is pasted into the SQL text, so it must be a plain setting name without quotes.
        return instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_puy WHERE nev = '%1'").arg(key));
    }

    platform::ScriptedDialogs dialogs;
    // Declared after dialogs, to which it refers, so it is destroyed first.
    platform::DialogsOverride scope{dialogs};
};

TEST_F(BaseAmountsTest, BaseAmountsAreStoredAndTheGuaranteedMinimumIsCreated)
{
    // Both rows are removed so that one press of "Rendben" shows the difference: PWGARBER is
    // inserted, while the value typed for PWMINBER is dropped.
    instanceSql(QStringLiteral("DELETE FROM zrk_puy WHERE nev IN ('PWGARBER', 'PWMINBER')"));
    TfTelepitAlapokSzamok window(windowContext());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    EXPECT_EQ(driver.text(QStringLiteral("ePWMINNYUG")), QStringLiteral("28500"));
    // The surrounding blanks are typed on purpose: the stored value is "1200000" without them.
    driver.type(QStringLiteral("ePWNYUGJH"), QStringLiteral(" 1200000 "));
    driver.type(QStringLiteral("ePWMINBER"), QStringLiteral("266800"));
    driver.type(QStringLiteral("ePWGARBER"), QStringLiteral("326000"));
    testsupport::saveWindowSample(window, QStringLiteral("TfTelepitAlapokSzamok"));
    driver.press(QStringLiteral("btnOk1"));
    EXPECT_FALSE(window.isVisible());

    EXPECT_EQ(stored(QStringLiteral("PWNYUGJH")), QStringLiteral("1200000"));
    EXPECT_EQ(stored(QStringLiteral("PWGARBER")), QStringLiteral("326000"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT tipus FROM zrk_puy WHERE nev = 'PWGARBER'"))
                  .toString()
                  .trimmed(),
              QStringLiteral("C"));
    // instanceCount returns the number the query yields, here the hossz column itself and not a
    // count of rows.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT hossz FROM zrk_puy WHERE nev = 'PWGARBER'")), 12);
    // The minimum wage has no row: this window does not create it.
    EXPECT_EQ(rows(QStringLiteral("PWMINBER")), 0);

    // "Mégsem" stores nothing.
    TfTelepitAlapokSzamok again(windowContext());
    again.Init();
    WindowDriver second(again);
    second.show();
    second.type(QStringLiteral("ePWGARBER"), QStringLiteral("1"));
    second.press(QStringLiteral("btnNem1"));
    EXPECT_EQ(stored(QStringLiteral("PWGARBER")), QStringLiteral("326000"));
    // Still one row, so neither saving nor cancelling left a duplicate key.
    EXPECT_EQ(rows(QStringLiteral("PWGARBER")), 1);
}

TEST_F(BaseAmountsTest, ValueSetsTakeRateCharactersOnly)
{
    TfTelepitSzazalekok window(windowContext());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    EXPECT_EQ(driver.text(QStringLiteral("ePWDTB_S")), QStringLiteral("0,00;18,50"));
    auto& field = driver.get<QLineEdit>(QStringLiteral("ePWDEJ_S"));
    field.setFocus();
    // With the old text selected, the first accepted key replaces it, so the result holds typed
    // characters only.
    field.selectAll();
    // The letters a and x are swallowed while digits, comma, semicolon and point pass, so
    // "7a,5;x9.5" becomes "7,5;9.5".
    QTest::keyClicks(&field, QStringLiteral("7a,5;x9.5"));
    EXPECT_EQ(field.text(), QStringLiteral("7,5;9.5"));
    // Backspace is refused too.
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("7,5;9.5"));
    testsupport::saveWindowSample(window, QStringLiteral("TfTelepitSzazalekok"));
    driver.press(QStringLiteral("btnOk1"));
    EXPECT_EQ(stored(QStringLiteral("PWDEJ_S")), QStringLiteral("7,5;9.5"));
    // A field nobody touched keeps its value through the save.
    EXPECT_EQ(stored(QStringLiteral("PWDTB_S")), QStringLiteral("0,00;18,50"));
}

} // namespace

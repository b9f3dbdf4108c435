/*
 * Drives the bank account settings window through its named controls and checks what reaches the
 * zrk_puy table. A test prepares rows, calls Init() so that the window loads them, shows it, then
 * types, clicks or presses. The outcome is read back with direct SQL through setting() and rows(),
 * so the check does not depend on what the window displays. Settings a test wants to see on screen
 * have to be stored before Init(). Message boxes are answered by the scripted dialogs, which also
 * record the texts the tests compare.
 */
#include "closing/transfer/TfBeallitapehbankszamlaszamok.h"
#include "closing/transfer/TaxTypeAccounts.h"
#include "core/ui/OpenForms.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

// The two accepted lengths: 16 digits here and 24 digits below. Raising the last digit of this one
// from 2 to 3 gives the account that is refused for row 258 further down.
const QString validAccount = QStringLiteral("1003200006055912");
const QString validLongAccount = QStringLiteral("100320000605591222222222");

class TfBeallitapehbankszamlaszamokTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        ResetOpenForms();
        WindowContext context = windowContext();
        // The context carries a plain pointer to the fixture's dialogs, so that member has to stay
        // alive as long as the window does.
        context.dialogsOverride = &dialogs;
        window = std::make_unique<TfBeallitapehbankszamlaszamok>(context);
        driver = std::make_unique<WindowDriver>(*window);
    }
    void TearDown() override
    {
        // The driver was built on a reference to the window, so it goes first, and both go before
        // the session they work in is torn down.
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    QVariant setting(const char* key)
    {
        // The key is pasted into the SQL text, so callers may pass only plain names without
        // quotes.
        return instanceValue(
            QStringLiteral("SELECT kod FROM zrk_puy WHERE nev = '%1'").arg(QLatin1String(key)));
    }
    // Tells a missing row from a row with an empty value, which setting() alone does not show
    // clearly. The tests on update-only rows and refused saves depend on this.
    int rows(const char* key)
    {
        return instanceCount(
            QStringLiteral("SELECT COUNT(*) FROM zrk_puy WHERE nev = '%1'").arg(QLatin1String(key)));
    }
    void store(const char* key, const QString& value)
    {
        dm().StoreSetting(QString::fromLatin1(key), QStringLiteral("C"), value, 80);
    }
    QLabel& label(const char* name) { return driver->get<QLabel>(QString::fromLatin1(name)); }
    bool enabled(const char* button)
    {
        return driver->get<QPushButton>(QString::fromLatin1(button)).isEnabled();
    }
    // The code labels are QLabels without a click() of their own, so a real mouse event is sent to
    // the widget.
    void click(const char* codeLabel) { QTest::mouseClick(&label(codeLabel), Qt::LeftButton); }
    bool shownLeftOut(const char* codeLabel)
    {
        // Background and tooltip have to agree: red goes with the "left out" text, any other
        // colour with the "part of the list" text. The answer comes from the tooltip, and a
        // disagreement fails the test even when the returned value is the expected one.
        QLabel& code = label(codeLabel);
        EXPECT_EQ(code.toolTip(), code.palette().color(QPalette::Window) == QColor(Qt::red)
                                      ? QStringLiteral("Kimarad a gyűjtésből")
                                      : QStringLiteral("Része a listának"));
        return code.toolTip() == QStringLiteral("Kimarad a gyűjtésből");
    }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TfBeallitapehbankszamlaszamok> window;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(TfBeallitapehbankszamlaszamokTest, OpeningShowsEachRowsValuesAndItsOwnFlag)
{
    store("PWE103", validAccount);
    store("PWE103_N", QStringLiteral("Személyi jövedelemadó és járulékok beszedési számlája (hosszú név)"));
    store("PWE187_N", QStringLiteral("Saját név"));
    store("PWE125", validLongAccount); // the row shown as 291
    store("PWE185_KELL", QStringLiteral("E"));
    store("PWE241_KELL", QStringLiteral("O"));
    // Row 291 uses two codes: its account is stored under PWE125 above, but its flag under the
    // displayed number. "E" means left out and "O" means included.
    store("PWE291_KELL", QStringLiteral("E"));

    window->Init();
    driver->show();
    EXPECT_EQ(driver->text(QStringLiteral("e103")), validAccount);
    EXPECT_EQ(driver->text(QStringLiteral("e291")), validLongAccount);
    EXPECT_EQ(driver->text(QStringLiteral("lNev103")),
              QStringLiteral("Személyi jövedelemadó és járulékok beszedési számlája (hosszú név)"));
    // A row whose name is not given yet keeps its designed label.
    EXPECT_EQ(driver->text(QStringLiteral("lNev115")), QStringLiteral("Egyszerűsített vállalkozói adó"));
    // Row 187 keeps its designed label; its name shows on the second page only.
    EXPECT_EQ(driver->text(QStringLiteral("lNev187")), QStringLiteral("Korkedvezmény-biztosítási járulék"));
    EXPECT_EQ(driver->text(QStringLiteral("e187_n")), QStringLiteral("Saját név"));
    EXPECT_TRUE(shownLeftOut("Label16"));  // 185
    EXPECT_FALSE(shownLeftOut("Label6"));  // 241
    EXPECT_TRUE(shownLeftOut("Label9"));   // 291, by PWE291_KELL
    // A missing flag row counts as included, the same as a stored "O".
    EXPECT_FALSE(shownLeftOut("Label10")); // 103, no flag row
    // Loading values is not an edit, so the save buttons of both pages start disabled.
    EXPECT_FALSE(enabled("btnOk1"));
    EXPECT_FALSE(enabled("BitBtn1"));
    EXPECT_EQ(driver->get<QTabWidget>(QStringLiteral("PageControl1")).currentIndex(), 0);
    testsupport::saveWindowSample(*window, QStringLiteral("TfBeallitapehbankszamlaszamok"));
}

TEST_F(TfBeallitapehbankszamlaszamokTest, ACodeLabelTogglesItsFlagAtOnce)
{
    window->Init();
    driver->show();
    ASSERT_EQ(rows("PWE190_KELL"), 0);
    // The flag goes from no row to "E" on the first click and from "E" to "O" on the second. Each
    // step is in the table right after the click, with no save button pressed.
    click("Label30"); // 190: no row yet, so it is left out
    EXPECT_EQ(setting("PWE190_KELL").toString(), QStringLiteral("E"));
    EXPECT_TRUE(shownLeftOut("Label30"));
    click("Label30");
    EXPECT_EQ(setting("PWE190_KELL").toString(), QStringLiteral("O"));
    EXPECT_FALSE(shownLeftOut("Label30"));
    // The row shown as 293 keeps its flag under its own code.
    click("Label5");
    EXPECT_EQ(setting("PWE293_KELL").toString(), QStringLiteral("E"));
    EXPECT_EQ(rows("PWE188_KELL"), 0);
    // Toggles are already stored, so they do not count as unsaved changes.
    EXPECT_FALSE(window->changed());
}

TEST_F(TfBeallitapehbankszamlaszamokTest, AccountsTakeDigitsAndAreStoredByTheirRowsWriter)
{
    // Sets up the contrast between the two ways of storing: 103 now has no row and must stay
    // without one, 115 has a row that is updated, and 190 has no row but gets one created.
    instanceSql(QStringLiteral("DELETE FROM zrk_puy WHERE nev = 'PWE103'"));
    ASSERT_EQ(rows("PWE190"), 0);
    ASSERT_EQ(rows("PWE115"), 1); // seeded for the update-only rows
    window->Init();
    driver->show();

    // A letter is dropped as it is typed; the field stays empty and the page still counts as
    // unchanged.
    driver->type(QStringLiteral("e115"), QStringLiteral("x"));
    EXPECT_EQ(driver->text(QStringLiteral("e115")), QString());
    EXPECT_FALSE(enabled("btnOk1"));
    driver->type(QStringLiteral("e103"), validAccount);
    driver->type(QStringLiteral("e115"), validLongAccount);
    driver->type(QStringLiteral("e190"), validAccount);
    EXPECT_TRUE(enabled("btnOk1"));
    // The other page cannot be chosen while this one has changes.
    EXPECT_FALSE(driver->get<QTabWidget>(QStringLiteral("PageControl1")).isTabEnabled(1));

    driver->press(QStringLiteral("btnOk1"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(rows("PWE103"), 0); // update only: no row is created
    EXPECT_EQ(setting("PWE115").toString(), validLongAccount);
    EXPECT_EQ(setting("PWE190").toString(), validAccount);
    // A newly created account row gets 32 in hossz, while a created name row gets 80, as the last
    // test checks.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT hossz FROM zrk_puy WHERE nev = 'PWE190'")), 32);
}

TEST_F(TfBeallitapehbankszamlaszamokTest, AnAccountThatFailsTheCheckIsRefusedAndNothingIsStored)
{
    window->Init();
    driver->show();
    // A valid account is entered beside the bad one to show that saving is all or nothing: 190
    // must not be stored either.
    driver->type(QStringLiteral("e190"), validAccount);
    driver->type(QStringLiteral("e258"), QStringLiteral("1003200006055913"));
    driver->press(QStringLiteral("btnOk1"));
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral(
                  "Hibás bankszámlaszám a következő adónemeknél: 258. Semmi sem került tárolásra.")});
    EXPECT_TRUE(window->isMarkedInvalid(&driver->get<QLineEdit>(QStringLiteral("e258"))));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(rows("PWE190"), 0);
    EXPECT_EQ(rows("PWE258"), 0);
    // The result holds zero-based positions. The empty entry at 0 and the 16 digits at 1 pass; the
    // 3 digits at 2 and the 25 digits at 3 are refused.
    EXPECT_EQ(transfer::TaxTypeAccounts::invalidAccounts(
                  {QString(), validAccount, QStringLiteral("123"), validLongAccount + QLatin1Char('1')}),
              (QList<int>{2, 3}));
}

TEST_F(TfBeallitapehbankszamlaszamokTest, NamesAreStoredFromTheSecondPageAndClosingAsksFirst)
{
    window->Init();
    driver->show();
    auto& pages = driver->get<QTabWidget>(QStringLiteral("PageControl1"));
    // The page has to be changed before typing, because the first edit disables the tab of the
    // other page.
    pages.setCurrentIndex(1);
    driver->type(QStringLiteral("e103_n"), QStringLiteral("Személyi jövedelemadó beszedési számla"));
    driver->type(QStringLiteral("e406_n"), QStringLiteral("NAV Társadalombiztosítási járulék"));
    EXPECT_TRUE(enabled("BitBtn1"));
    EXPECT_FALSE(pages.isTabEnabled(0));

    // The answer is queued before close() raises the question. "No" keeps the window open with its
    // edits intact, and the save below then stores them.
    dialogs.answerNo();
    EXPECT_FALSE(driver->close());
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Confirm),
              QStringList{QStringLiteral("Valóban ki akar lépni ?")});
    EXPECT_TRUE(window->isVisible());

    driver->press(QStringLiteral("BitBtn1"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(setting("PWE103_N").toString(), QStringLiteral("Személyi jövedelemadó beszedési számla"));
    EXPECT_EQ(setting("PWE406_N").toString(), QStringLiteral("NAV Társadalombiztosítási járulék"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT hossz FROM zrk_puy WHERE nev = 'PWE406_N'")), 80);
    // Only the active page is stored.
    EXPECT_EQ(rows("PWE406"), 0);
}

} // namespace

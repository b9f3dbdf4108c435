/*
 * Exercises the help window against the session database: which text and size it finds for a pair
 * of window and field, and what it writes back. A callback registered with whenModalOpens drives
 * the modal while ShowHelp or ShowHelpEx is still running, so it has to be registered first and
 * has to end with a button that closes the window. What was seen inside is carried out through
 * captured variables or read again from the stored rows.
 */
#include "core/admin/TfHelp.h"
#include "core/admin/HelpTexts.h"
#include "core/session/DataModule.h"
#include "core/ui/OpenForms.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using platform::DialogsOverride;
using platform::ScriptedDialogs;
using testsupport::whenModalOpens;
using testsupport::WindowDriver;

namespace {

class TfHelpTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the window is built from windowContext(), which it
        // supplies. The form count is cleared before the window exists, so the later checks for 0
        // measure this test alone.
        SessionFixture::SetUp();
        ResetOpenForms();
        window = std::make_unique<TfHelp>(windowContext());
    }

    void TearDown() override
    {
        // The window goes while the session it was built on is still up.
        window.reset();
        SessionFixture::TearDown();
    }

    // Builds a new HelpTexts for each call, so a find after a store cannot be answered from state
    // kept in the earlier object; only the adoKozos connection is shared.
    HelpTexts texts() { return HelpTexts(dm().adoKozos); }

    // Shows the help modally; `act` runs while it is open and must close it.
    void show(const QString& edit, const QString& field, const std::function<void(WindowDriver&)>& act)
    {
        // Registered before ShowHelpEx, which returns only after the modal has closed. Capturing
        // act by reference holds for the same reason: the callback runs inside this call.
        whenModalOpens([&](QWidget& modal) {
            WindowDriver driver(modal);
            act(driver);
        });
        // The window key is fixed to USZAMF. The edit argument is "N" for reading and "I" for the
        // editor.
        ShowHelpEx(*window, edit, QStringLiteral("USZAMF"), field);
    }

    ScriptedDialogs dialogs;
    // Declared after dialogs because it refers to it: members are destroyed in reverse order, so
    // the override ends before the scripted dialogs go.
    DialogsOverride scope{dialogs};
    std::unique_ptr<TfHelp> window;
};

TEST_F(TfHelpTest, StoreOverwritesTheRowOfTheWindowAndField)
{
    // Shows that the row is absent, so the first store below inserts and the second one has to
    // replace.
    EXPECT_FALSE(texts().find(QStringLiteral("USZAMF"), QStringLiteral("GRID")).has_value());
    texts().store(
        {QStringLiteral("USZAMF"), QStringLiteral("GRID"), QSize(700, 400), QStringLiteral("első")});
    // The same window and field again: both size and text of the first store must give way, so 800
    // x 500 is read back and not 700 x 400.
    texts().store(
        {QStringLiteral("USZAMF"), QStringLiteral("GRID"), QSize(800, 500), QStringLiteral("második\nsor")});
    // An empty field name is a key of its own and holds the text of the whole window. It leaves
    // the GRID row alone.
    texts().store({QStringLiteral("USZAMF"), QString(), QSize(640, 420), QStringLiteral("az egész ablak")});
    const auto grid = texts().find(QStringLiteral("USZAMF"), QStringLiteral("GRID"));
    ASSERT_TRUE(grid.has_value());
    EXPECT_EQ(grid->size, QSize(800, 500));
    EXPECT_EQ(grid->text, QStringLiteral("második\nsor"));
    EXPECT_EQ(texts().find(QStringLiteral("USZAMF"), QString())->text, QStringLiteral("az egész ablak"));
    // There is no fallback: field "1" has no row, and find does not hand out the text of the whole
    // window in its place.
    EXPECT_FALSE(texts().find(QStringLiteral("USZAMF"), QStringLiteral("1")).has_value());
}

TEST_F(TfHelpTest, ReadModeWithoutTextShowsAnEmptyFixedWindowAndOnlyKilep)
{
    QSize size;
    // The text and the flags start at values the checks below reject, so the test fails if the
    // callback never runs.
    QString text = QStringLiteral("x");
    bool cancelShown = true;
    bool levelShown = true;
    QSize minimum;
    QSize maximum;
    show(QStringLiteral("N"), QStringLiteral("GRID"), [&](WindowDriver& driver) {
        size = driver.window().size();
        minimum = driver.window().minimumSize();
        maximum = driver.window().maximumSize();
        text = driver.get<QPlainTextEdit>(QStringLiteral("mSzoveg")).toPlainText();
        cancelShown = driver.isShown(QStringLiteral("aMegsem"));
        levelShown = driver.isShown(QStringLiteral("cbForm"));
        EXPECT_EQ(driver.get<QPushButton>(QStringLiteral("aRendben")).text(), QStringLiteral("Kilép"));
        driver.press(QStringLiteral("aRendben"));
    });
    // Without a stored row the window opens at 600 x 380.
    EXPECT_EQ(size, QSize(600, 380));
    EXPECT_EQ(minimum, size); // the border cannot be dragged
    EXPECT_EQ(maximum, size);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(cancelShown);
    EXPECT_FALSE(levelShown);
    EXPECT_EQ(OpenFormCount(), 0);
    // Leaving read mode writes nothing, so no empty row appears for a field that was merely looked
    // up.
    EXPECT_FALSE(texts().find(QStringLiteral("USZAMF"), QStringLiteral("GRID")).has_value());
}

TEST_F(TfHelpTest, StoredSizeIsUsedInReadMode)
{
    texts().store(
        {QStringLiteral("USZAMF"), QStringLiteral("2"), QSize(800, 500), QStringLiteral("A második lap.")});
    QSize size;
    QString text;
    show(QStringLiteral("N"), QStringLiteral("2"), [&](WindowDriver& driver) {
        size = driver.window().size();
        text = driver.get<QPlainTextEdit>(QStringLiteral("mSzoveg")).toPlainText();
        testsupport::saveWindowSample(driver.window(), QStringLiteral("TfHelp_read"));
        driver.press(QStringLiteral("aRendben"));
    });
    // The stored 800 x 500 replaces the 600 x 380 used when there is no row.
    EXPECT_EQ(size, QSize(800, 500));
    EXPECT_EQ(text, QStringLiteral("A második lap."));
}

TEST_F(TfHelpTest, EditorSavesTheTextWithTheWindowSizeAndFormLevelIsASeparateText)
{
    show(QStringLiteral("I"), QStringLiteral("GRID"), [](WindowDriver& driver) {
        EXPECT_EQ(driver.get<QPushButton>(QStringLiteral("aRendben")).text(), QStringLiteral("Mentés"));
        EXPECT_TRUE(driver.isShown(QStringLiteral("aMegsem")));
        // The size at the moment of saving is what gets stored, so 720 x 450 is expected in the
        // row at the end. The lSz label follows the width, which is checked before the save.
        driver.window().resize(720, 450);
        driver.get<QPlainTextEdit>(QStringLiteral("mSzoveg"))
            .setPlainText(
                QStringLiteral("Árvíztűrő tükörfúrógép: a dolgozók rácsában kiválasztott sor adatai "
                               "töltődnek be.\nŐÜÓÍ ÉÁŰŐ"));
        testsupport::saveWindowSample(driver.window(), QStringLiteral("TfHelp_edit"));
        EXPECT_EQ(driver.text(QStringLiteral("lSz")), QStringLiteral("720"));
        // The long accented text is there for the window sample; this shorter one replaces it
        // before the save and is the one the row must hold.
        driver.get<QPlainTextEdit>(QStringLiteral("mSzoveg")).setPlainText(QStringLiteral("Dolgozók rácsa"));
        driver.press(QStringLiteral("aRendben"));
    });
    // Pressing cbForm moves the editor from the GRID text to the text of the whole window. That
    // has no row yet, so the box turns empty although GRID was just saved, and the field label is
    // cleared. Saving now writes under the empty field name.
    show(QStringLiteral("I"), QStringLiteral("GRID"), [](WindowDriver& driver) {
        driver.press(QStringLiteral("cbForm"));
        EXPECT_TRUE(driver.get<QPlainTextEdit>(QStringLiteral("mSzoveg")).toPlainText().isEmpty());
        EXPECT_TRUE(driver.text(QStringLiteral("lMezo")).isEmpty());
        driver.get<QPlainTextEdit>(QStringLiteral("mSzoveg")).setPlainText(QStringLiteral("Az egész ablak"));
        driver.press(QStringLiteral("aRendben"));
    });
    // The third opening is cancelled after a change, so "eldobva" must not replace "Dolgozók
    // rácsa" in the checks below.
    show(QStringLiteral("I"), QStringLiteral("GRID"), [](WindowDriver& driver) {
        driver.get<QPlainTextEdit>(QStringLiteral("mSzoveg")).setPlainText(QStringLiteral("eldobva"));
        driver.press(QStringLiteral("aMegsem"));
    });

    const auto grid = texts().find(QStringLiteral("USZAMF"), QStringLiteral("GRID"));
    ASSERT_TRUE(grid.has_value());
    EXPECT_EQ(grid->text, QStringLiteral("Dolgozók rácsa"));
    EXPECT_EQ(grid->size, QSize(720, 450));
    EXPECT_EQ(texts().find(QStringLiteral("USZAMF"), QString())->text, QStringLiteral("Az egész ablak"));
    EXPECT_EQ(OpenFormCount(), 0);
}

TEST_F(TfHelpTest, TheSettingOpensEveryRequestInTheEditor)
{
    QStringList captions;
    const auto record = [&](WindowDriver& driver) {
        captions << driver.get<QPushButton>(QStringLiteral("aRendben")).text();
        driver.press(QStringLiteral("aRendben"));
    };
    whenModalOpens([&](QWidget& modal) {
        WindowDriver driver(modal);
        record(driver);
    });
    // ShowHelp takes no edit argument; the mode comes from the PWHELP_IR setting. Before it is
    // stored the window opens for reading, with the caption "Kilép".
    ShowHelp(*window, QStringLiteral("USZAMF"), QStringLiteral("GRID"));
    // The window object stays the same, so the second call must read the setting afresh for
    // "Mentés" to appear.
    dm().StoreSetting(QStringLiteral("PWHELP_IR"), QStringLiteral("C"), QStringLiteral("I"), 1);
    whenModalOpens([&](QWidget& modal) {
        WindowDriver driver(modal);
        record(driver);
    });
    ShowHelp(*window, QStringLiteral("USZAMF"), QStringLiteral("GRID"));
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Kilép"), QStringLiteral("Mentés")}));
}

} // namespace

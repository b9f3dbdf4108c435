// The return sheet editor Tf08 and its twelve-value dialog Tf08_12: pages, sheets ("Új lap",
// "Törlés" of a middle sheet with the later ones renumbered), the column editors and the saves.
#include "core/ui/OpenForms.h"
#include "efiling/returns/ReturnError.h"
#include "efiling/sheets/SheetEditorData.h"
#include "efiling/sheets/Tf08.h"
#include "efiling/sheets/Tf08_12.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/efiling_collection/CollectionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

using testsupport::whenModalOpens;
using testsupport::WindowDriver;

// A key typed into a field, as the keyboard sends it.
void typeKey(QLineEdit& field, Qt::Key key, const QString& text = {})
{
    // sendEvent delivers the press before it returns and takes no ownership, so the event can live
    // on the stack and the caller can read the field's text right away.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&field, &press);
}

// Holds what the windows under test borrow. A context points at dialogs and its lookup captures
// the fixture, so each Tf08 is a local of its test and is gone before these members are.
class SheetEditorTest : public testsupport::CollectionFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the settings, persons and catalogue rows below are
        // all written through what the base fixture provides.
        CollectionFixture::SetUp();
        ResetOpenForms();
        dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("N"), QStringLiteral("2024"), 4);
        // The editor opens one month before this value: 4 is stored here and the tests find month
        // 3, "Március", with its rows filed under 2024/3.
        dm().StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("N"), QStringLiteral("4"), 2);
        addPerson({1, QStringLiteral("Kiss Anna")});
        // Differs from person 1 in the trailing fields as well as in the long accented name. The
        // list test counts one person, so a change to these fields can bring this one into the
        // list.
        addPerson({2,
                   QStringLiteral("Szőlőhegyi-Kecskeméthy Árvácska Eleonóra"),
                   QStringLiteral("20"),
                   1,
                   {2015, 1, 1},
                   {9999, 12, 31},
                   99});
        // Page 40: row 300 with five typed columns C..G, row 301 with seven, row 302 without any;
        // page 90 takes further sheets.
        catalogue(40, 300, QStringLiteral("Az összes bérjövedelem, hosszú szöveggel és ékezetekkel"),
                  {3, 4, 5, 6, 7});
        // Column 7 is skipped on purpose. The seventh typed column is then 8, letter H, which
        // shows whether the dialog places values by column number or by position.
        catalogue(40, 301, QStringLiteral("Bérjövedelem"), {1, 2, 3, 4, 5, 6, 8});
        catalogue(40, 302, QStringLiteral("Fejléc sor"), {});
        // The true marks the row 'I' in lapplusz, and page 90 then shows the sheet panel pLap that
        // page 40 hides. 560 is the first row of the page and the one a new sheet receives.
        catalogue(90, 560, QStringLiteral("Biztosítási idő"), {1, 3}, true);
        catalogue(90, 561, QStringLiteral("Járulékalap"), {3}, true);
    }
    WindowContext context()
    {
        // Serves Tf08 and Tf08_12 alike, so questions and messages of both land in the same
        // scripted dialogs.
        WindowContext c = windowContext();
        c.dialogsOverride = &dialogs;
        // The lookup reads the member when it is called, not when the context is made, and hands
        // out a plain pointer while the fixture keeps ownership. With no dialog created, or for
        // another name, the caller gets null.
        c.windows = [this](const QString& name) -> QWidget* {
            return name == QLatin1String("Tf08_12") ? dialog.get() : nullptr;
        };
        return c;
    }
    // Inserts one 2024 catalogue row by pasting text into SQL, so the row text must not contain an
    // apostrophe. For (90, 561, ..., {3}, true) the columns end in "adattipus_3, max_hossz_3" and
    // the values in "'I', 'N', 8".
    void catalogue(int page, int row, const QString& text, const QList<int>& typed, bool sheets = false)
    {
        QString columns = QStringLiteral("ev, lap, sor, szoveg, lapplusz");
        // Text and flag go in through one two-argument call, which replaces both places in a
        // single pass. A percent sign with a digit inside the text would therefore not be taken
        // for a placeholder.
        QString values =
            QStringLiteral("2024, %1, %2, '%3', '%4'").arg(page).arg(row).arg(text, sheets ? "I" : "N");
        for (int c : typed) {
            // One arg call fills both places because they carry the same number. Two names here
            // must be matched by two values in the next line, or the INSERT fails.
            columns += QStringLiteral(", adattipus_%1, max_hossz_%1").arg(c);
            values += QStringLiteral(", 'N', 8");
        }
        instanceSql(QStringLiteral("INSERT INTO zrk_0608_b (%1) VALUES (%2)").arg(columns, values));
    }
    // Finds a tab by its caption, since the position of a page depends on the year's page list. A
    // missing caption gives -1, which leaves the tab bar where it was, and the caller's check of
    // currentPage then stops the test.
    int tabOf(Tf08& window, const QString& caption)
    {
        auto& tabs = WindowDriver(window).get<QTabBar>(QStringLiteral("tcFo"));
        for (int i = 0; i < tabs.count(); ++i)
            if (tabs.tabText(i) == caption)
                return i;
        return -1;
    }

    // Declared before the dialog so that it is destroyed after it: the Tf08_12 context keeps a
    // pointer to this object.
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<Tf08_12> dialog;
};

TEST_F(SheetEditorTest, PagesOfTheYears)
{
    QStringList of2008;
    for (const efiling::SheetPage& p : efiling::SheetPagesOf(2008))
        of2008 << p.caption;
    // The captions of 2008 have a gap at 07, end at 14 and keep 13 in one piece, so the list
    // cannot be produced by counting up from 04.
    EXPECT_EQ(of2008.join(QLatin1Char(' ')), QStringLiteral("04 05 06 08 09 10 11 12 13 14"));
    QStringList of2024;
    for (const efiling::SheetPage& p : efiling::SheetPagesOf(2024))
        of2024 << p.caption + QLatin1Char('=') + QString::number(p.code);
    // A code is ten times the caption's number, as in 09=90. The two halves of page 13 take 131
    // and 132, which keeps the codes rising in tab order.
    EXPECT_EQ(
        of2024.join(QLatin1Char(' ')),
        QStringLiteral(
            "04=40 05=50 06=60 07=70 08=80 09=90 10=100 11=110 12=120 13-01=131 13-02=132 14=140 15=150"));
}

// One window goes through save, cancel and refusal in turn. The later steps rely on the 1500 and
// the 7 that the first save leaves behind, so the order of the blocks matters.
TEST_F(SheetEditorTest, ListsThePersonsOfTheReturnAndEditsARowInItsColumnEditors)
{
    // Columns 3 and 4 are the first two typed columns of row 300, so 1000 appears in eOszlop1 and
    // 2000 in eOszlop2: the editors are filled by position, not by column number.
    sheetRow(1, 2024, 3, 300, {{3, 1000}, {4, 2000}});
    Tf08 window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    EXPECT_EQ(window.month(), 3);
    EXPECT_EQ(driver.text(QStringLiteral("lHo")), QStringLiteral("Március"));
    // Person 2 is left out of the return.
    EXPECT_EQ(driver.get<QTableWidget>(QStringLiteral("dbgKszt")).rowCount(), 1);
    EXPECT_EQ(window.currentPerson(), 1);
    EXPECT_EQ(window.currentPage(), 40);
    EXPECT_FALSE(driver.isShown(QStringLiteral("pLap")));

    ASSERT_TRUE(window.selectRow(300));
    // The five typed columns take the editors, captioned with their own letters.
    QStringList captions;
    // The captions come from the column numbers, 3 to C up to 7 to G, although the labels
    // themselves are numbered 1 to 5.
    for (int i = 1; i <= 5; ++i)
        captions << driver.text(QStringLiteral("lOszlop%1").arg(i));
    EXPECT_EQ(captions.join(QLatin1Char(' ')), QStringLiteral("C D E F G"));
    EXPECT_EQ(driver.text(QStringLiteral("eOszlop1")), QStringLiteral("1000"));

    driver.press(QStringLiteral("aModosit"));
    EXPECT_EQ(window.state(), Tf08::State::Edit);
    // With the tab bar disabled, the page cannot change under values that are typed but not yet
    // saved.
    EXPECT_FALSE(driver.get<QTabBar>(QStringLiteral("tcFo")).isEnabled());
    // A number column refuses letters and keeps backspace.
    auto& first = driver.get<QLineEdit>(QStringLiteral("eOszlop1"));
    first.setFocus();
    // Drops a selection that focusing may have made and puts the cursor behind 1000. Otherwise the
    // 5 could replace the text instead of extending it to 10005.
    first.end(false);
    // The refused letter is sent before the digit, so a single comparison covers both: had the x
    // been let in, the field would read 1000x5.
    typeKey(first, Qt::Key_X, QStringLiteral("x"));
    typeKey(first, Qt::Key_5, QStringLiteral("5"));
    EXPECT_EQ(first.text(), QStringLiteral("10005"));
    typeKey(first, Qt::Key_Backspace);
    EXPECT_EQ(first.text(), QStringLiteral("1000"));
    driver.type(QStringLiteral("eOszlop1"), QStringLiteral("1500"));
    driver.type(QStringLiteral("eOszlop2"), QString());
    // The third editor stands for column 5, which was empty until now. Together the three entries
    // cover a changed, a cleared and a newly filled column, giving "3=1500 5=7".
    driver.type(QStringLiteral("eOszlop3"), QStringLiteral("7"));
    // Taken before aRendben, so the sample shows the window in its Edit state with the typed
    // values.
    testsupport::saveWindowSample(window, QStringLiteral("Tf08"));
    driver.press(QStringLiteral("aRendben"));
    EXPECT_EQ(window.state(), Tf08::State::Browse);
    // The cleared column stores null.
    EXPECT_EQ(rowText(1, 2024, 3, 300), QStringLiteral("3=1500 5=7"));

    // "Mégsem" drops what was typed.
    driver.press(QStringLiteral("aModosit"));
    driver.type(QStringLiteral("eOszlop1"), QStringLiteral("9"));
    driver.press(QStringLiteral("aMegsem"));
    // Both the editor and the table are checked: cancelling must bring the stored 1500 back into
    // view as well as leave the row alone.
    EXPECT_EQ(driver.text(QStringLiteral("eOszlop1")), QStringLiteral("1500"));
    EXPECT_EQ(rowText(1, 2024, 3, 300), QStringLiteral("3=1500 5=7"));

    // A row without typed columns is refused.
    ASSERT_TRUE(window.selectRow(302));
    driver.press(QStringLiteral("aModosit"));
    EXPECT_EQ(window.state(), Tf08::State::Browse);
}

// A row of more than five typed columns is edited in the twelve-value dialog.
TEST_F(SheetEditorTest, ARowOfSevenTypedColumnsOpensTheTwelveValueDialog)
{
    sheetRow(1, 2024, 3, 301, {{1, 11}, {8, 80}});
    // Must exist before aModosit is pressed, because the window lookup of the context returns null
    // until then.
    dialog = std::make_unique<Tf08_12>(context());
    Tf08 window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    ASSERT_TRUE(window.selectRow(301));
    QString shownRow;
    // Registered before the press, since the press does not return until the modal dialog has
    // closed.
    whenModalOpens([&](QWidget& modal) {
        WindowDriver d(modal);
        shownRow = d.text(QStringLiteral("lSor"));
        // Column 8 is shown under its own letter H, even though it is the seventh typed column of
        // the row.
        EXPECT_EQ(d.text(QStringLiteral("eH")), QStringLiteral("80"));
        EXPECT_EQ(d.text(QStringLiteral("lTipusH")), QStringLiteral("N"));
        d.type(QStringLiteral("eA"), QStringLiteral("12"));
        d.type(QStringLiteral("eH"), QString());
        // L is column 12, which the catalogue row does not type. The dialog still takes the value
        // and it is stored as 12=5.
        d.type(QStringLiteral("eL"), QStringLiteral("5"));
        d.press(QStringLiteral("bRendben"));
    });
    driver.press(QStringLiteral("aModosit"));
    // The text was copied out while the dialog was open. If no dialog had opened, shownRow would
    // still be empty and this check would fail.
    EXPECT_EQ(shownRow, QStringLiteral("2024, Március, 1, 1, 301"));
    EXPECT_TRUE(dialog->WasConfirmed());
    // 11 became 12 in column 1, the 80 of column 8 was cleared to null and 5 is new in column 12.
    EXPECT_EQ(rowText(1, 2024, 3, 301), QStringLiteral("1=12 12=5"));
    EXPECT_EQ(window.state(), Tf08::State::Browse);
}

TEST_F(SheetEditorTest, NewSheetsAndTheDeletionOfAMiddleSheetKeepTheNumbersWithoutGaps)
{
    // The amounts 100, 200 and 300 identify the sheets, so after the renumbering it can be seen
    // which sheet ended up under which number.
    for (int sheet : {1, 2, 3})
        sheetRow(1, 2024, 3, 561, {{3, sheet * 100}}, sheet);
    Tf08 window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    driver.get<QTabBar>(QStringLiteral("tcFo")).setCurrentIndex(tabOf(window, QStringLiteral("09")));
    ASSERT_EQ(window.currentPage(), 90);
    EXPECT_TRUE(driver.isShown(QStringLiteral("pLap")));
    EXPECT_EQ(driver.get<QComboBox>(QStringLiteral("cbLap")).count(), 3);

    driver.press(QStringLiteral("aUjLap"));
    // value(0) gives an empty text when no message was shown, so a missing message fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Information).value(0), QStringLiteral("4.lap felvéve !"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_0608_j WHERE lap = 4 AND sor = 560")),
              1);

    // "Törlés" of sheet 1 does nothing; of sheet 2, after "Igen", deletes that one and moves 3 and 4 down.
    driver.press(QStringLiteral("aTorolLap"));
    // No question at all was asked, so sheet 1 is refused before the confirmation and not by its
    // answer.
    EXPECT_TRUE(dialogs.texts(platform::DialogKind::Confirm).isEmpty());
    driver.pick(QStringLiteral("cbLap"), QStringLiteral("2"));
    EXPECT_EQ(window.currentSheet(), 2);
    // The answer has to be queued before the press, because the question is asked and answered
    // while the press is still running.
    dialogs.answerYes();
    driver.press(QStringLiteral("aTorolLap"));
    // Index 1, because the dialogs were not cleared and the message about the new sheet is still
    // at index 0.
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Information).value(1), QStringLiteral("2.lap törölve !"));
    // Reads the table itself instead of the window, so that the renumbering is proved for the
    // stored rows and not just for the list in cbLap.
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("SELECT lap, sor, ertek_3 FROM zrk_0608_j WHERE szem_id = 1 "
                                     "ORDER BY lap, sor"));
    q.open();
    QStringList rows;
    for (q.first(); !q.eof(); q.next())
        rows << QStringLiteral("%1:%2=%3")
                    .arg(q.field(0).asInt())
                    .arg(q.field(1).asInt())
                    .arg(q.field(2).asString());
    // Sheet 1 keeps its 100, the 200 of sheet 2 is gone, the 300 moved from sheet 3 to 2, and the
    // new sheet moved from 4 to 3 with its row 560 still without a value.
    EXPECT_EQ(rows.join(QLatin1Char(' ')), QStringLiteral("1:561=100 2:561=300 3:560="));
}

TEST_F(SheetEditorTest, SavesBindTheirValuesAndRefuseTextInANumberColumn)
{
    efiling::SheetEditorData data(dm().adoPeldany);
    const efiling::SheetRowKey key{1, 2024, 3, 300, 1};
    // Column 7 holds text and column 3 a number. The quote and the semicolon come back unchanged,
    // which shows that the value was bound and not pasted into the statement.
    data.save(key, {{3, QStringLiteral("12")}, {7, QStringLiteral("'; DROP TABLE x;--")}});
    EXPECT_EQ(rowText(1, 2024, 3, 300), QStringLiteral("3=12 7='; DROP TABLE x;--"));
    // A try block instead of EXPECT_THROW, because the message has to be read too: it names the
    // column by its letter, C for column 3.
    try {
        data.save(key, {{3, QStringLiteral("12a")}});
        FAIL() << "no refusal";
    } catch (const efiling::ReturnError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("C oszlop"))) << e.message().toStdString();
    }
    // The text of column 7 follows in the same string, so the comparison stops after the four
    // characters of column 3.
    EXPECT_EQ(rowText(1, 2024, 3, 300).left(4), QStringLiteral("3=12"));

    // The employee filter's condition is rendered with the list's alias.
    const query::Select list = efiling::SheetEditorData::personList(query::Condition::compare(
        query::Column::person(QStringLiteral("nev")), query::Compare::GreaterOrEqual, QStringLiteral("K")));
    EXPECT_TRUE(list.render().sql.contains(QStringLiteral("s.nev >="))) << list.render().sql.toStdString();
}

} // namespace

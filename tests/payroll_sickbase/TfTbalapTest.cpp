// The earlier employments window driven through its named controls on a real database.
#include "payroll/sickbase/TfTbalap.h"

#include "core/ui/OpenForms.h"
#include "payroll/procedures/sickbase/SickBaseProcedures.h"
#include "platform/clock/Clock.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/DateField.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

// Drives the window through its named controls and compares what it shows with the rows stored in
// a real database. SetUp seeds two people before it builds the window, because the tests expect
// the first person to be current without choosing one. The scripted dialogs record messages in
// place of a user, and the list grows until a test clears it. An employer entered on the first
// page also produces time rows, which the second page then splits and joins.
class TfTbalapTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        // The base goes first: the procedures, dm() and instanceSql used below belong to the
        // session it sets up.
        SessionFixture::SetUp();
        ResetOpenForms();
        database::registerSickBaseProcedures(procedures);
        // Together with the next setting this makes March 2024 the payroll month, the same month
        // the fixed clock stands in.
        dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("N"), QStringLiteral("2024"), 4);
        dm().StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("N"), QStringLiteral("3"), 2);
        // Anna has not left (leaving date in a later year); Péter left in 2023.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kszt (szem_id, szemely, nev, belep, kilep, szamfa, szamfb) VALUES "
            "(1, 10, 'Szentgyörgyi-Kovács Anna', '2024-01-01', '9999-12-31', 'N', 'N'), "
            "(2, 20, 'Nagy Péter', '2020-01-01', '2023-06-30', 'N', 'N')"));
        // Built after the inserts, so that Init finds both people and the first test can read
        // Anna's name at once.
        window = std::make_unique<TfTbalap>(windowContext());
        window->Init();
        driver = std::make_unique<WindowDriver>(*window);
        driver->show();
    }
    void TearDown() override
    {
        // The driver works on a reference to the window, so it goes first; the window goes before
        // the session whose context it was built with.
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    // A date typed as digits alone.
    void typeDate(const QString& field, const QString& text)
    {
        // QString::remove changes the string in place, so the caller's text is copied first:
        // "2022.03.01" is typed as "20220301".
        QString digits = text;
        driver->type(field, digits.remove(QLatin1Char('.')));
    }
    QTableWidget& grid(const char* name) { return driver->get<QTableWidget>(QString::fromLatin1(name)); }
    // Runs a whole edit from the add button to the OK button and checks nothing itself. A refusal
    // shows up as a message in the dialogs, so callers that expect one compare the messages
    // afterwards.
    void addEmployer(const QString& from, const QString& to, const QString& name)
    {
        driver->press(QStringLiteral("bFelvitelmunk"));
        typeDate(QStringLiteral("eBelep"), from);
        typeDate(QStringLiteral("eKilep"), to);
        driver->type(QStringLiteral("eCegnev"), name);
        driver->press(QStringLiteral("btnok1"));
    }
    // Moves the grid's current row, as a click would. Row 0 is Anna and row 1 is Péter. Choosing
    // the row that is already current makes no change, so a test that needs a fresh load has to go
    // to the other row and back.
    void choosePerson(int row)
    {
        auto& persons = driver->get<QTableView>(QStringLiteral("DBGrid1"));
        persons.setCurrentIndex(persons.model()->index(row, 0));
    }

    // Fixed before SetUp runs, so the window sees this day from its construction on.
    platform::ScopedClock clock{QDateTime(QDate(2024, 3, 5), QTime(10, 30))};
    platform::ScriptedDialogs dialogs;
    // Declared after the dialogs it refers to: members are destroyed in reverse order, so the
    // override ends while they still exist.
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfTbalap> window;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(TfTbalapTest, AnEmployerIsAddedChangedAndDeletedThroughTheEditCycle)
{
    EXPECT_EQ(driver->text(QStringLiteral("lNev")), QStringLiteral("Szentgyörgyi-Kovács Anna"));
    EXPECT_FALSE(driver->isShown(QStringLiteral("lKilep"))); // leaving date in a later year
    EXPECT_FALSE(driver->isShown(QStringLiteral("btnok1")));

    driver->press(QStringLiteral("bFelvitelmunk"));
    EXPECT_TRUE(window->isEditing());
    EXPECT_TRUE(driver->isShown(QStringLiteral("csillag")));
    // While the edit is open: no other person, no other page, no closing through "Vissza".
    EXPECT_FALSE(driver->get<QTableView>(QStringLiteral("DBGrid1")).isEnabled());
    EXPECT_FALSE(driver->get<QPushButton>(QStringLiteral("bSzures")).isEnabled());
    EXPECT_FALSE(driver->get<QTabWidget>(QStringLiteral("PageControl1")).isTabEnabled(1));
    // Pressed in the middle of an edit, this button must leave the window open; the close box,
    // tried in the next test, does close it.
    driver->press(QStringLiteral("BitBtn1"));
    EXPECT_TRUE(window->isVisible());
    // Abandons the empty edit, so that addEmployer below starts a new one.
    driver->press(QStringLiteral("btnnem1"));

    // The name has 81 characters, one more than the 80 that are kept, so the grid is expected to
    // show it without its last letter.
    const QString longName =
        QStringLiteral("Árvíztűrő Tükörfúrógép Gyártó és Kereskedelmi Korlátolt Felelősségű Társaság Győr");
    addEmployer(QStringLiteral("2022.03.01"), QStringLiteral("2023.12.31"), longName);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(window->isEditing());
    // An assertion that stops the test, because item(0, 2) would be null in an empty grid.
    ASSERT_EQ(grid("dbgEmh").rowCount(), 1);
    EXPECT_EQ(grid("dbgEmh").item(0, 2)->text(), longName.left(80));
    testsupport::saveWindowSample(*window, QStringLiteral("TfTbalap"));

    // A refused new employer shows the database side's reason and adds nothing.
    addEmployer(QStringLiteral("2023.06.01"), QStringLiteral("2024.02.01"), QStringLiteral("Második Bt."));
    // The period ends on 2024.02.01, after Anna's entry on 2024.01.01. It also overlaps the first
    // employer, which runs to 2023.12.31, but the entry day is the reason that is reported.
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral(
                  "Az előző munkahelyen töltött idő nem érheti el a belépés napját (2024.01.01).")});
    EXPECT_EQ(grid("dbgEmh").rowCount(), 1);
    dialogs.clear();

    // A change with a text that is no date, or without a date, is refused by name before anything is
    // stored; the field is marked.
    driver->press(QStringLiteral("bModositmunk"));
    // Typed directly and not through typeDate, so the dots stay and the message must quote the
    // text exactly as entered; there is no month 13.
    driver->type(QStringLiteral("eKilep"), QStringLiteral("2023.13.01"));
    driver->press(QStringLiteral("btnok1"));
    EXPECT_EQ(dialogs.messages(), QStringList{platform::DateField::notADateMessage(
                                      QStringLiteral("Kilépés dátuma"), QStringLiteral("2023.13.01"))});
    EXPECT_TRUE(window->isMarkedInvalid(&driver->get<QWidget>(QStringLiteral("eKilep"))));
    EXPECT_TRUE(window->isEditing());
    dialogs.clear();
    // An empty field takes another path than a wrong text: the message is the general one, without
    // the field's name.
    driver->type(QStringLiteral("eKilep"), QString());
    driver->press(QStringLiteral("btnok1"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Hibás dátum!")});
    EXPECT_TRUE(window->isEditing());
    // The edit is still open after both refusals, so correcting the fields and pressing OK again
    // is enough to store the change.
    typeDate(QStringLiteral("eKilep"), QStringLiteral("2023.11.30"));
    driver->type(QStringLiteral("eCegnev"), QStringLiteral("Első Kft."));
    driver->press(QStringLiteral("btnok1"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT cegnev FROM zrk_tp_emh")).toString(),
              QStringLiteral("Első Kft."));
    EXPECT_EQ(grid("dbgEmh").item(0, 1)->text(), QStringLiteral("2023.11.30"));

    driver->press(QStringLiteral("bTorlesmunk"));
    // A deletion goes through the same fields and OK button as the other edits, with the fields
    // locked so that the row can be read but not altered.
    EXPECT_FALSE(driver->get<QWidget>(QStringLiteral("eCegnev")).isEnabled());
    driver->press(QStringLiteral("btnok1"));
    EXPECT_EQ(grid("dbgEmh").rowCount(), 0);
    // The time rows made for the employer go with it.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tp_tido")), 0);
    // The event starts with the person's number 10 (szemely), not the key 1 (szem_id). The name is
    // cut to 15 characters, and the period and employer are those after the change.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szoveg FROM zrk_esemeny")).toString(),
              QStringLiteral("10#-->Szentgyörgyi-Ko~~2022.03.01-2023.11.30<>Első Kft.<> törlése"));
    EXPECT_TRUE(driver->close());
}

TEST_F(TfTbalapTest, ATimeRangeGetsItsKindAndTorlesGivesItBackToWorkedTime)
{
    addEmployer(QStringLiteral("2023.01.01"), QStringLiteral("2023.02.28"), QStringLiteral("Első Kft."));
    driver->get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(1);
    // One row per month: January and February.
    EXPECT_EQ(grid("dbgTido").rowCount(), 2);
    EXPECT_EQ(grid("dbgTido").item(0, 0)->text(), QStringLiteral("Ledolgozott"));

    driver->press(QStringLiteral("bFelvitelIdo"));
    EXPECT_FALSE(driver->get<QTabWidget>(QStringLiteral("PageControl1")).isTabEnabled(0));
    typeDate(QStringLiteral("eKezdete"), QStringLiteral("2023.02.06"));
    typeDate(QStringLiteral("eVege"), QStringLiteral("2023.02.10"));
    // Without a time factor there is no code to send: the edit stays open.
    driver->press(QStringLiteral("btnOkIdo"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Válasszon időtényezőt!")});
    EXPECT_TRUE(window->isEditing());
    driver->pick(QStringLiteral("cbIdotenyezo"), QStringLiteral("Táppénz"));
    driver->press(QStringLiteral("btnOkIdo"));
    EXPECT_FALSE(window->isEditing());
    // February is cut in three around the range: 1 to 5, 6 to 10 and 11 to 28. With January that
    // makes four rows, and the sick pay is the third.
    ASSERT_EQ(grid("dbgTido").rowCount(), 4);
    EXPECT_EQ(grid("dbgTido").item(2, 0)->text(), QStringLiteral("Táppénz"));
    // Both ends count: the 6th to the 10th is 5 days.
    EXPECT_EQ(grid("dbgTido").item(2, 5)->text(), QStringLiteral("5"));

    // "Törlés" on the sick-pay row: the row's range back to worked time; the month is whole again.
    grid("dbgTido").setCurrentCell(2, 0);
    // Making a row current loads its range and kind into the fields, and the deletion below works
    // on that range.
    EXPECT_EQ(driver->text(QStringLiteral("eKezdete")), QStringLiteral("2023.02.06"));
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("cbIdotenyezo")).currentText(),
              QStringLiteral("Táppénz"));
    driver->press(QStringLiteral("bTorlesIdo"));
    EXPECT_FALSE(driver->get<QComboBox>(QStringLiteral("cbIdotenyezo")).isEnabled());
    driver->press(QStringLiteral("btnOkIdo"));
    // The row is not simply removed, which would leave a hole in February: its days turn back into
    // worked time and join their neighbours, so four rows become two.
    EXPECT_EQ(grid("dbgTido").rowCount(), 2);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tp_tido WHERE kod = 10")), 2);
    testsupport::saveWindowSample(*window, QStringLiteral("TfTbalap_ido"));

    // Closed through the close box during an edit, the window opens again without it.
    driver->press(QStringLiteral("bFelvitelIdo"));
    EXPECT_TRUE(driver->close());
    // Closing keeps the window object, so Init has to clear the edit state that was left behind
    // and unlock the pages and the person list.
    window->Init();
    driver->show();
    EXPECT_FALSE(window->isEditing());
    EXPECT_TRUE(driver->get<QTabWidget>(QStringLiteral("PageControl1")).isTabEnabled(0));
    EXPECT_TRUE(driver->get<QTableView>(QStringLiteral("DBGrid1")).isEnabled());
}

TEST_F(TfTbalapTest, AnEmployerWithoutTimeRowsCannotDeleteOnTheTimePage)
{
    addEmployer(QStringLiteral("2023.01.01"), QStringLiteral("2023.01.31"), QStringLiteral("Első Kft."));
    // Deleted behind the window's back, which still holds the rows it loaded earlier.
    instanceSql(QStringLiteral("DELETE FROM zrk_tp_tido"));
    // Going to the other person and back makes the window read Anna's rows again.
    choosePerson(1);
    choosePerson(0);
    driver->get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(1);
    EXPECT_EQ(grid("dbgEmh2").rowCount(), 1);
    // With no time row there is nothing to give back, but a new range can still be entered for the
    // employer.
    EXPECT_FALSE(driver->get<QPushButton>(QStringLiteral("bTorlesIdo")).isEnabled());
    EXPECT_TRUE(driver->get<QPushButton>(QStringLiteral("bFelvitelIdo")).isEnabled());

    // A person who left in an earlier year shows the leaving date.
    choosePerson(1);
    driver->get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(0);
    EXPECT_EQ(driver->text(QStringLiteral("lNev")), QStringLiteral("Nagy Péter"));
    EXPECT_TRUE(driver->isShown(QStringLiteral("lKilep")));
    EXPECT_EQ(driver->text(QStringLiteral("lKilep")), QStringLiteral("2023.06.30"));
}

} // namespace

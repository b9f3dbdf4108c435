/*
 * Drives the filter window by widget name, the way a user would, and checks both what it shows and
 * the condition it hands back. A test calls Init with a caller's key, shows the window, types or
 * presses buttons, leaves with bOK or bMegsem and then reads GetFilterText. That condition is
 * either rendered to SQL or run against the inserted persons. Dialog messages are collected by a
 * scripted replacement and today's date is fixed, so no test waits for a person or depends on the
 * calendar. Handlers for pick lists must be registered before the button that opens them is
 * pressed.
 */
#include "FilterRows.h"

#include "core/filter/Tfksztszures.h"
#include "core/picklist/TfAltszur.h"
#include "core/query/Select.h"
#include "core/ui/OpenForms.h"
#include "platform/clock/Clock.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>

using platform::DialogsOverride;
using platform::ScriptedDialogs;
using testsupport::whenModalOpens;
using testsupport::WindowDriver;

namespace {

// The window is a member and so exists before SetUp inserts the rows. Its fields therefore have to
// be filled by Init, not by the constructor.
class FilterWindow : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        filterrows::insertPersons(dm().adoPeldany);
        filterrows::insertCodes(dm().adoPeldany);
        filterrows::insertFirms(dm().adoPeldany);
        // The number of open forms is shared by the whole process; without the reset a count left
        // by an earlier test would upset the comparisons with 0 and 1.
        ResetOpenForms();
    }

    // Switches the stored setting on. The window already exists by then, so tests follow it with
    // Init, which brings up the company row.
    void companyMode()
    {
        dm().StoreSetting(Tfksztszures::companyModeKey, QStringLiteral("C"), QStringLiteral("CEG"), 10);
    }

    bool checked(const QString& name) { return driver.get<QCheckBox>(name).isChecked(); }

    // Personnel numbers that the condition leaves, rendered with the alias "s".
    QList<int> personsOf(const query::Condition& condition)
    {
        // Uses another alias than "k" to show that the condition takes its table name from the
        // query it is put into.
        platform::Query q(dm().adoPeldany);
        query::Select()
            .column(QStringLiteral("s.szemely"))
            .from(QStringLiteral("zrk_kszt s"))
            .personAlias(QStringLiteral("s"))
            .where(condition)
            .orderBy(QStringLiteral("s.szemely"))
            .render()
            .applyTo(q);
        q.open();
        QList<int> numbers;
        for (q.first(); !q.eof(); q.next())
            numbers << q.field(0).asInt();
        return numbers;
    }

    // Declaration order matters: the clock and the dialog replacement are in place before the
    // window is built, and they outlive it because members are destroyed in reverse order.
    platform::ScopedClock clock{QDate(2024, 3, 15)};
    ScriptedDialogs dialogs;
    // Holds a reference to dialogs, so it has to be declared after it.
    DialogsOverride scope{dialogs};
    Tfksztszures window{windowContext()};
    WindowDriver driver{window};
};

} // namespace

TEST_F(FilterWindow, FirstOpeningFillsTheRangesWithTheLowestAndHighestValuesUnchecked)
{
    // The key selects the caller whose saved values are offered; on this first use there are none
    // yet, so the defaults appear.
    window.Init(QStringLiteral("USZT1"));
    driver.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Szűrés"));
    EXPECT_EQ(OpenFormCount(), 1);
    EXPECT_EQ(driver.text(QStringLiteral("eDolgozoTol")), QStringLiteral("101"));
    // Beside a number stands the person's name, while beside a name, as in lNevIg below, stands
    // the personnel number.
    EXPECT_EQ(driver.text(QStringLiteral("lDolgozoTol")), QStringLiteral("Ábel Ádám"));
    EXPECT_EQ(driver.text(QStringLiteral("eDolgozoIg")), QStringLiteral("106"));
    EXPECT_EQ(driver.text(QStringLiteral("eNevTol")), QStringLiteral("Ábel Ádám"));
    EXPECT_EQ(driver.text(QStringLiteral("eNevIg")), QStringLiteral("Zsiga Péter"));
    EXPECT_EQ(driver.text(QStringLiteral("lNevIg")), QStringLiteral("106"));
    EXPECT_EQ(driver.text(QStringLiteral("eKifhTol")), QStringLiteral("1"));
    EXPECT_EQ(driver.text(QStringLiteral("lKifhTol")), QStringLiteral("Központ"));
    EXPECT_EQ(driver.text(QStringLiteral("eSzervIg")), QStringLiteral("30"));
    EXPECT_EQ(driver.text(QStringLiteral("lSzervIg")), QStringLiteral("Raktár"));
    // The ranges are merely proposals until their boxes are checked. The exit date is the
    // exception and starts checked with the fixed day.
    for (const char* box : {"cbDolgozo", "cbNev", "cbKifh", "cbSzerv"})
        EXPECT_FALSE(checked(QString::fromLatin1(box))) << box;
    EXPECT_TRUE(checked(QStringLiteral("cbKilep")));
    EXPECT_EQ(driver.get<QDateEdit>(QStringLiteral("dKilep")).date(), QDate(2024, 3, 15));

    driver.press(QStringLiteral("bMegsem"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(OpenFormCount(), 0);
    EXPECT_FALSE(window.isOk());
    // Cancelling the first opening still yields a condition, that of the caller's initial values:
    // the exit date alone, bound as the first value f1. The unchecked ranges add nothing although
    // their fields are filled.
    const query::SqlStatement s = window.GetFilterText().render(QStringLiteral("s"));
    EXPECT_EQ(s.sql, QStringLiteral("s.kilep >= :f1"));
    EXPECT_EQ(s.boundValue(QStringLiteral("f1")), QVariant(QDate(2024, 3, 15)));
}

// Eight names stand beside the four ranges: each opening looks each of them up once (a filled field
// is not typed into), and typing looks up the typed field's name only.
TEST_F(FilterWindow, EachOpeningLooksUpEveryNameOnce)
{
    window.Init(QStringLiteral("USZT1"));
    // Four ranges with two ends each. A count of 16 here would mean that filling a field also
    // triggered the lookup meant for typing.
    EXPECT_EQ(window.nameLookups(), 8);
    EXPECT_EQ(driver.text(QStringLiteral("lNevTol")), QStringLiteral("101"));
    driver.show();
    driver.press(QStringLiteral("bMegsem"));

    window.Init(QStringLiteral("USZT1")); // same texts: the data may have changed
    EXPECT_EQ(window.nameLookups(), 16);
    driver.show();
    // The field held "10" before. Replacing it costs no lookup of its own, since just the two
    // typed states are counted.
    driver.type(QStringLiteral("eSzervTol"), QStringLiteral("20"));
    EXPECT_EQ(window.nameLookups(), 16 + 2); // "2", then "20"
    driver.press(QStringLiteral("bMegsem"));
}

// Two things decide about the optional rows: the calculation row depends on the caller, the
// company row on the stored setting. The same window object is reused, so Init must also hide a
// row that an earlier caller had shown.
TEST_F(FilterWindow, CalculationRowOnlyForThePayrollAndCompanyRowOnlyInCompanyMode)
{
    window.Init(QStringLiteral("USZAMF"));
    driver.show();
    EXPECT_TRUE(driver.isShown(QStringLiteral("cbSzamf")));
    EXPECT_FALSE(driver.isShown(QStringLiteral("cbCeg")));
    // Kept for the last step, where the company row takes the place of the calculation row and the
    // height should come out the same.
    const int payrollHeight = window.height();
    driver.press(QStringLiteral("bMegsem"));

    // Set after the window has already been opened once, so the mode cannot be fixed at the first
    // Init.
    companyMode();
    window.Init(QStringLiteral("USZT1"));
    driver.show();
    EXPECT_FALSE(driver.isShown(QStringLiteral("cbSzamf")));
    EXPECT_TRUE(driver.isShown(QStringLiteral("cbCeg")));
    EXPECT_TRUE(window.isCompanyMode());
    driver.press(QStringLiteral("bMegsem"));

    window.Init(QStringLiteral("U08"));
    driver.show();
    EXPECT_TRUE(driver.isShown(QStringLiteral("bCeg")));
    EXPECT_FALSE(driver.isShown(QStringLiteral("cbSzamfAllapot")));
    EXPECT_EQ(window.height(), payrollHeight); // one optional row each time
    driver.press(QStringLiteral("bMegsem"));
}

TEST_F(FilterWindow, TypingChecksTheRowAndNamesTheValue)
{
    window.Init(QStringLiteral("USZT1"));
    driver.show();
    // Typing into either end counts as wanting the range, so the box is checked without a click.
    driver.type(QStringLiteral("eDolgozoTol"), QStringLiteral("103"));
    EXPECT_TRUE(checked(QStringLiteral("cbDolgozo")));
    EXPECT_EQ(driver.text(QStringLiteral("lDolgozoTol")), QStringLiteral("Csányi Anna"));
    // The letter is dropped and 12 remains. Nobody has that number, so the label must be emptied;
    // keeping "Csányi Anna" would name the wrong person.
    driver.type(QStringLiteral("eDolgozoTol"), QStringLiteral("1a2"));
    EXPECT_EQ(driver.text(QStringLiteral("eDolgozoTol")), QStringLiteral("12")); // digits only
    EXPECT_EQ(driver.text(QStringLiteral("lDolgozoTol")), QString());
    // A lower-case beginning is enough to find Zoltai, and the label shows the number 105.
    driver.type(QStringLiteral("eNevTol"), QStringLiteral("zoltai"));
    EXPECT_TRUE(checked(QStringLiteral("cbNev")));
    EXPECT_EQ(driver.text(QStringLiteral("lNevTol")), QStringLiteral("105"));
    driver.type(QStringLiteral("eSzervTol"), QStringLiteral("20"));
    EXPECT_EQ(driver.text(QStringLiteral("lSzervTol")), QStringLiteral("Pénzügy"));
    driver.press(QStringLiteral("bMegsem"));
}

// Covers what is kept per caller: texts survive an OK, checks are offered unchecked again, and the
// saved condition stays as it was until the next OK.
TEST_F(FilterWindow, ReopeningOffersTheRangesEnteredWithOkUnchecked)
{
    window.Init(QStringLiteral("USZT1"));
    driver.show();
    driver.type(QStringLiteral("eDolgozoTol"), QStringLiteral("102"));
    driver.type(QStringLiteral("eNevIg"), QStringLiteral("O'Brien Patrik"));
    driver.press(QStringLiteral("bOK"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.isOk());
    // Taken as an object of its own so it can be compared after the window has been reopened and
    // cancelled.
    const query::Condition saved = window.GetFilterText();
    // 102 to the end, names up to O'Brien, not left before today (Csányi left in 2023).
    EXPECT_EQ(personsOf(saved), (QList<int>{102, 104}));

    window.Init(QStringLiteral("USZT1"));
    driver.show();
    EXPECT_EQ(driver.text(QStringLiteral("eDolgozoTol")), QStringLiteral("102"));
    EXPECT_EQ(driver.text(QStringLiteral("eNevIg")), QStringLiteral("O'Brien Patrik"));
    // The boxes are unchecked although both ranges took part in the saved condition, so what the
    // window shows and what it returns on cancel differ on purpose.
    EXPECT_FALSE(checked(QStringLiteral("cbDolgozo")));
    EXPECT_FALSE(checked(QStringLiteral("cbNev")));
    driver.press(QStringLiteral("bMegsem"));
    // "Mégsem" gives the condition saved before.
    EXPECT_EQ(window.GetFilterText().render(QStringLiteral("s")).sql, saved.render(QStringLiteral("s")).sql);

    // Another caller has its own slot.
    window.Init(QStringLiteral("USZAMF"));
    // The default 101, not the 102 entered for USZT1. Init alone fills the fields, so they can be
    // read without showing the window.
    EXPECT_EQ(driver.text(QStringLiteral("eDolgozoTol")), QStringLiteral("101"));
    window.close();

    // Clears the caller's saved checks, including the exit date. Closing without OK then gives a
    // condition that restricts nothing, unlike the first opening, which still limited by date.
    window.ClearCallerChecks(QStringLiteral("USZT1"));
    window.Init(QStringLiteral("USZT1"));
    window.close();
    EXPECT_TRUE(window.GetFilterText().isAlwaysTrue());
}

TEST_F(FilterWindow, OkWithoutAMatchingPersonStaysOpen)
{
    window.Init(QStringLiteral("USZT1"));
    driver.show();
    // The range becomes 999 to 106, which no number can meet.
    driver.type(QStringLiteral("eDolgozoTol"), QStringLiteral("999"));
    driver.press(QStringLiteral("bOK"));
    // OK tests the condition against the persons before it accepts it: the message appears, the
    // window stays and isOk remains false, so the user can correct the range.
    EXPECT_EQ(dialogs.messages(), QStringList{Tfksztszures::noMatchMessage});
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isOk());
    driver.press(QStringLiteral("bMegsem"));
}

TEST_F(FilterWindow, AnUnknownCallerWorksOnValuesThatAreNotKept)
{
    window.Init(QStringLiteral("UNINCS"));
    // The key is reported during Init, but the window remains usable with default values.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Hibás paraméter ! (UNINCS)")});
    driver.show();
    // A known caller starts with the exit date checked; here nothing is.
    EXPECT_FALSE(checked(QStringLiteral("cbKilep")));
    driver.type(QStringLiteral("eDolgozoTol"), QStringLiteral("105"));
    driver.press(QStringLiteral("bOK"));
    // The condition is available right after OK, even though the values behind it are not stored.
    // With no date limit the range 105 to 106 is all that counts.
    EXPECT_EQ(personsOf(window.GetFilterText()), (QList<int>{105, 106}));

    window.Init(QStringLiteral("UNINCS"));
    // Back to the lowest number: the 105 accepted a moment ago was not kept for this key.
    EXPECT_EQ(driver.text(QStringLiteral("eDolgozoTol")), QStringLiteral("101"));
    window.close();
}

TEST_F(FilterWindow, PickButtonsPutTheChoiceOrKeepTheText)
{
    window.Init(QStringLiteral("USZT1"));
    driver.show();
    QString caption;
    // Registered first because the press below does not return until the modal list has closed.
    // The handler runs inside that press, which is why it may refer to the local caption.
    whenModalOpens([&caption](QWidget& list) {
        WindowDriver pick(list);
        caption = list.windowTitle();
        auto& grid = pick.get<QTableView>(QStringLiteral("gAltszur"));
        // Rows count from 0 in Hungarian order: Ábel 0, Czakó 1, Csányi 2.
        grid.setCurrentIndex(grid.model()->index(2, 0)); // the third name: Csányi Anna
        pick.press(QStringLiteral("bOK"));
    });
    driver.press(QStringLiteral("bNevTol"));
    EXPECT_EQ(caption, QStringLiteral("Dolgozó kiválasztása"));
    EXPECT_EQ(driver.text(QStringLiteral("eNevTol")), QStringLiteral("Csányi Anna"));
    EXPECT_EQ(driver.text(QStringLiteral("lNevTol")), QStringLiteral("103"));

    // Leaving the list with cancel must not touch the field, so the proposed "30" stays.
    whenModalOpens([](QWidget& list) { WindowDriver(list).press(QStringLiteral("bMegsem")); });
    driver.press(QStringLiteral("bSzervIg"));
    EXPECT_EQ(driver.text(QStringLiteral("eSzervIg")), QStringLiteral("30"));
    // The filter window itself is the one open form; neither list has left a count behind.
    EXPECT_EQ(OpenFormCount(), 1);
    driver.press(QStringLiteral("bMegsem"));
}

TEST_F(FilterWindow, CompanyChooserOffersTheFirmsWithStudents)
{
    // Must come before Init, otherwise the company row with its button would not be shown.
    companyMode();
    window.Init(QStringLiteral("USZT1"));
    driver.show();
    QStringList titles;
    int rows = 0;
    whenModalOpens([&](QWidget& search) {
        WindowDriver chooser(search);
        auto& grid = chooser.get<QTableView>(QStringLiteral("gAlap"));
        // Read while the list is open, since its widgets may be gone once the press returns. Two
        // rows are expected, as Béta Bt. has no students.
        rows = grid.model()->rowCount();
        titles << grid.model()->headerData(0, Qt::Horizontal).toString()
               << grid.model()->headerData(1, Qt::Horizontal).toString();
        // Row 1 is the second firm by name, Gamma Zrt.
        grid.setCurrentIndex(grid.model()->index(1, 0));
        chooser.press(QStringLiteral("bRendben"));
    });
    driver.press(QStringLiteral("bCeg"));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Név"), QStringLiteral("Székhely")}));
    EXPECT_EQ(driver.text(QStringLiteral("eCeg")), QStringLiteral("Gamma Zrt."));
    // Choosing a firm fills the text but does not check the row, so the box is pressed here. Had
    // the choice checked it already, this press would uncheck it and the result would be everybody
    // but 103.
    driver.press(QStringLiteral("cbCeg"));
    driver.press(QStringLiteral("bOK"));
    // Czakó is the firm's one student and has not left, so the exit date, checked by default, does
    // not remove the row.
    EXPECT_EQ(personsOf(window.GetFilterText()), QList<int>{102});
}

TEST_F(FilterWindow, UsesTheSharedPickListWhenGiven)
{
    // Stands for a list that several windows use in turn; the test checks by address that the
    // window opens this very object and not one of its own.
    TfAltszur shared{windowContext()};
    window.setPickList(&shared);
    window.Init(QStringLiteral("USZT1"));
    driver.show();
    QWidget* opened = nullptr;
    whenModalOpens([&opened](QWidget& list) {
        opened = &list;
        // Pressing OK without selecting relies on the first row being current, which is person
        // 101.
        WindowDriver(list).press(QStringLiteral("bOK"));
    });
    driver.press(QStringLiteral("bDolgozoIg"));
    EXPECT_EQ(opened, &shared);
    EXPECT_EQ(driver.text(QStringLiteral("eDolgozoIg")), QStringLiteral("101")); // the first row
    driver.press(QStringLiteral("bMegsem"));
}

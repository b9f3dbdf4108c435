// The two time pages of the workbench over a database: codes chosen on a selection, the hours
// questions, "Alapra" with its question, the leave panel and the yearly warnings; the calendars'
// colour rules and the time-code menu by legal relation.
#include "payroll/procedures/PayrollProcedures.h"
#include "payroll/time/CalendarColours.h"
#include "payroll/time/TfSzamfszures.h"
#include "payroll/time/TfTuloraido.h"
#include "payroll/time/TimeCodeMenu.h"
#include "payroll/time/TimeNPage.h"
#include "payroll/time/TimePage.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using payroll::HoursAnswer;
using payroll::HoursRequest;

// Drives the two time pages, their dialogs and their colour and menu rules as a user would, and
// checks rows, labels and messages. A test prepares the database, lets setUp point the page at
// person 1 and April 2024, then selects days and applies a code. Questions about hours go to a
// callback that records the request and hands out queued answers; yes/no questions and messages go
// to ScriptedDialogs. Tests of the menu, the cell colours and the colour table need no database
// and call their classes directly.
class TimePagesTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerPayrollProcedures(procedures);
        // munkarend 0 is the calendar number used by the reset test. szamfa 'I' makes it visible
        // whether an action wrote time data.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, mrendn, mrendr, munkarend, jogvi, "
                           "szamfa) VALUES (1, 101, 'Dolgozó Egy', 8, 6, 0, 1, 'I')"));
        // April 2024: the 1st is a Monday; weekends are rest days.
        QString april;
        // dayOfWeek() gives 6 and 7 for Saturday and Sunday. April 2024 has 8 such days, which
        // leaves the 22 working days expected on the calendar page.
        for (int d = 1; d <= 30; ++d)
            april += QDate(2024, 4, d).dayOfWeek() >= 6 ? QLatin1Char('P') : QLatin1Char('M');
        instanceSql(
            QStringLiteral("INSERT INTO zrk_ido (id, szem_id, ev, honap, munkarend) VALUES (500, 1, 2024, 4, "
                           "'%1')")
                .arg(april));
    }

    // A template, since the two page classes are used through the same state() members. Call it
    // before the page is refreshed, which needs the person and the month.
    template <class Page> void setUp(Page& page)
    {
        page.state().year = 2024;
        page.state().month = 4;
        page.state().personId = 1;
        // Stands in for the hours dialog. Requests are recorded in asked even when no answer is
        // waiting; the default HoursAnswer returned then acts as "Mégsem".
        page.state().ask = [this](const HoursRequest& r) {
            asked << r;
            if (answers.isEmpty())
                return HoursAnswer{};
            return answers.takeFirst();
        };
    }

    // The condition is pasted into the SQL text, so it must be a valid expression. Sorting by tol
    // puts month-level rows, with tol 0, first.
    QStringList rows(const QString& where = QStringLiteral("1 = 1"))
    {
        platform::Query q(
            dm().adoPeldany,
            QStringLiteral("SELECT kod, tol, ig, ab FROM zrk_tido WHERE szem_id = 1 AND %1 ORDER BY "
                           "tol, kod")
                .arg(where));
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1 %2-%3 %4")
                       .arg(q.field(QStringLiteral("kod")).asInt())
                       .arg(q.field(QStringLiteral("tol")).asInt())
                       .arg(q.field(QStringLiteral("ig")).asInt())
                       .arg(q.field(QStringLiteral("ab")).asString());
        return out;
    }

    platform::ScriptedDialogs dialogs;
    // Must be declared after dialogs: it refers to that object, and members are built in the order
    // of declaration and destroyed in reverse.
    platform::DialogsOverride scope{dialogs};
    QList<HoursRequest> asked;
    // Used up from the front, one for each question, so the order of filling is the order of the
    // days asked about.
    QList<HoursAnswer> answers;
};

TEST_F(TimePagesTest, DaysPageWritesLeaveAndAsksForADaysOvertime)
{
    TimeNPage page(windowContext());
    setUp(page);
    page.refresh();
    page.selectDays(5, 5);
    page.applyCode(11);
    // The scheduled rows are written together with the leave. The leave cuts code 10 in two, while
    // the weekends do not, as they carry the same code.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("10 1-4 A"), QStringLiteral("11 5-5 A"),
                                   QStringLiteral("10 6-30 A")}));
    // The month-end run reads the leave: its result is no longer calculated.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szamfa FROM zrk_kszt")).toString(), QStringLiteral("N"));
    // Back to 'I', otherwise the leave's 'N' would hide whether the overtime steps below touch the
    // mark.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET szamfa = 'I'"));

    // Overtime on day 9: asked with the day's caption; "Mégsem" writes nothing, a value writes the row.
    page.selectDays(9, 9);
    // No answer is queued, so this question counts as cancelled: it is recorded in asked, but
    // neither a row nor the mark changes.
    page.applyCode(61);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.at(0).caption, QStringLiteral("2024   április   9."));
    EXPECT_EQ(asked.at(0).category, QStringLiteral("Túlóra I.:"));
    EXPECT_TRUE(rows(QStringLiteral("kod = 61")).isEmpty());
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szamfa FROM zrk_kszt")).toString(), QStringLiteral("I"));
    // The first member is the number of hours; with both flags false it is accepted as entered.
    answers << HoursAnswer{2.5, false, false};
    page.selectDays(9, 9);
    page.applyCode(61);
    EXPECT_EQ(rows(QStringLiteral("kod = 61")), QStringList{QStringLiteral("61 9-9 B")});
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szamfa FROM zrk_kszt")).toString(), QStringLiteral("N"));
    // Asked again, the dialog starts from the day's hours.
    page.selectDays(9, 9);
    page.applyCode(61);
    // The queue is empty again, so this last question is cancelled too. Only the start value
    // offered matters here.
    EXPECT_EQ(asked.last().initial, 2.5);
}

TEST_F(TimePagesTest, ResetAsksAndKeepsClosedKeptAndMonthRows)
{
    // Row 1 is closed by fokifsz 3 although its origin is 'A', row 2 is month-level, row 3 has
    // origin 'D'. Row 4, entered with 'C', is the one the reset may replace.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, tol, ig, ab, fokifsz) VALUES "
                       "(1, 1, 2024, 4, 22, 10, 12, 'A', 3), (2, 1, 2024, 4, 62, 0, 0, 'B', 0), "
                       "(3, 1, 2024, 4, 24, 20, 20, 'D', 0), (4, 1, 2024, 4, 11, 2, 3, 'C', 0)"));
    TimeNPage page(windowContext());
    setUp(page);
    page.refresh();
    page.resetToSchedule(); // answered "Nem"
    EXPECT_EQ(dialogs.count(platform::DialogKind::Confirm), 1);
    // Without a prepared answer the scripted dialog says no, and the four rows stay as they were.
    EXPECT_EQ(rows().size(), 4);
    dialogs.answerYes();
    page.resetToSchedule();
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tido WHERE id IN (1, 2, 3)")), 3);
    // The entered leave does not disappear: its days keep code 11, but the row is written anew
    // with origin 'A'.
    EXPECT_EQ(rows(QStringLiteral("tol = 2")), QStringList{QStringLiteral("11 2-3 A")});
}

TEST_F(TimePagesTest, CalendarPageOvertimeStopsAtAbortAndConsolidates)
{
    TimePage page(windowContext());
    setUp(page);
    // Only days with a time row can be selected: the month's scheduled rows first.
    page.state().store().consolidate(1, 2024, 4);
    // Has to follow the consolidation, so that the page shows the new rows and days 1-5 become
    // selectable.
    page.RefreshTimePage();
    // Days 1-5 are cells 1-5; the third question is answered "Megszakít".
    answers << HoursAnswer{1, false, false} << HoursAnswer{2, false, false} << HoursAnswer{0, false, true};
    page.selectCells(1, 5);
    page.applyCode(61);
    // Five days are selected but only three questions are asked: the abort on the third ends the
    // loop before days 4 and 5.
    EXPECT_EQ(asked.size(), 3);
    EXPECT_TRUE(asked.at(0).withAbort);
    // What was answered before the abort stays written; the third day gets no row.
    EXPECT_EQ(rows(QStringLiteral("kod = 61")),
              (QStringList{QStringLiteral("61 1-1 B"), QStringLiteral("61 2-2 B")}));
    // The consolidation wrote the schedule of the month.
    EXPECT_EQ(rows(QStringLiteral("kod = 10")).size(), 1);
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("lSzoveg"))->text(), QStringLiteral("Ledolgozott : "));
    // The count comes from the letters of the month: 30 days less 8 weekend days.
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("lNap2"))->text(), QStringLiteral("22. nap"));
}

TEST_F(TimePagesTest, CalendarPageResetFromThePersonsCalendarAfterAQuestion)
{
    // Numbered 0 to match the person's munkarend. It has 'M' on all 30 days, unlike the header, so
    // napnm 30 at the end shows that the calendar was taken over.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_pszak (azonosito, ev, ho, munkarend, napnm, naprm, napp, napu) VALUES "
        "(0, 2024, 4, 'MMMMMMMMMMMMMMMMMMMMMMMMMMMMMM', 30, 0, 0, 0)"));
    // Row 1 is closed by fokifsz 3 and must survive with its days untouched, while row 2 is open
    // and generated and may be replaced.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, tol, ig, ab, fokifsz) VALUES "
                       "(1, 1, 2024, 4, 22, 10, 12, 'C', 3), (2, 1, 2024, 4, 10, 1, 9, 'A', 0)"));
    TimePage page(windowContext());
    setUp(page);
    // Not answered with yes, so the question is asked but both rows stay.
    page.EditTimeRow(QLatin1Char('A'));
    EXPECT_EQ(dialogs.count(platform::DialogKind::Confirm), 1);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("10 1-9 A"), QStringLiteral("22 10-12 C")}));
    dialogs.answerYes();
    page.EditTimeRow(QLatin1Char('A'));
    // The generated rows go around the closed days 10-12: code 10 is written for 1-9 and again for
    // 13-30, and no generated row overlaps the closed one.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("10 1-9 A"), QStringLiteral("22 10-12 C"),
                                   QStringLiteral("10 13-30 A")}));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT napnm FROM zrk_ido")), 30);
}

TEST_F(TimePagesTest, LeavePanelWithoutEntitlementAndOvertimeWarningOncePerPerson)
{
    // 380 hours in February and 30 in April make 410. Neither month is over 400 alone, so the
    // warning depends on adding them up.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, tol, ig, ora, ab, fokifsz) VALUES "
                       "(1, 1, 2024, 2, 61, 0, 0, 380, 'B', 0), (2, 1, 2024, 4, 62, 0, 0, 30, 'B', 0)"));
    TimePage page(windowContext());
    setUp(page);
    page.state().yearlyChecks = true;
    page.setActive(true);
    page.RefreshTimePage();
    // The person has no entitlement row, so the panel shows a dash. A 0 would read as all leave
    // used up.
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("lMaradFisz"))->text(), QStringLiteral("-"));
    page.EditMonthItem(62); // cancelled: nothing changes, the checks run
    page.EditMonthItem(62);
    // Two edits ran the checks twice, but the message appears once. The leave and sick limits are
    // empty and add nothing.
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Information),
              QStringList{QStringLiteral("A túlórák száma átlépte a 400-at")});
    // The first label holds the hours before the shown month, the second those including it: 380
    // and 380 + 30.
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("lTulorak2"))->text(), QStringLiteral("380"));
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("lTulorak4"))->text(), QStringLiteral("410"));

    // Moving through the rows of the other page does not repeat it either.
    TimeNPage days(windowContext());
    setUp(days);
    days.state().yearlyChecks = true;
    days.refresh();
    days.setCurrentRow(0);
    days.setCurrentRow(1);
    days.setCurrentRow(0);
    // One message from the calendar page and one from this page. The two pages do not share their
    // memory of what was shown, but the three row changes here add only one.
    EXPECT_EQ(dialogs.count(platform::DialogKind::Information), 2);
}

TEST(TimeCodeMenuTest, ContractWorkersAreOfferedFourCodes)
{
    TimeCodeMenu menu;
    // Relation 2 narrows the menu to these four codes, and the order of the list is checked as
    // well.
    menu.applyLegalRelation(2);
    EXPECT_EQ(menu.offeredCodes(), (QList<int>{32, 89, 90, 10}));
    // 7 has no rule of its own, so the menu keeps what the previous call set. The result therefore
    // depends on the order of the calls.
    menu.applyLegalRelation(7); // other values leave the items
    EXPECT_EQ(menu.offeredCodes(), (QList<int>{32, 89, 90, 10}));
    // Relation 1 brings back the wider list but leaves out 89 and 90, which relation 2 offers.
    menu.applyLegalRelation(1);
    const QList<int> all = menu.offeredCodes();
    EXPECT_FALSE(all.contains(89));
    EXPECT_FALSE(all.contains(90));
    EXPECT_TRUE(all.contains(11));
    EXPECT_TRUE(all.contains(8));
}

// One row of the colour table: the state of a cell and the two colours expected for it. name
// becomes the suffix of the test name and must be unique.
struct ColourCase {
    const char* name;
    int dayType, code;
    bool selected, inMonth;
    QColor text, background;
};

class DayCellColour : public ::testing::TestWithParam<ColourCase> {};

// The cases fix an order of precedence. Selection wins over the code: code 11 is red when selected
// and blue otherwise. A code with a colour of its own wins over the day type, and with code 10 the
// day type decides.
TEST_P(DayCellColour, FollowsSelectionCodeAndDayType)
{
    const ColourCase& c = GetParam();
    payroll::DayCell cell;
    cell.dayType = c.dayType;
    cell.code = c.code;
    cell.selected = c.selected;
    const payroll::CellColours colours = payroll::dayCellColours(cell, c.inMonth);
    EXPECT_EQ(colours.background, c.background);
    EXPECT_EQ(colours.text, c.text);
}

using namespace payroll::colours;

// Near pairs show what decides. Day type 4 is holidayRed with code 31 but darkRed without a code.
// Day type 7 shares teal with the working day and differs in its text colour. Outside the month, a
// cell with a code gets menu instead of moneyGreen.
INSTANTIATE_TEST_SUITE_P(
    Cells, DayCellColour,
    ::testing::Values(ColourCase{"Selected", 1, 11, true, true, Qt::black, Qt::red},
                      ColourCase{"Leave", 1, 11, false, true, Qt::black, Qt::blue},
                      ColourCase{"UnpaidLeave", 1, 19, false, true, Qt::black, Qt::blue},
                      ColourCase{"SickPay", 1, 22, false, true, Qt::black, Qt::cyan},
                      ColourCase{"PaidHoliday", 4, 31, false, true, Qt::black, holidayRed},
                      ColourCase{"Absence", 1, 56, false, true, Qt::black, purple},
                      ColourCase{"NotInterpreted", 1, 90, false, true, Qt::black, Qt::green},
                      ColourCase{"WorkingDay", 1, 10, false, true, Qt::black, teal},
                      ColourCase{"ShorterDay", 2, 10, false, true, Qt::black, seaGreen},
                      ColourCase{"RestDay", 3, 10, false, true, Qt::black, menu},
                      ColourCase{"HolidayWithoutCode", 4, 0, false, true, Qt::black, darkRed},
                      ColourCase{"ThirdShift", 7, 10, false, true, lightCyan, teal},
                      ColourCase{"NeighbourMonth", 0, 0, false, false, Qt::black, moneyGreen},
                      ColourCase{"NeighbourMonthWithCode", 0, 10, false, false, Qt::black, menu}),
    [](const ::testing::TestParamInfo<ColourCase>& p) { return p.param.name; });

TEST(CellColourTableTest, KeysOfTheCalendarPage)
{
    payroll::CellColourTable table;
    // Fills the table; the lookups below depend on it. Keys are texts, so codes such as "10" and
    // letters such as "P" share one table.
    table.LoadCellColours();
    EXPECT_EQ(table.colours(QStringLiteral("10"), false).background, teal);
    EXPECT_EQ(table.colours(QStringLiteral("P"), false).background, menu);
    EXPECT_EQ(table.colours(QStringLiteral("x"), false).background, moneyGreen);
    EXPECT_EQ(table.colours(QStringLiteral("23"), false).text, QColor(Qt::white));
    // The second argument stands for selection and overrides the background stored for the key.
    EXPECT_EQ(table.colours(QStringLiteral("10"), true).background, QColor(Qt::red));
    // An unknown key: window text on white; a new entry replaces the old one of its key.
    EXPECT_EQ(table.colours(QStringLiteral("77"), false).background, QColor(Qt::white));
    table.AddCellColour(QStringLiteral("10"), Qt::black, Qt::yellow);
    EXPECT_EQ(table.colours(QStringLiteral("10"), false).background, QColor(Qt::yellow));
}

TEST_F(TimePagesTest, RangeFilterShowsOkOnlyForValidRanges)
{
    // Both persons get szerv 5 and kifh 7, so each of these ranges has a single valid value to
    // start from.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET szerv = 5, kifh = 7 WHERE szem_id = 1"));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kszt (szem_id, szemely, nev, szerv, kifh) VALUES (2, 205, 'Második', 5, 7)"));
    // tipus separates the lists: 'S' has 5 and 8, 'K' has only 7. Code 8 is thus known, but not as
    // a pay point.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (901, 'S', 5, 'Bérosztály'), "
                       "(902, 'K', 7, 'Központ'), (903, 'S', 8, 'Raktár')"));
    TfSzamfszures filter(windowContext());
    filter.Init();
    // Needed for the checks below: isVisible() is true in Qt only when the parent windows are
    // shown as well.
    filter.show();
    const auto field = [&filter](const char* name) {
        return filter.findChild<QLineEdit*>(QString::fromLatin1(name));
    };
    const auto panelShown = [&filter] {
        return filter.findChild<QWidget*>(QStringLiteral("pRendben"))->isVisible();
    };
    // Init fills the range with the lowest and highest personnel numbers present, 101 and 205, so
    // the filter starts valid and covers both persons.
    EXPECT_EQ(field("eszurtol")->text(), QStringLiteral("101"));
    EXPECT_EQ(field("eszurig")->text(), QStringLiteral("205"));
    EXPECT_EQ(filter.findChild<QLabel*>(QStringLiteral("lszervtol"))->text(), QStringLiteral("Bérosztály"));
    EXPECT_TRUE(panelShown());
    // A personnel number no person has, then a reversed range, hide the panel.
    field("eszurig")->setText(QStringLiteral("206"));
    EXPECT_FALSE(panelShown());
    field("eszurig")->setText(QStringLiteral("100"));
    EXPECT_FALSE(panelShown());
    // The range 101-101 is valid: both ends may be the same person.
    field("eszurig")->setText(QStringLiteral("101"));
    EXPECT_TRUE(panelShown());
    // A pay point that exists only as a unit code is invalid.
    field("ekifhig")->setText(QStringLiteral("8"));
    EXPECT_FALSE(panelShown());
    field("ekifhig")->setText(QStringLiteral("7"));
    // The pay point was set back to 7 first, as OK is offered only while each range is valid.
    filter.findChild<QPushButton*>(QStringLiteral("bOK"))->click();
    ASSERT_TRUE(filter.chosen());
}

TEST_F(TimePagesTest, HoursDialogNumberAndOtherModes)
{
    // Init receives the month only as caption text; these two rows hold the year 2024 and the
    // month 4 as numbers.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (901, 'PWNAPEV', 'N', '2024', 4), "
        "(902, 'PWNAPHO', 'N', '4', 2)"));
    TfTuloraido dialog(windowContext());
    const auto edit = [&dialog](const char* name) {
        return dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    };
    const auto button = [&dialog](const char* name) {
        return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    };
    // The start value is shown with two decimals, 12.5 as "12.50". The false before it leaves out
    // the abort button; isHidden() can tell this although the dialog is never shown.
    dialog.Init(QLatin1Char('E'), QStringLiteral("2024   április."), 0, 0, 0, false, 12.5,
                QStringLiteral("Túlóra II.:"));
    EXPECT_EQ(edit("eTulora")->text(), QStringLiteral("12.50"));
    EXPECT_TRUE(button("bMegszakit")->isHidden());
    // A decimal comma is accepted: "3,5" is read as 3.5.
    edit("eTulora")->setText(QStringLiteral("3,5"));
    button("bOk")->click();
    EXPECT_FALSE(dialog.Cancelled());
    EXPECT_EQ(dialog.Value(), 3.5);
    // The same dialog object is used again, so Init has to reset the state of the previous round.
    // This time true allows the abort button.
    dialog.Init(QLatin1Char('C'), QString(), 0, 0, 0, true, 0, QString());
    button("bMegszakit")->click();
    EXPECT_TRUE(dialog.Aborted());

    // "Összes többi +" always inserts; "Összes többi" then updates the first such row.
    for (QChar mode : {QLatin1Char('V'), QLatin1Char('V'), QLatin1Char('Z')}) {
        // Two rounds in mode 'V' insert two rows; the round in 'Z' finds one of them and updates
        // it, so the count stays at 2 and not 3.
        dialog.Init(mode, QStringLiteral("2024. április"), 0, 0, 0, false, 0, QStringLiteral("1"));
        edit("eOra")->setText(QStringLiteral("5"));
        button("bOk")->click();
    }
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tido WHERE ab = 'C' AND tol = 0")), 2);
    // Refusing in mode 'M' counts as cancelled, and no row with 'M' is written.
    dialog.Init(QLatin1Char('M'), QStringLiteral("2024. április"), 0, 0, 0, false, 0, QStringLiteral("1"));
    button("bNem")->click();
    EXPECT_TRUE(dialog.Cancelled());
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tido WHERE ab = 'M'")), 0);
}

} // namespace

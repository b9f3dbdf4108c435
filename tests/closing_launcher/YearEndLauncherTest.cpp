// The year-end launcher without its window: the statement chosen per mode and year, the copies, the
// runs over the selection and the checked bounds; then the window driven by its named controls.
#include "closing/launcher/YearEndLauncher.h"
#include "closing/launcher/TfLista2.h"
#include "closing/procedures/launcher/LauncherProcedures.h"
#include "database/ProcParameters.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/closing_run/RunnerFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using launcher::YearEndRun;
using launcher::YearEndValues;
using testsupport::WindowDriver;

// One recorded call of a statement procedure. A field holds -1 when that procedure does not
// declare the parameter behind it, so a test can tell "not passed" from a real 0.
struct Call {
    QString procedure;
    int person;
    int year;
    int copy;
    int key;
};

// Takes the place of the printing side and only notes what a run asks for. Documents and work
// lists go to separate lists, so a test can tell which way a run printed. Nothing empties the
// lists between runs: a test that makes several runs has to clear them or look at the last entry.
struct RecordingHost : launcher::YearEndHost {
    QList<std::tuple<int, int, QChar>> documents;
    QList<std::pair<int, QChar>> workLists;
    QStringList batches;
    void printDocuments(int listId, int orderFlag, QChar code) override
    {
        documents << std::make_tuple(listId, orderFlag, code);
    }
    void printWorkList(int listId, QChar code) override { workLists << std::make_pair(listId, code); }
    void runBatch(const QString& job, const query::Select&, int year) override
    {
        // The job name and the year are joined into one text; a call for "k" in 2020 would be kept
        // as "k2020".
        batches << job + QString::number(year);
    }
};

// Every statement procedure of the launcher stands in as a recorder of its calls.
class YearEndRunTest : public testsupport::ClosingFixture {
protected:
    void SetUp() override
    {
        ClosingFixture::SetUp();
        QStringList names{QStringLiteral("ZRK_lista_2009_M30_M29"),
                          QStringLiteral("ZRK_lista_2022_nyitashoz"), QStringLiteral("zrk_lista_egyszerus"),
                          QStringLiteral("zrk_lista_ekhos")};
        // Mode G has no procedure for 2016 and 2017, so none is registered here, and the cases
        // below expect those years to run nothing.
        for (int year : {2015, 2018, 2019, 2020, 2021, 2022})
            names << QStringLiteral("ZRK_lista_csaladikedv_%1").arg(year);
        for (int year = 2012; year <= 2017; ++year)
            names << QStringLiteral("ZRK_lista_%1_M30_M29").arg(year);
        for (int year = 2020; year <= 2023; ++year)
            names << QStringLiteral("ZRK_lista_jarulek_ig_%1").arg(year);
        for (const QString& name : names) {
            // The full parameter list, in declaration order. The branches below replace or shorten
            // it for the procedures that take less.
            QStringList params{QStringLiteral("@id"),     QStringLiteral("@szem_id"), QStringLiteral("@ev"),
                               QStringLiteral("@mainap"), QStringLiteral("@nt0"),     QStringLiteral("@n13")};
            // The comparison is case-sensitive: the lower-case prefix picks the two side lists
            // only, because the other names begin with ZRK. These two take the year before the
            // list id, the reverse of the others.
            if (name.startsWith(QLatin1String("zrk_lista_e")))
                params = QStringList{QStringLiteral("@ev"), QStringLiteral("@id")};
            else if (name.contains(QLatin1String("nyitas")))
                params = QStringList{QStringLiteral("@id")};
            else if (name.contains(QLatin1String("2009")))
                params = params.mid(0, 4);
            // Only @mainap is declared as a date. The rest are integers, which is what the
            // recorder below relies on when it reads them with inInt.
            QList<platform::ProcParameter> declared;
            for (const QString& p : params)
                declared << database::procparams::in(p, p == QLatin1String("@mainap")
                                                            ? platform::ParamType::DateTime
                                                            : platform::ParamType::Integer);
            // The name and the parameter list are captured by copy, because the recorder is called
            // long after this loop has moved on. The calls list is reached through the fixture, so
            // all procedures write into the same list in call order.
            procedures.add(
                {name, declared, [this, name, params](platform::ProcedureContext& ctx) {
                     // Asks the context only for parameters the procedure declares and gives -1
                     // for the others. The 2009 statement, cut to four parameters, is therefore
                     // recorded with copy -1 and key -1.
                     const auto value = [&](const char* p) {
                         const QString n = QString::fromLatin1(p);
                         return params.contains(n) ? ctx.inInt(n) : -1;
                     };
                     calls << Call{name, value("@szem_id"), value("@ev"), value("@nt0"), value("@n13")};
                 }});
        }
    }
    // Builds the input of a run without a window. The person count is set by hand and has to agree
    // with the three persons the selection finds in the fixture's data; the query itself is not
    // counted here. The exit text must be a real date, since a bad one would empty the selection
    // in the modes that limit by it.
    YearEndValues values(QChar mode, int year, bool twoCopies = false)
    {
        launcher::YearEndBounds bounds;
        bounds.mode = mode;
        bounds.defaults =
            launcher::LauncherData(dm().adoPeldany, [this] { return dm().NextId(); }).defaults();
        bounds.exitText = QStringLiteral("2024.03.27");
        YearEndValues v;
        v.mode = mode;
        v.persons = launcher::BuildYearEndSelection(bounds).persons;
        v.personCount = 3;
        v.year = year;
        v.twoCopies = twoCopies;
        return v;
    }
    // Gives a new run object on each call, while the host and the recorded calls belong to the
    // fixture and carry over from one run to the next.
    YearEndRun run()
    {
        return YearEndRun(
            dm().adoPeldany, [this] { return dm().NextId(); }, host);
    }

    QList<Call> calls;
    RecordingHost host;
};

// The year asked for and the procedure's year part ways at the edges. Mode G in 2024 uses the 2022
// procedure but passes 2024; mode M in 2024 uses the 2017 procedure and passes 2016; mode M in
// 2011 falls back to the 2009 one with 2011. Mode m in 2025 stays on the last procedure, 2023,
// with 2025.
TEST_F(YearEndRunTest, EachModeAndYearRunsItsProcedureWithItsYear)
{
    const struct {
        char mode;
        int year;
        const char* procedure; // nullptr: nothing runs
        // The year the procedure must receive, which can differ from the year asked for. It is not
        // compared in the rows without a procedure.
        int ev;
    } cases[] = {
        {'G', 2014, nullptr, 0},
        {'G', 2015, "ZRK_lista_csaladikedv_2015", 2015},
        {'G', 2016, nullptr, 0},
        {'G', 2017, nullptr, 0},
        {'G', 2019, "ZRK_lista_csaladikedv_2019", 2019},
        {'G', 2021, "ZRK_lista_csaladikedv_2021", 2021},
        {'G', 2024, "ZRK_lista_csaladikedv_2022", 2024},
        {'M', 2011, "ZRK_lista_2009_M30_M29", 2011},
        {'M', 2012, "ZRK_lista_2012_M30_M29", 2012},
        {'M', 2015, "ZRK_lista_2015_M30_M29", 2015},
        {'M', 2016, "ZRK_lista_2016_M30_M29", 2016},
        {'M', 2017, "ZRK_lista_2017_M30_M29", 2016},
        {'M', 2024, "ZRK_lista_2017_M30_M29", 2016},
        {'m', 2019, nullptr, 0},
        {'m', 2020, "ZRK_lista_jarulek_ig_2020", 2020},
        {'m', 2022, "ZRK_lista_jarulek_ig_2022", 2022},
        {'m', 2025, "ZRK_lista_jarulek_ig_2023", 2025},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.year);
        // Both lists are emptied for each case, because the checks below count entries and read
        // them from index 0.
        calls.clear();
        host.documents.clear();
        const int listId = run().mainRun(values(QLatin1Char(c.mode), c.year));
        // Stops the test here if nothing was printed, as the next line would otherwise read past
        // the end of the list.
        ASSERT_EQ(host.documents.size(), 1) << "printed also when nothing ran";
        EXPECT_EQ(host.documents.at(0), std::make_tuple(listId, 0, QChar(QLatin1Char(c.mode))));
        if (!c.procedure) {
            EXPECT_TRUE(calls.isEmpty());
            continue;
        }
        ASSERT_EQ(calls.size(), 3) << "one call per person, one copy";
        for (const Call& call : calls) {
            EXPECT_EQ(call.procedure, QString::fromLatin1(c.procedure));
            EXPECT_EQ(call.year, c.ev);
        }
        EXPECT_EQ(QList<int>({calls.at(0).person, calls.at(1).person, calls.at(2).person}),
                  QList<int>({1, 2, 3}))
            << "in the selection's order";
    }
}

// Three persons with two copies make six calls, and the copies of one person follow each other:
// calls 0 and 1 are copies 1 and 2 of the first person.
TEST_F(YearEndRunTest, TwoCopiesAreTwoCallsWithTheirNumbersAndIdsExceptBefore2012)
{
    run().mainRun(values(u'G', 2020, true));
    ASSERT_EQ(calls.size(), 6);
    EXPECT_EQ(calls.at(0).person, calls.at(1).person);
    EXPECT_EQ(calls.at(0).copy, 1);
    EXPECT_EQ(calls.at(1).copy, 2);
    EXPECT_NE(calls.at(0).key, calls.at(1).key);
    // A set drops duplicates, so six entries prove that no two of the six calls share an id, also
    // across persons.
    QSet<int> keys;
    for (const Call& c : calls)
        keys << c.key;
    EXPECT_EQ(keys.size(), 6) << "every copy its own document id";

    calls.clear();
    run().mainRun(values(u'M', 2011, true));
    EXPECT_EQ(calls.size(), 3) << "the 2009 statement has one copy only";
    // The 2009 statement declares no @nt0, so the recorder has no copy number to note.
    EXPECT_EQ(calls.at(0).copy, -1);
}

// One set of values is taken through all the runs and changed on the way, so the order of the
// steps matters.
TEST_F(YearEndRunTest, AnEmptySelectionRunsNothingButTheYearStartListRunsAlways)
{
    YearEndValues v = values(u'G', 2020);
    // Only the count is set to 0; the persons query would still find three. The runs must
    // therefore stop on the count, and the two that return a list id give 0.
    v.personCount = 0;
    EXPECT_EQ(run().mainRun(v), 0);
    EXPECT_EQ(run().testRun(v), 0);
    run().payCards(QStringLiteral("k"), v);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(host.documents.isEmpty());
    EXPECT_TRUE(host.batches.isEmpty());

    // The count is still 0 here. Mode 3 runs all the same, once and not per person, and returns a
    // list id that is also the one printed.
    v.mode = u'3';
    const int listId = run().mainRun(v);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.at(0).procedure, QStringLiteral("ZRK_lista_2022_nyitashoz"));
    EXPECT_EQ(host.documents, (QList<std::tuple<int, int, QChar>>{{listId, 0, u'3'}}));

    calls.clear();
    v.mode = u'm';
    v.year = 2023;
    // The values say mode m, but the side list is printed under the code e, so the code does not
    // come from the mode. The document list was not cleared, which is why the checks look at its
    // last entry.
    const int side = run().sideList(QStringLiteral("zrk_lista_ekhos"), v);
    ASSERT_EQ(calls.size(), 1) << "the side lists take no selection";
    EXPECT_EQ(calls.at(0).year, 2023);
    EXPECT_EQ(std::get<2>(host.documents.last()), u'e');
    EXPECT_EQ(std::get<0>(host.documents.last()), side);
}

// The test run differs from the main run of mode M in the year it passes: for 2024 the main run
// gives the 2017 procedure 2016, the test run gives it 2017.
TEST_F(YearEndRunTest, TheTestRunPrintsThe2017StatementAsAWorkList)
{
    // The second number is the year the procedure must get; 0 marks a year that runs nothing. A
    // work list is still printed for that year.
    for (const auto& [year, ev] : {std::pair{2016, 2016}, std::pair{2024, 2017}, std::pair{2015, 0}}) {
        calls.clear();
        const int listId = run().testRun(values(u'M', year));
        EXPECT_EQ(host.workLists.last(), std::make_pair(listId, QChar(u'1')));
        EXPECT_EQ(calls.size(), ev == 0 ? 0 : 3) << year;
        for (const Call& c : calls) {
            EXPECT_EQ(c.procedure, QStringLiteral("ZRK_lista_2017_M30_M29"));
            EXPECT_EQ(c.year, ev);
        }
    }
}

// The error carries the index of the field at fault: 1 for the upper person number, 6 for another
// number range and 8 for the exit date. One bound is broken at a time, so each index can be tied
// to its cause.
TEST_F(YearEndRunTest, ABoundThatIsNoNumberOrDateEmptiesTheSelectionAndNamesItsField)
{
    launcher::YearEndBounds bounds;
    bounds.mode = u'G';
    bounds.defaults = launcher::LauncherData(dm().adoPeldany, [this] { return dm().NextId(); }).defaults();
    bounds.exitText = QStringLiteral("2024.03.27");
    // Runs the built query on the database and counts its rows. An invalid bound is thus proved to
    // give an empty list by the data and not just by the error flag.
    const auto count = [this](const launcher::YearEndSelection& s) {
        platform::Query q(dm().adoPeldany);
        s.persons.render().applyTo(q);
        q.open();
        return q.recordCount();
    };
    EXPECT_EQ(count(launcher::BuildYearEndSelection(bounds)), 3);

    // The middle character is the letter o, so the text looks like a number but is none.
    bounds.ranges[1] = QStringLiteral("1o2");
    launcher::YearEndSelection pasted = launcher::BuildYearEndSelection(bounds);
    EXPECT_FALSE(pasted.valid());
    EXPECT_EQ(pasted.errorField, 1);
    EXPECT_EQ(pasted.error,
              QStringLiteral("A(z) \"Dolgozó - ig\" mezőben nem egész szám áll: \"1o2\". Amíg ki "
                             "nem javítja, a lista üres."));
    EXPECT_EQ(count(pasted), 0) << "never a wider list";

    // The person number is put right before the next field is broken, otherwise index 1 could be
    // reported again.
    bounds.ranges[1] = QStringLiteral("102");
    bounds.ranges[6] = QStringLiteral("x");
    EXPECT_EQ(launcher::BuildYearEndSelection(bounds).errorField, 6);
    // An empty bound is no error and sets no limit. What remains is the upper person number 102,
    // which lets two of the three persons through.
    bounds.ranges[6].clear();
    EXPECT_EQ(count(launcher::BuildYearEndSelection(bounds)), 2);

    // The text has the form of a date, but February 2024 ends on the 29th, so the check has to
    // follow the calendar.
    bounds.exitText = QStringLiteral("2024.02.30");
    EXPECT_EQ(launcher::BuildYearEndSelection(bounds).errorField, 8);
    // The impossible date is left in place on purpose: mode 3 must accept the bounds because it
    // does not use that field.
    bounds.mode = u'3';
    EXPECT_TRUE(launcher::BuildYearEndSelection(bounds).valid()) << "mode 3 has no exit-date limit";
}

// The stand-ins of the year-end lists.
class YearEndListsTest : public testsupport::ClosingFixture {
protected:
    void SetUp() override
    {
        ClosingFixture::SetUp();
        database::registerLauncherProcedures(procedures);
    }
    // Values go in by position, starting at parameter 1, so their order must be that of the
    // procedure's declaration. The year-start list takes the list id alone; the side lists take
    // the year and then the list id.
    void call(const QString& name, const QVariantList& values)
    {
        platform::StoredProc proc(dm().adoPeldany, name);
        proc.declareParameters();
        for (int i = 0; i < values.size(); ++i)
            proc.param(i + 1).setValue(values.at(i));
        proc.execProc();
    }
    // Returns one person's text rows (n0 = 1) in the order of ssz. The tests pick lines by place,
    // with last() and mid(6), so they depend on this sort.
    QStringList lines(int listId, int person)
    {
        platform::Query q(dm().adoPeldany,
                          QStringLiteral("SELECT ch0 FROM zrk_wlist WHERE id = :id AND n0 = 1 AND "
                                         "szem_id = :p ORDER BY ssz"));
        q.bind(QStringLiteral("id"), listId).bind(QStringLiteral("p"), person).open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.field(0).asString();
        return out;
    }
    // Counts persons and not rows, as one person has several lines on a list.
    int persons(int listId)
    {
        return instanceCount(
            QStringLiteral("SELECT COUNT(DISTINCT szem_id) FROM zrk_wlist WHERE id = %1").arg(listId));
    }
};

TEST_F(YearEndListsTest, TheYearStartListTakesThePersonsStillThereWithTheirAllowancesAndAge)
{
    // The two birth dates lie one day apart around the limit. On 2024-01-01 the person born on
    // 1999-01-02 is still 24 and counts as under 25; the one born on 1999-01-01 is 25 that day and
    // does not.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET szuldat = '1999-01-02' WHERE szem_id = 1"));
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET szuldat = '1999-01-01' WHERE szem_id = 2"));
    // Leaving on the last day of 2023 is the latest date that still keeps a person off the 2024
    // list.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET kilep = '2023-12-31' WHERE szem_id = 3"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_csp (szem_id, nev, adosz) VALUES (1, 'Kovács Bence', '8999999999')"));
    // January has no personal allowance and February has 77300, so both the last month 2024.02 and
    // the amount expected below depend on the February row.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap, csaladkedv, szemkedv) VALUES (1, 2024, 1, "
                       "10000, 0), (1, 2024, 2, 10000, 77300)"));
    call(QStringLiteral("ZRK_lista_2022_nyitashoz"), {700});
    EXPECT_EQ(persons(700), 2) << "Szabó left before the year";
    const QStringList kovacs = lines(700, 1);
    EXPECT_TRUE(kovacs.contains(QStringLiteral("Eltartott: Kovács Bence, adóazonosító jel: 8999999999")));
    EXPECT_TRUE(kovacs.contains(QStringLiteral("Utolsó hónap: 2024.02")));
    EXPECT_TRUE(kovacs.contains(QStringLiteral("Személyi kedvezmény (Ft): 77300")));
    EXPECT_EQ(kovacs.last(), QStringLiteral("25 év alatti: Igen"));
    EXPECT_EQ(lines(700, 2).last(), QStringLiteral("25 év alatti: Nem")) << "25 on the year's first day";
}

TEST_F(YearEndListsTest, TheSideListsTakeOnlyTheYearsSimplifiedOrEkhoPersons)
{
    // Both persons get a payment, but only the one with I2N may appear, and the list shows kind 2
    // for that person. The other one, with I0N, must stay out in spite of the 5000 paid.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET a08 = 'I2N' WHERE szem_id = 2"));
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET a08 = 'I0N' WHERE szem_id = 1"));
    addItem(1, 2, 101, 2024, 1, QStringLiteral("A"), 1, 12000);
    addItem(2, 1, 101, 2024, 1, QStringLiteral("A"), 1, 5000);
    // Two rows guard the limits of the EKHO list. The 2023 row must not be added, or the base
    // would be 190000 and not 100000, and the row of zeros must not bring person 1 onto the list.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap, ekhoalap, ekholev) VALUES (3, 2024, 1, "
                       "100000, 15000), (3, 2023, 12, 90000, 13500), (1, 2024, 1, 0, 0)"));
    call(QStringLiteral("zrk_lista_egyszerus"), {2024, 701});
    EXPECT_EQ(persons(701), 1);
    // The first six lines are skipped; only the lines particular to this list are compared.
    EXPECT_EQ(lines(701, 2).mid(6), QStringList({QStringLiteral("Egyszerűsített foglalkoztatás fajtája: 2"),
                                                 QStringLiteral("Kifizetett összeg az évben (Ft): 12000")}));
    call(QStringLiteral("zrk_lista_ekhos"), {2024, 702});
    EXPECT_EQ(persons(702), 1);
    EXPECT_EQ(lines(702, 3).mid(6), QStringList({QStringLiteral("EKHO alapja az évben (Ft): 100000"),
                                                 QStringLiteral("EKHO az évben (Ft): 15000")}));
}

// The window over the real stand-ins.
class TfLista2Test : public testsupport::RunnerFixture<> {
protected:
    // The procedures are in place before the window is made from the fixture's context.
    void SetUp() override
    {
        RunnerFixture::SetUp();
        database::registerLauncherProcedures(procedures);
        window = std::make_unique<TfLista2>(context());
    }
    // The window goes first because it was built from the fixture's context; the base may only be
    // taken down after it.
    void TearDown() override
    {
        window.reset();
        RunnerFixture::TearDown();
    }
    // Sets the mode before the window is shown. The same window object serves several calls in one
    // test, and the tests close it before they open it in another mode.
    WindowDriver open(QChar mode)
    {
        window->Init(mode);
        WindowDriver driver(*window);
        driver.show();
        return driver;
    }
    // Counts work-list rows by a condition that is put into the statement as plain text.
    int rows(const QString& where)
    {
        return instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE %1").arg(where));
    }
    std::unique_ptr<TfLista2> window;
};

TEST_F(TfLista2Test, TheModesShowTheirTextsAndTheSelectionFollowsTheRanges)
{
    instanceSql(QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho) VALUES (0, 2023, 1)"));
    // The two leaving dates sit on either side of the limit 2024.03.27 shown in eKilep. Leaving on
    // that day still counts, leaving the day before does not, so two persons remain.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET kilep = '2024-03-27' WHERE szem_id = 2"));
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET kilep = '2024-03-26' WHERE szem_id = 3"));
    WindowDriver driver = open(u'm');
    EXPECT_EQ(driver.text(QStringLiteral("lCim")),
              QStringLiteral("Munkáltatói igazolás a járulékokról 2012"));
    EXPECT_EQ(driver.text(QStringLiteral("btnOkKifh")), QStringLiteral("Lista indítása"));
    EXPECT_EQ(driver.text(QStringLiteral("cbEv")), QStringLiteral("2024")) << "the latest year";
    EXPECT_EQ(driver.text(QStringLiteral("eKilep")), QStringLiteral("2024.03.27")) << "yesterday";
    EXPECT_TRUE(driver.isShown(QStringLiteral("bEKHO")));
    EXPECT_FALSE(driver.isShown(QStringLiteral("bKilepett")));
    EXPECT_FALSE(driver.isShown(QStringLiteral("bTesztkarton")));
    EXPECT_EQ(window->selectedPersons(), 2) << "Szabó left before the limit, Nagy on it";
    EXPECT_EQ(driver.get(QStringLiteral("DBGrid1")).toolTip(), QStringLiteral("2 kiválasztott dolgozó"));
    testsupport::saveWindowSample(*window, QStringLiteral("TfLista2"));

    // A pasted text in a number field: the list empties, the field is marked and the run refuses.
    driver.get<QLineEdit>(QStringLiteral("cbSzemIg"))
        .setText(QStringLiteral("10x")); // the keys keep letters out
    EXPECT_EQ(window->selectedPersons(), 0);
    EXPECT_TRUE(window->isMarkedInvalid(&driver.get(QStringLiteral("cbSzemIg"))));
    // The run is refused with one message that names the field, and no row is written.
    driver.press(QStringLiteral("btnOkKifh"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("\"Dolgozó - ig\"")));
    EXPECT_EQ(rows(QStringLiteral("1 = 1")), 0);
    // A good value clears the mark and fills the list again at once, with no other button pressed.
    // Only one person has a number up to 101.
    driver.type(QStringLiteral("cbSzemIg"), QStringLiteral("101"));
    EXPECT_FALSE(window->isMarkedInvalid(&driver.get(QStringLiteral("cbSzemIg"))));
    EXPECT_EQ(window->selectedPersons(), 1);

    window->close();
    WindowDriver aid = open(u'3');
    EXPECT_EQ(aid.text(QStringLiteral("lCim")), QStringLiteral("2022-es évkezdés beállításaihoz segédlet"));
    EXPECT_EQ(aid.text(QStringLiteral("btnOkKifh")), QStringLiteral("Lista indul"));
    EXPECT_FALSE(aid.isShown(QStringLiteral("cbSzemTol")));
    EXPECT_FALSE(aid.get<QTabWidget>(QStringLiteral("PageControl1")).isTabVisible(1));
    // The 101 typed earlier no longer narrows the list, and the person who left on 2024-03-26 is
    // back.
    EXPECT_EQ(window->selectedPersons(), 3) << "no exit-date limit";
}

TEST_F(TfLista2Test, TheCopiesChoiceIsStoredAndTheRunWritesACopyPerDocument)
{
    // The two months add up to the yearly figure expected below: 92500 + 96200 = 188700.
    instanceSql(QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap, tbjalapn, tbjlevn, nyjlevn) VALUES "
                               "(1, 2024, 1, 500000, 92500, 50000), (1, 2024, 2, 520000, 96200, 52000)"));
    WindowDriver driver = open(u'm');
    driver.type(QStringLiteral("cbSzemIg"), QStringLiteral("101"));
    driver.get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(2);
    driver.press(QStringLiteral("rbKetto"));
    // The choice is stored as soon as the button is pressed, before any run.
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWNY29_PELDANYSZAM")), QStringLiteral("2"));
    EXPECT_TRUE(window->TwoCopies());
    driver.press(QStringLiteral("btnOkKifh"));
    // Rows with n0 = 0 appear once per copy here, and the next check shows that each copy has its
    // own n13.
    EXPECT_EQ(rows(QStringLiteral("n0 = 0 AND szem_id = 1")), 2) << "two copies";
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(DISTINCT n13) FROM zrk_wlist WHERE n0 = 0")), 2);
    // The detail lines are written anew for each copy, so one person's line is found twice.
    EXPECT_EQ(rows(QStringLiteral("ch0 = 'Levont társadalombiztosítási járulék az évben (Ft): 188700'")), 2);
    EXPECT_EQ(
        rows(QStringLiteral("ch0 = '2024. február: járulékalap 520000 Ft, társadalombiztosítási járulék "
                            "96200 Ft, ebből nyugdíjjárulék 52000 Ft'")),
        2);

    driver.press(QStringLiteral("rbEgy"));
    EXPECT_FALSE(window->TwoCopies());
}

// User TESZT holds both restricting rights in "Demo Kft.".
class TfLista2Rights : public TfLista2Test {
protected:
    // Builds the whole chain the rights are looked up through: user 7 belongs to group 20 in
    // company 1, and the group holds rights 10 and 11. The name of right 11 carries the unit
    // number 1, the value both unit fields are later fixed to.
    void SetUp() override
    {
        TfLista2Test::SetUp();
        commonSql(
            QStringLiteral("INSERT INTO zrk_user (id, nev, u_nev, u_pwd, tilt, rg) VALUES (7, 'Teszt Elek', "
                           "'TESZT', 'x', 'N', 'N')"));
        commonSql(QStringLiteral(
            "INSERT INTO zrk_peldany (id, pld, fiznev, tilt) VALUES (1, 'Demo Kft.', 'demo', 'N')"));
        commonSql(QStringLiteral("INSERT INTO zrk_ejog (id, nev, leiras) VALUES (10, 'SZAMFEJTESLEKERDEZO', "
                                 "'Lekérdező'), (11, 'SZERVEZET $$1$$', 'Szervezet')"));
        commonSql(QStringLiteral(
            "INSERT INTO zrk_csoport (id, nev, leiras) VALUES (20, 'Lekérdezők', 'Lekérdezés')"));
        commonSql(
            QStringLiteral("INSERT INTO zrk_ejog_csoport (ejog_id, csoport_id) VALUES (10, 20), (11, 20)"));
        commonSql(
            QStringLiteral("INSERT INTO zrk_csoport_user (csoport_id, user_id, pld_id) VALUES (20, 7, 1)"));
    }
};

// The rights are in the database from the start, yet the first window leaves the range open, so
// holding a right has no effect until the setting turns the check on.
TEST_F(TfLista2Rights, TheUnitRangeIsFixedOnlyWhileRightsAreOn)
{
    WindowDriver free = open(u'G');
    EXPECT_TRUE(free.get(QStringLiteral("cbSzervTol")).isEnabled()) << "rights are off";
    EXPECT_EQ(window->selectedPersons(), 3);
    window->close();

    // Changed between closing and reopening, so that the next Init meets the new value.
    dm().StoreSetting(QStringLiteral("PW_JOGOSULTSAG"), QStringLiteral("C"), QStringLiteral("I"), 1);
    WindowDriver locked = open(u'G');
    EXPECT_EQ(locked.text(QStringLiteral("cbSzervTol")), QStringLiteral("1"));
    EXPECT_EQ(locked.text(QStringLiteral("cbSzervIg")), QStringLiteral("1"));
    EXPECT_FALSE(locked.get(QStringLiteral("cbSzervTol")).isEnabled());
    EXPECT_FALSE(locked.get(QStringLiteral("cbSzervIgButton")).isEnabled());
    EXPECT_EQ(window->selectedPersons(), 2) << "Nagy works at unit 2";
}

} // namespace

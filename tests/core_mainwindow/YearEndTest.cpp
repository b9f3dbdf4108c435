/*
 * Drives the year-end preparation and the two hidden year-end entries against seeded database
 * rows, scripted yes/no answers and a fake batch runner, then compares the messages, questions,
 * runner calls and rows left behind. A table case first changes the seeded state, then queues its
 * answers, and only then starts the run, because the run asks its questions while it executes. The
 * fake runner closes itself through a queued call and by default moves the period to January 2024,
 * which the success message depends on. The last two tests reach the same code through the main
 * window's handlers.
 */
#include "MainWindowTestBed.h"

#include "core/mainwindow/YearEnd.h"

#include "core/session/SessionCaption.h"
#include "core/session/SessionState.h"
#include "core/ui/OpenForms.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using testsupport::MainWindowTestBed;

namespace {

// A template, so one functor names the cases of both tables here; a parameter type only needs a
// member called name. GoogleTest demands that these names be unique within a suite and consist of
// letters, digits or underscores.
struct CaseName {
    template <class T> std::string operator()(const ::testing::TestParamInfo<T>& info) const
    {
        return info.param.name;
    }
};

const QString backup = QStringLiteral("Csak akkor indítsa el az előkészítést, ha van biztonsági mentése!");
// The year in this text matches the period set by SetUp; a bed started in another year would need
// another text.
const QString openItemsWarning =
    QStringLiteral("Figyelmeztetés! A 2023-es évre felvett és még lezáratlan jogcímek vannak");
const QString deleteItems = QStringLiteral("Letörölje a program a lezáratlan jogcímeket?");
const QString startAnyway = QStringLiteral("Biztos abban, hogy elindítja?");
const QString alreadyRan = QStringLiteral("Az előkészítés nem indítható! Egyszer már futott.");
// The closing space belongs to the text: the lists are compared character by character, so
// trimming it would fail both AlreadyRan cases.
const QString findSolution =
    QStringLiteral("Keressen a program megoldást? (Amennyiben lehet rekordokat fog törölni.) ");
const QString emptyWorkList = QStringLiteral("Letörölje-e az előkészítés a korábbi listák által már "
                                             "fölöslegesen foglalt rekordokat? (tárterület szabadul fel)");
const QString carryFamily = QStringLiteral("A családi kedvezmény beírt értékeit áthozza-e a program?");
const QString done = QStringLiteral("Az előkészítés rendben lefutott.");

// December 2023 closed, the database version new enough, the current year 2023, one person, one
// old work-list row, and the batch runner built.
class YearPreparationBed : public MainWindowTestBed {
public:
    using MainWindowTestBed::instanceCount;
    using MainWindowTestBed::instanceSql;
    using MainWindowTestBed::instanceValue;
    using MainWindowTestBed::payItem;
    using MainWindowTestBed::period;

protected:
    void SetUp() override
    {
        MainWindowTestBed::SetUp();
        period(2023, 12);
        person(1);
        // Without this row the run stops at its first check and returns false, as
        // DecemberNotClosed shows by deleting it.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho, lezarva) VALUES (0, 2023, 12, 'I')"));
        // A single row is enough to tell an emptied work list (count 0) from a kept one (count 1).
        instanceSql(QStringLiteral("INSERT INTO zrk_wlist (id, ssz, ch0) VALUES (-1, 1, 'régi lista')"));
        runner = &fake(QStringLiteral("TfKifzar_tarolt"));
        // The runner's job opens January 2024 before it closes.
        runner->whileShown = [this] {
            period(2024, 1);
            // Queued, so the close is delivered by an event loop after this callback has returned,
            // not from inside it.
            QMetaObject::invokeMethod(
                runner, [this] { runner->close(); }, Qt::QueuedConnection);
        };
    }

    // Set in SetUp and not owned here. A test may replace whileShown before the run to make the
    // runner end differently.
    testsupport::FakeWindow* runner = nullptr;
};

// The table fills this by position, so reordering the fields means reordering each case. The two
// bool fields are independent: OpenItemsKeptNotStarted has runnerOpened false but wentOn true,
// because the user declined after the checks had passed.
struct YearCase {
    const char* name;
    // Called after SetUp, so it can take seeded rows away as well as add new ones.
    std::function<void(YearPreparationBed&)> rows;
    // Consumed in the order the questions appear; the table gives one answer for each entry in
    // questions.
    std::vector<bool> answers;
    QStringList messages;   // every message box, in order
    QStringList positioned; // the positioned ones among them
    QStringList questions;
    bool runnerOpened;
    bool wentOn; // past the checks: the main window refreshes its title
    // Looks at the database after the run; left empty where the dialogs and the runner tell
    // enough.
    std::function<void(YearPreparationBed&)> check;
};

class YearPreparation : public YearPreparationBed, public ::testing::WithParamInterface<YearCase> {};

TEST_P(YearPreparation, PathsOfThePreparation)
{
    const YearCase& c = GetParam();
    c.rows(*this);
    for (bool yes : c.answers) {
        if (yes)
            dialogs.answerYes();
        else
            dialogs.answerNo();
    }
    EXPECT_EQ(YearEndPreparation(jobContext()).run(), c.wentOn);

    EXPECT_EQ(dialogs.messages(), c.messages);
    QStringList positioned;
    // The loop checks the place of each positioned box and gathers its text. The backup reminder
    // and the success message are expected in messages but not here.
    for (const auto& [text, point] : dialogs.placed) {
        positioned << text;
        EXPECT_EQ(point, messagePoint);
    }
    EXPECT_EQ(positioned, c.positioned);
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Question), c.questions);
    // An answer left over means that an expected question was not asked.
    EXPECT_TRUE(dialogs.allAnswersUsed());
    if (c.runnerOpened) {
        // ASSERT rather than EXPECT, since first() on an empty list is not allowed.
        ASSERT_EQ(runner->calls.size(), 1);
        EXPECT_EQ(runner->calls.first().text, QStringLiteral("E"));
        // Exactly one showing, and that one modal: a second showing or a modeless one makes the
        // lists differ.
        EXPECT_EQ(runner->shownModal, QList<bool>{true});
    } else {
        EXPECT_TRUE(runner->calls.isEmpty());
    }
    EXPECT_EQ(OpenFormCount(), 0);
    // Calling an empty std::function throws std::bad_function_call, hence the test before the
    // call.
    if (c.check)
        c.check(*this);
}

const auto noRows = [](YearPreparationBed&) {};
// Gives one row that openItems counts, that is, one with ev 2023 and fokifsz 0;
// OpenItemsKeptNotStarted relies on that count of 1.
const auto openItemOf2023 = [](YearPreparationBed& bed) { bed.payItem(1, 2023, 11, 0); };
// A monthly row in the coming year is what makes the preparation report that it has already run.
const auto monthlyRowOf2024 = [](YearPreparationBed& bed) {
    bed.instanceSql(QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap) VALUES (1, 2024, 1)"));
};
const auto openItems = [](YearPreparationBed& bed) {
    return bed.instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE ev = 2023 AND fokifsz = 0"));
};
const auto workListRows = [](YearPreparationBed& bed) {
    return bed.instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist"));
};
// A null and an empty QString compare equal, so a case can expect QString() for a flag without a
// stored value.
const auto storedFlag = [](YearPreparationBed& bed, const char* key) {
    return bed
        .instanceValue(
            QStringLiteral("SELECT kod FROM zrk_puy WHERE nev = '%1'").arg(QString::fromLatin1(key)))
        .toString();
};

// The cases follow the order of the checks. The first two end before the backup reminder and
// return false; the later ones show the reminder and return true, even when the runner stays
// closed.
INSTANTIATE_TEST_SUITE_P(
    Cases, YearPreparation,
    ::testing::Values(
        YearCase{"DecemberNotClosed",
                 [](YearPreparationBed& bed) { bed.instanceSql(QStringLiteral("DELETE FROM zrk_pszak")); },
                 {},
                 {QStringLiteral("A decembert még nem zárta le!")},
                 {},
                 {},
                 false,
                 false,
                 {}},
        YearCase{"DatabaseVersionTooOld",
                 [](YearPreparationBed& bed) {
                     // No WHERE clause, so whichever version row is read holds the old number.
                     bed.instanceSql(QStringLiteral("UPDATE zrk_obj_ver SET szam = '119.08'"));
                 },
                 {},
                 {QStringLiteral("Váltson adatbázis verziót! A jelenlegi nem alkalmas a zárásra")},
                 {},
                 {},
                 false,
                 false,
                 {}},
        YearCase{"OpenItemsDeleted",
                 openItemOf2023,
                 {true},
                 {backup, openItemsWarning, QStringLiteral("Sikerült. Indítsa újra az előkészítést")},
                 {openItemsWarning, QStringLiteral("Sikerült. Indítsa újra az előkészítést")},
                 {deleteItems},
                 false,
                 true,
                 [](YearPreparationBed& bed) { EXPECT_EQ(openItems(bed), 0); }},
        YearCase{"OpenItemsKeptNotStarted",
                 openItemOf2023,
                 {false, false},
                 {backup, openItemsWarning},
                 {openItemsWarning},
                 {deleteItems, startAnyway},
                 false,
                 true,
                 [](YearPreparationBed& bed) {
                     // The second "no" ends the run before the work-list question, so both the
                     // open item and the old list row survive.
                     EXPECT_EQ(openItems(bed), 1);
                     EXPECT_EQ(workListRows(bed), 1);
                 }},
        YearCase{"OpenItemsKeptStarted",
                 openItemOf2023,
                 {false, true, false, true},
                 {backup, openItemsWarning, done},
                 {openItemsWarning},
                 {deleteItems, startAnyway, emptyWorkList, carryFamily},
                 true,
                 true,
                 [](YearPreparationBed& bed) { EXPECT_EQ(openItems(bed), 1); }},
        YearCase{"AlreadyRanRowsDeleted",
                 monthlyRowOf2024,
                 {true},
                 {backup, alreadyRan, QStringLiteral("Valószínüleg sikerült. Indítsa újra az előkészítést")},
                 {alreadyRan, QStringLiteral("Valószínüleg sikerült. Indítsa újra az előkészítést")},
                 {findSolution},
                 false,
                 true,
                 [](YearPreparationBed& bed) {
                     // The "yes" removes the 2024 rows but does not open the runner in the same
                     // run; the user is told to start again.
                     EXPECT_EQ(
                         bed.instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havi WHERE ev = 2024")),
                         0);
                 }},
        YearCase{"AlreadyRanLeftAlone",
                 monthlyRowOf2024,
                 {false},
                 {backup, alreadyRan},
                 {alreadyRan},
                 {findSolution},
                 false,
                 true,
                 [](YearPreparationBed& bed) {
                     EXPECT_EQ(
                         bed.instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havi WHERE ev = 2024")),
                         1);
                 }},
        // The work-list answer "yes" empties the work list at once instead of being stored.
        YearCase{"PreparationEmptiesTheWorkList",
                 noRows,
                 {true, false},
                 {backup, done},
                 {},
                 {emptyWorkList, carryFamily},
                 true,
                 true,
                 [](YearPreparationBed& bed) {
                     // Trace of {true, false}: the first answer brings the work list from 1 row to
                     // 0 and stores no flag, the second stores "N" for the family allowance.
                     EXPECT_EQ(workListRows(bed), 0);
                     EXPECT_EQ(storedFlag(bed, "PWZRK_WLIST_TOROLNI"), QString());
                     EXPECT_EQ(storedFlag(bed, "PW_EVZAR_CSALADI_ATH"), QStringLiteral("N"));
                 }},
        YearCase{"PreparationKeepsTheWorkList",
                 noRows,
                 {false, true},
                 {backup, done},
                 {},
                 {emptyWorkList, carryFamily},
                 true,
                 true,
                 [](YearPreparationBed& bed) {
                     // The mirror image, {false, true}: the row stays, "N" is stored for the work
                     // list and "I" for the family allowance.
                     EXPECT_EQ(workListRows(bed), 1);
                     EXPECT_EQ(storedFlag(bed, "PWZRK_WLIST_TOROLNI"), QStringLiteral("N"));
                     EXPECT_EQ(storedFlag(bed, "PW_EVZAR_CSALADI_ATH"), QStringLiteral("I"));
                 }},
        YearCase{"NotInTheClosingYear",
                 [](YearPreparationBed& bed) { bed.period(2024, 1); },
                 {},
                 {backup},
                 {},
                 {},
                 false,
                 true,
                 {}}),
    CaseName());

TEST_F(YearPreparationBed, WithoutTheBatchRunnerNothingClaimsSuccess)
{
    // Removed after SetUp has registered it, so the run finds no runner window under this name.
    windows.remove(QStringLiteral("TfKifzar_tarolt"));
    dialogs.answerYes().answerYes();
    // The return value only says that the checks were passed, so it is true although no job ran.
    EXPECT_TRUE(YearEndPreparation(jobContext()).run());
    EXPECT_EQ(dialogs.messages(), QStringList{backup});
    // The work list went at the first answer, before the run.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist")), 0);
}

TEST_F(YearPreparationBed, ARunnerClosedWithoutItsRunClaimsNoSuccess)
{
    // Closed before the start, or ended by an error: the current year is still 2023.
    runner->whileShown = [this] {
        // Replaces the callback from SetUp and leaves out the change of period. The runner is
        // opened once, yet the success text must not appear.
        QMetaObject::invokeMethod(
            runner, [this] { runner->close(); }, Qt::QueuedConnection);
    };
    dialogs.answerNo().answerNo();
    EXPECT_TRUE(YearEndPreparation(jobContext()).run());
    EXPECT_EQ(runner->calls.size(), 1);
    EXPECT_EQ(dialogs.messages(), QStringList{backup});
}

// With both refusal and job null, the entry is expected to do nothing visible, as in
// ClosingOtherYear.
struct HiddenCase {
    const char* name;
    // A pointer to member, so one test body can call either entry on an object it builds itself.
    void (HiddenYearEnd::*entry)();
    std::function<void(YearPreparationBed&)> rows;
    // Holds accented letters, hence fromUtf8 in the test; the job code is plain ASCII and goes
    // through fromLatin1.
    const char* refusal; // positioned; nullptr: none
    const char* job;     // batch runner job; nullptr: not opened
};

class HiddenYearEndEntries : public YearPreparationBed, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenYearEndEntries, RefuseOrRunTheBatchRunner)
{
    const HiddenCase& c = GetParam();
    c.rows(*this);
    HiddenYearEnd entries(jobContext());
    (entries.*c.entry)();
    QStringList positioned;
    for (const auto& [text, point] : dialogs.placed)
        positioned << text;
    EXPECT_EQ(positioned, c.refusal ? QStringList{QString::fromUtf8(c.refusal)} : QStringList());
    // Equality with the positioned list means that these entries show no message box without a
    // position.
    EXPECT_EQ(dialogs.messages(), positioned);
    if (c.job) {
        ASSERT_EQ(runner->calls.size(), 1);
        EXPECT_EQ(runner->calls.first().text, QString::fromLatin1(c.job));
    } else {
        EXPECT_TRUE(runner->calls.isEmpty());
    }
}

// The period stays at December 2023 in this case and the refusal still comes, so the open items of
// 2009 are reported whatever the current year is.
const auto openItemOf2009 = [](YearPreparationBed& bed) { bed.payItem(1, 2009, 12, 0); };
const auto monthlyRowOf2010 = [](YearPreparationBed& bed) {
    bed.instanceSql(QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap) VALUES (1, 2010, 1)"));
};
// Overrides the period from SetUp; with no rows to refuse on, this lets the runner open.
const auto yearIs2009 = [](YearPreparationBed& bed) { bed.period(2009, 12); };

// Closing hands "E" to the runner and preparing the next year hands it "F"; swapping them would
// start the wrong job.
INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenYearEndEntries,
    ::testing::Values(HiddenCase{"ClosingOpenItems", &HiddenYearEnd::closeYear, openItemOf2009,
                                 "A 2009 év zárása még nem indítható! Lezáratlan jogcímek vannak", nullptr},
                      HiddenCase{"ClosingRanBefore", &HiddenYearEnd::closeYear, monthlyRowOf2010,
                                 "A zárás nem indítható! Egyszer már futott.", nullptr},
                      HiddenCase{"ClosingRuns", &HiddenYearEnd::closeYear, yearIs2009, nullptr, "E"},
                      HiddenCase{"ClosingOtherYear", &HiddenYearEnd::closeYear, noRows, nullptr, nullptr},
                      HiddenCase{"PreparationRanBefore", &HiddenYearEnd::prepareNextYear, monthlyRowOf2010,
                                 "Az előkészítés nem indítható! Egyszer már futott.", nullptr},
                      HiddenCase{"PreparationRuns", &HiddenYearEnd::prepareNextYear, yearIs2009, nullptr,
                                 "F"}),
    CaseName());

// The main window's entries: the preparation refreshes the title once it went past its checks; the
// hidden entries reach their jobs by their handlers.
TEST_F(YearPreparationBed, MainWindowRefreshesItsTitleOnlyAfterThePreparationWentOn)
{
    // Makes the first run fail its December check, so the marker title "x" has to survive.
    instanceSql(QStringLiteral("DELETE FROM zrk_pszak"));
    createMain().setWindowTitle(QStringLiteral("x"));
    main().RunHandler(QStringLiteral("N2010esvzrsa1Click"));
    EXPECT_EQ(main().windowTitle(), QStringLiteral("x"));

    instanceSql(
        QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho, lezarva) VALUES (0, 2023, 12, 'I')"));
    // Past the closing year the run goes on without a question or the runner, so no answers are
    // queued; the title must still be refreshed.
    period(2024, 1);
    main().RunHandler(QStringLiteral("N2010esvzrsa1Click"));
    EXPECT_EQ(main().windowTitle(), TfZolvatrix::titlePrefix + SessionCaption(&dm()));
    EXPECT_TRUE(main().windowTitle().endsWith(QStringLiteral("2024.01")));
}

TEST_F(YearPreparationBed, MainWindowRunsTheHiddenEntriesByTheirHandlers)
{
    // Leaves the period at December 2009 for the second handler, where the callback from SetUp
    // would have moved it to January 2024.
    runner->whileShown = [this] {
        QMetaObject::invokeMethod(
            runner, [this] { runner->close(); }, Qt::QueuedConnection);
    };
    period(2009, 12);
    createMain();
    main().RunHandler(QStringLiteral("vzrsa1Click"));
    main().RunHandler(QStringLiteral("Felkszlsa2010esvre1Click"));
    ASSERT_EQ(runner->calls.size(), 2);
    EXPECT_EQ(runner->calls.at(0).text, QStringLiteral("E"));
    EXPECT_EQ(runner->calls.at(1).text, QStringLiteral("F"));
}

} // namespace

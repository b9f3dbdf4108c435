#include "MainWindowTestBed.h"

#include "core/session/SessionState.h"
#include "core/ui/OpenForms.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using testsupport::MainWindowTestBed;

namespace {

struct CaseName {
    template <class T> std::string operator()(const ::testing::TestParamInfo<T>& info) const
    {
        return info.param.name;
    }
};

const QString backup = u"Csak akkor indítsa el az előkészítést, ha van biztonsági mentése!"_s;
const QString openItemsWarning =
    u"Figyelmeztetés! A 2023-es évre felvett és még lezáratlan jogcímek vannak"_s;
const QString deleteItems = u"Letörölje a program a lezáratlan jogcímeket?"_s;
const QString startAnyway = u"Biztos abban, hogy elindítja?"_s;
const QString alreadyRan = u"Az előkészítés nem indítható! Egyszer már futott."_s;
const QString findSolution = u"Keressen a program megoldást? (Amennyiben lehet rekordokat fog törölni.) "_s;
const QString emptyWorkList =
    u"Letörölje-e az előkészítés a korábbi listák által már fölöslegesen foglalt rekordokat? (tárterület szabadul fel)"_s;
const QString carryFamily = u"A családi kedvezmény beírt értékeit áthozza-e a program?"_s;
const QString done = u"Az előkészítés rendben lefutott."_s;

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
        instanceSql(u"INSERT INTO zrk_pszak (azonosito, ev, ho, lezarva) VALUES (0, 2023, 12, 'I')"_s);
        instanceSql(u"INSERT INTO zrk_wlist (id, ssz, ch0) VALUES (-1, 1, 'régi lista')"_s);
        runner = &fake(u"TfKifzar_tarolt"_s);
        runner->whileShown = [this] {
            QMetaObject::invokeMethod(
                runner, [this] { runner->close(); }, Qt::QueuedConnection);
        };
    }

    testsupport::FakeWindow* runner = nullptr;
};

struct YearCase {
    const char* name;
    std::function<void(YearPreparationBed&)> rows;
    std::vector<bool> answers;
    QStringList messages;   // every message box, in order
    QStringList positioned; // the positioned ones among them
    QStringList questions;
    bool runnerOpened;
    bool titleSet;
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
    createMain().setWindowTitle(u"x"_s);
    main().RunHandler(u"N2010esvzrsa1Click"_s);

    EXPECT_EQ(dialogs.messages(), c.messages);
    QStringList positioned;
    for (const auto& [text, point] : dialogs.placed)
        positioned << text;
    EXPECT_EQ(positioned, c.positioned);
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Question), c.questions);
    EXPECT_TRUE(dialogs.allAnswersUsed());
    if (c.runnerOpened) {
        ASSERT_EQ(runner->calls.size(), 1);
        EXPECT_EQ(runner->calls.first().text, u"E"_s);
        EXPECT_EQ(runner->shownModal, QList<bool>{true});
    } else {
        EXPECT_TRUE(runner->calls.isEmpty());
    }
    EXPECT_EQ(main().windowTitle(), c.titleSet ? TfZolvatrix::titlePrefix + SessionCaption() : u"x"_s);
    EXPECT_EQ(OpenFormCount(), 0);
    if (c.check)
        c.check(*this);
}

const auto noRows = [](YearPreparationBed&) {};
const auto openItemOf2023 = [](YearPreparationBed& bed) { bed.payItem(1, 2023, 11, 0); };
const auto monthlyRowOf2024 = [](YearPreparationBed& bed) {
    bed.instanceSql(u"INSERT INTO zrk_havi (szem_id, ev, honap) VALUES (1, 2024, 1)"_s);
};
const auto openItems = [](YearPreparationBed& bed) {
    return bed.instanceCount(u"SELECT COUNT(*) FROM zrk_jogc WHERE ev = 2023 AND fokifsz = 0"_s);
};
const auto workListRows = [](YearPreparationBed& bed) {
    return bed.instanceCount(u"SELECT COUNT(*) FROM zrk_wlist"_s);
};
const auto storedFlag = [](YearPreparationBed& bed, const char* key) {
    return bed.instanceValue(u"SELECT kod FROM zrk_puy WHERE nev = '%1'"_s.arg(QString::fromLatin1(key)))
        .toString();
};

INSTANTIATE_TEST_SUITE_P(
    Cases, YearPreparation,
    ::testing::Values(
        YearCase{"DecemberNotClosed",
                 [](YearPreparationBed& bed) { bed.instanceSql(u"DELETE FROM zrk_pszak"_s); },
                 {},
                 {u"A decembert még nem zárta le!"_s},
                 {},
                 {},
                 false,
                 false,
                 {}},
        YearCase{
            "DatabaseVersionTooOld",
            [](YearPreparationBed& bed) { bed.instanceSql(u"UPDATE zrk_obj_ver SET szam = '119.08'"_s); },
            {},
            {u"Váltson adatbázis verziót! A jelenlegi nem alkalmas a zárásra"_s},
            {},
            {},
            false,
            false,
            {}},
        YearCase{"OpenItemsDeleted",
                 openItemOf2023,
                 {true},
                 {backup, openItemsWarning, u"Sikerült. Indítsa újra az előkészítést"_s},
                 {openItemsWarning, u"Sikerült. Indítsa újra az előkészítést"_s},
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
                 {backup, alreadyRan, u"Valószínüleg sikerült. Indítsa újra az előkészítést"_s},
                 {alreadyRan, u"Valószínüleg sikerült. Indítsa újra az előkészítést"_s},
                 {findSolution},
                 false,
                 true,
                 [](YearPreparationBed& bed) {
                     EXPECT_EQ(bed.instanceCount(u"SELECT COUNT(*) FROM zrk_havi WHERE ev = 2024"_s), 0);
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
                     EXPECT_EQ(bed.instanceCount(u"SELECT COUNT(*) FROM zrk_havi WHERE ev = 2024"_s), 1);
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
                     EXPECT_EQ(workListRows(bed), 0);
                     EXPECT_EQ(storedFlag(bed, "PWZRK_WLIST_TOROLNI"), QString());
                     EXPECT_EQ(storedFlag(bed, "PW_EVZAR_CSALADI_ATH"), u"N"_s);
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
                     EXPECT_EQ(workListRows(bed), 1);
                     EXPECT_EQ(storedFlag(bed, "PWZRK_WLIST_TOROLNI"), u"N"_s);
                     EXPECT_EQ(storedFlag(bed, "PW_EVZAR_CSALADI_ATH"), u"I"_s);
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
    windows.remove(u"TfKifzar_tarolt"_s);
    dialogs.answerYes().answerYes();
    createMain();
    EXPECT_TRUE(runAnsweringPlaceholder(u"N2010esvzrsa1Click"_s));
    EXPECT_EQ(dialogs.messages(), QStringList{backup});
    // The work list went at the first answer, before the run.
    EXPECT_EQ(instanceCount(u"SELECT COUNT(*) FROM zrk_wlist"_s), 0);
}

struct HiddenCase {
    const char* name;
    const char* handler;
    std::function<void(YearPreparationBed&)> rows;
    const char* refusal; // positioned; nullptr: none
    const char* job;     // batch runner job; nullptr: not opened
};

class HiddenYearEnd : public YearPreparationBed, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenYearEnd, RefuseOrRunTheBatchRunner)
{
    const HiddenCase& c = GetParam();
    c.rows(*this);
    createMain();
    main().RunHandler(QString::fromLatin1(c.handler));
    QStringList positioned;
    for (const auto& [text, point] : dialogs.placed)
        positioned << text;
    EXPECT_EQ(positioned, c.refusal ? QStringList{QString::fromUtf8(c.refusal)} : QStringList());
    EXPECT_EQ(dialogs.messages(), positioned);
    if (c.job) {
        ASSERT_EQ(runner->calls.size(), 1);
        EXPECT_EQ(runner->calls.first().text, QString::fromLatin1(c.job));
    } else {
        EXPECT_TRUE(runner->calls.isEmpty());
    }
}

const auto openItemOf2009 = [](YearPreparationBed& bed) { bed.payItem(1, 2009, 12, 0); };
const auto monthlyRowOf2010 = [](YearPreparationBed& bed) {
    bed.instanceSql(u"INSERT INTO zrk_havi (szem_id, ev, honap) VALUES (1, 2010, 1)"_s);
};
const auto yearIs2009 = [](YearPreparationBed& bed) { bed.period(2009, 12); };

INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenYearEnd,
    ::testing::Values(HiddenCase{"ClosingOpenItems", "vzrsa1Click", openItemOf2009,
                                 "A 2009 év zárása még nem indítható! Lezáratlan jogcímek vannak", nullptr},
                      HiddenCase{"ClosingRanBefore", "vzrsa1Click", monthlyRowOf2010,
                                 "A zárás nem indítható! Egyszer már futott.", nullptr},
                      HiddenCase{"ClosingRuns", "vzrsa1Click", yearIs2009, nullptr, "E"},
                      HiddenCase{"ClosingOtherYear", "vzrsa1Click", noRows, nullptr, nullptr},
                      HiddenCase{"PreparationRanBefore", "Felkszlsa2010esvre1Click", monthlyRowOf2010,
                                 "Az előkészítés nem indítható! Egyszer már futott.", nullptr},
                      HiddenCase{"PreparationRuns", "Felkszlsa2010esvre1Click", yearIs2009, nullptr, "F"}),
    CaseName());

} // namespace

#include "platform/clock/Clock.h"
#include "platform/data/DbError.h"
#include "platform/data/StoredProc.h"
#include "posting/procedures/PostingProcedures.h"
#include "tests/posting/PostingFixture.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

class PostingBuild : public testsupport::PostingFixture {
protected:
    void build(int year, int month)
    {
        platform::StoredProc proc(dm().adoPeldany, QStringLiteral("ZRK_konyvel"));
        proc.declareParameters();
        proc.param(1).setValue(year);
        proc.param(2).setValue(month);
        proc.execProc();
    }
};

QString name(const QString& n, const QString& code)
{
    return n.leftJustified(25) + QLatin1Char(' ') + code;
}

} // namespace

// The closed month's items: the element posted item by item gives one item per pay item, the others one
// per person and element with the sum; the open item, January's and the element not posted give none.
// Every item in the employer's tax base gives an MNJ item (by person, element and pay item) at 13 % in whole
// forints, the person's rounding difference (60,451 against 60,450) on the largest. The second dimension is
// the cost centre beside class 5; the third the item's own value or the person's beside classes 4 and 5, not
// on the contribution, whose row flag is off; the fourth dimension is not in use.
TEST_F(PostingBuild, AClosedMonthGivesItsItemsContributionsAndDimensions)
{
    const platform::ScopedClock buildMoment(QDateTime(QDate(2024, 3, 5), QTime(10, 30)));
    build(2024, 2);
    const QString arpad = name(QStringLiteral("Kovács Árpád"), QString());
    const QString tunde = name(QStringLiteral("Őri Tünde"), QString());
    const QStringList expected{
        // person|text|code|szla|eszla|szla2|eszla2|szla3|eszla3|szla4|eszla4|amount|from
        QStringLiteral("1|") + arpad + QStringLiteral("   7|7|541|471|K100||P1|P1|||10000|11"),
        QStringLiteral("1|") + arpad + QStringLiteral("   7|7|541|471|K100||P1|P1|||5001|12"),
        QStringLiteral("1|") + arpad + QStringLiteral(" 100|100|541|471|K100||P1|P1|||450000|0"),
        QStringLiteral("1|") + arpad + QStringLiteral(" 500|500|471|462|||P1|P1|||67500|0"),
        QStringLiteral("2|") + tunde + QStringLiteral(" 100|100|541|471|K200||PX|P2|||400000|0"),
        QStringLiteral("2|") + tunde + QStringLiteral(" 500|500|471|462|||P2|P2|||60000|0"),
        QStringLiteral("1|") + arpad + QStringLiteral("MNJ|MNJ|561|4732|K100||||||1300|11"),
        QStringLiteral("1|") + arpad + QStringLiteral("MNJ|MNJ|561|4732|K100||||||650|12"),
        QStringLiteral("1|") + arpad + QStringLiteral("MNJ|MNJ|561|4732|K100||||||39001|1"),
        QStringLiteral("1|") + arpad + QStringLiteral("MNJ|MNJ|561|4732|K100||||||19500|2"),
        QStringLiteral("2|") + tunde + QStringLiteral("MNJ|MNJ|561|4732|K200||||||52000|21"),
    };
    EXPECT_EQ(itemRows(february), expected);
    // One period date, document number and creation moment; the ids are the sequence's, all different.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pftet WHERE ev = 2024 AND ho = 2 AND "
                                           "bizonylat = '202402' AND kovetel = 0 AND pfelo_kod = 0")),
              11);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(DISTINCT id) FROM zrk_pftet")), 11);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT MIN(crd) FROM zrk_pftet")).toDateTime(),
              QDateTime(QDate(2024, 3, 5), QTime(10, 30)));
    const int next = dm().NextId();
    EXPECT_GT(next, instanceCount(QStringLiteral("SELECT MAX(id) FROM zrk_pftet")));
    // The four-wide element number finds its pay element.
    EXPECT_EQ(instanceCount(QStringLiteral(
                  "SELECT COUNT(*) FROM zrk_pftet p JOIN zrk_jt e ON SUBSTR(p.szoveg, 27, 4) = "
                  "SUBSTR('    ' || CAST(e.jogcim AS VARCHAR(10)), "
                  "LENGTH(CAST(e.jogcim AS VARCHAR(10))) + 1, 4)")),
              6);
}

// Without the year's rate the build stops with a message that names the setting, and writes nothing.
TEST_F(PostingBuild, AMissingRateStopsTheBuildWithoutItems)
{
    instanceSql(QStringLiteral("UPDATE zrk_puy SET kod = NULL WHERE nev = 'PWBR2024_SZOCHO'"));
    try {
        build(2024, 2);
        FAIL() << "built without a rate";
    } catch (const platform::DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("PWBR2024_SZOCHO"))) << e.message().toStdString();
    }
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pftet")), 0);
}

// A month without closed items builds nothing and needs no rate.
TEST_F(PostingBuild, AMonthWithoutClosedItemsBuildsNothing)
{
    instanceSql(QStringLiteral("UPDATE zrk_puy SET kod = NULL WHERE nev = 'PWBR2024_SZOCHO'"));
    build(2024, 4);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pftet")), 0);
}

// One person's build: the same items of that person only, with the dates the caller gives.
TEST_F(PostingBuild, APersonsBuildNarrowsToThePersonWithTheGivenDates)
{
    const QDateTime created(QDate(2024, 3, 12), QTime(8, 15));
    database::buildPostingItems(dm().adoPeldany, {2024, 2, 2, QDate(2024, 2, 28), created});
    const QString tunde = name(QStringLiteral("Őri Tünde"), QString());
    EXPECT_EQ(
        itemRows(QDate(2024, 2, 28)),
        (QStringList{QStringLiteral("2|") + tunde + QStringLiteral(" 100|100|541|471|K200||PX|P2|||400000|0"),
                     QStringLiteral("2|") + tunde + QStringLiteral(" 500|500|471|462|||P2|P2|||60000|0"),
                     QStringLiteral("2|") + tunde + QStringLiteral("MNJ|MNJ|561|4732|K200||||||52000|21")}));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT MAX(crd) FROM zrk_pftet")).toDateTime(), created);
}

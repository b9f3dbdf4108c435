// The calculation and re-accumulation procedures over the database: what a run replaces and what it
// leaves alone, one transaction per call, and the cumulative totals.
#include "tests/payroll/PayrollFixture.h"

#include "payroll/procedures/CumulativeTotals.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

#include <gtest/gtest.h>

namespace {

class PayrollProcedures : public testsupport::PayrollFixture {};

TEST_F(PayrollProcedures, PersonWithoutItemsOfTheRunIsLeftUnchanged)
{
    addItem(100, QStringLiteral("400000"), QStringLiteral("B"));
    calculate();
    EXPECT_EQ(itemCount(QStringLiteral("A")), 0);
    EXPECT_EQ(itemCount(QStringLiteral("B")), 1);
    EXPECT_EQ(monthValue(QStringLiteral("netto")), QString());
    // The ad-hoc run calculates the ad-hoc items only.
    calculate(QStringLiteral("ZRK_b_szamfejtb"));
    EXPECT_EQ(itemValue(500, QStringLiteral("osszeg"), QStringLiteral("B")), QStringLiteral("60000"));
    EXPECT_EQ(itemCount(QStringLiteral("A")), 0);
}

TEST_F(PayrollProcedures, SecondRunReplacesTheComputedItems)
{
    addItem(100, QStringLiteral("400000"));
    calculate();
    const int afterFirst = itemCount();
    instanceSql(QStringLiteral("UPDATE zrk_jogc SET osszeg = 200000 WHERE jogcim = 100"));
    calculate();
    EXPECT_EQ(itemCount(), afterFirst);
    EXPECT_EQ(itemValue(500, QStringLiteral("osszeg")), QStringLiteral("30000"));
    EXPECT_EQ(itemValue(950, QStringLiteral("osszeg")), QStringLiteral("133000"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havi WHERE szem_id = 1")), 1);
    EXPECT_EQ(monthValue(QStringLiteral("netto")), QStringLiteral("133000"));
}

TEST_F(PayrollProcedures, ComputedItemsCarryTheColumnsTheWorkbenchReads)
{
    addItem(100, QStringLiteral("400000"));
    // The clerk sent the net to the payee's target: the calculation keeps that choice.
    addItem(950, QStringLiteral("0"));
    instanceSql(QStringLiteral("UPDATE zrk_jogc SET partner = 2 WHERE jogcim = 950"));
    // A closed item of the same element in another month is neither read nor replaced.
    addItem(500, QStringLiteral("1000"), QStringLiteral("A"), 1, 7, 2);
    instanceSql(QStringLiteral("UPDATE zrk_jogc SET levalap = 300000 WHERE jogcim = 500 AND honap = 2"));
    calculate();
    EXPECT_EQ(itemValue(950, QStringLiteral("partner")), QStringLiteral("2"));
    EXPECT_EQ(itemValue(500, QStringLiteral("kezeles")), QStringLiteral("500"));
    EXPECT_EQ(itemValue(500, QStringLiteral("kifsz")), QStringLiteral("3"));
    EXPECT_EQ(itemValue(500, QStringLiteral("szemely")), QStringLiteral("101"));
    EXPECT_EQ(itemValue(500, QStringLiteral("alap")), QStringLiteral("400000"));
    EXPECT_EQ(itemValue(500, QStringLiteral("elojel")), QStringLiteral("-1"));
    EXPECT_EQ(itemValue(520, QStringLiteral("elojel")), QStringLiteral("0"));
    EXPECT_EQ(itemValue(500, QStringLiteral("d3")), QStringLiteral("K1"));
    // Expected annual base: February's 300,000 and March's 400,000 for the ten months left;
    // its tax 4,300,000 x 15 % = 645,000.
    EXPECT_EQ(itemValue(500, QStringLiteral("keret")), QStringLiteral("4300000"));
    EXPECT_EQ(itemValue(500, QStringLiteral("hatralek")), QStringLiteral("645000"));
    EXPECT_EQ(itemValue(510, QStringLiteral("keret")), QStringLiteral("400000"));
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE jogcim = 500 AND honap = 2 AND "
                                     "osszeg = 1000")),
        1);
}

// A call that fails part-way leaves everything as it was before the call.
TEST_F(PayrollProcedures, FailedCallLeavesNothingHalfWritten)
{
    addItem(100, QStringLiteral("400000"));
    calculate();
    instanceSql(QStringLiteral("UPDATE zrk_jogc SET osszeg = 200000 WHERE jogcim = 100"));
    // The items are written before the month row; a month table that is gone fails the call there.
    instanceSql(QStringLiteral("ALTER TABLE zrk_havi RENAME TO zrk_havi_el"));
    EXPECT_THROW(calculate(), platform::DbError);
    instanceSql(QStringLiteral("ALTER TABLE zrk_havi_el RENAME TO zrk_havi"));
    EXPECT_EQ(itemValue(500, QStringLiteral("osszeg")), QStringLiteral("60000"));
    EXPECT_EQ(itemCount(), 5);
}

TEST_F(PayrollProcedures, YearWithoutFiguresIsRefused)
{
    addItem(100, QStringLiteral("400000"));
    instanceSql(QStringLiteral("DELETE FROM zrk_puy WHERE nev = 'PWBR2024_SZJA'"));
    try {
        calculate();
        FAIL() << "calculated without the tax rate";
    } catch (const platform::DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("PWBR2024_SZJA"))) << e.message().toStdString();
    }
    EXPECT_EQ(itemCount(), 1);
}

// Re-accumulation of March: the year's totals from the month rows, per-element totals from the closed
// items; run twice, it gives the same.
TEST_F(PayrollProcedures, ReaccumulationRebuildsTheYearFromClosedItems)
{
    addItem(100, QStringLiteral("300000"), QStringLiteral("A"), 1, 4, 1);
    addItem(100, QStringLiteral("400000"), QStringLiteral("A"), 1, 9, 3);
    addItem(150, QStringLiteral("50000"), QStringLiteral("B"), 1, 10, 3);
    addItem(100, QStringLiteral("999"), QStringLiteral("A"), 1, 0, 3); // open: not accumulated
    instanceSql(QStringLiteral("INSERT INTO zrk_havi (id, szem_id, ev, honap, rend, adoelo) VALUES "
                               "(91, 1, 2024, 1, 300000, 45000)"));
    instanceSql(QStringLiteral("INSERT INTO zrk_havi (id, szem_id, ev, honap, rend, adoelo) VALUES "
                               "(93, 1, 2024, 3, 450000, 67500)"));
    for (int pass = 0; pass < 2; ++pass) {
        callProcedure(QStringLiteral("ZRK_ghhalm00"), {1, 2024});
        for (int m = 1; m <= 3; ++m) {
            callProcedure(QStringLiteral("ZRK_ghhavitorlese"), {1, 2024, m});
            callProcedure(QStringLiteral("ZRK_gkhalm"), {1, 2024, m});
        }
    }
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havih WHERE szem_id = 1 AND ev = 2024")),
              1);
    EXPECT_EQ(plain(instanceValue(QStringLiteral("SELECT rend FROM zrk_havih WHERE szem_id = 1"))),
              QStringLiteral("750000"));
    EXPECT_EQ(plain(instanceValue(QStringLiteral("SELECT adoelo FROM zrk_havih WHERE szem_id = 1"))),
              QStringLiteral("112500"));
    EXPECT_EQ(
        plain(instanceValue(QStringLiteral("SELECT halm FROM zrk_halm WHERE honap = 3 AND jogcim = 100"))),
        QStringLiteral("700000"));
    EXPECT_EQ(
        plain(instanceValue(QStringLiteral("SELECT osszeg FROM zrk_halm WHERE honap = 3 AND jogcim = 100"))),
        QStringLiteral("400000"));
    EXPECT_EQ(
        plain(instanceValue(QStringLiteral("SELECT osszeg FROM zrk_halm WHERE honap = 2 AND jogcim = 100"))),
        QStringLiteral("0"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_halm WHERE honap = 3")), 2);
}

// The month's close rebuilds the year in one pass: the same per-element and year totals as the three
// steps month by month, whatever stale rows were there and whether the year's totals row existed.
class YearRebuild : public PayrollProcedures, public ::testing::WithParamInterface<int> {
protected:
    QStringList totalsRows()
    {
        QStringList rows;
        platform::Query halm(
            dm().adoPeldany,
            QStringLiteral("SELECT honap, jogcim, osszeg, halm FROM zrk_halm WHERE szem_id = 1 "
                           "ORDER BY ev, honap, jogcim"));
        for (halm.open(); !halm.eof(); halm.next())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(halm.field(0).asInt())
                        .arg(halm.field(1).asInt())
                        .arg(plain(halm.field(2).value()), plain(halm.field(3).value()));
        platform::Query yearRow(
            dm().adoPeldany, QStringLiteral("SELECT rend, nrend, adoelo, tbjalape, k_gyerek FROM zrk_havih "
                                            "WHERE szem_id = 1"));
        for (yearRow.open(); !yearRow.eof(); yearRow.next())
            for (int i = 0; i < 5; ++i)
                rows << plain(yearRow.field(i).value());
        return rows;
    }
};

TEST_P(YearRebuild, GivesWhatTheStepsMonthByMonthGive)
{
    const int closedMonth = GetParam();
    addItem(100, QStringLiteral("300000"), QStringLiteral("A"), 1, 4, 1);
    addItem(100, QStringLiteral("400000"), QStringLiteral("A"), 1, 9, 3);
    addItem(150, QStringLiteral("50000"), QStringLiteral("B"), 1, 10, 3);
    addItem(150, QStringLiteral("70000"), QStringLiteral("A"), 1, 11, 12);
    addItem(100, QStringLiteral("999"), QStringLiteral("A"), 1, 0, 3); // open: not accumulated
    instanceSql(
        QStringLiteral("INSERT INTO zrk_havi (id, szem_id, ev, honap, rend, adoelo, dtbjalap) VALUES "
                       "(91, 1, 2024, 1, 300000, 45000, 300000), (93, 1, 2024, 3, 450000, 67500, NULL), "
                       "(99, 1, 2024, 12, 70000, 10500, 70000), (98, 1, 2023, 3, 1, 1, 1)"));
    callProcedure(QStringLiteral("ZRK_ghhalm00"), {1, 2024});
    for (int m = 1; m <= closedMonth; ++m) {
        callProcedure(QStringLiteral("ZRK_ghhavitorlese"), {1, 2024, m});
        callProcedure(QStringLiteral("ZRK_gkhalm"), {1, 2024, m});
    }
    const QStringList stepwise = totalsRows();
    ASSERT_FALSE(stepwise.isEmpty());

    for (const bool yearRowExists : {true, false}) {
        instanceSql(QStringLiteral("INSERT INTO zrk_halm (szem_id, ev, honap, jogcim, osszeg, halm) VALUES "
                                   "(1, 2024, 2, 999, 5, 5)"));
        instanceSql(yearRowExists ? QStringLiteral("UPDATE zrk_havih SET rend = 1, nrend = NULL")
                                  : QStringLiteral("DELETE FROM zrk_havih"));
        if (closedMonth < 2)
            instanceSql(QStringLiteral("DELETE FROM zrk_halm WHERE jogcim = 999"));
        database::CumulativeTotals(dm().adoPeldany).rebuildYear(1, 2024, closedMonth);
        EXPECT_EQ(totalsRows(), stepwise)
            << (yearRowExists ? "over the year's row" : "without the year's row");
    }
}

// Several persons rebuilt at once get what each gets alone: with a totals row, without one, and an id
// that names nobody.
TEST_F(PayrollProcedures, SeveralPersonsRebuiltAtOnceGetWhatEachGetsAlone)
{
    addPerson(2, 102);
    addPerson(3, 103);
    addItem(100, QStringLiteral("300000"), QStringLiteral("A"), 1, 4, 1);
    addItem(100, QStringLiteral("400000"), QStringLiteral("A"), 2, 9, 3);
    addItem(150, QStringLiteral("50000"), QStringLiteral("A"), 3, 10, 2);
    instanceSql(QStringLiteral("INSERT INTO zrk_havi (id, szem_id, ev, honap, rend) VALUES (91, 1, 2024, 1, "
                               "300000), (92, 2, 2024, 3, 400000), (93, 3, 2024, 2, 50000)"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_havih (id, szem_id, ev, ver, rend) VALUES (81, 2, 2024, 1, 7)"));
    const QList<int> persons{1, 2, 3, 99};
    const auto rows = [this] {
        QStringList all;
        platform::Query q(
            dm().adoPeldany,
            QStringLiteral("SELECT 'm', szem_id, honap, jogcim, osszeg, halm FROM zrk_halm UNION ALL "
                           "SELECT 'y', szem_id, ev, 0, rend, nrend FROM zrk_havih ORDER BY 1, 2, 3, 4"));
        for (q.open(); !q.eof(); q.next())
            all << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(q.field(0).asString())
                       .arg(q.field(1).asInt())
                       .arg(q.field(2).asInt())
                       .arg(q.field(3).asInt())
                       .arg(plain(q.field(4).value()), plain(q.field(5).value()));
        return all;
    };
    const database::CumulativeTotals totals(dm().adoPeldany);
    for (const int p : persons)
        totals.rebuildYear(p, 2024, 3);
    const QStringList alone = rows();
    EXPECT_EQ(alone.filter(QStringLiteral("y ")).size(), 4) << alone.join(u'\n').toStdString();

    instanceSql(QStringLiteral("DELETE FROM zrk_halm"));
    instanceSql(QStringLiteral("DELETE FROM zrk_havih WHERE szem_id <> 2"));
    instanceSql(QStringLiteral("UPDATE zrk_havih SET rend = 7"));
    totals.rebuildYear(persons, 2024, 3);
    EXPECT_EQ(rows(), alone);
}

INSTANTIATE_TEST_SUITE_P(ClosedMonths, YearRebuild, ::testing::Values(0, 1, 3, 12));

TEST_F(PayrollProcedures, TheMonthsDeterminedSickPayIsAnItemOfTheMonthEndRun)
{
    // Element 210 takes time code 22. Of the case rows only the determined, unpaid one of March with a
    // code some element takes becomes an item.
    instanceSql(
        QStringLiteral("UPDATE zrk_jt SET idoadat = '%1I' WHERE jogcim = 210").arg(QString(21, u'N')));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, x, kod, megallapitott, osszeg, fokifsz) "
        "VALUES "
        "(90, 1, 2024, 3, 6, 5, 22, 'I', 31250, 0), (91, 1, 2024, 3, 20, 2, 22, 'N', 0, 0), "
        "(92, 1, 2024, 3, 25, 2, 24, 'I', 5000, 0), (93, 1, 2024, 2, 1, 3, 22, 'I', 9000, 0)"));
    addItem(100, QStringLiteral("400000"));
    calculate(QStringLiteral("ZRK_b_szamfejtb"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE jogcim = 210")),
              0); // not ad hoc
    calculate();
    const int item = instanceCount(QStringLiteral("SELECT jogc_id FROM zrk_tp_kiido WHERE id = 90"));
    ASSERT_GT(item, 0);
    EXPECT_EQ(plain(instanceValue(QStringLiteral("SELECT osszeg FROM zrk_jogc WHERE id = %1").arg(item))),
              QStringLiteral("31250"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE jogcim = 210")), 1);
    // The sick pay is taxed with the wage: 15 % of 431 250.
    EXPECT_EQ(itemValue(500, QStringLiteral("osszeg")), QStringLiteral("64688"));

    // A changed base moves the open item; once the item is closed it stays as paid.
    instanceSql(QStringLiteral("UPDATE zrk_tp_kiido SET osszeg = 40000 WHERE id = 90"));
    calculate();
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE jogcim = 210")), 1);
    EXPECT_EQ(plain(instanceValue(QStringLiteral("SELECT osszeg FROM zrk_jogc WHERE id = %1").arg(item))),
              QStringLiteral("40000"));
    instanceSql(QStringLiteral("UPDATE zrk_jogc SET fokifsz = 5 WHERE id = %1").arg(item));
    instanceSql(QStringLiteral("UPDATE zrk_tp_kiido SET osszeg = 45000 WHERE id = 90"));
    calculate();
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE jogcim = 210")), 1);
    EXPECT_EQ(plain(instanceValue(QStringLiteral("SELECT osszeg FROM zrk_jogc WHERE id = %1").arg(item))),
              QStringLiteral("40000"));
}

TEST_F(PayrollProcedures, SickLeaveIsPaidFromTheTimeDataAtItsPercentOfTheAbsenceFee)
{
    // Element 200 is calculated from the time data (szmod 2) on the absence fee (szalap 5) at 70 % and
    // takes code 21. The absence fee: 174 000 / 174 = 1 000 an hour.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, kezeles, tipus, admod, dio, szmod, szalap, "
                       "szszaz, idoadat) SELECT 200, 'Betegszabadság', 15, tipus, admod, dio, 2, 5, 70, "
                       "'%1I' FROM zrk_jt WHERE jogcim = 100")
            .arg(QString(20, u'N')));
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET torzsber = 174000 WHERE szem_id = 1"));
    // Open sick-leave days of March: 3 days and 2 days of 8 hours; a closed row, a February row and
    // another code stay out.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, tol, ig, ora, ab, fokifsz) VALUES "
                       "(70, 1, 2024, 3, 21, 4, 6, 24, 'C', 0), (71, 1, 2024, 3, 21, 11, 12, 16, 'C', NULL), "
                       "(72, 1, 2024, 3, 21, 18, 18, 8, 'C', 4), (73, 1, 2024, 2, 21, 5, 5, 8, 'C', 0), "
                       "(74, 1, 2024, 3, 22, 13, 15, 24, 'C', 0)"));
    addItem(100, QStringLiteral("400000"));
    const auto sickLeave = [this] {
        return plain(instanceValue(QStringLiteral(
            "SELECT osszeg FROM zrk_jogc WHERE jogcim = 200 AND ev = 2024 AND honap = 3 AND fokifsz = 0")));
    };
    calculate(QStringLiteral("ZRK_b_szamfejtb"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE jogcim = 200")), 0);
    calculate();
    // 40 hours x 1 000 x 70 %, taxed with the wage: 15 % of 428 000.
    EXPECT_EQ(sickLeave(), QStringLiteral("28000"));
    EXPECT_EQ(itemValue(500, QStringLiteral("osszeg")), QStringLiteral("64200"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT cru FROM zrk_jogc WHERE jogcim = 200")).toString(),
              QStringLiteral("SZAMFEJT"));

    // The item follows the time data, once only, and goes when no day is left.
    instanceSql(QStringLiteral("DELETE FROM zrk_tido WHERE id = 71"));
    calculate();
    EXPECT_EQ(sickLeave(), QStringLiteral("16800"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE jogcim = 200")), 1);
    instanceSql(QStringLiteral("DELETE FROM zrk_tido WHERE id = 70"));
    calculate();
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE jogcim = 200")), 0);

    // An item the clerk entered keeps its amount, and none is added beside it.
    instanceSql(QStringLiteral("UPDATE zrk_tido SET fokifsz = 0 WHERE id = 72"));
    addItem(200, QStringLiteral("12345"));
    calculate();
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE jogcim = 200")), 1);
    EXPECT_EQ(sickLeave(), QStringLiteral("12345"));
}

} // namespace

// The base wage of a month with absences: a monthly wage pays the time worked, the absences that are
// paid otherwise or not at all reduce it in proportion to the month's scheduled hours, and each absence
// is paid by its own element.
#include "payroll/calculation/MonthlyWage.h"
#include "tests/payroll/PayrollFixture.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using payroll::Money;
using payroll::MonthlyWage;
using payroll::MonthSchedule;
using payroll::Rounding;
using payroll::TimeDataRow;

// March 2024 as the general calendar has it: 19 normal working days, the holidays of 15 and 29 March,
// ten rest days.
const QString march2024 = QStringLiteral("MPPMMMMMPPMMMMUPPMMMMMPPMMMMUPP");

TEST(MonthlyWageShare, ScheduledAndAbsentHoursFollowTheSchedule)
{
    const MonthSchedule march{march2024, 31, 8, 6};
    // 21 days of 8 hours (the holidays included, the rest days not).
    EXPECT_EQ(MonthlyWage::scheduledHours(march), 16800);
    // A shorter working day (R) gives the shorter hours, a day outside the employment ('_') none.
    EXPECT_EQ(MonthlyWage::scheduledHours(MonthSchedule{QStringLiteral("__MRPU"), 6, 8, 6}), 2200);

    const QSet<int> reducing{19, 21, 22, 42};
    struct Case {
        const char* name;
        TimeDataRow row;
        qint64 hours;
    };
    const Case cases[] = {
        {"sick leave of three working days", {21, 4, 6, 24}, 2400},
        // 9 and 10 March are rest days: sick pay's 56 hours of the calendar days count 40.
        {"sick pay over a weekend and a holiday", {22, 9, 15, 56}, 4000},
        {"half a day of unpaid absence", {42, 20, 20, 4}, 400},
        {"a row past the month's end", {19, 28, 35, 32}, 1600},
        {"a month-level row", {19, 0, 0, 16}, 0},
        {"paid leave keeps the wage", {11, 18, 19, 16}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonthlyWage::absentHours(march, {c.row}, reducing), c.hours) << c.name;
}

TEST(MonthlyWageShare, TheWageIsPaidForTheTimeWorkedInWholeForints)
{
    struct Case {
        Money wage;
        int rate;
        qint64 scheduled, absent;
        Rounding rounding;
        Money paid;
    };
    const Case cases[] = {
        // 705,000 x 88 / 168 = 369,285.71.
        {70500000, 10000, 16800, 8000, Rounding::HalfUp, 36928600},
        {70500000, 10000, 16800, 8000, Rounding::Down, 36928500},
        // 333 x 84 / 168 = 166.5.
        {33300, 10000, 16800, 8400, Rounding::HalfUp, 16700},
        {33300, 10000, 16800, 8400, Rounding::HalfEven, 16600},
        // At the element's percent: 400,000 x 80 % x 140 / 168 = 266,666.67.
        {40000000, 8000, 16800, 2800, Rounding::HalfUp, 26666700},
        // No absence: the whole wage; absent for the whole month or more: nothing.
        {70500000, 10000, 16800, 0, Rounding::HalfUp, 70500000},
        {70500000, 10000, 16800, 17600, Rounding::HalfUp, 0},
        // A schedule without time pays nothing.
        {70500000, 10000, 0, 0, Rounding::HalfUp, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonthlyWage::paidFor(c.wage, c.rate, c.scheduled, c.absent, c.rounding), c.paid)
            << c.wage << " " << c.absent;
}

// A monthly-wage person's March 2024 over the database: element 100 is the base wage (calculated from
// the time data on the base wage, taking the worked time and paid leave), 200 sick leave at 70 % of the
// absence fee (code 21), 210 sick pay from the determined incapacity case (code 22).
class AbsenceMonth : public testsupport::PayrollFixture {
protected:
    void SetUp() override
    {
        PayrollFixture::SetUp();
        const auto takes = [](const QList<int>& codes) {
            QString s(100, QLatin1Char('N'));
            for (int code : codes)
                s[code - 1] = QLatin1Char('I');
            return s;
        };
        instanceSql(QStringLiteral("UPDATE zrk_jt SET szmod = 2, szalap = 4, szszaz = 100, idoadat = '%1' "
                                   "WHERE jogcim = 100")
                        .arg(takes({10, 11, 31})));
        instanceSql(
            QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, kezeles, tipus, admod, dio, szmod, szalap, "
                           "szszaz, idoadat) SELECT 200, 'Betegszabadság', 15, tipus, admod, dio, 2, 5, "
                           "70, '%1' FROM zrk_jt WHERE jogcim = 100")
                .arg(takes({21})));
        instanceSql(
            QStringLiteral("UPDATE zrk_jt SET szmod = 7, szalap = 5, idoadat = '%1' WHERE jogcim = 210")
                .arg(takes({22})));
        // The monthly wage 348,000 (absence fee 348,000 / 174 = 2,000 an hour), days of 8 hours.
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET torzsber = 348000, mrendn = 8, mrendr = 8 "
                                   "WHERE szem_id = 1"));
        instanceSql(QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, besbero, besberj) "
                                   "VALUES (1, 2024, 3, 348000, 'H')"));
        instanceSql(QStringLiteral("INSERT INTO zrk_ido (id, szem_id, szemely, ev, honap, kifsz, fokifsz, "
                                   "munkarend) VALUES (60, 1, 101, 2024, 3, 0, 0, '%1')")
                        .arg(march2024));
        // Sick leave 4-6 March (24 hours), sick pay 7-12 March (48 hours on six calendar days, of which
        // 7, 8, 11 and 12 March are working days: 32 hours), unpaid leave 18-19 March (16 hours), paid
        // leave 25-26 March (16 hours). A closed row and a month-level row of unpaid leave stay out.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, tol, ig, ora, ab, fokifsz) VALUES "
            "(70, 1, 2024, 3, 21, 4, 6, 24, 'C', 0), (71, 1, 2024, 3, 22, 7, 12, 48, 'C', 0), "
            "(72, 1, 2024, 3, 19, 18, 19, 16, 'C', 0), (73, 1, 2024, 3, 11, 25, 26, 16, 'C', 0), "
            "(74, 1, 2024, 3, 19, 27, 27, 8, 'C', 4), (75, 1, 2024, 3, 19, 0, 0, 8, 'C', 0)"));
        // The determined sick pay of the six days.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, x, kod, megallapitott, osszeg, fokifsz) "
            "VALUES (90, 1, 2024, 3, 7, 6, 22, 'I', 41760, 0)"));
    }

    QString item(int element)
    {
        return plain(
            instanceValue(QStringLiteral("SELECT osszeg FROM zrk_jogc WHERE szem_id = 1 AND jogcim = %1 "
                                         "AND ev = 2024 AND honap = 3 AND ab = 'A' AND fokifsz = 0")
                              .arg(element)));
    }
    int items(int element)
    {
        return instanceCount(
            QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE szem_id = 1 AND jogcim = %1").arg(element));
    }
};

TEST_F(AbsenceMonth, TheWageIsReducedAndEachAbsencePaidOnce)
{
    calculate();
    // Scheduled: 21 days x 8 = 168 hours. Absent at the wage's cost: sick leave 24, sick pay 32 (its
    // working days), unpaid leave 16 = 72 hours; the paid leave keeps the wage.
    // Base wage: 348,000 x (168 - 72) / 168 = 198,857.14 -> 198,857 (halves up).
    EXPECT_EQ(item(100), QStringLiteral("198857"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT cru FROM zrk_jogc WHERE jogcim = 100")).toString(),
              QStringLiteral("SZAMFEJT"));
    // Sick leave: 24 hours x 2,000 x 70 % = 33,600; sick pay: the case's 41,760.
    EXPECT_EQ(item(200), QStringLiteral("33600"));
    EXPECT_EQ(item(210), QStringLiteral("41760"));
    // Gross 198,857 + 33,600 + 41,760 = 274,217; tax 15 % = 41,132.55 -> 41,133. The wage and the sick
    // leave bear the contributions, the sick pay none: SZOCHO 13 % of 232,457 = 30,219.41 -> 30,219.
    EXPECT_EQ(monthValue(QStringLiteral("brutto")), QStringLiteral("274217"));
    EXPECT_EQ(itemValue(500, QStringLiteral("osszeg")), QStringLiteral("41133"));
    EXPECT_EQ(monthValue(QStringLiteral("tbjalapn")), QStringLiteral("232457"));
    EXPECT_EQ(itemValue(520, QStringLiteral("osszeg")), QStringLiteral("30219"));

    // Calculated again, the wage is taken from the monthly wage again, never from the item.
    calculate();
    EXPECT_EQ(item(100), QStringLiteral("198857"));
    EXPECT_EQ(items(100), 1);

    // The item follows the time data: without the unpaid leave 348,000 x 112 / 168 = 232,000.
    instanceSql(QStringLiteral("DELETE FROM zrk_tido WHERE id = 72"));
    calculate();
    EXPECT_EQ(item(100), QStringLiteral("232000"));
    EXPECT_EQ(items(100), 1);
}

TEST_F(AbsenceMonth, TheRuleTableAndTheAbsenceFeeElementsSayWhatReducesTheWage)
{
    // The table a new instance brings: sick leave, sick pay, unpaid leave and unpaid absence reduce the
    // wage; worked time, paid leave and the paid holiday do not.
    for (const auto& [code, reduces] :
         {std::pair{10, "N"}, {11, "N"}, {19, "I"}, {21, "I"}, {22, "I"}, {31, "N"}, {42, "I"}, {43, "I"}})
        EXPECT_EQ(instanceValue(
                      QStringLiteral("SELECT kodch FROM zrk_kod WHERE tipus = 'IA' AND kod = %1").arg(code))
                      .toString(),
                  QString::fromLatin1(reduces))
            << code;

    // The table no longer counts unpaid leave: 348,000 x (168 - 56) / 168 = 232,000.
    instanceSql(QStringLiteral("UPDATE zrk_kod SET kodch = 'N' WHERE tipus = 'IA' AND kod = 19"));
    calculate();
    EXPECT_EQ(item(100), QStringLiteral("232000"));

    // Paid leave paid at the absence fee by its own element reduces the wage instead of being paid twice:
    // 348,000 x (168 - 56 - 16) / 168 = 198,857.14 -> 198,857, and the leave 16 x 2,000 = 32,000.
    instanceSql(QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, kezeles, tipus, admod, dio, szmod, szalap, "
                               "szszaz, idoadat) SELECT 250, 'Szabadság', 16, tipus, admod, dio, 2, 5, 100, "
                               "'%1I' FROM zrk_jt WHERE jogcim = 100")
                    .arg(QString(10, QLatin1Char('N'))));
    calculate();
    EXPECT_EQ(item(100), QStringLiteral("198857"));
    EXPECT_EQ(item(250), QStringLiteral("32000"));
}

TEST_F(AbsenceMonth, OnlyAMonthlyWageWithATimeHeaderIsBrought)
{
    // An item the clerk entered keeps its amount, and none is added beside it.
    addItem(100, QStringLiteral("350000"));
    calculate();
    EXPECT_EQ(item(100), QStringLiteral("350000"));
    EXPECT_EQ(items(100), 1);
    instanceSql(QStringLiteral("DELETE FROM zrk_jogc WHERE jogcim = 100"));

    // An hourly wage is not a monthly wage: no base-wage item, the sick leave is still paid.
    instanceSql(QStringLiteral("UPDATE zrk_kszt2 SET besberj = 'O' WHERE szem_id = 1"));
    calculate();
    EXPECT_EQ(items(100), 0);
    EXPECT_EQ(item(200), QStringLiteral("33600"));

    // The calculation's own item goes when the month has no time header any more.
    instanceSql(QStringLiteral("UPDATE zrk_kszt2 SET besberj = 'H' WHERE szem_id = 1"));
    calculate();
    EXPECT_EQ(items(100), 1);
    instanceSql(QStringLiteral("DELETE FROM zrk_ido WHERE id = 60"));
    calculate();
    EXPECT_EQ(items(100), 0);
}

} // namespace

// The sick-pay stand-ins: the proposal of the sick-leave part (ZRK_tp_01), the storing of a period as
// case rows (ZRK_tp_1), the determination of the base (ZRK_tp_elsonap) and the rounding of the total
// (ZRK_bf_TpRound), called as the sick-pay window calls them.
#include "payroll/procedures/sickpay/SickPayProcedures.h"
#include "payroll/procedures/sickpay/IncapacityPeriods.h"
#include "payroll/procedures/sickpay/SickPayBase.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "tests/support/SessionFixture.h"

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using database::sickpay::MonthPart;
using database::sickpay::SickLeaveProposal;

QDate d(int month, int day, int year = 2024)
{
    return QDate(year, month, day);
}

struct SplitCase {
    const char* name;
    int remaining;
    int kind;
    QDate leaveTo;     // empty: no sick leave
    QDate benefitFrom; // empty: no benefit
};

class Split : public ::testing::TestWithParam<SplitCase> {};

// The incapacity of Sunday 10 to Tuesday 19 March (10 calendar days, 7 working days on a week of Monday
// to Friday).
TEST_P(Split, ByTheWorkingDaysLeft)
{
    const SplitCase& c = GetParam();
    const SickLeaveProposal p = SickLeaveProposal::split(
        d(3, 10), d(3, 19), c.remaining, [](const QDate& day) { return day.dayOfWeek() <= 5; });
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_EQ(p.leaveFrom, c.leaveTo.isValid() ? d(3, 10) : QDate());
    EXPECT_EQ(p.leaveTo, c.leaveTo);
    EXPECT_EQ(p.benefitFrom, c.benefitFrom);
    EXPECT_EQ(p.benefitTo, c.benefitFrom.isValid() ? d(3, 19) : QDate());
}

INSTANTIATE_TEST_SUITE_P(SickLeave, Split,
                         ::testing::Values(SplitCase{"MoreLeftThanNeeded", 15, 1, d(3, 19), {}},
                                           SplitCase{"ExactlyEnough", 7, 1, d(3, 19), {}},
                                           SplitCase{"OneDayShort", 6, 2, d(3, 18), d(3, 19)},
                                           // The benefit starts the calendar day after the last
                                           // sick-leave day, a Saturday too.
                                           SplitCase{"EndsOnAFriday", 5, 2, d(3, 15), d(3, 16)},
                                           SplitCase{"OneDayLeft", 1, 2, d(3, 11), d(3, 12)},
                                           SplitCase{"NoneLeft", 0, 3, {}, d(3, 10)},
                                           SplitCase{"Overdrawn", -2, 3, {}, d(3, 10)}),
                         [](const ::testing::TestParamInfo<SplitCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(MonthParts, APeriodIsCutAtEveryMonthEnd)
{
    using P = QList<MonthPart>;
    EXPECT_EQ(database::sickpay::splitAtMonthEnds(d(3, 5), d(3, 5)), (P{{2024, 3, 5, 1}}));
    EXPECT_EQ(database::sickpay::splitAtMonthEnds(d(3, 1), d(3, 31)), (P{{2024, 3, 1, 31}}));
    // February of a leap year, and a year end.
    EXPECT_EQ(database::sickpay::splitAtMonthEnds(d(1, 20), d(3, 2)),
              (P{{2024, 1, 20, 12}, {2024, 2, 1, 29}, {2024, 3, 1, 2}}));
    EXPECT_EQ(database::sickpay::splitAtMonthEnds(d(12, 30, 2023), d(1, 1)),
              (P{{2023, 12, 30, 2}, {2024, 1, 1, 1}}));
}

class SickPayProcedures : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerSickPayProcedures(procedures);
        instanceSql(QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, aktkif) VALUES "
                                   "(1, 101, 'Dolgozó Egy', 4), (2, 102, 'Dolgozó Kettő', 1)"));
    }

    void leave(int maxDays, int taken, int year = 2024)
    {
        platform::Query q(dm().adoPeldany,
                          QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev, maxbetn, edkbetn) "
                                         "VALUES (1, :ev, :m, :e)"));
        q.bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("m"), maxDays)
            .bind(QStringLiteral("e"), taken);
        q.execSql();
    }

    // The call as the window makes it; the procedure's parameters as they come back.
    platform::StoredProc call(const QString& name, const QDate& from, const QDate& to, int code,
                              const QString& mode = QStringLiteral("K"),
                              const QString& closing = QStringLiteral("N"), int who = 1)
    {
        platform::StoredProc sp(dm().adoPeldany, name);
        sp.declareParameters();
        sp.param(QStringLiteral("@szem_id")).setValue(who);
        sp.param(QStringLiteral("@dattol")).setValue(from.startOfDay());
        sp.param(QStringLiteral("@datig")).setValue(to.startOfDay());
        sp.param(QStringLiteral("@ev")).setValue(2024);
        sp.param(QStringLiteral("@honap")).setValue(3);
        sp.param(QStringLiteral("@mittesz"))
            .setValue(name == QLatin1String("ZRK_tp_01") ? QStringLiteral("1") : mode);
        if (name != QLatin1String("ZRK_tp_01"))
            sp.param(QStringLiteral("@lezar")).setValue(closing);
        sp.param(QStringLiteral("@kod")).setValue(code);
        sp.execProc();
        return sp;
    }

    // "year.month.day x code kifsz KFV" per row of person 1, in date order.
    QStringList cases()
    {
        platform::Query q(
            dm().adoPeldany,
            QStringLiteral("SELECT ev, honap, nap, x, kod, kifsz, fokifsz, k, f, v FROM zrk_tp_kiido "
                           "WHERE szem_id = 1 ORDER BY ev, honap, nap"));
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1.%2.%3 %4 %5 %6/%7 %8%9%10")
                       .arg(q.field(0).asInt())
                       .arg(q.field(1).asInt())
                       .arg(q.field(2).asInt())
                       .arg(q.field(3).asInt())
                       .arg(q.field(4).asInt())
                       .arg(q.field(5).asInt())
                       .arg(q.field(6).asInt())
                       .arg(q.field(7).asString(), q.field(8).asString(), q.field(9).asString());
        return out;
    }
};

TEST_F(SickPayProcedures, TheProposalCountsTheSickLeaveTakenInTheYearInWorkingDays)
{
    leave(15, 3);
    // 12 days left: an incapacity of Friday 1 to Sunday 10 March (6 working days) is all sick leave.
    platform::StoredProc all = call(QStringLiteral("ZRK_tp_01"), d(3, 1), d(3, 10), 22);
    EXPECT_EQ(all.param(QStringLiteral("@mittesz")).asInt(), 1);
    EXPECT_EQ(all.param(QStringLiteral("@bettol")).asDate(), d(3, 1));
    EXPECT_EQ(all.param(QStringLiteral("@betig")).asDate(), d(3, 10));
    EXPECT_TRUE(all.param(QStringLiteral("@taptol")).isNull());

    // Taken: 4 days in the time data (January 2 to 5) and the stored sick leave of January 8 to 12 not yet
    // taken over (5 working days); the case row taken over is the time data's, sick pay, another year
    // and another person do not count. 15 - 9 = 6 days left: the sick leave runs from March 1 through
    // Friday 8, the benefit from Saturday 9.
    instanceSql(QStringLiteral("INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, tol, ig, nap1, nap2) "
                               "VALUES (60, 1, 2024, 1, 21, 2, 5, 4, 4)"));
    instanceSql(QStringLiteral("INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, x, kod, dio) VALUES "
                               "(50, 1, 2024, 1, 8, 5, 21, 'N'), (51, 1, 2024, 1, 2, 4, 21, 'I'), "
                               "(52, 1, 2024, 2, 1, 9, 22, NULL), (53, 1, 2023, 12, 1, 9, 21, NULL), "
                               "(54, 2, 2024, 2, 1, 9, 21, NULL)"));
    platform::StoredProc both = call(QStringLiteral("ZRK_tp_01"), d(3, 1), d(3, 10), 22);
    EXPECT_EQ(both.param(QStringLiteral("@mittesz")).asInt(), 2);
    EXPECT_EQ(both.param(QStringLiteral("@betig")).asDate(), d(3, 8));
    EXPECT_EQ(both.param(QStringLiteral("@taptol")).asDate(), d(3, 9));
    EXPECT_EQ(both.param(QStringLiteral("@tapig")).asDate(), d(3, 10));

    // An incapacity of the next year counts that year's row: none there, so all is benefit.
    platform::StoredProc next = call(QStringLiteral("ZRK_tp_01"), d(1, 5, 2025), d(1, 9, 2025), 22);
    EXPECT_EQ(next.param(QStringLiteral("@mittesz")).asInt(), 3);
    EXPECT_TRUE(next.param(QStringLiteral("@bettol")).isNull());
    EXPECT_EQ(next.param(QStringLiteral("@taptol")).asDate(), d(1, 5, 2025));
    EXPECT_EQ(next.param(QStringLiteral("@tapig")).asDate(), d(1, 9, 2025));
}

TEST_F(SickPayProcedures, APeriodIsStoredInMonthPartsWithItsFlags)
{
    platform::StoredProc sp =
        call(QStringLiteral("ZRK_tp_1"), d(2, 20), d(4, 2), 22, QStringLiteral("K"), QStringLiteral("I"));
    EXPECT_EQ(cases(), (QStringList{QStringLiteral("2024.2.20 10 22 4/0 INN"),
                                    QStringLiteral("2024.3.1 31 22 4/0 NIN"),
                                    QStringLiteral("2024.4.1 2 22 4/0 NII")}));
    // @id is the first part's row.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT nap FROM zrk_tp_kiido WHERE id = %1")
                                .arg(sp.param(QStringLiteral("@id")).asInt())),
              20);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(DISTINCT id) FROM zrk_tp_kiido")), 3);
}

TEST_F(SickPayProcedures, APeriodRightAfterAStoredPartContinuesIt)
{
    // Sick leave and then the benefit of one entry, the incapacity closed: one incapacity, final at its end.
    call(QStringLiteral("ZRK_tp_1"), d(3, 1), d(3, 4), 21, QStringLiteral("K"), QStringLiteral("I"));
    call(QStringLiteral("ZRK_tp_1"), d(3, 5), d(3, 9), 22, QStringLiteral("K"), QStringLiteral("I"));
    // A continuation entered after a gap is still continuing.
    call(QStringLiteral("ZRK_tp_1"), d(3, 20), d(3, 22), 22, QStringLiteral("F"));
    EXPECT_EQ(cases(),
              (QStringList{QStringLiteral("2024.3.1 4 21 4/0 INN"), QStringLiteral("2024.3.5 5 22 4/0 NII"),
                           QStringLiteral("2024.3.20 3 22 4/0 NIN")}));
}

TEST_F(SickPayProcedures, WrongPeriodsAreRefusedAndLeaveNoRow)
{
    call(QStringLiteral("ZRK_tp_1"), d(3, 10), d(3, 14), 22);
    // Overlaps at either end, a reversed period, a missing day.
    EXPECT_THROW(call(QStringLiteral("ZRK_tp_1"), d(3, 14), d(3, 20), 22), platform::DbError);
    EXPECT_THROW(call(QStringLiteral("ZRK_tp_1"), d(2, 20), d(3, 10), 21), platform::DbError);
    EXPECT_THROW(call(QStringLiteral("ZRK_tp_1"), d(3, 20), d(3, 19), 22), platform::DbError);
    EXPECT_THROW(call(QStringLiteral("ZRK_tp_1"), d(3, 20), QDate(), 22), platform::DbError);
    EXPECT_THROW(call(QStringLiteral("ZRK_tp_01"), d(3, 20), d(3, 19), 22), platform::DbError);
    EXPECT_EQ(cases(), QStringList{QStringLiteral("2024.3.10 5 22 4/0 INN")});
    // Another person's rows do not overlap.
    call(QStringLiteral("ZRK_tp_1"), d(3, 10), d(3, 14), 22, QStringLiteral("K"), QStringLiteral("N"), 2);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tp_kiido WHERE szem_id = 2")), 1);
}

// The base determination: person 1 joined on 2015.03.01 with a contract wage of 248 000; a regular
// earning (element 100) and the sick-pay element 210 at 60 % that takes time code 22.
class SickPayBaseDetermination : public SickPayProcedures {
protected:
    void SetUp() override
    {
        SickPayProcedures::SetUp();
        instanceSql(
            QStringLiteral("UPDATE zrk_kszt SET belep = '2015-03-01', torzsber = 248000 WHERE szem_id = 1"));
        instanceSql(
            QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, tipus, admod, dio, szszaz, idoadat) VALUES "
                           "(100, 'Alapbér', 1, 1, 'II', 100, NULL), "
                           "(150, 'Jutalom', 1, 2, 'II', 0, NULL), "
                           "(210, 'Táppénz', 1, 0, 'NN', 60, :marks)")
                .replace(QStringLiteral(":marks"),
                         QStringLiteral("'%1I'").arg(QString(21, QLatin1Char('N')))));
    }

    void earning(int year, int month, int amount, int element = 100)
    {
        static int id = 700;
        platform::Query q(
            dm().adoPeldany,
            QStringLiteral(
                "INSERT INTO zrk_jogc (id, szem_id, szemely, jogcim, ev, honap, ab, osszeg, fokifsz) "
                "VALUES (:id, 1, 101, :j, :ev, :ho, 'A', :o, 1)"));
        q.bind(QStringLiteral("id"), ++id)
            .bind(QStringLiteral("j"), element)
            .bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("ho"), month)
            .bind(QStringLiteral("o"), amount)
            .execSql();
    }

    database::sickpay::SickPayBaseResult determine(const QDate& first, int caseId = 0)
    {
        platform::StoredProc sp(dm().adoPeldany, QStringLiteral("ZRK_tp_elsonap;1"));
        sp.declareParameters();
        sp.param(QStringLiteral("@szem_id")).setValue(1);
        sp.param(QStringLiteral("@nap")).setValue(first.startOfDay());
        sp.param(QStringLiteral("@elsonap")).setValue(first.startOfDay());
        sp.param(QStringLiteral("@hiba")).setValue(QString());
        sp.param(QStringLiteral("@Id")).setValue(caseId);
        sp.execProc();
        packed = sp.param(QStringLiteral("@hiba")).asString();
        elsonap = sp.param(QStringLiteral("@elsonap")).asDate();
        return database::sickpay::SickPayBase(dm().adoPeldany).determine(1, first, caseId);
    }

    QString packed;
    QDate elsonap;
};

TEST_F(SickPayBaseDetermination, TheLast180DaysOfIncomeLessTheLostDaysGiveTheDailyAverage)
{
    // Sick pay from 2024.03.04: reference period 2023.01.01 - 2024.03.03, calculation period its last 180
    // days, from 2023.09.06. September counts 25 of its 30 days: 250 000, October to February 1 500 000;
    // a bonus (not regular) and an earning of August stay out.
    for (int month : {8, 9, 10, 11, 12})
        earning(2023, month, 300000);
    earning(2024, 1, 300000);
    earning(2024, 2, 300000);
    earning(2024, 2, 90000, 150);
    // An item not yet closed under a payment is no income yet.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, szemely, jogcim, ev, honap, ab, osszeg, fokifsz) "
                       "VALUES (690, 1, 101, 100, 2024, 3, 'A', 300000, 0)"));
    // Lost: 10 days of sick pay in November, 5 days of unpaid leave in December (one overlapping sick
    // pay of another code counts once), sick leave is not lost.
    instanceSql(QStringLiteral("INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, x, kod, v) VALUES "
                               "(40, 1, 2023, 11, 10, 10, 22, 'I'), (41, 1, 2023, 10, 2, 3, 21, 'I'), "
                               "(42, 1, 2024, 3, 4, 10, 22, 'I')"));
    instanceSql(QStringLiteral("INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, tol, ig, ab) VALUES "
                               "(80, 1, 2023, 12, 19, 1, 5, 'A'), (81, 1, 2023, 11, 42, 15, 19, 'A'), "
                               "(82, 1, 2023, 12, 10, 6, 20, 'A')"));
    const auto base = determine(d(3, 4), 42);
    EXPECT_EQ(elsonap, d(3, 4));
    EXPECT_EQ(base.referenceFrom, d(1, 1, 2023));
    EXPECT_EQ(base.referenceTo, d(3, 3));
    EXPECT_EQ(base.calculationFrom, d(9, 6, 2023));
    EXPECT_EQ(base.calculationTo, d(3, 3));
    EXPECT_EQ(base.regularIncome, 1750000);
    EXPECT_EQ(base.lostDays, 15);
    EXPECT_EQ(base.divisorDays, 165);
    EXPECT_DOUBLE_EQ(base.dailyAverage, 10606.06);
    EXPECT_EQ(base.rate, 60);
    EXPECT_EQ(packed, QStringLiteral("0002023.01.012024.03.032023.09.062024.03.0315        1750000   "
                                     "10606.06  165       60        42               "));
    EXPECT_EQ(packed.size(), 110);
}

TEST_F(SickPayBaseDetermination, TheIncapacityStartsAtTheFirstPartOfTheUnbrokenRun)
{
    // Sick leave on 1-4 March before the sick pay from the 5th, after an earlier part in February that
    // runs into it; an incapacity that closed on 19 February ends the walk.
    instanceSql(QStringLiteral("INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, x, kod, v) VALUES "
                               "(30, 1, 2024, 2, 10, 10, 22, 'I'), (31, 1, 2024, 2, 20, 10, 22, 'N'), "
                               "(32, 1, 2024, 3, 1, 4, 21, 'N'), (33, 1, 2024, 3, 5, 5, 22, 'I'), "
                               "(34, 2, 2024, 2, 1, 29, 22, 'N')"));
    EXPECT_EQ(determine(d(3, 5), 33).incapacityFirstDay, d(2, 20));
    EXPECT_EQ(elsonap, d(2, 20));
    // The base is reckoned from the incapacity's first day.
    EXPECT_EQ(determine(d(3, 5), 33).referenceTo, d(2, 19));
    // A day after a closed incapacity, or after nothing, is itself the first day.
    EXPECT_EQ(determine(d(2, 20)).incapacityFirstDay, d(2, 20));
    EXPECT_EQ(determine(d(1, 10)).incapacityFirstDay, d(1, 10));
}

struct ShortCase {
    const char* name;
    QDate entry;
    bool earnings;
    QDate calculationFrom; // empty: the contract wage over 30 days
    qint64 income;
    int divisor;
};

class ShortReference : public SickPayBaseDetermination, public ::testing::WithParamInterface<ShortCase> {};

// Sick pay from 2024.03.04; 200 000 a month earned from July 2023 on.
TEST_P(ShortReference, ReachesBackAsFarAsTheEmploymentAllows)
{
    const ShortCase& c = GetParam();
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET belep = '%1' WHERE szem_id = 1")
                    .arg(c.entry.toString(Qt::ISODate)));
    if (c.earnings) {
        for (int month = 7; month <= 12; ++month)
            earning(2023, month, 200000);
        earning(2024, 1, 200000);
        earning(2024, 2, 200000);
    }
    const auto base = determine(d(3, 4));
    EXPECT_EQ(base.referenceFrom, std::max(c.entry, d(1, 1, 2023)));
    EXPECT_EQ(base.calculationFrom, c.calculationFrom);
    EXPECT_EQ(base.calculationTo, c.calculationFrom.isValid() ? d(3, 3) : QDate());
    EXPECT_EQ(base.regularIncome, c.income);
    EXPECT_EQ(base.divisorDays, c.divisor);
    EXPECT_EQ(base.lostDays, 0);
    EXPECT_DOUBLE_EQ(base.dailyAverage, std::round(static_cast<double>(c.income) / c.divisor * 100) / 100);
}

INSTANTIATE_TEST_SUITE_P(
    SickPay, ShortReference,
    ::testing::Values(
        // 2023.11.05 - 2024.03.03 are 120 days: November counts 26 of its 30 days, then three months.
        ShortCase{"OneHundredTwentyDays", d(11, 5, 2023), true, d(11, 5, 2023), 773333, 120},
        ShortCase{"OneHundredSeventyNineDays", d(9, 7, 2023), true, d(11, 5, 2023), 773333, 120},
        ShortCase{"UnderOneHundredTwentyDays", d(11, 6, 2023), true, {}, 248000, 30},
        ShortCase{"NoIncomeInThePeriod", d(3, 1, 2015), false, {}, 248000, 30}),
    [](const ::testing::TestParamInfo<ShortCase>& param) { return std::string(param.param.name); });

TEST_F(SickPayBaseDetermination, AJoiningOnTheFirstDayLeavesThePeriodsEmpty)
{
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET belep = '2024-03-04' WHERE szem_id = 1"));
    const auto base = determine(d(3, 4));
    EXPECT_FALSE(base.referenceFrom.isValid());
    EXPECT_EQ(packed.mid(3, 40), QString(40, QLatin1Char(' ')));
    EXPECT_EQ(packed.mid(53, 20), QStringLiteral("248000    8266.67   "));
}

TEST_F(SickPayBaseDetermination, TheRateIsThePercentOfThePayElementThatTakesTheCode)
{
    instanceSql(QStringLiteral("INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, x, kod) VALUES "
                               "(60, 1, 2024, 3, 4, 5, 22), (61, 1, 2024, 3, 20, 5, 88)"));
    EXPECT_EQ(determine(d(3, 4), 60).rate, 60);
    // No element takes code 88, and no row at all: 60 %.
    EXPECT_EQ(determine(d(3, 20), 61).rate, 60);
    instanceSql(QStringLiteral("UPDATE zrk_jt SET szszaz = 50 WHERE jogcim = 210"));
    EXPECT_EQ(determine(d(3, 4), 60).rate, 50);
}

struct InsuranceCase {
    const char* name;
    QDate entry;
    QList<QPair<QDate, QDate>> earlierEmployers;
    int code;
    int rate;
};

class InsuranceRate : public SickPayBaseDetermination, public ::testing::WithParamInterface<InsuranceCase> {};

// Sick pay from 2024.03.04; the element 210 pays 60 % for code 22.
TEST_P(InsuranceRate, SickPayIsHalvedInHospitalAndUnderTwoYearsOfContinuousInsurance)
{
    const InsuranceCase& c = GetParam();
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET belep = '%1' WHERE szem_id = 1")
                    .arg(c.entry.toString(Qt::ISODate)));
    int id = 500;
    for (const auto& [from, to] : c.earlierEmployers)
        instanceSql(QStringLiteral("INSERT INTO zrk_tp_emh (id, szem_id, belep, kilep, cegnev) VALUES "
                                   "(%1, 1, '%2', '%3', 'Előző Kft.')")
                        .arg(++id)
                        .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate)));
    // Another person's employer changes nothing.
    instanceSql(QStringLiteral("INSERT INTO zrk_tp_emh (id, szem_id, belep, kilep, cegnev) VALUES "
                               "(599, 2, '2000-01-01', '2024-03-01', 'Más Kft.')"));
    instanceSql(QStringLiteral("INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, x, kod) VALUES "
                               "(60, 1, 2024, 3, 4, 5, %1)")
                    .arg(c.code));
    EXPECT_EQ(determine(d(3, 4), 60).rate, c.rate);
}

INSTANTIATE_TEST_SUITE_P(
    SickPay, InsuranceRate,
    ::testing::Values(
        InsuranceCase{"LongInsured", d(3, 1, 2015), {}, 22, 60},
        InsuranceCase{"InHospital", d(3, 1, 2015), {}, 49, 50},
        InsuranceCase{"ShortInsurance", d(6, 1, 2023), {}, 22, 50},
        InsuranceCase{"ChildCareShortInsurance", d(6, 1, 2023), {}, 45, 50},
        InsuranceCase{"ExactlyTwoYears", d(3, 4, 2022), {}, 22, 60},
        InsuranceCase{"OneDayShort", d(3, 5, 2022), {}, 22, 50},
        InsuranceCase{"AccidentIsNotReduced", d(6, 1, 2023), {}, 23, 60},
        // 30 days between two employments keep the insurance continuous, 31 break it.
        InsuranceCase{"EarlierEmployerWithin30Days", d(6, 1, 2023), {{d(1, 1, 2019), d(5, 1, 2023)}}, 22, 60},
        InsuranceCase{"EarlierEmployerAfter31Days", d(6, 1, 2023), {{d(1, 1, 2019), d(4, 30, 2023)}}, 22, 50},
        InsuranceCase{"TwoEarlierEmployersInARow",
                      d(6, 1, 2023),
                      {{d(9, 1, 2022), d(5, 31, 2023)}, {d(1, 1, 2020), d(8, 15, 2022)}},
                      22,
                      60},
        InsuranceCase{"AnOlderGapEndsTheChain",
                      d(6, 1, 2023),
                      {{d(9, 1, 2022), d(5, 31, 2023)}, {d(1, 1, 2020), d(6, 30, 2022)}},
                      22,
                      50}),
    [](const ::testing::TestParamInfo<InsuranceCase>& param) { return std::string(param.param.name); });

TEST_F(SickPayProcedures, TheTotalIsRoundedToWholeForints)
{
    for (const auto& [total, rounded] : QList<QPair<double, double>>{
             {35000.0, 35000.0}, {63636.36, 63636.0}, {61764.5, 61765.0}, {-2.5, -3.0}, {0.49, 0.0}}) {
        platform::StoredProc sp(dm().adoPeldany, QStringLiteral("ZRK_bf_TpRound;1"));
        sp.declareParameters();
        sp.param(QStringLiteral("@xba")).setValue(total);
        sp.execProc();
        EXPECT_DOUBLE_EQ(sp.param(QStringLiteral("@xba")).value.toDouble(), rounded) << total;
    }
}

} // namespace

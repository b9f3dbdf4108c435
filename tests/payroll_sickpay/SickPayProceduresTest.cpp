// The sick-pay stand-ins: the proposal of the sick-leave part (ZRK_tp_01) and the storing of a period as
// case rows (ZRK_tp_1), called as the sick-pay window calls them.
#include "database/procedures/sickpay/SickPayProcedures.h"
#include "database/procedures/sickpay/IncapacityPeriods.h"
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

// The incapacity of 10 to 19 March (10 days).
TEST_P(Split, ByTheDaysLeft)
{
    const SplitCase& c = GetParam();
    const SickLeaveProposal p = SickLeaveProposal::split(d(3, 10), d(3, 19), c.remaining);
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_EQ(p.leaveFrom, c.leaveTo.isValid() ? d(3, 10) : QDate());
    EXPECT_EQ(p.leaveTo, c.leaveTo);
    EXPECT_EQ(p.benefitFrom, c.benefitFrom);
    EXPECT_EQ(p.benefitTo, c.benefitFrom.isValid() ? d(3, 19) : QDate());
}

INSTANTIATE_TEST_SUITE_P(SickLeave, Split,
                         ::testing::Values(SplitCase{"MoreLeftThanNeeded", 15, 1, d(3, 19), {}},
                                           SplitCase{"ExactlyEnough", 10, 1, d(3, 19), {}},
                                           SplitCase{"OneDayShort", 9, 2, d(3, 18), d(3, 19)},
                                           SplitCase{"OneDayLeft", 1, 2, d(3, 10), d(3, 11)},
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
        database::registerSickPayProcedures(platform::ProcedureRegistry::instance());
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

TEST_F(SickPayProcedures, TheProposalCountsTheLeaveRowAndTheSickLeaveNotYetInTheTimeData)
{
    leave(15, 3);
    // 12 days left: an incapacity of 10 days is all sick leave.
    platform::StoredProc all = call(QStringLiteral("ZRK_tp_01"), d(3, 1), d(3, 10), 22);
    EXPECT_EQ(all.param(QStringLiteral("@mittesz")).asInt(), 1);
    EXPECT_EQ(all.param(QStringLiteral("@bettol")).asDate(), d(3, 1));
    EXPECT_EQ(all.param(QStringLiteral("@betig")).asDate(), d(3, 10));
    EXPECT_TRUE(all.param(QStringLiteral("@taptol")).isNull());

    // Stored sick leave of 5 days not yet taken over, and 4 taken over (already in edkbetn): 7 left.
    instanceSql(QStringLiteral("INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, x, kod, dio) VALUES "
                               "(50, 1, 2024, 1, 8, 5, 21, 'N'), (51, 1, 2024, 1, 2, 4, 21, 'I'), "
                               "(52, 1, 2024, 2, 1, 9, 22, NULL), (53, 1, 2023, 12, 1, 9, 21, NULL), "
                               "(54, 2, 2024, 2, 1, 9, 21, NULL)"));
    platform::StoredProc both = call(QStringLiteral("ZRK_tp_01"), d(3, 1), d(3, 10), 22);
    EXPECT_EQ(both.param(QStringLiteral("@mittesz")).asInt(), 2);
    EXPECT_EQ(both.param(QStringLiteral("@betig")).asDate(), d(3, 7));
    EXPECT_EQ(both.param(QStringLiteral("@taptol")).asDate(), d(3, 8));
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

} // namespace

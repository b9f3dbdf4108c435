// Two clerks calculating or closing one person at once: each waits for the other's transaction, and one
// that waits too long is refused by the person's name; no person ever gets the computed items twice.
#include "core/marks/PersonLock.h"
#include "closing/procedures/run/RunProcedures.h"
#include "core/session/SessionState.h"
#include "payroll/workbench/PayrollRuns.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/StoredProc.h"
#include "tests/payroll/PayrollFixture.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class PersonLockTest : public testsupport::PayrollFixture {
protected:
    void SetUp() override
    {
        PayrollFixture::SetUp();
        database::registerClosingRunProcedures(procedures);
    }

    // A connection of a second clerk to the instance, waiting at most a second for a lock.
    std::unique_ptr<platform::Connection> secondClerk()
    {
        auto c = std::make_unique<platform::Connection>(InstanceConnectionString());
        c->setProcedures(&procedures);
        c->setTimeout(1);
        c->open();
        return c;
    }

    static void call(platform::Connection& c, const QString& procedure, const QVariantList& values)
    {
        platform::StoredProc sp(c, procedure);
        sp.declareParameters();
        for (int i = 0; i < values.size(); ++i)
            sp.param(i + 1).setValue(values.at(i));
        sp.execProc();
    }

    int doubledItems()
    {
        return instanceCount(QStringLiteral(
            "SELECT COUNT(*) FROM (SELECT szem_id, jogcim FROM zrk_jogc WHERE fokifsz = 0 AND jogcim <> 100 "
            "GROUP BY szem_id, jogcim HAVING COUNT(*) > 1) d"));
    }
};

struct HeldCase {
    const char* name;
    const char* procedure;
    QVariantList values;
};

class WhileAnotherHoldsThePerson : public PersonLockTest, public ::testing::WithParamInterface<HeldCase> {};

// While the first clerk's calculation of the person is still open, a calculation, a payment closing
// or a month closing of the same person by a second clerk waits; past its time-out it is refused,
// naming the person, and changes nothing. Once the first is done, it goes through.
TEST_P(WhileAnotherHoldsThePerson, TheSecondClerkWaitsAndIsRefusedByName)
{
    const HeldCase& c = GetParam();
    addItem(100, QStringLiteral("300000"));
    calculate();
    const int itemsBefore = itemCount();
    auto other = secondClerk();
    {
        platform::TransactionGuard first(dm().adoPeldany);
        core::PersonLock(dm().adoPeldany).take(person);
        const auto start = std::chrono::steady_clock::now();
        try {
            call(*other, QString::fromLatin1(c.procedure), c.values);
            ADD_FAILURE() << "the second clerk's call went through while the person was held";
        } catch (const platform::DbError& e) {
            if (testsupport::TestServer::isPostgres()) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("101 Dolgozó 101")))
                    << e.message().toStdString();
            }
        }
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900)) << "it waited";
        first.commit();
    }
    EXPECT_EQ(itemCount(), itemsBefore);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE fokifsz <> 0")), 0);
    EXPECT_NO_THROW(call(*other, QString::fromLatin1(c.procedure), c.values));
}

INSTANTIATE_TEST_SUITE_P(
    Procedures, WhileAnotherHoldsThePerson,
    ::testing::Values(HeldCase{"Calculation", "ZRK_b_szamfejta", {1, 2024, 3}},
                      HeldCase{"PaymentClosing", "ZRK_kifzar", {1, QStringLiteral("A"), 2024, 3, 1}},
                      HeldCase{"MonthClosing", "ZRK_hozar", {1, 2024, 3}}),
    [](const ::testing::TestParamInfo<HeldCase>& c) { return std::string(c.param.name); });

// Two clerks start the group calculation of the same persons at the same moment: every person ends
// with one set of computed items.
TEST_F(PersonLockTest, TwoGroupCalculationsAtOnceLeaveOneSetOfItemsPerPerson)
{
    QList<int> persons{person};
    addItem(100, QStringLiteral("300000"));
    for (int id = 2; id <= 30; ++id) {
        addPerson(id, 100 + id);
        addItem(100, QString::number(250000 + id * 1000), QStringLiteral("A"), id);
        persons << id;
    }
    std::atomic<int> ready{0};
    std::atomic<int> failures{0};
    const auto clerk = [&] {
        platform::Connection c(InstanceConnectionString());
        c.setProcedures(&procedures);
        c.open();
        ++ready;
        while (ready.load() < 2)
            std::this_thread::yield();
        try {
            payroll::PayrollRuns(c, QStringLiteral("7"))
                .calculateGroup(persons, year, month, payroll::Run::MonthEnd);
        } catch (...) {
            ++failures;
        }
    };
    std::thread a(clerk);
    std::thread b(clerk);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(doubledItems(), 0);
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(DISTINCT szem_id) FROM zrk_jogc WHERE jogcim = 500")), 30);
}

} // namespace

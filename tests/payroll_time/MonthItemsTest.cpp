// Month-level time items, the edits of single rows and the yearly checks over a database.
#include "payroll/time/MonthItems.h"
#include "payroll/procedures/PayrollProcedures.h"
#include "payroll/time/YearlyLimits.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// Drives the month-level writers, the yearly sums and the leave entitlement against real rows in
// the instance database. The fixture gives each of its tests one person with id 1, whose szamfa is
// 'I', and a TimeStore over the same connection. Tests write through MonthItems and then read back
// through monthRow, otherRow or plain SQL, while row() inserts past the store where only the
// reading side matters. The yearly part runs from rows to YearlySums, from there to
// yearlyWarnings, and last to WarningOnce, which holds back texts a person has already had.
class MonthItemsTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerPayrollProcedures(procedures);
        // szamfa starts as 'I' so that a write which turns it to 'N' can be told from a refused
        // one, which leaves it alone.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, mrendn, mrendr, aktkif, szamfa) "
                           "VALUES (1, 101, 'Dolgozó Egy', 8, 6, 4, 'I')"));
        // The id callback captures the fixture. That holds because store is a member of the
        // derived class and is destroyed before the base part that dm() belongs to.
        store = std::make_unique<payroll::TimeStore>(dm().adoPeldany, QStringLiteral("7"),
                                                     [this] { return dm().NextId(); });
    }

    // Reads the person from the database on each call. The result is dereferenced unchecked, which
    // relies on SetUp having inserted id 1.
    payroll::TimePerson who() { return *store->person(1); }

    // Inserts by SQL and not through the store, so szamfa stays as it is. tol and ig both get the
    // value of from: a row covers one day, or is month-level when from is 0.
    void row(int id, int code, int from, double hours, const QString& ab, int month = 4, int nap2 = 0)
    {
        platform::Query q(
            dm().adoPeldany,
            QStringLiteral("INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, tol, ig, nap2, ora, ab, "
                           "fokifsz) VALUES (:id, 1, 2024, :ho, :kod, :tol, :tol2, :n2, :ora, :ab, 0)"));
        // An empty ab is bound as a null QVariant and so stored as SQL NULL, not as an empty text.
        // The yearly sums test needs such a row.
        q.bind(QStringLiteral("id"), id)
            .bind(QStringLiteral("ho"), month)
            .bind(QStringLiteral("kod"), code)
            .bind(QStringLiteral("tol"), from)
            .bind(QStringLiteral("tol2"), from)
            .bind(QStringLiteral("n2"), nap2)
            .bind(QStringLiteral("ora"), hours)
            .bind(QStringLiteral("ab"), ab.isEmpty() ? QVariant() : QVariant(ab))
            .execSql();
    }

    QString calculated()
    {
        return instanceValue(QStringLiteral("SELECT szamfa FROM zrk_kszt WHERE szem_id = 1")).toString();
    }

    std::unique_ptr<payroll::TimeStore> store;
};

// The captions are compared letter for letter, so the colon matters: 62 and 68 end with one, 69
// and 79 do not.
TEST(CategoryCaption, NamesTheMonthLevelCategories)
{
    EXPECT_EQ(payroll::CategoryCaption(62), QStringLiteral("Túlóra II.:"));
    EXPECT_EQ(payroll::CategoryCaption(68), QStringLiteral("Túlóra VIII.:"));
    EXPECT_EQ(payroll::CategoryCaption(69), QStringLiteral("Túlóra IX"));
    EXPECT_EQ(payroll::CategoryCaption(73), QStringLiteral("Műszakpótlék III.:"));
    EXPECT_EQ(payroll::CategoryCaption(79), QStringLiteral("Műszakpótlék IX"));
    EXPECT_EQ(payroll::CategoryCaption(80), QStringLiteral("Müszakpótlék távolléti díjhoz:"));
    EXPECT_EQ(payroll::CategoryCaption(82), QStringLiteral("Szabadságmegváltás:"));
    EXPECT_EQ(payroll::CategoryCaption(93), QStringLiteral("Egyéb III.:"));
    // A code outside the month-level groups gets the error caption and not an empty text. 70 lies
    // just past the last overtime code, 69.
    EXPECT_EQ(payroll::CategoryCaption(11), QStringLiteral("Rendszerhiba"));
    EXPECT_EQ(payroll::CategoryCaption(70), QStringLiteral("Rendszerhiba"));
}

TEST_F(MonthItemsTest, MonthOvertimeInsertUpdateDeleteAndNegative)
{
    payroll::MonthItems items(*store);
    // A negative value is refused before anything is written, which the unchanged 'I' on the next
    // line shows.
    EXPECT_FALSE(items.setMonthOvertime(who(), 2024, 4, 62, -1));
    EXPECT_EQ(calculated(), QStringLiteral("I"));
    EXPECT_TRUE(items.setMonthOvertime(who(), 2024, 4, 62, 12.5));
    EXPECT_EQ(items.monthRow(1, 2024, 4, 62)->hours, 12.5);
    EXPECT_EQ(items.monthRow(1, 2024, 4, 62)->origin, QStringLiteral("B"));
    EXPECT_EQ(calculated(), QStringLiteral("N"));
    items.setMonthOvertime(who(), 2024, 4, 62, 3);
    EXPECT_EQ(items.monthRow(1, 2024, 4, 62)->hours, 3);
    // Zero removes the row instead of storing 0 hours, so monthRow comes back empty afterwards.
    items.setMonthOvertime(who(), 2024, 4, 62, 0);
    EXPECT_FALSE(items.monthRow(1, 2024, 4, 62));
}

TEST_F(MonthItemsTest, LeavePaidOffStartsFromTheEntitlementAndTakesNegativeDays)
{
    payroll::MonthItems items(*store);
    // Code 82 is counted in days and takes the 3 as it is. Code 64 is counted in hours, so the
    // same 3 days become 3 x 8 = 24, with 8 being the person's mrendn. No entitlement gives 0.
    EXPECT_EQ(items.itemStartValue(1, 2024, 4, 82, 3.0), 3);
    EXPECT_EQ(items.itemStartValue(1, 2024, 4, 64, 3.0), 24);
    EXPECT_EQ(items.itemStartValue(1, 2024, 4, 64, std::nullopt), 0);
    // Unlike the hour items, code 82 accepts a negative number and keeps it in workingDays. Once
    // the row exists, its -1 is the start value.
    items.setMonthItem(who(), 2024, 4, 82, -1);
    EXPECT_EQ(items.monthRow(1, 2024, 4, 82)->workingDays, -1);
    EXPECT_EQ(items.itemStartValue(1, 2024, 4, 82, std::nullopt), -1);
    // A negative number of hours changes nothing; 0 deletes.
    items.setMonthItem(who(), 2024, 4, 64, 5);
    items.setMonthItem(who(), 2024, 4, 64, -2);
    EXPECT_EQ(items.monthRow(1, 2024, 4, 64)->hours, 5);
    items.setMonthItem(who(), 2024, 4, 64, 0);
    EXPECT_FALSE(items.monthRow(1, 2024, 4, 64));
}

TEST_F(MonthItemsTest, RowEditsTouchOnlyTheirCodes)
{
    payroll::MonthItems items(*store);
    row(1, 75, 3, 2, QStringLiteral("B"));
    row(2, 61, 4, 2, QStringLiteral("B"));
    // This list is a snapshot taken before the edits. The later delete still passes the row with
    // its old 2 hours and succeeds, so the changed hours do not stop it from being found.
    const QList<payroll::TimeRow> rows = store->rows(1, 2024, 4);
    // Returns a copy of the first row with the code. There is no check for end(), so the code
    // asked for must be in the list.
    const auto find = [&rows](int code) {
        return *std::find_if(rows.begin(), rows.end(),
                             [code](const payroll::TimeRow& r) { return r.code == code; });
    };
    // Code 75 is refused by both edits and code 61 is accepted by both, which is why exactly one
    // row is left at the end.
    EXPECT_FALSE(items.changeDayHours(who(), find(75), 5));
    EXPECT_TRUE(items.changeDayHours(who(), find(61), 5));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT ora FROM zrk_tido WHERE id = 2")).toDouble(), 5);
    EXPECT_FALSE(items.deleteDayHours(who(), find(75)));
    EXPECT_TRUE(items.deleteDayHours(who(), find(61)));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tido")), 1);

    // No database is needed here: editable judges the row alone. With the same code 10, origin 'A'
    // is not editable and 'C' is.
    payroll::TimeRow scheduled;
    scheduled.code = 10;
    scheduled.origin = QStringLiteral("A");
    EXPECT_FALSE(payroll::MonthItems::editable(scheduled));
    scheduled.origin = QStringLiteral("C");
    EXPECT_TRUE(payroll::MonthItems::editable(scheduled));
}

TEST_F(MonthItemsTest, OtherItemsUpdateTheFirstOrInsert)
{
    payroll::MonthItems items(*store);
    // The members are given by position: mode, code, then three quantities. The third ends up as
    // the row's hours, as the change from 6 to 9 below shows.
    payroll::OtherItem item{QLatin1Char('Z'), 91, 2, 1, 6};
    const int first = items.writeOther(who(), 2024, 4, std::nullopt, item);
    ASSERT_TRUE(items.otherRow(1, 2024, 4));
    EXPECT_EQ(items.otherRow(1, 2024, 4)->id, first);
    item.third = 9;
    // Passing the id updates that row, whereas std::nullopt above inserted a new one.
    items.writeOther(who(), 2024, 4, first, item);
    EXPECT_EQ(items.otherRow(1, 2024, 4)->hours, 9);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT kifsz FROM zrk_tido WHERE ab = 'C'")), 4);
    // A release correction carries the released package's month and numbers.
    items.writeOther(who(), 2024, 4, std::nullopt,
                     payroll::OtherItem{QLatin1Char('Y'), 10, 3, 5, 0, 2, 7, 9});
    // The call passes month 4, yet the row lies in month 2: in mode 'Y' the item's own month wins.
    // The item's 3 and 5 become tol and ig, its 7 and 9 kifsz and fokifsz.
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tido WHERE ab = 'K' AND honap = 2 AND tol = 3 "
                                     "AND ig = 5 AND kifsz = 7 AND fokifsz = 9")),
        1);
}

TEST_F(MonthItemsTest, YearlySumsCountOvertimeOfOriginNotT)
{
    row(1, 61, 0, 380, QStringLiteral("B"), 2);
    row(2, 68, 0, 30, QStringLiteral("B"), 4);
    row(3, 69, 0, 50, QStringLiteral("B"), 4); // category IX does not count
    row(4, 62, 0, 50, QStringLiteral("T"), 4); // nor does a 'T' row
    row(5, 62, 0, 50, QString(), 4);           // nor one without origin
    // Days are summed from nap2, not from the span of the row: this one covers day 5 only but
    // counts as 3 days of leave.
    row(6, 11, 5, 0, QStringLiteral("C"), 4, 3);
    row(7, 21, 8, 0, QStringLiteral("C"), 4, 1);
    const payroll::YearlySums sums = payroll::YearlySums::read(dm().adoPeldany, 1, 2024, 4);
    // The first sum stops before April and gives 380; the second includes April, 380 + 30 = 410.
    // Any of the three 50-hour rows slipping in would make it 460.
    EXPECT_EQ(sums.overtimeBefore, 380);
    EXPECT_EQ(sums.overtimeUpTo, 410);
    EXPECT_EQ(sums.leaveDays, 3);
    EXPECT_EQ(sums.sickDays, 1);
    EXPECT_EQ(payroll::YearlySums::hoursText(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(payroll::YearlySums::hoursText(400), QStringLiteral("400"));
}

TEST(YearlyWarnings, LimitsAndOncePerPerson)
{
    payroll::YearlySums sums;
    sums.overtimeUpTo = 400;
    sums.leaveDays = 3;
    sums.sickDays = 1;
    // 400 is the last value without a warning. An empty limit switches its check off, so the 3
    // leave days and the sick day pass unnoticed.
    EXPECT_TRUE(payroll::yearlyWarnings(sums, std::nullopt, std::nullopt, true).isEmpty());
    sums.overtimeUpTo = 410;
    // A limit of 0 is a real limit, unlike an empty one: 1 sick day is over it. The leading blanks
    // of the second and third texts are part of the expected strings.
    const QStringList all = payroll::yearlyWarnings(sums, 2, 0, true);
    EXPECT_EQ(all, (QStringList{QStringLiteral("A túlórák száma átlépte a 400-at"),
                                QStringLiteral(" A kiadott szabadság (3) túllépte a keretet (2)"),
                                QStringLiteral(" A kiadott betegszabadság (1) túllépte a keretet (0)")}));
    // Off the "Időadatok" page only the overtime warning.
    EXPECT_EQ(payroll::yearlyWarnings(sums, 2, 0, false).size(), 1);

    payroll::WarningOnce once;
    EXPECT_EQ(once.filter(1, all).size(), 3);
    EXPECT_TRUE(once.filter(1, all).isEmpty());
    // Filtering goes text by text, not list by list: the known text is dropped and the new one
    // gets through. Person 2 has a memory of its own.
    EXPECT_EQ(once.filter(1, QStringList{all.at(1), QStringLiteral("új")}),
              QStringList{QStringLiteral("új")});
    EXPECT_EQ(once.filter(2, all).size(), 3);
}

TEST_F(MonthItemsTest, EntitlementWithoutRowIsEmpty)
{
    // No zrk_pszab row exists for the person, so the maximum is empty and not 0. The remainder
    // stays empty too, and yearlyWarnings then skips the check instead of reporting each day as
    // over.
    const payroll::LeaveEntitlement e = payroll::LeaveEntitlementReader(dm().adoPeldany).read(1, 2024);
    EXPECT_FALSE(e.paidMax);
    EXPECT_FALSE(payroll::LeaveEntitlement::left(e.paidMax, e.paidTaken));
}

TEST_F(MonthItemsTest, AnEmptyPartOfThePaidLeaveCountsAsNothing)
{
    // Basic 20 and 5 for children, the other parts empty: 25 days, 24 taken leave 1; the month's 3
    // days of leave are over it.
    instanceSql(QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev, max11, max12, edkfisz) "
                               "VALUES (1, 2024, 20, 5, 24)"));
    // The empty parts must be turned to 0 before adding. In SQL a sum with one NULL in it is NULL,
    // and the limit would vanish instead of being 25.
    const payroll::LeaveEntitlement e = payroll::LeaveEntitlementReader(dm().adoPeldany).read(1, 2024);
    EXPECT_EQ(e.paidMax, 25);
    EXPECT_EQ(payroll::LeaveEntitlement::left(e.paidMax, e.paidTaken), 1);
    payroll::YearlySums sums;
    sums.leaveDays = 3;
    EXPECT_EQ(payroll::yearlyWarnings(sums, payroll::LeaveEntitlement::left(e.paidMax, e.paidTaken),
                                      std::nullopt, true),
              QStringList{QStringLiteral(" A kiadott szabadság (3) túllépte a keretet (1)")});
}

} // namespace

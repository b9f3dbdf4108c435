/*
 * Checks how the values of the employee filter become an SQL condition and how they are kept for
 * each caller. One table of cases feeds a parameterised test that renders the condition with the
 * alias s and compares both its text and its bound values, so the placeholders from :f1 upwards
 * have to agree with the list in order. The other tests cover the parsing of whole numbers and the
 * slots, which are filled once and then changed in place through the pointer that find() returns.
 */
#include "core/filter/EmployeeCondition.h"
#include "core/filter/EmployeeFilterSlots.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A fixed date keeps the exit date checks independent of today. It stands above conditionCases,
// which copies it when the table is initialised.
const QDate day{2024, 3, 1};

EmployeeFilterValues nothingChecked()
{
    return EmployeeFilterValues();
}

// One row of the table. The values come from a function called when the test runs, so each case
// builds its own object. An empty companyId stands for a company that was not found, and sql is
// read as UTF-8.
struct ConditionCase {
    const char* name;
    std::function<EmployeeFilterValues()> values;
    std::optional<int> companyId;
    const char* sql;
    QVariantList bound;
};

class EmployeeConditionText : public ::testing::TestWithParam<ConditionCase> {};

// Two conditions together: the employee is not calculated and has at least one zrk_jogc row whose
// fokifsz equals the second bound value, 0.
const char* const openItems =
    "s.szamfa = :f1 AND s.szem_id IN (SELECT oj.szem_id FROM zrk_jogc oj WHERE oj.fokifsz = :f2)";

// A filter that restricts nothing renders as 1=1, which is true for each row, so the result is
// still a valid condition.
const ConditionCase conditionCases[] = {
    {"NothingChecked", nothingChecked, std::nullopt, "1=1", {}},
    {"InitialSlotHasTheExitDate",
     [] { return EmployeeFilterValues::initial(day); },
     std::nullopt,
     "s.kilep >= :f1",
     {day}},
    {"UncheckedRangeIsIgnored",
     [] {
         EmployeeFilterValues v;
         // The limits are filled in but the row is unchecked, so they have no effect.
         v.person = {false, QStringLiteral("1"), QStringLiteral("2")};
         return v;
     },
     std::nullopt,
     "1=1",
     {}},
    {"PersonNumberRange",
     [] {
         EmployeeFilterValues v;
         // Limits are typed as text but bound as numbers, with blanks trimmed: " 200 " becomes
         // 200.
         v.person = {true, QStringLiteral("100"), QStringLiteral(" 200 ")};
         return v;
     },
     std::nullopt,
     "s.szemely >= :f1 AND s.szemely <= :f2",
     {100, 200}},
    {"BoundThatIsNoWholeNumberIsLeftOut",
     [] {
         EmployeeFilterValues v;
         // A limit that cannot be read is dropped by itself: "12a" goes, 200 stays and becomes :f1
         // because numbers are given only to the limits used. The unit row has no usable limit
         // left and disappears entirely.
         v.person = {true, QStringLiteral("12a"), QStringLiteral("200")};
         v.unit = {true, QStringLiteral("1.5"), QString()};
         return v;
     },
     std::nullopt,
     "s.szemely <= :f1",
     {200}},
    {"NameRangeInHungarianOrder",
     [] {
         EmployeeFilterValues v;
         // Names stay text, and the collation is named in both comparisons so that limits such as
         // "Cs" follow Hungarian order.
         v.name = {true, QStringLiteral("Cs"), QStringLiteral("Zs")};
         return v;
     },
     std::nullopt,
     "s.nev COLLATE hu >= :f1 AND s.nev COLLATE hu <= :f2",
     {QStringLiteral("Cs"), QStringLiteral("Zs")}},
    {"NameWithApostropheIsBound",
     [] {
         EmployeeFilterValues v;
         // The quote and the SQL words appear only in the bound value; the condition text is the
         // same as for a plain name.
         v.name = {true, QString(), QStringLiteral("O'Brien' OR 1=1 --")};
         return v;
     },
     std::nullopt,
     "s.nev COLLATE hu <= :f1",
     {QStringLiteral("O'Brien' OR 1=1 --")}},
    {"UnitThenPayPlace",
     [] {
         EmployeeFilterValues v;
         // Set in the opposite order on purpose to the expected text: the order of parts is fixed,
         // unit before pay place, and the numbering runs on across both.
         v.payPlace = {true, QStringLiteral("1"), QString()};
         v.unit = {true, QStringLiteral("10"), QStringLiteral("20")};
         return v;
     },
     std::nullopt,
     "s.szerv >= :f1 AND s.szerv <= :f2 AND s.kifh >= :f3",
     {10, 20, 1}},
    {"Calculated",
     [] {
         EmployeeFilterValues v;
         v.calcStateChecked = true;
         v.calcState = CalcStateChoice::Calculated;
         return v;
     },
     std::nullopt,
     "s.szamfa = :f1",
     {QStringLiteral("I")}},
    {"NotCalculated",
     [] {
         EmployeeFilterValues v;
         v.calcStateChecked = true;
         v.calcState = CalcStateChoice::NotCalculated;
         return v;
     },
     std::nullopt,
     "s.szamfa = :f1",
     {QStringLiteral("N")}},
    {"NotCalculatedWithOpenItems",
     [] {
         EmployeeFilterValues v;
         v.calcStateChecked = true;
         v.calcState = CalcStateChoice::OpenItems;
         return v;
     },
     std::nullopt,
     openItems,
     {QStringLiteral("N"), 0}},
    {"CalculationStateAllAddsNothing",
     [] {
         EmployeeFilterValues v;
         // Checked, but the choice is left at its default, which stands for all states.
         v.calcStateChecked = true;
         return v;
     },
     std::nullopt,
     "1=1",
     {}},
    {"CompanyFound",
     [] {
         EmployeeFilterValues v;
         v.companyChecked = true;
         // The condition uses the id 7 passed in beside the values; the name does not appear in
         // it.
         v.companyName = QStringLiteral("Alfa Kft.");
         return v;
     },
     7,
     "s.szem_id IN (SELECT zz.szem_id FROM zrk_dyx_kszt zz WHERE zz.ceg_id = :f1)",
     {7}},
    {"CompanyNotFound",
     [] {
         EmployeeFilterValues v;
         v.companyChecked = true;
         // Checked with a name but without an id: the part is left out, so the result is everybody
         // and not nobody.
         v.companyName = QStringLiteral("Nincs ilyen");
         return v;
     },
     std::nullopt,
     "1=1",
     {}},
    {"EveryPartInOrder",
     [] {
         // Starts from initial() because that brings the checked exit date, which comes last as
         // :f7. The company is added from the id 2 alone, with no name set.
         EmployeeFilterValues v = EmployeeFilterValues::initial(day);
         v.person = {true, QStringLiteral("1"), QString()};
         v.name = {true, QStringLiteral("A"), QString()};
         v.unit = {true, QString(), QStringLiteral("30")};
         v.payPlace = {true, QString(), QStringLiteral("3")};
         v.companyChecked = true;
         v.calcStateChecked = true;
         v.calcState = CalcStateChoice::Calculated;
         return v;
     },
     2,
     "s.szemely >= :f1 AND s.nev COLLATE hu >= :f2 AND s.szerv <= :f3 AND s.kifh <= :f4 AND "
     "s.szem_id IN (SELECT zz.szem_id FROM zrk_dyx_kszt zz WHERE zz.ceg_id = :f5) AND s.szamfa = :f6 AND "
     "s.kilep >= :f7",
     {1, QStringLiteral("A"), 30, 3, 2, QStringLiteral("I"), day}},
};

} // namespace

TEST_P(EmployeeConditionText, RendersThePartsWithBoundValues)
{
    const ConditionCase& c = GetParam();
    const query::SqlStatement s = BuildEmployeeCondition(c.values(), c.companyId).render(QStringLiteral("s"));
    EXPECT_EQ(s.sql, QString::fromUtf8(c.sql));
    QVariantList bound;
    // Collects only the values; the placeholder names are already covered by the comparison of the
    // text.
    for (const query::Binding& b : s.bindings)
        bound << b.second;
    EXPECT_EQ(bound, c.bound);
}

INSTANTIATE_TEST_SUITE_P(Cases, EmployeeConditionText, ::testing::ValuesIn(conditionCases), CaseName());

TEST(EmployeeCondition, WholeNumbers)
{
    EXPECT_EQ(WholeNumber(QStringLiteral(" 42 ")), 42);
    EXPECT_EQ(WholeNumber(QStringLiteral("-3")), -3);
    EXPECT_EQ(WholeNumber(QString()), std::nullopt);
    EXPECT_EQ(WholeNumber(QStringLiteral("4 2")), std::nullopt);
    // Larger than a 32-bit int can hold (at most 2147483647), so the result is empty and not a
    // wrapped number. Outer blanks and a minus sign are accepted above, a blank between digits is
    // not.
    EXPECT_EQ(WholeNumber(QStringLiteral("99999999999")), std::nullopt);
}

TEST(EmployeeFilterSlots, TenCallersResetOnlyOnceWithTodaysExitDate)
{
    EmployeeFilterSlots slots;
    EXPECT_EQ(EmployeeFilterSlots::callerKeys().size(), 10);
    // Before the first reset even a known caller has no values.
    EXPECT_EQ(slots.find(QStringLiteral("USZAMF")), nullptr);

    EXPECT_TRUE(slots.resetIfPending(day));
    ASSERT_NE(slots.find(QStringLiteral("USZAMF")), nullptr);
    EXPECT_EQ(*slots.find(QStringLiteral("U08")), EmployeeFilterValues::initial(day));
    // Keys are case-sensitive, and an unknown key still gives a null pointer after the reset.
    EXPECT_EQ(slots.find(QStringLiteral("uszamf")), nullptr);
    EXPECT_EQ(slots.find(QStringLiteral("UNINCS")), nullptr);

    slots.find(QStringLiteral("USZT1"))->person = {true, QStringLiteral("5"), QString()};
    // The second call reports false and changes nothing: the edited limit "5" survives, and the
    // exit date stays at the first day although a later one was passed.
    EXPECT_FALSE(slots.resetIfPending(day.addDays(1)));
    EXPECT_EQ(slots.find(QStringLiteral("USZT1"))->person.from, QStringLiteral("5"));
    EXPECT_EQ(slots.find(QStringLiteral("USZT1"))->exitDate, day);
}

TEST(EmployeeFilterSlots, ClearChecksUnchecksEveryRowOfThatCallerOnly)
{
    EmployeeFilterSlots slots;
    slots.resetIfPending(day);
    // A reference into the slot itself, so the clearing done through slots is visible in v.
    EmployeeFilterValues& v = *slots.find(QStringLiteral("USZT1"));
    v.person = {true, QStringLiteral("1"), QStringLiteral("9")};
    v.name.checked = v.payPlace.checked = v.unit.checked = v.companyChecked = v.calcStateChecked = true;
    v.calcState = CalcStateChoice::OpenItems;
    slots.clearChecks(QStringLiteral("USZT1"));
    // An unknown caller is accepted and ignored.
    slots.clearChecks(QStringLiteral("UNINCS"));

    // Built from the defaults to show what survives: the typed limits and the exit date stay,
    // while each check is off and the calculation state is back at its default.
    EmployeeFilterValues expected;
    expected.person = {false, QStringLiteral("1"), QStringLiteral("9")};
    expected.exitDate = day;
    EXPECT_EQ(v, expected);
    EXPECT_TRUE(slots.find(QStringLiteral("U08"))->exitDateChecked);
}

// The golden payroll cases: inputs (the person, dependants, claims, court orders and pay items) and every
// figure the calculation leaves behind, worked out by hand from the 2024 figures:
//   personal income tax (SZJA) 15 %, employee social-security contribution (TBJ) 18.5 %, of it the
//   pension contribution 10 % (the only part that sick pay bears), employer social contribution tax
//   (SZOCHO) 13 %; family allowance per eligible dependant 66,670 (1 dependant),
//   133,330 (2), 220,000 (3 or more); first marriage 33,335; under-25 limit 576,601; personal allowance
//   88,933. Reductions in the order: under-25, personal, first marriage, family. Each computed amount is
//   rounded to whole forints by the rounding setting (K: halves up unless a case says otherwise).
// Elements: 100 wage (taxable, TBJ, SZOCHO, paid out), 150 bonus (same, not regular), 160 commuting
// (tax-free, paid out), 210 sick pay (taxable, pension contribution only), 600 union fee (deduction);
// computed 500 tax, 510 TBJ, 520 SZOCHO (employer's, not taken from the net), 610 garnishment, 950 transfer.
#include "tests/payroll/PayrollFixture.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

struct Order {
    const char* fixed;
    const char* rate;
    const char* owed;
    const char* protectedNet;
};

struct Expected {
    const char* tax;
    const char* taxBase;   // levalap of the tax item
    const char* taxCredit; // korrekcio of the tax item: 15 % of the allowances taken
    const char* contribution;
    const char* familyCredit; // korrekcio of the contribution item
    const char* employerTax;
    const char* garnishment; // "" when no garnishment item
    const char* transfer;
    const char* net;
};

struct GoldenCase {
    const char* name;
    QList<std::pair<int, const char*>> items;
    QStringList dependants;
    QDate birth;
    bool firstMarriage = false;
    bool personal = false;
    QList<Order> orders;
    const char* rounding = "K";
    Expected expected;
};

const QDate under25Birth(2001, 5, 10);

// clang-format off
const GoldenCase cases[] = {
    // 400,000 wage: tax 400,000 x 15 % = 60,000; TBJ x 18.5 % = 74,000; SZOCHO x 13 % = 52,000;
    // net 400,000 - 60,000 - 74,000 = 266,000, all of it transferred.
    {"OrdinaryMonth", {{100, "400000"}}, {}, {}, false, false, {}, "K",
     {"60000", "400000", "0", "74000", "0", "52000", "", "266000", "266000"}},
    // One eligible dependant: base 400,000 - 66,670 = 333,330; tax 49,999.5 -> 50,000 (half up);
    // credit 66,670 x 15 % = 10,000.5 -> 10,001; net 400,000 - 50,000 - 74,000 = 276,000.
    {"FamilyOneDependant", {{100, "400000"}}, {QStringLiteral("111111111111")}, {}, false, false, {}, "K",
     {"50000", "333330", "10001", "74000", "0", "52000", "", "276000", "276000"}},
    // Two eligible dependants: 2 x 133,330 = 266,660; base 133,340; tax 20,001; credit 39,999;
    // net 400,000 - 20,001 - 74,000 = 305,999.
    {"FamilyTwoDependants", {{100, "400000"}}, {QStringLiteral("111111111111"), QStringLiteral("111111111111")},
     {}, false, false, {}, "K",
     {"20001", "133340", "39999", "74000", "0", "52000", "", "305999", "305999"}},
    // Three: 3 x 220,000 = 660,000 > 400,000: base 0, tax 0, credit 60,000; the unused 260,000 x 15 % =
    // 39,000 reduces the TBJ: 74,000 - 39,000 = 35,000; net 400,000 - 35,000 = 365,000.
    {"FamilyThreeUnusedPartReducesContribution", {{100, "400000"}},
     {QStringLiteral("111111111111"), QStringLiteral("111111111111"), QStringLiteral("111111111111")}, {}, false,
     false, {}, "K", {"0", "0", "60000", "35000", "39000", "52000", "", "365000", "365000"}},
    // Three on 200,000: unused 460,000 x 15 % = 69,000 > TBJ 37,000: the TBJ goes to 0, never below;
    // SZOCHO 26,000; net 200,000.
    {"FamilyContributionCreditNeverBelowZero", {{100, "200000"}},
     {QStringLiteral("111111111111"), QStringLiteral("111111111111"), QStringLiteral("111111111111")}, {}, false,
     false, {}, "K", {"0", "0", "30000", "0", "37000", "26000", "", "200000", "200000"}},
    // A dependant who only counts ('2') and one cared for alternately ('3'): two dependants, half of
    // 133,330 = 66,665; base 333,335; tax 50,000.25 -> 50,000; credit 9,999.75 -> 10,000; March is
    // character 3: the codes of other months do not count.
    {"FamilyCountedAndAlternatelyCaredFor", {{100, "400000"}},
     {QStringLiteral("112111111111"), QStringLiteral("003000000000"), QStringLiteral("110111111111")}, {}, false,
     false, {}, "K", {"50000", "333335", "10000", "74000", "0", "52000", "", "276000", "276000"}},
    // First marriage: base 400,000 - 33,335 = 366,665; tax 54,999.75 -> 55,000; credit 5,000.25 -> 5,000.
    {"FirstMarriage", {{100, "400000"}}, {}, {}, true, false, {}, "K",
     {"55000", "366665", "5000", "74000", "0", "52000", "", "271000", "271000"}},
    // Under 25 (born 2001.05.10): the whole 400,000 is exempt (limit 576,601): tax 0; TBJ and SZOCHO stay.
    {"Under25WithinLimit", {{100, "400000"}}, {}, under25Birth, false, false, {}, "K",
     {"0", "0", "0", "74000", "0", "52000", "", "326000", "326000"}},
    // Under 25 on 700,000: 576,601 exempt, base 123,399, tax 18,509.85 -> 18,510; TBJ 129,500;
    // SZOCHO 91,000; net 700,000 - 18,510 - 129,500 = 551,990.
    {"Under25AboveLimit", {{100, "700000"}}, {}, under25Birth, false, false, {}, "K",
     {"18510", "123399", "0", "129500", "0", "91000", "", "551990", "551990"}},
    // Personal allowance: base 400,000 - 88,933 = 311,067; tax 46,660.05 -> 46,660; credit 13,339.95 ->
    // 13,340; net 279,340.
    {"PersonalAllowance", {{100, "400000"}}, {}, {}, false, true, {}, "K",
     {"46660", "311067", "13340", "74000", "0", "52000", "", "279340", "279340"}},
    // All four reductions on 700,000 under 25: exempt 576,601, left 123,399; personal 88,933, left 34,466;
    // first marriage 33,335, left 1,131; family (one dependant, 66,670) takes 1,131: base 0, tax 0;
    // credit (88,933 + 33,335 + 1,131) x 15 % = 18,509.85 -> 18,510; unused 65,539 x 15 % = 9,830.85 ->
    // 9,831 off the TBJ: 129,500 - 9,831 = 119,669; net 700,000 - 119,669 = 580,331.
    {"AllReductionsInTheirOrder", {{100, "700000"}}, {QStringLiteral("111111111111")}, under25Birth, true, true,
     {}, "K", {"0", "0", "18510", "119669", "9831", "91000", "", "580331", "580331"}},
    // A court order of 33 % of the net: 266,000 x 33 % = 87,780 to the payee (target 2); the rest,
    // 178,220, to the own account.
    {"Garnishment", {{100, "400000"}}, {}, {}, false, false, {{"0", "33", "0", "0"}}, "K",
     {"60000", "400000", "0", "74000", "0", "52000", "87780", "178220", "178220"}},
    // Two orders: 33 % (87,780) but only 50,000 still owed -> 50,000; then a fixed 250,000 with 100,000
    // protected: of the 216,000 left only 116,000 may go. Garnished 166,000, net 100,000.
    {"GarnishmentsWithinOwedAndProtectedNet", {{100, "400000"}}, {}, {}, false, false,
     {{"0", "33", "50000", "0"}, {"250000", "0", "0", "100000"}}, "K",
     {"60000", "400000", "0", "74000", "0", "52000", "166000", "100000", "100000"}},
    // A month of zero items: every figure 0, the transfer item of 0 included.
    {"ZeroMonth", {{100, "0"}}, {}, {}, false, false, {}, "K",
     {"0", "0", "0", "0", "0", "0", "", "0", "0"}},
    // 333,310: tax 49,996.5, TBJ 61,662.35, SZOCHO 43,330.3. Halves up: 49,997; net 221,651.
    {"RoundingHalfUp", {{100, "333310"}}, {}, {}, false, false, {}, "K",
     {"49997", "333310", "0", "61662", "0", "43330", "", "221651", "221651"}},
    // The same with halves to the even forint: 49,996; net 221,652.
    {"RoundingHalfEven", {{100, "333310"}}, {}, {}, false, false, {}, "B",
     {"49996", "333310", "0", "61662", "0", "43330", "", "221652", "221652"}},
    // Down: 49,996; 61,662; 43,330; net 221,652.
    {"RoundingDown", {{100, "333310"}}, {}, {}, false, false, {}, "L",
     {"49996", "333310", "0", "61662", "0", "43330", "", "221652", "221652"}},
    // An entered amount with fillér, 100,000.50: tax 15,000.075 -> 15,000; TBJ 18,500.0925 -> 18,500;
    // SZOCHO 13,000.065 -> 13,000; the net keeps the fillér: 66,500.50.
    {"FillerInAnEnteredAmount", {{100, "100000.50"}}, {}, {}, false, false, {}, "K",
     {"15000", "100000.50", "0", "18500", "0", "13000", "", "66500.50", "66500.50"}},
    // Wage 300,000, sick pay 50,000 (taxable, pension contribution only), commuting 12,000 (tax-free),
    // union fee 2,500: tax 350,000 x 15 % = 52,500; TBJ 300,000 x 18.5 % = 55,500 and the pension
    // contribution on the sick pay 50,000 x 10 % = 5,000: 60,500; SZOCHO 300,000 x 13 % = 39,000;
    // net 362,000 - 2,500 - 52,500 - 60,500 = 246,500.
    {"TaxFreeAndPensionOnlyEarningsAndADeduction",
     {{100, "300000"}, {210, "50000"}, {160, "12000"}, {600, "2500"}}, {}, {}, false, false, {}, "K",
     {"52500", "350000", "0", "60500", "0", "39000", "", "246500", "246500"}},
    // Wage 400,000 and sick pay 98,700 with one dependant: base 498,700 - 66,670 = 432,030, tax
    // 64,804.5 -> 64,805; credit 10,001; TBJ 400,000 x 18.5 % = 74,000 and 98,700 x 10 % = 9,870:
    // 83,870; SZOCHO on the wage only, 52,000; net 498,700 - 64,805 - 83,870 = 350,025.
    {"SickPayBearsThePensionContributionOnly", {{100, "400000"}, {210, "98700"}},
     {QStringLiteral("111111111111")}, {}, false, false, {}, "K",
     {"64805", "432030", "10001", "83870", "0", "52000", "", "350025", "350025"}},
    // A month of sick pay only, 98,765: tax 14,814.75 -> 14,815; pension contribution 9,876.5 -> 9,877
    // (half up); no SZOCHO; net 98,765 - 14,815 - 9,877 = 74,073.
    {"SickPayOnlyMonth", {{210, "98765"}}, {}, {}, false, false, {}, "K",
     {"14815", "98765", "0", "9877", "0", "0", "", "74073", "74073"}},
    // Sick pay 150,000 with three dependants: 660,000 > 150,000, base 0, tax 0, credit 22,500; the unused
    // 510,000 x 15 % = 76,500 reduces the pension contribution 15,000 to 0; net 150,000.
    {"SickPayPensionContributionTakesTheFamilyCredit", {{210, "150000"}},
     {QStringLiteral("111111111111"), QStringLiteral("111111111111"), QStringLiteral("111111111111")}, {}, false,
     false, {}, "K", {"0", "0", "22500", "0", "15000", "0", "", "150000", "150000"}},
    // A bonus (not regular income) is taxed and bears contributions like the wage.
    {"IrregularIncome", {{100, "300000"}, {150, "100000"}}, {}, {}, false, false, {}, "K",
     {"60000", "400000", "0", "74000", "0", "52000", "", "266000", "266000"}},
};
// clang-format on

class GoldenPayroll : public testsupport::PayrollFixture, public ::testing::WithParamInterface<GoldenCase> {};
class GoldenPayrollBases : public testsupport::PayrollFixture {};

TEST_P(GoldenPayroll, EveryComputedItemAndTheNet)
{
    const GoldenCase& c = GetParam();
    if (c.birth.isValid())
        setBirthDate(c.birth);
    if (c.firstMarriage || c.personal)
        claim(c.firstMarriage, c.personal);
    for (const QString& codes : c.dependants)
        addDependant(codes);
    for (const Order& o : c.orders)
        addCourtOrder(QString::fromLatin1(o.fixed), QString::fromLatin1(o.rate), QString::fromLatin1(o.owed),
                      QString::fromLatin1(o.protectedNet));
    setSetting(QStringLiteral("PWKEREKITES"), QString::fromLatin1(c.rounding));
    for (const auto& [element, amount] : c.items)
        addItem(element, QString::fromLatin1(amount));

    calculate();

    const Expected& e = c.expected;
    const auto s = [](const char* text) { return QString::fromLatin1(text); };
    EXPECT_EQ(itemValue(500, QStringLiteral("osszeg")), s(e.tax));
    EXPECT_EQ(itemValue(500, QStringLiteral("levalap")), s(e.taxBase));
    EXPECT_EQ(itemValue(500, QStringLiteral("korrekcio")), s(e.taxCredit));
    EXPECT_EQ(itemValue(510, QStringLiteral("osszeg")), s(e.contribution));
    EXPECT_EQ(itemValue(510, QStringLiteral("korrekcio")), s(e.familyCredit));
    EXPECT_EQ(itemValue(520, QStringLiteral("osszeg")), s(e.employerTax));
    EXPECT_EQ(itemValue(610, QStringLiteral("osszeg")), s(e.garnishment));
    EXPECT_EQ(itemValue(950, QStringLiteral("osszeg")), s(e.transfer));
    EXPECT_EQ(itemValue(950, QStringLiteral("partner")), QStringLiteral("1"));
    if (!c.orders.isEmpty()) {
        EXPECT_EQ(itemValue(610, QStringLiteral("partner")), QStringLiteral("2"));
    }
    EXPECT_EQ(monthValue(QStringLiteral("netto")), s(e.net));
    EXPECT_EQ(monthValue(QStringLiteral("adoelo")), s(e.tax));
    EXPECT_EQ(monthValue(QStringLiteral("dtbjlev")), s(e.contribution));
    EXPECT_EQ(monthValue(QStringLiteral("tbjlevn")), s(e.employerTax));
    // The entered items are left as they were, and nothing else is added.
    EXPECT_EQ(itemCount(), c.items.size() + 4 + (c.orders.isEmpty() ? 0 : 1));
}

// The contribution item shows both bases: `alap` and `levalap` the whole contribution's (the wage),
// `keret` the pension contribution's (the wage and the sick pay); the month row's base is the whole one.
TEST_F(GoldenPayrollBases, ContributionItemShowsTheWholeAndThePensionBase)
{
    addItem(100, QStringLiteral("400000"));
    addItem(210, QStringLiteral("98700"));
    calculate();
    EXPECT_EQ(itemValue(510, QStringLiteral("alap")), QStringLiteral("400000"));
    EXPECT_EQ(itemValue(510, QStringLiteral("levalap")), QStringLiteral("400000"));
    EXPECT_EQ(itemValue(510, QStringLiteral("keret")), QStringLiteral("498700"));
    EXPECT_EQ(itemValue(520, QStringLiteral("alap")), QStringLiteral("400000"));
    EXPECT_EQ(monthValue(QStringLiteral("dtbjalap")), QStringLiteral("400000"));
    EXPECT_EQ(monthValue(QStringLiteral("dtbjlev")), QStringLiteral("83870"));
}

// The two calculated amounts the monthly return sums: csk_04 the advance deducted, only on the tax item;
// csk_14 the computed tax or contribution on the items of type 2 and 3 (tax, contribution, employer's
// tax); 0 on the garnishment and the transfer; the entered items are left without them.
struct CalculatedAmounts {
    int element;
    const char* csk04;
    const char* csk14;
};
struct CalculatedAmountCase {
    const char* name;
    QList<std::pair<int, const char*>> items;
    QList<Order> orders;
    QList<CalculatedAmounts> expected;
};

// clang-format off
const CalculatedAmountCase calculatedAmountCases[] = {
    // 400,000 wage: tax 60,000, TBJ 74,000, SZOCHO 52,000.
    {"OrdinaryMonth", {{100, "400000"}}, {},
     {{500, "60000", "60000"}, {510, "0", "74000"}, {520, "0", "52000"}, {950, "0", "0"}, {100, "", ""}}},
    // Wage and sick pay with a garnishment of 33 %: tax 74,805 on 498,700; TBJ 83,870; SZOCHO 52,000;
    // the garnishment's item carries neither amount.
    {"SickPayAndGarnishment", {{100, "400000"}, {210, "98700"}}, {{"0", "33", "0", "0"}},
     {{500, "74805", "74805"}, {510, "0", "83870"}, {520, "0", "52000"}, {610, "0", "0"}, {950, "0", "0"}}},
};
// clang-format on

class GoldenCalculatedAmounts : public testsupport::PayrollFixture,
                                public ::testing::WithParamInterface<CalculatedAmountCase> {};

TEST_P(GoldenCalculatedAmounts, TaxAdvanceAndComputedAmountOfEachItem)
{
    const CalculatedAmountCase& c = GetParam();
    for (const Order& o : c.orders)
        addCourtOrder(QString::fromLatin1(o.fixed), QString::fromLatin1(o.rate), QString::fromLatin1(o.owed),
                      QString::fromLatin1(o.protectedNet));
    for (const auto& [element, amount] : c.items)
        addItem(element, QString::fromLatin1(amount));

    calculate();

    for (const CalculatedAmounts& e : c.expected) {
        SCOPED_TRACE(e.element);
        EXPECT_EQ(itemValue(e.element, QStringLiteral("csk_04")), QString::fromLatin1(e.csk04));
        EXPECT_EQ(itemValue(e.element, QStringLiteral("csk_14")), QString::fromLatin1(e.csk14));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenCalculatedAmounts, ::testing::ValuesIn(calculatedAmountCases),
                         [](const ::testing::TestParamInfo<CalculatedAmountCase>& param) {
                             return std::string(param.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Cases, GoldenPayroll, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<GoldenCase>& param) {
                             return std::string(param.param.name);
                         });

} // namespace

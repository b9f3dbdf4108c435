// The month's claims that the person-month row carries, worked out by hand from the 2024 figures (tax
// 15 %, TBJ 18.5 %, SZOCHO 13 %, halves up), and court orders over a month of two runs. Elements as in
// the fixture: 100 wage, 150 bonus (not regular), 500 tax, 510 TBJ, 520 SZOCHO, 610 garnishment, 950
// transfer.
#include "tests/payroll/PayrollFixture.h"

#include <gtest/gtest.h>

namespace {

struct ClaimCase {
    const char* name;
    const char* flags;       // zrk_kszt2.dio
    const char* familyShare; // zrk_kszt2.k_gyerek, "" for none
    int dependants;          // eligible all year
    bool under25;
    // Expected: the tax item and the month row.
    const char* tax;
    const char* taxBase;
    const char* contribution;
    const char* fourChildrenExempt;
    const char* under25Exempt;
    const char* familyAllowance;
    const char* net;
};

// Wage 400,000 in every case; TBJ 74,000 before any family credit; SZOCHO 52,000.
// clang-format off
const ClaimCase claimCases[] = {
    // A mother of four: the whole 400,000 is exempt; tax 0; TBJ 74,000; net 326,000.
    {"MotherOfFourExemptsTheWholeIncome", "NNI", "", 0, false,
     "0", "0", "74000", "400000", "0", "0", "326000"},
    // She comes first in the order: the under-25 exemption finds nothing left.
    {"MotherOfFourBeforeTheUnder25Exemption", "NNI", "", 0, true,
     "0", "0", "74000", "400000", "0", "0", "326000"},
    // With one dependant the base absorbs none of the 66,670: its tax 10,000.5 -> 10,001 comes off the
    // TBJ: 63,999; net 400,000 - 63,999 = 336,001.
    {"MotherOfFourLeavesTheFamilyAllowanceToTheContribution", "NNI", "", 1, false,
     "0", "0", "63999", "400000", "0", "0", "336001"},
    // Not claimed ('N' in position 3): the wage is taxed: 60,000; net 266,000.
    {"NotClaimed", "NNN", "", 0, false,
     "60000", "400000", "74000", "0", "0", "0", "266000"},
    // Two dependants give 266,660; shared, this person's agreed share is 100,000: base 300,000, tax
    // 45,000; net 400,000 - 45,000 - 74,000 = 281,000.
    {"SharedFamilyAllowanceTakesTheAgreedShare", "INN", "100000", 2, false,
     "45000", "300000", "74000", "0", "0", "100000", "281000"},
    // A share above what the dependants give is held to it: one dependant, 66,670; base 333,330, tax
    // 49,999.5 -> 50,000; net 276,000.
    {"SharedShareAtMostTheWholeAllowance", "INN", "300000", 1, false,
     "50000", "333330", "74000", "0", "0", "66670", "276000"},
    // Shared without a share of this person's: the other claimant takes it all.
    {"SharedWithoutAShare", "INN", "", 2, false,
     "60000", "400000", "74000", "0", "0", "0", "266000"},
    // Not shared: the share field is not read; two dependants: 266,660, base 133,340, tax 20,001.
    {"NotSharedTakesTheWholeAllowance", "NNN", "100000", 2, false,
     "20001", "133340", "74000", "0", "0", "266660", "305999"},
};
// clang-format on

class MonthClaims : public testsupport::PayrollFixture, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(MonthClaims, ReductionsInTheirOrder)
{
    const ClaimCase& c = GetParam();
    if (c.under25)
        setBirthDate(QDate(2001, 5, 10));
    setMonthFlags(QString::fromLatin1(c.flags), QString::fromLatin1(c.familyShare));
    for (int n = 0; n < c.dependants; ++n)
        addDependant(QStringLiteral("111111111111"));
    addItem(100, QStringLiteral("400000"));

    calculate();

    const auto s = [](const char* text) { return QString::fromLatin1(text); };
    EXPECT_EQ(itemValue(500, QStringLiteral("osszeg")), s(c.tax));
    EXPECT_EQ(itemValue(500, QStringLiteral("levalap")), s(c.taxBase));
    EXPECT_EQ(itemValue(510, QStringLiteral("osszeg")), s(c.contribution));
    EXPECT_EQ(itemValue(520, QStringLiteral("osszeg")), QStringLiteral("52000"));
    EXPECT_EQ(monthValue(QStringLiteral("anya4mentes")), s(c.fourChildrenExempt));
    EXPECT_EQ(monthValue(QStringLiteral("u25mentes")), s(c.under25Exempt));
    EXPECT_EQ(monthValue(QStringLiteral("csaladkedv")), s(c.familyAllowance));
    EXPECT_EQ(monthValue(QStringLiteral("netto")), s(c.net));
}

INSTANTIATE_TEST_SUITE_P(Cases, MonthClaims, ::testing::ValuesIn(claimCases),
                         [](const ::testing::TestParamInfo<ClaimCase>& param) {
                             return std::string(param.param.name);
                         });

class MonthRows : public testsupport::PayrollFixture {
protected:
    static inline const QString monthEnd = QStringLiteral("ZRK_b_szamfejta");
    static inline const QString adHoc = QStringLiteral("ZRK_b_szamfejtb");
};

// The tax advance on the regular and the other income: wage 300,000 and bonus 100,000 with one
// dependant: base 400,000 - 66,670 = 333,330, tax 49,999.5 -> 50,000, of it 50,000 x 100,000 / 400,000 =
// 12,500 on the bonus and 37,500 on the wage; adoelo the whole.
TEST_F(MonthRows, TheTaxAdvanceFallsOnRegularAndOtherIncome)
{
    addDependant(QStringLiteral("111111111111"));
    addItem(100, QStringLiteral("300000"));
    addItem(150, QStringLiteral("100000"));
    calculate();
    EXPECT_EQ(monthValue(QStringLiteral("adoelo")), QStringLiteral("50000"));
    EXPECT_EQ(monthValue(QStringLiteral("adoelr")), QStringLiteral("37500"));
    EXPECT_EQ(monthValue(QStringLiteral("adoelnr")), QStringLiteral("12500"));
}

// A fixed monthly garnishment of 50,000 is the month's, not each run's. Month-end run: wage 400,000,
// net before garnishment 400,000 - 60,000 - 74,000 = 266,000, garnished 50,000. Ad-hoc run: bonus
// 80,000 (tax 12,000, TBJ 14,800, net 53,200): the month's 50,000 is taken, nothing more (the fault took
// 50,000 again). Calculated again after the ad-hoc run, the month-end run still takes the 50,000.
TEST_F(MonthRows, AFixedGarnishmentIsTakenOnceAMonth)
{
    addCourtOrder(QStringLiteral("50000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    addItem(100, QStringLiteral("400000"));
    addItem(150, QStringLiteral("80000"), QStringLiteral("B"));
    calculate(monthEnd);
    calculate(adHoc);
    EXPECT_EQ(itemValue(610, QStringLiteral("osszeg")), QStringLiteral("50000"));
    EXPECT_EQ(itemValue(610, QStringLiteral("osszeg"), QStringLiteral("B")), QStringLiteral("0"));
    EXPECT_EQ(itemValue(950, QStringLiteral("osszeg"), QStringLiteral("B")), QStringLiteral("53200"));
    calculate(monthEnd);
    EXPECT_EQ(itemValue(610, QStringLiteral("osszeg")), QStringLiteral("50000"));
    EXPECT_EQ(monthValue(QStringLiteral("letiltas")), QStringLiteral("50000"));
}

// The protected net holds for the month: 300,000 protected, a fixed 100,000 a month. The month-end
// run's net of 266,000 is below it: nothing garnished. The ad-hoc run's 53,200 brings the month to
// 319,200: 19,200 may be taken, and is (the run alone would have taken nothing, and the month-end run
// calculated again takes nothing, as the ad-hoc run took the month's due).
TEST_F(MonthRows, TheProtectedNetHoldsForTheMonthAcrossItsRuns)
{
    addCourtOrder(QStringLiteral("100000"), QStringLiteral("0"), QStringLiteral("0"),
                  QStringLiteral("300000"));
    addItem(100, QStringLiteral("400000"));
    addItem(150, QStringLiteral("80000"), QStringLiteral("B"));
    calculate(monthEnd);
    EXPECT_EQ(itemValue(610, QStringLiteral("osszeg")), QStringLiteral("0"));
    calculate(adHoc);
    EXPECT_EQ(itemValue(610, QStringLiteral("osszeg"), QStringLiteral("B")), QStringLiteral("19200"));
    calculate(monthEnd);
    EXPECT_EQ(itemValue(610, QStringLiteral("osszeg")), QStringLiteral("0"));
    EXPECT_EQ(monthValue(QStringLiteral("letiltas")), QStringLiteral("19200"));
    EXPECT_EQ(monthValue(QStringLiteral("netto")), QStringLiteral("300000"));
}

} // namespace

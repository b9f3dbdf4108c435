// The golden month of two runs: a month-end run (wage 400,000, element 100) and an ad-hoc run (bonus
// 80,000, element 150) of March 2024 for a person with the first-marriage allowance (33,335) and one
// eligible dependant (66,670), worked out by hand from the 2024 figures (tax 15 %, TBJ 18.5 %, SZOCHO
// 13 %, halves up). The month is taxed as a whole: its allowances are taken once, on the runs'
// consolidated base, and each run bears what the month owes beyond what the runs calculated before it
// bore. The month row holds the month, whichever run is calculated first:
//   taxable 480,000 - 33,335 - 66,670 = 379,995; tax 56,999.25 -> 56,999; allowances' tax
//   100,005 x 15 % = 15,000.75 -> 15,001; TBJ 480,000 x 18.5 % = 88,800 (nothing of the family allowance
//   left for the contribution); SZOCHO 62,400; deducted 56,999 + 88,800 = 145,799 (SZOCHO is the
//   employer's); net 480,000 - 145,799 = 334,201. The tax advance falls on the regular and the other
//   income in proportion: 56,999 x 80,000 / 480,000 = 9,499.83 -> 9,500 on the bonus, 47,499 on the
//   wage.
#include "tests/payroll/PayrollFixture.h"

#include <gtest/gtest.h>

namespace {

// What one run's computed items hold.
struct RunFigures {
    const char* tax;
    const char* taxBase;   // levalap of the tax item
    const char* taxCredit; // korrekcio of the tax item
    const char* contribution;
    const char* familyCredit; // korrekcio of the contribution item
    const char* employerTax;
    const char* transfer;
};

class GoldenMonth : public testsupport::PayrollFixture {
protected:
    static inline const QString monthEnd = QStringLiteral("ZRK_b_szamfejta");
    static inline const QString adHoc = QStringLiteral("ZRK_b_szamfejtb");

    void SetUp() override
    {
        PayrollFixture::SetUp();
        claim(true, false);
        addDependant(QStringLiteral("111111111111"));
        addItem(100, QStringLiteral("400000"));
        addItem(150, QStringLiteral("80000"), QStringLiteral("B"));
    }

    void expectRun(const QString& run, const RunFigures& f)
    {
        SCOPED_TRACE(run.toStdString());
        const auto s = [](const char* text) { return QString::fromLatin1(text); };
        EXPECT_EQ(itemValue(500, QStringLiteral("osszeg"), run), s(f.tax));
        EXPECT_EQ(itemValue(500, QStringLiteral("levalap"), run), s(f.taxBase));
        EXPECT_EQ(itemValue(500, QStringLiteral("korrekcio"), run), s(f.taxCredit));
        EXPECT_EQ(itemValue(510, QStringLiteral("osszeg"), run), s(f.contribution));
        EXPECT_EQ(itemValue(510, QStringLiteral("korrekcio"), run), s(f.familyCredit));
        EXPECT_EQ(itemValue(520, QStringLiteral("osszeg"), run), s(f.employerTax));
        EXPECT_EQ(itemValue(950, QStringLiteral("osszeg"), run), s(f.transfer));
    }

    // The month row of the whole month (see the head of the file).
    void expectWholeMonth()
    {
        const QList<std::pair<const char*, const char*>> columns{
            {"brutto", "480000"}, {"rend", "400000"},      {"nrend", "80000"},      {"u25mentes", "0"},
            {"szemkedv", "0"},    {"frisshkedv", "33335"}, {"csaladkedv", "66670"}, {"csjkedv", "0"},
            {"adoelo", "56999"},  {"adoelr", "47499"},     {"adoelnr", "9500"},     {"dtbjalap", "480000"},
            {"dtbjlev", "88800"}, {"tbjalapn", "480000"},  {"tbjlevn", "62400"},    {"levonas", "145799"},
            {"letiltas", "0"},    {"netto", "334201"},     {"csp1", "1"},
        };
        for (const auto& [column, value] : columns)
            EXPECT_EQ(monthValue(QString::fromLatin1(column)), QString::fromLatin1(value)) << column;
    }
};

// The month-end run first, alone: base 400,000 - 33,335 - 66,670 = 299,995; tax 44,999.25 -> 44,999;
// credit 15,001; TBJ 74,000; SZOCHO 52,000; net 400,000 - 44,999 - 74,000 = 281,001.
const RunFigures monthEndFirst{"44999", "299995", "15001", "74000", "0", "52000", "281001"};
// The ad-hoc run after it: the allowances are used up, so its whole 80,000 is taxed: 56,999 - 44,999 =
// 12,000 (the fault took the family allowance again: base 13,330, tax 2,000); credit 15,001 - 15,001 = 0;
// TBJ 88,800 - 74,000 = 14,800; SZOCHO 62,400 - 52,000 = 10,400; net 80,000 - 12,000 - 14,800 = 53,200.
const RunFigures adHocSecond{"12000", "80000", "0", "14800", "0", "10400", "53200"};

TEST_F(GoldenMonth, TheAdHocRunUsesWhatTheMonthEndRunLeft)
{
    calculate(monthEnd);
    expectRun(QStringLiteral("A"), monthEndFirst);
    // The ad-hoc run is not calculated yet: the month row holds the month-end run alone.
    EXPECT_EQ(monthValue(QStringLiteral("brutto")), QStringLiteral("400000"));
    EXPECT_EQ(monthValue(QStringLiteral("netto")), QStringLiteral("281001"));

    calculate(adHoc);
    expectRun(QStringLiteral("B"), adHocSecond);
    expectWholeMonth();

    // The month-end run calculated again gives back what it had taken and takes it again: its figures
    // and the month row stay as they were.
    calculate(monthEnd);
    expectRun(QStringLiteral("A"), monthEndFirst);
    expectRun(QStringLiteral("B"), adHocSecond);
    expectWholeMonth();
}

// The ad-hoc run first, alone: 80,000 - 33,335 = 46,665 of the family allowance absorbed, base 0, tax 0,
// credit 80,000 x 15 % = 12,000; the unused 20,005 x 15 % = 3,000.75 -> 3,001 off the TBJ: 14,800 -
// 3,001 = 11,799; SZOCHO 10,400; net 80,000 - 11,799 = 68,201.
// The month-end run after it takes what is left and gives back the credit that the consolidated base
// no longer leaves: base 379,995 - 0, tax 56,999 - 0 = 56,999; credit 15,001 - 12,000 = 3,001; family
// credit 0 - 3,001 = -3,001, so TBJ 88,800 - 11,799 = 77,001; SZOCHO 52,000; net 400,000 - 56,999 -
// 77,001 = 266,000. The month comes to the same figures as in the other order.
TEST_F(GoldenMonth, TheOrderOfTheRunsLeavesTheMonthAsItIs)
{
    const RunFigures adHocFirst{"0", "0", "12000", "11799", "3001", "10400", "68201"};
    const RunFigures monthEndSecond{"56999", "379995", "3001", "77001", "-3001", "52000", "266000"};
    calculate(adHoc);
    expectRun(QStringLiteral("B"), adHocFirst);
    calculate(monthEnd);
    expectRun(QStringLiteral("A"), monthEndSecond);
    expectWholeMonth();

    // The ad-hoc run calculated again, now after the month-end run: it bears what the month owes beyond
    // the month-end run's figures, which is what it had.
    calculate(adHoc);
    expectRun(QStringLiteral("B"), adHocFirst);
    expectWholeMonth();
}

// A closed payout of the month counts as an earlier run: the month-end run closed under number 12
// leaves the ad-hoc run the same figures, and the month row still holds both.
TEST_F(GoldenMonth, AClosedPayoutOfTheMonthCountsAsAnEarlierRun)
{
    calculate(monthEnd);
    instanceSql(QStringLiteral("UPDATE zrk_jogc SET fokifsz = 12 WHERE ab = 'A'"));
    calculate(adHoc);
    expectRun(QStringLiteral("B"), adHocSecond);
    expectWholeMonth();
}

// The month's other run bears what the month owes beyond this one: calculated again with the same
// figures, the month-end run leaves the ad-hoc run's mark; with a changed wage it no longer holds.
TEST_F(GoldenMonth, ARunWhoseFiguresMoveLeavesTheOtherRunNotCalculated)
{
    calculate(monthEnd);
    calculate(adHoc);
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET szamfb = 'I' WHERE szem_id = 1"));
    calculate(monthEnd);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szamfb FROM zrk_kszt WHERE szem_id = 1")).toString(),
              QStringLiteral("I"));
    instanceSql(QStringLiteral("UPDATE zrk_jogc SET osszeg = 420000 WHERE jogcim = 100"));
    calculate(monthEnd);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szamfb FROM zrk_kszt WHERE szem_id = 1")).toString(),
              QStringLiteral("N"));
}

// An earlier month's runs and another person's do not count: the ad-hoc run of a person whose month has
// no other calculated run is the golden single run (80,000 with the allowances: base 0, tax 0).
TEST_F(GoldenMonth, OnlyTheSamePersonsCalculatedRunsOfTheMonthCount)
{
    addItem(100, QStringLiteral("400000"), QStringLiteral("A"), 1, 9, 2);
    instanceSql(QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, "
                               "osszeg, levalap) VALUES (7001, 1, 500, 2024, 2, 'A', 3, 9, 44999, 299995)"));
    addPerson(2, 102);
    addItem(100, QStringLiteral("400000"), QStringLiteral("A"), 2);
    calculate(monthEnd, 2);
    calculate(adHoc);
    expectRun(QStringLiteral("B"), {"0", "0", "12000", "11799", "3001", "10400", "68201"});
    EXPECT_EQ(monthValue(QStringLiteral("brutto")), QStringLiteral("80000"));
}

} // namespace

// The calculation's value classes: exact money and its rounding, the under-25 age rule, and the year's
// figures read from settings values.
#include "payroll/calculation/GrossToNet.h"
#include "payroll/calculation/Money.h"
#include "payroll/calculation/YearRules.h"

#include <gtest/gtest.h>

namespace {

using namespace payroll;

TEST(PayrollMoney, DecimalTextsAreReadExactly)
{
    struct Case {
        const char* text;
        bool ok;
        Money expected;
    };
    const Case cases[] = {
        {"612000.5", true, 61200050},
        {"612000.500", true, 61200050},
        {"-12", true, -1200},
        {"18,50", true, 1850},
        {"0.07", true, 7},
        {"1.005", false, 0},
        {"", false, 0},
        {"12a", false, 0},
    };
    for (const Case& c : cases) {
        // Starts false, so an accepted text passes only if parseMoney itself sets the flag.
        bool ok = false;
        EXPECT_EQ(parseMoney(QString::fromLatin1(c.text), &ok), c.expected) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    // Dividing -5 by 100 gives a whole part of 0, which carries no sign, so the minus must be kept
    // separately.
    EXPECT_EQ(moneyText(-5), QStringLiteral("-0.05"));
    EXPECT_EQ(moneyText(26600000), QStringLiteral("266000.00"));
    // SQLite hands a NUMERIC(15, 2) with a fraction back as a double.
    EXPECT_EQ(moneyFromValue(QVariant(100000.51)), 10000051);
    // An integer from the database means whole forints, not hundredths: 7 becomes 700.
    EXPECT_EQ(moneyFromValue(QVariant(qint64(7))), 700);
}

TEST(PayrollMoney, RoundingRulesOnHalvesAndNegatives)
{
    struct Case {
        Money amount;
        Rounding rounding;
        Money expected;
    };
    // HalfUp takes halves away from zero (-250 to -300) and Down cuts towards zero (-299 to -200).
    // HalfEven differs from HalfUp only on an exact half: 250 goes to 200, but 251 to 300.
    const Case cases[] = {
        {250, Rounding::HalfUp, 300}, {250, Rounding::HalfEven, 200}, {350, Rounding::HalfEven, 400},
        {299, Rounding::Down, 200},   {-250, Rounding::HalfUp, -300}, {-299, Rounding::Down, -200},
        {249, Rounding::HalfUp, 200}, {251, Rounding::HalfEven, 300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wholeForints(c.amount, c.rounding), c.expected) << c.amount;
    // 18.5 % of 100,003 forints is 18,500.555: 18,501 to the nearest forint, 18,500 down.
    EXPECT_EQ(percentOf(10000300, 1850, Rounding::HalfUp), 1850100);
    EXPECT_EQ(percentOf(10000300, 1850, Rounding::Down), 1850000);
    // Blanks and letter case don't matter in the setting, and a missing one falls back to HalfUp.
    EXPECT_EQ(roundingFromSetting(QStringLiteral(" b")), Rounding::HalfEven);
    EXPECT_EQ(roundingFromSetting(QString()), Rounding::HalfUp);
}

// Under 25 up to and including the month of the 25th birthday.
TEST(PayrollUnder25, UpToTheMonthOfTheTwentyFifthBirthday)
{
    // Only year and month count: the 25th birthday on the last day of March still leaves March in.
    EXPECT_TRUE(GrossToNet::under25(QDate(1999, 3, 31), 2024, 3));
    EXPECT_FALSE(GrossToNet::under25(QDate(1999, 2, 28), 2024, 3));
    EXPECT_TRUE(GrossToNet::under25(QDate(2010, 1, 1), 2024, 3));
    // Without a valid birth date the age rule doesn't apply.
    EXPECT_FALSE(GrossToNet::under25(QDate(), 2024, 3));
}

TEST(PayrollYearRules, FiguresFromSettingsAndAMissingYearRefused)
{
    QHash<QString, QString> values{{QStringLiteral("PWKEREKITES"), QStringLiteral("L")}};
    const QList<std::pair<const char*, const char*>> figures{
        {"TBJ", "18.5"},      {"SZJA", "15"},         {"SZOCHO", "13"},      {"MINBER", "266800"},
        {"GARBER", "326000"}, {"CSK1", "66670"},      {"CSK2", "133330"},    {"CSK3", "220000"},
        {"FRISSH", "33335"},  {"U25HATAR", "576601"}, {"SZEMKEDV", "88933"}, {"TPNAPMAX", "17787"},
        {"NYJ", "10"},        {"EMJ", "8.5"}};
    // The year is part of each key, so one set of values can hold several years; the rounding key
    // has none.
    for (const auto& [name, value] : figures)
        values.insert(QStringLiteral("PWBR2024_%1").arg(QString::fromLatin1(name)),
                      QString::fromLatin1(value));
    const YearRules r = PayrollSettings::rulesFrom(2024, values);
    EXPECT_EQ(r.contributionRate, 1850);
    EXPECT_EQ(r.pensionRate, 1000);
    EXPECT_EQ(r.healthAndLabourRate, 850);
    EXPECT_EQ(r.under25Limit, 57660100);
    // Five dependants take the CSK3 amount, 220,000 forints each.
    EXPECT_EQ(r.familyAllowancePerDependant(5), 22000000);
    EXPECT_EQ(r.familyAllowancePerDependant(0), 0);
    EXPECT_EQ(r.rounding, Rounding::Down);

    // The values hold keys for 2024 only.
    EXPECT_THROW(PayrollSettings::rulesFrom(2025, values), MissingYearRules);
    // The two parts of the contribution must add up to it.
    values.insert(QStringLiteral("PWBR2024_EMJ"), QStringLiteral("8"));
    EXPECT_THROW(PayrollSettings::rulesFrom(2024, values), MissingYearRules);
    values.insert(QStringLiteral("PWBR2024_EMJ"), QStringLiteral("8.5"));
    // With the sum restored, the next refusal can come only from the tax rate's text.
    EXPECT_NO_THROW(PayrollSettings::rulesFrom(2024, values));
    values.insert(QStringLiteral("PWBR2024_SZJA"), QStringLiteral("15%"));
    EXPECT_THROW(PayrollSettings::rulesFrom(2024, values), MissingYearRules);
}

} // namespace

// The person record's value sets and flag strings: which rates a set accepts and how the immediate
// updates and the other-data save build the positional strings.
#include "personnel/fields/FlagStrings.h"
#include "personnel/fields/ImmediateFlags.h"
#include "personnel/fields/ValueSet.h"

#include "../personnel_record/PersonRows.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// One row of the table of cases: a value set, a value to look up in it and the expected verdict.
// Items of a set are parted by semicolons and may use a decimal comma or point.
struct SetCase {
    // Used as the test's name, so it must be unique and made of letters and digits, without
    // blanks.
    const char* name;
    const char* set;
    const char* value;
    bool accepted;
};

class ValueSetTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(ValueSetTest, ComparesRatesAsNumbers)
{
    const SetCase& c = GetParam();
    EXPECT_EQ(valueset::contains(QString::fromUtf8(c.set), QString::fromUtf8(c.value)), c.accepted)
        << c.set << " / " << c.value;
}

// Items are compared whole and as numbers where they are numbers: 9,50 and 9.5 both equal 9.50,
// and 0 equals 0.00, while 1 is not found in 18,5. An empty set accepts only an empty field, and a
// set without an empty item refuses one.
INSTANTIATE_TEST_SUITE_P(Sets, ValueSetTest,
                         ::testing::Values(SetCase{"PointShownCommaStored", "0,00;9,50;18,50", "9.50", true},
                                           SetCase{"PointStoredInTheSet", "0.00;9.50;18.50", "9.50", true},
                                           SetCase{"TrailingZerosDoNotMatter", "9,5;18,5", "9.50", true},
                                           SetCase{"WholeRateAgainstDecimals", "0,00;4;7,00", "7", true},
                                           SetCase{"OtherRateRefused", "0,00;9,50;18,50", "9.40", false},
                                           SetCase{"EmptySetAcceptsAnEmptyField", "", "", true},
                                           SetCase{"EmptySetRefusesARate", "", "0", false},
                                           SetCase{"SetWithoutEmptyRefusesAnEmptyField", "0;5", "", false},
                                           SetCase{"ZeroMatchesZeroDecimals", "0;5", "0.00", true},
                                           SetCase{"BlanksAroundItems", " 1,5 ; 2 ", "1.5", true},
                                           SetCase{"PrefixIsNoMatch", "18,5", "1", false},
                                           SetCase{"TextItemsMatchAsText", "A;B", "B", true}),
                         [](const ::testing::TestParamInfo<SetCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(ValueSetMessage, NamesTheSet)
{
    // The set is quoted exactly as it is stored, with its commas and semicolons, so the user sees
    // the permitted values.
    EXPECT_EQ(valueset::refusalMessage(QStringLiteral("9,5;18,5")),
              QStringLiteral("A megadott érték nem szerepel az értékkészletben! (9,5;18,5)"));
}

TEST(FlagStrings, ImmediatePositionsKeepTheRest)
{
    using namespace flagstrings;
    // Positions are counted from 1. The fixed term is position 9, so an eight-character string
    // grows by one and a nine-character one has only its last character replaced.
    EXPECT_EQ(withFixedTerm(QStringLiteral("1NN0N_IN"), true), QStringLiteral("1NN0N_INI"));
    EXPECT_EQ(withFixedTerm(QStringLiteral("1NN0N_INI"), false), QStringLiteral("1NN0N_INN"));
    EXPECT_EQ(withFixedTerm(QStringLiteral("1N"), true), QStringLiteral("1N      I"));
    // The family choice is position 4, where 0 becomes 2, and the fixed term at position 9 stays.
    EXPECT_EQ(withAdHocFamilyChoice(QStringLiteral("1NN0N_INI"), false, 2), QStringLiteral("1NN2N_INI"));
    // Here the filling character is an underscore, not the blank used for the fixed term: three of
    // them put the 1 on position 4, even for an empty string.
    EXPECT_EQ(withAdHocFamilyChoice(QString(), true, 1), QStringLiteral("___1"));
    EXPECT_EQ(withAdHocFamilyChoice(QStringLiteral("1N"), false, 0), QStringLiteral("1N_0"));
}

TEST(FlagStrings, OtherDataKeepsPositionSixAndTheTail)
{
    using namespace flagstrings;
    PersonFlagInput in;
    in.guaranteedMinimum = true;
    in.assessmentChoice = QStringLiteral("N");
    in.adHocFamilyChoice = 0;
    in.usesTimeFrame = false;
    // The frame's mark at position 6 and the contract at 9 stay; position 7 follows the button.
    EXPECT_EQ(otherDataPersonFlags(QStringLiteral("1NN0NKINI"), in), QStringLiteral("1NN0NKNNI"));
    EXPECT_EQ(otherDataPersonFlags(QStringLiteral("1NN0N_INI"), in), QStringLiteral("1NN0N_NNI"));
    in.guaranteedMinimum = false;
    in.assessmentChoice.clear();
    in.employerAssessment = true;
    in.adHocFamilyChoice = 2;
    in.rehab = true;
    in.usesTimeFrame = true;
    in.relationship = true;
    EXPECT_EQ(otherDataPersonFlags(QString(), in), QStringLiteral("0NI2I_II"));

    MonthFlagInput month;
    month.kata = true;
    month.adHocFamilyChoice = 1;
    month.under25 = true;
    EXPECT_EQ(otherDataMonthFlags(QString(), month), QStringLiteral("NIN1NNIN"));
    // Only position 1 is taken from the stored string; the others are built again from the input.
    EXPECT_EQ(otherDataMonthFlags(QStringLiteral("INNNNNNN"), month), QStringLiteral("IIN1NNIN"));
}

// Runs the same string rules through ImmediateFlags, against rows in the database.
class ImmediateFlagsTest : public testsupport::SessionFixture {
protected:
    // The flag string is passed as a variant so that a person can also be stored with a null one.
    void addPerson(int id, const QVariant& dio)
    {
        personrows::insertPerson(dm().adoPeldany,
                                 {id, 100 + id, QStringLiteral("Kovács Éva"), QStringLiteral("8123456789"),
                                  QStringLiteral("123456789"), QDate(9999, 12, 31), 1, dio});
    }
    // A null flag string reads as empty text here.
    QString dio(int id)
    {
        return instanceValue(QStringLiteral("SELECT dio FROM zrk_kszt WHERE szem_id = %1").arg(id))
            .toString();
    }
};

TEST_F(ImmediateFlagsTest, WritesOnePositionOfTheStoredString)
{
    addPerson(1, QStringLiteral("1NN0N_IN"));
    addPerson(2, QVariant());
    ImmediateFlags flags(dm().adoPeldany);
    flags.storeFixedTerm(1, true);
    EXPECT_EQ(dio(1), QStringLiteral("1NN0N_INI"));
    flags.storeAdHocFamilyChoice(1, 2);
    EXPECT_EQ(dio(1), QStringLiteral("1NN2N_INI"));
    // Person 2 has a null flag string, which is built up in the same way as an empty one.
    flags.storeAdHocFamilyChoice(2, 1);
    EXPECT_EQ(dio(2), QStringLiteral("___1"));
    // No modify stamps.
    EXPECT_TRUE(instanceValue(QStringLiteral("SELECT lmd FROM zrk_kszt WHERE szem_id = 1")).isNull());
}

} // namespace

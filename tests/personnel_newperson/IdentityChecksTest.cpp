// The verdicts of the identity checks: the hint of each tax-id code where it is checked, the TAJ
// number's length rule before any database call, and the shade of a field as focus and checks change it.
#include "personnel/newperson/IdentityChecks.h"

#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

using identity::Shade;
using identity::TaxIdPlace;

// Checks how a tax-id code, a TAJ number and focus events turn into the colour and hint of a
// field. The table tests feed codes straight to the verdict function, so they need no connection,
// while the procedure tests go through the session's database and get the same kind of verdict
// back. The shade tests then pass such verdicts to a field state, where the result depends on
// whether the check came before or after the focus entered.
struct TaxIdCase {
    const char* name;
    int code;
    TaxIdPlace place;
    Shade shade;
    const char* hint;
};

class TaxIdVerdictTest : public ::testing::TestWithParam<TaxIdCase> {};

TEST_P(TaxIdVerdictTest, EachCodeHasItsHint)
{
    const TaxIdCase& c = GetParam();
    // The second argument is returned as the hint only where no fixed text applies: in the table,
    // code 3 in the dialog and the unknown code 5.
    const identity::Verdict v = identity::taxIdVerdict(c.code, QStringLiteral("az eljárás szövege"), c.place);
    EXPECT_EQ(v.shade, c.shade);
    EXPECT_EQ(v.hint, QString::fromUtf8(c.hint));
}

// Code 3 appears twice because the place decides its hint. The first member of each row becomes
// part of the test name, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Codes, TaxIdVerdictTest,
    ::testing::Values(
        TaxIdCase{"ValidShowsTheWindowColour", 0, TaxIdPlace::Record, Shade::Normal, "Adóazonosító jel"},
        TaxIdCase{"Wrong", 1, TaxIdPlace::Record, Shade::Invalid, "Az adóazonosító jel hibás"},
        TaxIdCase{"CheckDigit", 2, TaxIdPlace::NewEmployee, Shade::Invalid,
                  "Az adóazonosító jel a születési dátumnak megfelel de kontrollszám hibás"},
        TaxIdCase{"OtherBirthDateInTheRecord", 3, TaxIdPlace::Record, Shade::Invalid,
                  "Az adóazonosító jel jó de a születési dátumnak nem felel meg"},
        TaxIdCase{"OtherBirthDateInTheDialogShowsTheProcedureText", 3, TaxIdPlace::NewEmployee,
                  Shade::Invalid, "az eljárás szövege"},
        TaxIdCase{"NotBeginningWithEight", 4, TaxIdPlace::Record, Shade::Invalid,
                  "Az adóazonosító jel nem 8-al kezdődik"},
        TaxIdCase{"Short", 8, TaxIdPlace::NewEmployee, Shade::Invalid, "Az adóazonosító jel rövid"},
        TaxIdCase{"Long", 9, TaxIdPlace::Record, Shade::Invalid, "Az adóazonosító jel hosszú"},
        TaxIdCase{"UnknownCodeShowsTheProcedureText", 5, TaxIdPlace::Record, Shade::Invalid,
                  "az eljárás szövege"}),
    [](const ::testing::TestParamInfo<TaxIdCase>& param) { return std::string(param.param.name); });

class IdentityProcedures : public testsupport::SessionFixture {};

TEST_F(IdentityProcedures, TheStandInsGiveTheVerdicts)
{
    platform::Connection& db = dm().adoPeldany;
    // 8449841003 holds the birth date 1990.03.01.
    EXPECT_EQ(
        identity::checkTaxId(db, QStringLiteral("8449841003"), QDate(1990, 3, 1), TaxIdPlace::Record).shade,
        Shade::Normal);
    EXPECT_EQ(
        identity::checkTaxId(db, QStringLiteral("8449841003"), QDate(1991, 3, 1), TaxIdPlace::Record).hint,
        QStringLiteral("Az adóazonosító jel jó de a születési dátumnak nem felel meg"));
    // Nine digits with a null birth date: the length verdict does not depend on a date.
    EXPECT_EQ(identity::checkTaxId(db, QStringLiteral("844984100"), QDate(), TaxIdPlace::Record).hint,
              QStringLiteral("Az adóazonosító jel rövid"));

    const identity::Verdict valid = identity::checkTaj(db, QStringLiteral("123456788"));
    // A valid TAJ number gives the focus shade, whereas a valid tax id gives the normal one.
    EXPECT_EQ(valid.shade, Shade::Focus);
    EXPECT_EQ(valid.hint, QStringLiteral("TAJ szám"));
    // Only the last digit differs from the valid number above.
    const identity::Verdict wrong = identity::checkTaj(db, QStringLiteral("123456789"));
    EXPECT_EQ(wrong.shade, Shade::Invalid);
    EXPECT_FALSE(wrong.hint.trimmed().isEmpty());
}

TEST(TajCheck, AnyLengthButNineIsShortWithoutTheDatabase)
{
    // A closed connection: a database call would throw.
    platform::Connection closed;
    // The blank-padded entry is ten characters as typed and eight when trimmed, so it is not nine
    // either way. Ten digits get the same "rövid" hint as eight.
    for (const char* taj : {"12345678", "", "1234567890", " 12345678 "}) {
        const identity::Verdict v = identity::checkTaj(closed, QString::fromLatin1(taj));
        EXPECT_EQ(v.shade, Shade::Invalid) << taj;
        EXPECT_EQ(v.hint, QStringLiteral("A TAJ szám rövid")) << taj;
    }
}

TEST(FieldShade, EnteringColoursYellowAndLeavingKeepsOnlyAFreshMark)
{
    identity::FieldShade s;
    // This mark is made before the focus enters, so it is not fresh and the focus round trip below
    // drops it.
    s.checked({Shade::Invalid, QStringLiteral("A TAJ szám rövid")});
    s.focusIn();
    EXPECT_EQ(s.shade(), Shade::Focus);
    s.focusOut(); // entered and left without typing: the window colour
    EXPECT_EQ(s.shade(), Shade::Normal);
    s.focusIn();
    s.checked({Shade::Invalid, QStringLiteral("A TAJ szám rövid")}); // typed while focused
    s.focusOut();
    EXPECT_EQ(s.shade(), Shade::Invalid);
    EXPECT_EQ(s.hint(), QStringLiteral("A TAJ szám rövid"));
    s.focusIn();
    // A valid verdict made while focused carries the focus shade, and leaving turns that into the
    // normal one instead of keeping it yellow.
    s.checked({Shade::Focus, QStringLiteral("TAJ szám")});
    s.focusOut();
    EXPECT_EQ(s.shade(), Shade::Normal);
}

} // namespace

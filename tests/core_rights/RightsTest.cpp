/*
 * Checks how the program decides what the current user may do, from a settings row, the groups of
 * the user in the current instance, and the state of the session. The fixture fills the common
 * database with users, instances, rights and groups, and its short helpers pass both connections
 * to the functions under test. A test first puts the setting and, where needed, the session user
 * in place, then asks. With the setting off every right is granted, so rights that restrict are
 * asked through RestrictionApplies and not through HasRight.
 */
#include "core/rights/Rights.h"
#include "core/rights/RightNames.h"
#include "core/session/SessionState.h"
#include "platform/data/DbError.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A common database where user 7 (login "teszt", display name "Teszt Elek") is in the group "Zárók"
// in the instance "Demo Kft." and in the group "Kifizetők" in the instance "Másik Bt.".
class RightsBase : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // The display name of user 8 differs only in case from the login name of user 7. User 8 is
        // in no group, so matching by display name would give different answers.
        commonSql(QStringLiteral(
            "INSERT INTO zrk_user (id, nev, u_nev, u_pwd, tilt, rg) VALUES "
            "(7, 'Teszt Elek', 'teszt', 'x', 'N', 'N'), (8, 'TESZT', 'masik', 'x', 'N', 'N')"));
        commonSql(QStringLiteral("INSERT INTO zrk_peldany (id, pld, fiznev, tilt) VALUES "
                                 "(1, 'Demo Kft.', 'demo_db', 'N'), (2, 'Másik Bt.', 'masik_db', 'N')"));
        commonSql(
            QStringLiteral("INSERT INTO zrk_ejog (id, nev, leiras) VALUES "
                           "(10, 'MENU_ZARAS', 'Zárás menü'), (11, 'MENU_KIFIZETES', 'Kifizetés menü'), "
                           "(12, 'SZAMFEJTESLEKERDEZO', 'Számfejtés csak lekérdezésre')"));
        commonSql(QStringLiteral("INSERT INTO zrk_csoport (id, nev, leiras) VALUES "
                                 "(20, 'Zárók', 'Hónapzárás'), (21, 'Kifizetők', 'Kifizetés')"));
        // Group 20 holds the rights MENU_ZARAS and SZAMFEJTESLEKERDEZO, group 21 only
        // MENU_KIFIZETES.
        commonSql(QStringLiteral(
            "INSERT INTO zrk_ejog_csoport (ejog_id, csoport_id) VALUES (10, 20), (12, 20), (11, 21)"));
        // A membership counts for one instance only. User 7 has the rights of group 20 in instance
        // 1 and those of group 21 in instance 2, and no right in both.
        commonSql(QStringLiteral(
            "INSERT INTO zrk_csoport_user (csoport_id, user_id, pld_id) VALUES (20, 7, 1), (21, 7, 2)"));
    }

    // Can be called again within a test, and the later value then counts. Without a call there is
    // no row, which has the same effect as "N".
    void setRightsSetting(const QString& value)
    {
        dm().StoreSetting(RightsSettingKey, QStringLiteral("C"), value, 1);
    }
    bool hasRight(const QString& right) { return HasRight(dm().adoPeldany, dm().adoKozos, right); }
    // Differs from hasRight when the setting is off: hasRight then says yes to everything, this
    // says no.
    bool restrictionApplies(const QString& right)
    {
        return RestrictionApplies(dm().adoPeldany, dm().adoKozos, right);
    }
    bool payrollQueryOnly() { return PayrollQueryOnly(dm().adoPeldany, dm().adoKozos); }
};

struct RightCase {
    const char* name;
    const char* setting; // nullptr: no settings row
    const char* instance;
    const char* user;
    const char* right;
    bool granted;
};

// Builds the test name from the case name. GoogleTest accepts only letters, digits and underscores
// there, and the names must differ within the suite.
struct CaseName {
    std::string operator()(const ::testing::TestParamInfo<RightCase>& info) const { return info.param.name; }
};

// The parameter comes in through WithParamInterface because RightsBase already brings the test
// base class, which TestWithParam would add a second time.
class HasRightCases : public RightsBase, public ::testing::WithParamInterface<RightCase> {};

TEST_P(HasRightCases, AnswersBySettingGroupInstanceAndLoginName)
{
    const RightCase& c = GetParam();
    // A null setting must skip the call, since storing an empty value would be a different case
    // from having no row.
    if (c.setting)
        setRightsSetting(QString::fromUtf8(c.setting));
    SetSessionUser(QString::fromUtf8(c.instance), QString::fromUtf8(c.user));
    EXPECT_EQ(hasRight(QString::fromUtf8(c.right)), c.granted);
}

// The setting is compared exactly, so "i" leaves it off, while names of rights, instances and
// users match without regard to case, and "MASIK BT." even finds "Másik Bt." without its accent.
// With the setting on, anything not found, be it right, user or instance, means no. MENU_KIFIZETES
// shows the instance rule: user 7 has it through group 21, so it is refused in "Demo Kft." and
// granted in "Másik Bt.".
INSTANTIATE_TEST_SUITE_P(
    Cases, HasRightCases,
    ::testing::Values(
        // Setting off: every name, known or not, for everybody.
        RightCase{"NoSettingGrantsAnything", nullptr, "Demo Kft.", "TESZT", "NINCS_ILYEN", true},
        RightCase{"SettingNGrantsAnything", "N", "Demo Kft.", "IDEGEN", "MENU_KIFIZETES", true},
        RightCase{"LowerCaseSettingIsNotOn", "i", "Demo Kft.", "IDEGEN", "MENU_KIFIZETES", true},
        // Setting on: by the groups of the user in this instance.
        RightCase{"GroupOfThisInstance", "I", "Demo Kft.", "TESZT", "MENU_ZARAS", true},
        RightCase{"GroupOnlyInAnotherInstance", "I", "Demo Kft.", "TESZT", "MENU_KIFIZETES", false},
        RightCase{"OtherInstanceOtherGroup", "I", "Másik Bt.", "TESZT", "MENU_KIFIZETES", true},
        RightCase{"OtherInstanceLacksTheRight", "I", "Másik Bt.", "TESZT", "MENU_ZARAS", false},
        RightCase{"UnknownRight", "I", "Demo Kft.", "TESZT", "NINCS_ILYEN", false},
        RightCase{"RightNameWithoutRegardToCase", "I", "Demo Kft.", "TESZT", "menu_zaras", true},
        RightCase{"InstanceNameWithoutRegardToAccents", "I", "MASIK BT.", "TESZT", "MENU_KIFIZETES", true},
        // The user is matched by login name, never by display name.
        RightCase{"DisplayNameIsNotMatched", "I", "Demo Kft.", "Teszt Elek", "MENU_ZARAS", false},
        RightCase{"LoginNameOfAnotherUser", "I", "Demo Kft.", "MASIK", "MENU_ZARAS", false},
        RightCase{"UnknownInstance", "I", "Nincs Kft.", "TESZT", "MENU_ZARAS", false},
        RightCase{"QueryOnlyUserHasNoRow", "I", "Demo Kft.", "LEKERDEZO", "MENU_ZARAS", false}),
    CaseName());

using Rights = RightsBase;

TEST_F(Rights, ReadsTheDatabaseAtEveryCall)
{
    setRightsSetting(QStringLiteral("I"));
    EXPECT_TRUE(hasRight(RightName::MenuZaras));
    // Removes the only membership of user 7 in instance 1 while the session goes on. An answer
    // kept from the first call would still be true below.
    commonSql(QStringLiteral("DELETE FROM zrk_csoport_user WHERE pld_id = 1"));
    EXPECT_FALSE(hasRight(RightName::MenuZaras));
    setRightsSetting(QStringLiteral("N"));
    EXPECT_TRUE(hasRight(RightName::MenuZaras));
}

TEST_F(Rights, RestrictingRightTakesEffectOnlyWithTheSettingOn)
{
    // Read as a restriction, this yes would make everybody query-only while the setting is off.
    // That is why the next two calls give the opposite answer.
    EXPECT_TRUE(hasRight(RightName::SzamfejtesLekerdezo)); // granted, as everything is
    EXPECT_FALSE(restrictionApplies(RightName::SzamfejtesLekerdezo));
    EXPECT_FALSE(payrollQueryOnly());

    setRightsSetting(QStringLiteral("I"));
    // The right now really comes from group 20, which holds SZAMFEJTESLEKERDEZO.
    EXPECT_TRUE(restrictionApplies(RightName::SzamfejtesLekerdezo));
    EXPECT_FALSE(restrictionApplies(RightName::Szervezet1)); // not held
    EXPECT_TRUE(payrollQueryOnly());
    // The right limits the payroll part only, and the session as a whole may still change data.
    EXPECT_TRUE(MayChangeData());
}

TEST_F(Rights, QueryOnlyUserStaysReadOnlyWhateverTheSetting)
{
    SetSessionUser(QStringLiteral("Demo Kft."), QStringLiteral("LEKERDEZO"));
    // The read-only flag of the session is enough by itself. With "N" no restricting right
    // applies, yet payrollQueryOnly must still be true, so it can't rest on RestrictionApplies
    // alone.
    SetReadOnlySession(true);
    for (const char* setting : {"N", "I"}) {
        // Adds the current setting to a failure message, which would otherwise not tell the two
        // rounds apart.
        SCOPED_TRACE(setting);
        setRightsSetting(QString::fromLatin1(setting));
        EXPECT_FALSE(MayChangeData());
        EXPECT_TRUE(payrollQueryOnly());
    }
}

// The sizes and the end names are fixed here, so adding or removing a menu right, or changing
// which one comes first or last, means changing this test as well.
TEST(RightNames, MenuOrderOfTheMainWindow)
{
    EXPECT_EQ(MenuGroupRightNames().size(), 12);
    EXPECT_EQ(MenuGroupRightNames().first(), QStringLiteral("MENU_TORZS"));
    EXPECT_EQ(MenuGroupRightNames().last(), QStringLiteral("MENU_TB"));
    EXPECT_EQ(MenuActionRightNames().size(), 13);
    EXPECT_EQ(MenuActionRightNames().first(), QStringLiteral("ASZEMELYTORZS"));
    EXPECT_EQ(MenuActionRightNames().last(), QStringLiteral("AKIFIZMF"));
}

} // namespace

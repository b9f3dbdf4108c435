/*
 * Exercises the rights, groups and users registers directly against the common database, without
 * windows. The fixture seeds fixed rows, and small factories build a register that draws new ids
 * from the session's data module. Two parameterized suites feed tables of cases to validate(),
 * which returns nothing for an accepted entry or else a message plus the control it belongs to.
 * The remaining tests call insert() and update() and then read the rows back, either with plain
 * SQL or through rows(). The validation cases lean on the seeded ids and names, so changing the
 * seed changes their outcome.
 */
#include "core/admin/AdminRegisters.h"
#include "core/login/PasswordHash.h"
#include "platform/data/Query.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// Seeds two rights, one group and one user before each test. The ids 901 to 904 are fixed so that
// the case tables can name a row as the one being changed.
class AdminRegistersTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        commonSql(QStringLiteral(
            "INSERT INTO zrk_ejog (id, nev, leiras) VALUES (901, 'SZAMFEJTES', 'Számfejtés')"));
        commonSql(QStringLiteral(
            "INSERT INTO zrk_ejog (id, nev, leiras) VALUES (902, 'LEKERDEZES', 'Lekérdezés')"));
        commonSql(
            QStringLiteral("INSERT INTO zrk_csoport (id, nev, leiras) VALUES (903, 'Bérszámfejtők', 'Bér')"));
        commonSql(QStringLiteral("INSERT INTO zrk_user (id, nev, u_nev, u_pwd, tilt, rg) VALUES (904, 'Kiss "
                                 "Éva', 'EVA', 'TITOK', 'N', 'N')"));
    }

    // Gives the first column of the first row. No row and an empty value both come back as an
    // empty string, so a test that must tell them apart needs another query.
    QString commonText(const QString& sql)
    {
        platform::Query q(dm().adoKozos, sql);
        q.open();
        return q.isEmpty() ? QString() : q.field(0).asString();
    }

    // Builds a fresh register per call. The id source captures the fixture, so the register must
    // not outlive the test.
    NameRegister names(NameRegister::Kind kind)
    {
        return NameRegister(dm().adoKozos, kind, [this] { return dm().NextCommonId(); });
    }
    UserRegister users()
    {
        return UserRegister(dm().adoKozos, [this] { return dm().NextCommonId(); });
    }
};

// One call of validate() with its expected result. The strings are UTF-8 literals, converted to
// QString when the test body runs.
struct NameCase {
    const char* name;
    NameRegister::Kind kind;
    // No value means a new row; a value is the id of the row being changed, which the duplicate
    // check then leaves out.
    std::optional<int> id;
    const char* nev;
    const char* leiras;
    const char* message; // empty: accepted
    // Name of the edit control the failure points to, as the register windows use it. It is empty
    // when the failure belongs to no single control, such as a duplicate or a short name.
    const char* field;
};

class NameRegisterValidation : public AdminRegistersTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameRegisterValidation, ChecksInOrder)
{
    const NameCase& c = GetParam();
    const auto failure = names(c.kind).validate(c.id, QString::fromUtf8(c.nev), QString::fromUtf8(c.leiras));
    if (QString::fromUtf8(c.message).isEmpty()) {
        // The streamed text is evaluated only when the expectation fails, so an empty result is
        // not dereferenced here.
        EXPECT_FALSE(failure) << failure->message.toStdString();
        return;
    }
    // Has to be an ASSERT: the lines after it dereference the result.
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, QString::fromUtf8(c.message));
    EXPECT_EQ(failure->field, QString::fromUtf8(c.field));
}

using K = NameRegister::Kind;
// The duplicate search ignores case, accents and trailing blanks: "szamfejtes " meets SZAMFEJTES
// and "Berszamfejtok" meets Bérszámfejtők. Row 901 may keep its own name, but 902 may not take it.
// "MENU" has four characters and "Bér" three, both under the minimum of five. The lambda turns the
// label into the test name, so labels must be unique and contain no blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameRegisterValidation,
    ::testing::Values(NameCase{"BlankName", K::Rights, std::nullopt, "   ", "x", "Kötelező kitölteni !",
                               "eNev"},
                      NameCase{"BlankDescription", K::Rights, std::nullopt, "MENUK", "  ",
                               "Kötelező kitölteni !", "eLeiras"},
                      NameCase{"ShortRightAfterDuplicateTest", K::Rights, std::nullopt, "MENU", "Menü",
                               "Az elemi jognak legalább 5 karakter hosszúnak kell lennie !", ""},
                      NameCase{"DuplicateRightOnInsert", K::Rights, std::nullopt, "szamfejtes ", "x",
                               "Ilyen néven már rögzített elemi jogot !", ""},
                      NameCase{"DuplicateRightOnAnotherRow", K::Rights, 902, "SZAMFEJTES", "x",
                               "Ilyen néven már rögzített elemi jogot !", ""},
                      NameCase{"OwnNameOnChange", K::Rights, 901, "SZAMFEJTES", "Új leírás", "", ""},
                      NameCase{"DuplicateGroupAccentFree", K::Groups, std::nullopt, "Berszamfejtok", "x",
                               "Ilyen néven már rögzített csoport !", ""},
                      NameCase{"ShortGroup", K::Groups, std::nullopt, "Bér", "x",
                               "A csoportnak legalább 5 karakter hosszúnak kell lennie !", ""},
                      NameCase{"NewGroup", K::Groups, std::nullopt, "Munkaügy", "Munkaügyi előadók", "", ""}),
    [](const auto& param) { return std::string(param.param.name); });

// Checks that writes reach the table and that rows() sorts by name. After the insert and the
// rename the order is ADATBAZIS, LEKERDEZES, SZAMFEJTES2, so the new row is at index 0 and the
// changed one at index 2.
TEST_F(AdminRegistersTest, NameRegisterWritesAndListsByName)
{
    NameRegister rights = names(K::Rights);
    const int id = rights.insert(QStringLiteral("ADATBAZIS"), QStringLiteral("Adatbázis kezelés"));
    rights.update(901, QStringLiteral("SZAMFEJTES2"), QStringLiteral("Számfejtés és zárás"));
    const auto rows = rights.rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0).id, id);
    EXPECT_EQ(rows.at(0).nev.trimmed(), QStringLiteral("ADATBAZIS"));
    EXPECT_EQ(rows.at(2).leiras.trimmed(), QStringLiteral("Számfejtés és zárás"));
    // The rights written above must not show up among the groups, which still hold just the seeded
    // row.
    EXPECT_TRUE(names(K::Groups).rows().size() == 1);
}

// The same scheme as NameCase, with the whole edit record in place of a name and a description.
struct UserCase {
    const char* name;
    std::optional<int> id;
    UserRegister::Edit edit;
    const char* message;
    const char* field;
};

class UserValidation : public AdminRegistersTest, public ::testing::WithParamInterface<UserCase> {};

TEST_P(UserValidation, ChecksInOrder)
{
    const UserCase& c = GetParam();
    const auto failure = users().validate(c.id, c.edit);
    if (QString::fromUtf8(c.message).isEmpty()) {
        EXPECT_FALSE(failure) << failure->message.toStdString();
        return;
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, QString::fromUtf8(c.message));
    EXPECT_EQ(failure->field, QString::fromUtf8(c.field));
}

// Builds the record for the case table. The two trailing flags, barred (tilt) and rg, stay false
// because these cases vary only the texts and the id.
UserRegister::Edit edit(const char* nev, const char* uNev, const char* pwd, const char* pwd2)
{
    return {QString::fromUtf8(nev),
            QString::fromUtf8(uNev),
            QString::fromUtf8(pwd),
            QString::fromUtf8(pwd2),
            false,
            false};
}

// The reserved display name is compared with case but without trailing blanks: "Rendszergazda " is
// refused, "RENDSZERGAZDA" passes. Passwords also lose trailing blanks before they are compared,
// while an accent still counts, so "jelszo" and "jelszó" differ. For a new user both password
// fields are required. When row 904 is changed, two empty fields mean no new password, and "abc"
// without a repetition fails on its length, not on the missing repetition.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserValidation,
    ::testing::Values(UserCase{"BlankName", std::nullopt, edit(" ", "NAGY", "jelszo", "jelszo"),
                               "Kötelező kitölteni !", "eNev"},
                      UserCase{"MakerDisplayName", std::nullopt,
                               edit("Rendszergazda ", "NAGY", "jelszo", "jelszo"), "Hibás név !", "eNev"},
                      UserCase{"MakerDisplayNameOtherCase", std::nullopt,
                               edit("RENDSZERGAZDA", "NAGY", "jelszo", "jelszo"), "", ""},
                      UserCase{"BlankLogin", std::nullopt, edit("Nagy Ödön", " ", "jelszo", "jelszo"),
                               "Kötelező kitölteni !", "eU_nev"},
                      UserCase{"MakerLogin", std::nullopt, edit("Nagy Ödön", "ZRK", "jelszo", "jelszo"),
                               "Hibás név !", "eU_nev"},
                      UserCase{"NoPassword", std::nullopt, edit("Nagy Ödön", "NAGY", " ", "jelszo"),
                               "Kötelező kitölteni !", "eU_pwd"},
                      UserCase{"NoRepetition", std::nullopt, edit("Nagy Ödön", "NAGY", "jelszo", ""),
                               "Kötelező kitölteni !", "eU_pwd2"},
                      UserCase{"PasswordsDiffer", std::nullopt, edit("Nagy Ödön", "NAGY", "jelszo", "jelszó"),
                               "A 2 jelszó különbözik !", "eU_pwd"},
                      UserCase{"TrailingBlanksDoNotDiffer", std::nullopt,
                               edit("Nagy Ödön", "NAGY", "jelszo  ", "jelszo"), "", ""},
                      UserCase{"SameDisplayName", std::nullopt, edit("kiss eva", "KISSE", "jelszo", "jelszo"),
                               "Ilyen néven már rögzített felhasználót !", ""},
                      UserCase{"SameLogin", std::nullopt, edit("Kiss Évi", "EVA", "jelszo", "jelszo"),
                               "Rögzített már ilyen rövid névet !", ""},
                      UserCase{"ShortPasswordAfterUniqueness", std::nullopt,
                               edit("Kiss Évi", "EVI", "abcd", "abcd"),
                               "A jelszónak legalább 5 karakter hosszúnak kell lennie !", ""},
                      UserCase{"ChangeWithoutPassword", 904, edit("Kiss Éva", "EVA", "", ""), "", ""},
                      UserCase{"ChangeWithShortPassword", 904, edit("Kiss Éva", "EVA", "abc", ""),
                               "A jelszónak legalább 5 karakter hosszúnak kell lennie !", ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdminRegistersTest, PasswordsAreStoredOnlyAsHashes)
{
    UserRegister register_ = users();
    const int id = register_.insert({QStringLiteral("Nagy Ödön"), QStringLiteral("NAGY"),
                                     QStringLiteral("titkos"), QStringLiteral("titkos"), true, false});
    // Reads the column anew on each call, so the checks see what the latest update stored.
    const auto pwdOf = [this](int user) {
        return commonText(QStringLiteral("SELECT u_pwd FROM zrk_user WHERE id = ") + QString::number(user));
    };
    const QString hash = pwdOf(id);
    EXPECT_TRUE(IsPasswordHash(hash));
    EXPECT_TRUE(PasswordMatches(hash, QStringLiteral("titkos")));
    EXPECT_EQ(commonText(QStringLiteral("SELECT tilt FROM zrk_user WHERE id = ") + QString::number(id)),
              QStringLiteral("I"));

    // Only the "Tilt" switch changes: the password stays.
    register_.update(id, {QStringLiteral("Nagy Ödön"), QStringLiteral("NAGY"), {}, {}, false, true});
    // Empty password fields in update() must leave the stored hash byte for byte the same, not
    // store the hash of an empty text.
    EXPECT_EQ(pwdOf(id), hash);
    // Reads both flags in one go: "NI" is tilt off and rg on, the reverse of what the insert
    // wrote.
    EXPECT_EQ(commonText(QStringLiteral("SELECT tilt || rg FROM zrk_user WHERE id = ") + QString::number(id)),
              QStringLiteral("NI"));

    // The repetition is left empty here and update() still takes the new password.
    register_.update(
        id, {QStringLiteral("Nagy Ödön"), QStringLiteral("NAGY"), QStringLiteral("masik1"), {}, false, true});
    EXPECT_TRUE(PasswordMatches(pwdOf(id), QStringLiteral("masik1")));
    EXPECT_FALSE(PasswordMatches(pwdOf(id), QStringLiteral("titkos")));

    // The list never carries a password.
    const auto rows = register_.rows();
    ASSERT_EQ(rows.size(), 2);
    // Sorted by name, the seeded Kiss Éva precedes Nagy Ödön, so index 1 is the user written by
    // this test.
    EXPECT_EQ(rows.at(0).nev, QStringLiteral("Kiss Éva"));
    EXPECT_TRUE(rows.at(1).rg);
}

} // namespace

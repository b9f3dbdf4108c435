/*
 * Checks how the two small sign-in files are turned into fields: the connection line, split at
 * "$$", and the login file, split into lines. Both parsers take the text together with the
 * InstallationSettings of a folder, because the settings supply the default password and the key
 * that opens a protected one. The parsers work on text already decoded, while ReadConnectionIni
 * adds finding the file and decoding its bytes. Each test makes its own temporary folder, so no
 * key or default passes from one to another.
 */
#include "core/login/LoginFiles.h"
#include "core/login/InstallationSettings.h"
#include "platform/text/CodePage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/core_login/LoginTestBed.h"

#include <gtest/gtest.h>

// The text is the input and the five members after it are the fields expected from it, in the
// order they stand in the line.
struct IniCase {
    const char* name;
    const char* text;
    const char* server;
    const char* commonDb;
    const char* login;
    const char* password;
    const char* queryInstance;
};

class ConnectionIniParse : public ::testing::TestWithParam<IniCase> {
protected:
    QTemporaryDir dir;
};

TEST_P(ConnectionIniParse, TrimsFieldsAndAppliesDefaults)
{
    InstallationSettings settings(dir.path());
    // A default unlike any password in the table, so a result of "alap" can only come from the
    // fallback.
    settings.setDefaultSqlPassword(QStringLiteral("alap"));
    const IniCase& c = GetParam();
    const ConnectionIni ini = ConnectionIni::parse(QString::fromUtf8(c.text), settings);
    EXPECT_EQ(ini.server, QString::fromUtf8(c.server));
    EXPECT_EQ(ini.commonDb, QString::fromUtf8(c.commonDb));
    EXPECT_EQ(ini.sqlLogin, QString::fromUtf8(c.login));
    EXPECT_EQ(ini.sqlPassword, QString::fromUtf8(c.password));
    EXPECT_EQ(ini.queryInstance, QString::fromUtf8(c.queryInstance));
}

// Blanks are cut only at the ends of a field, so " p w " becomes "p w". A field left empty by this
// is treated like a missing one: database, login and password take defaults, while server and
// query instance stay empty. Reading stops at the first line and at the fifth field.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionIniParse,
    ::testing::Values(
        IniCase{"AllFields", "dbhost:5433$$Kozos$$payroll$$pw$$Demo Kft.", "dbhost:5433", "Kozos", "payroll",
                "pw", "Demo Kft."},
        IniCase{"EmptyLine", "", "", "ZRK_Quvex", "postgres", "alap", ""},
        IniCase{"EmptyFieldsTakeDefaults", "  $$ $$\t$$ $$ ", "", "ZRK_Quvex", "postgres", "alap", ""},
        IniCase{"BlanksAroundFields", " local $$ ZRK_Teszt $$ sa $$ p w $$ Béta Bt. ", "local", "ZRK_Teszt",
                "sa", "p w", "Béta Bt."},
        IniCase{"FewerFields", "srv$$Kozos", "srv", "Kozos", "postgres", "alap", ""},
        IniCase{"OnlyTheFirstLineCounts", "srv$$A$$u$$p$$X\r\nother$$B$$v$$q$$Y", "srv", "A", "u", "p", "X"},
        IniCase{"ExtraFieldsIgnored", "s$$d$$l$$p$$i$$more", "s", "d", "l", "p", "i"}),
    testsupport::CaseName());

TEST(ConnectionIniFile, ProtectedPasswordFieldIsOpenedWithTheInstallationKey)
{
    QTemporaryDir dir;
    InstallationSettings settings(dir.path());
    // The protected text has to pass through the "$$" splitting unharmed, since it stands in the
    // line like a plain password.
    const QString protectedForm = settings.protector().protect(QStringLiteral("Titkos;Jelszo"));
    const ConnectionIni ini =
        ConnectionIni::parse(QStringLiteral("srv$$db$$usr$$") + protectedForm, settings);
    EXPECT_EQ(ini.sqlPassword, QStringLiteral("Titkos;Jelszo"));

    QTemporaryDir elsewhere; // another installation's key does not open it: the password is empty
    InstallationSettings other(elsewhere.path());
    EXPECT_EQ(ConnectionIni::parse(QStringLiteral("srv$$db$$usr$$") + protectedForm, other).sqlPassword,
              QString());
}

TEST(ConnectionIniFile, MissingFileReadsAsNothingAndWindows1250IsDecoded)
{
    QTemporaryDir dir;
    InstallationSettings settings(dir.path());
    // A missing file is told apart from an empty one: no value here, whereas an empty text parses
    // to the defaults.
    EXPECT_FALSE(ReadConnectionIni(dir.path(), settings).has_value());

    QFile file(QDir(dir.path()).filePath(ConnectionIni::fileName()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Eight dollar signs are four separators, so the name lands in the fifth field and the other
    // four stay empty. The accented letters come back right only if the file is read as
    // Windows-1250.
    file.write(CodePage::windows1250().encode(QStringLiteral("$$$$$$$$Őszirózsa Kft.")));
    // Closing writes out what the file object still buffers; reading before it could find an empty
    // file.
    file.close();
    const auto ini = ReadConnectionIni(dir.path(), settings);
    ASSERT_TRUE(ini.has_value());
    EXPECT_EQ(ini->queryInstance, QStringLiteral("Őszirózsa Kft."));
}

TEST(LoginIniFile, TwoTrimmedLinesWithAProtectedOrPlainPassword)
{
    QTemporaryDir dir;
    InstallationSettings settings(dir.path());
    EXPECT_EQ(LoginIni::parse(QStringLiteral("  anna \r\n titok \r\n"), settings).password,
              QStringLiteral("titok"));
    const LoginIni ini = LoginIni::parse(
        QStringLiteral("ANNA\n") + settings.protector().protect(QStringLiteral("titok")), settings);
    EXPECT_EQ(ini.userName, QStringLiteral("ANNA"));
    EXPECT_EQ(ini.password, QStringLiteral("titok"));
    // With no second line the password is simply empty, and the name is still used.
    const LoginIni onlyName = LoginIni::parse(QStringLiteral("BELA"), settings);
    EXPECT_EQ(onlyName.userName, QStringLiteral("BELA"));
    EXPECT_EQ(onlyName.password, QString());
}

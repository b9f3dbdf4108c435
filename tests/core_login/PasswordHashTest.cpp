/*
 * Pins how passwords are folded, hashed and compared, how SecretProtector seals values with a key
 * file, and how InstallationSettings uses both. Hashing is one way and works on the folded text,
 * so case, accents and trailing blanks do not count. Protecting can be undone and must return the
 * exact text. Each fixture owns a temporary folder, and several tests open a second settings
 * object on it to show that a value came from the file and not from memory.
 */
#include "core/login/PasswordHash.h"
#include "core/login/InstallationSettings.h"
#include "core/login/SecretProtector.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/core_login/LoginTestBed.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

// The texts are raw UTF-8 bytes turned into QString with fromUtf8, so this source file has to stay
// UTF-8.
struct FoldCase {
    const char* name;
    const char* typed;
    const char* folded;
};

class PasswordFold : public ::testing::TestWithParam<FoldCase> {};

TEST_P(PasswordFold, UpperCaseWithoutAccentsOrTrailingBlanks)
{
    EXPECT_EQ(FoldPassword(QString::fromUtf8(GetParam().typed)), QString::fromUtf8(GetParam().folded));
}

// Blanks are dropped at the end only: "titok  " becomes the five letters TITOK, while " titok"
// keeps its leading blank and remains a different password.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordFold,
    ::testing::Values(FoldCase{"Accents", "árvíztűrő tükörfúrógép", "ARVIZTURO TUKORFUROGEP"},
                      FoldCase{"Capitals", "ŐSZ Ű", "OSZ U"}, FoldCase{"TrailingBlanks", "titok  ", "TITOK"},
                      FoldCase{"LeadingBlankStays", " titok", " TITOK"},
                      FoldCase{"Digits", "718293", "718293"}),
    testsupport::CaseName());

TEST(PasswordHash, MatchesEveryInputTheOldComparisonMatched)
{
    // "Jelszó" is folded to JELSZO before hashing. "jelszo" and "JELSZÓ " fold to the same text
    // and match; "jelszo1" folds to JELSZO1 and does not.
    const QString hash = HashPassword(QStringLiteral("Jelszó"));
    EXPECT_TRUE(IsPasswordHash(hash));
    EXPECT_FALSE(hash.contains(QStringLiteral("JELSZO")));
    EXPECT_TRUE(PasswordMatches(hash, QStringLiteral("jelszo")));
    EXPECT_TRUE(PasswordMatches(hash, QStringLiteral("JELSZÓ ")));
    EXPECT_FALSE(PasswordMatches(hash, QStringLiteral("jelszo1")));
    EXPECT_FALSE(PasswordMatches(hash, QString()));
    EXPECT_FALSE(PasswordNeedsRehash(hash));
}

TEST(PasswordHash, IsSaltedSoEqualPasswordsHashDifferently)
{
    // Each call draws a new salt, so two hash strings can never be compared for equality; use
    // PasswordMatches.
    EXPECT_NE(HashPassword(QStringLiteral("titok")), HashPassword(QStringLiteral("titok")));
}

TEST(PasswordHash, LegacyPlainValueComparesFoldedAndAsksForRehash)
{
    // A stored value that is no hash is folded like the typed one: "Kökény" becomes KOKENY on both
    // sides.
    EXPECT_TRUE(PasswordMatches(QStringLiteral("Kökény"), QStringLiteral("KOKENY")));
    EXPECT_FALSE(PasswordMatches(QStringLiteral("Kökény"), QStringLiteral("KOKENYE")));
    // Both sides fold to the same empty text, yet an empty stored password must let nobody in.
    EXPECT_FALSE(PasswordMatches(QString(), QString()));
    EXPECT_TRUE(PasswordNeedsRehash(QStringLiteral("Kökény")));
}

class SecretProtectorTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Only names the file. The key itself appears with the first protect call.
    QString keyPath() const { return QDir(dir.path()).filePath(QStringLiteral("test.key")); }
};

TEST_F(SecretProtectorTest, ProtectedValueOpensWithItsKeyOnly)
{
    const SecretProtector protector(keyPath());
    // Holds "$$", the field separator of the connection ini, along with an accent and a semicolon,
    // so the round trip covers awkward characters.
    const QString secret = QStringLiteral("sa jelszó;$$");
    const QString stored = protector.protect(secret);
    EXPECT_TRUE(SecretProtector::isProtected(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("jelsz")));
    // A sealed password sits between "$$" separators in the connection ini, so one inside it would
    // split the field.
    EXPECT_FALSE(stored.contains(QStringLiteral("$$")));
    // reveal returns an optional, and an empty one never equals the secret, so this also fails
    // when the value does not open.
    EXPECT_EQ(protector.reveal(stored), secret);

    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(keyPath()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const SecretProtector other(QDir(dir.path()).filePath(QStringLiteral("other.key")));
    // With a key of its own, this object fails because the key is wrong and not because it is
    // absent.
    other.protect(QStringLiteral("x")); // makes a second key
    EXPECT_FALSE(other.reveal(stored).has_value());
    EXPECT_FALSE(other.lastError().contains(secret));
}

TEST_F(SecretProtectorTest, PlainValuePassesThrough)
{
    const SecretProtector protector(keyPath());
    EXPECT_EQ(protector.reveal(QStringLiteral("plain")), QStringLiteral("plain"));
    // Passing a plain value through needs no key, so none may be created as a side effect.
    EXPECT_FALSE(QFile::exists(keyPath()));
}

TEST_F(SecretProtectorTest, RefusesKeyFileReadableByOthersAndDamagedValues)
{
    const SecretProtector protector(keyPath());
    const QString stored = protector.protect(QStringLiteral("titok"));
    ::chmod(QFile::encodeName(keyPath()).constData(), 0644);
    // The two directions fail differently: reveal returns no value, while protect throws.
    EXPECT_FALSE(protector.reveal(stored).has_value());
    EXPECT_THROW(protector.protect(QStringLiteral("x")), std::runtime_error);
    ::chmod(QFile::encodeName(keyPath()).constData(), 0600);
    // The same object works again once the mode is back, so an earlier refusal must not be
    // remembered.
    EXPECT_TRUE(protector.reveal(stored).has_value());
    EXPECT_FALSE(protector.reveal(stored.left(stored.size() - 3)).has_value());
    // The prefix alone marks a value as protected. What follows must then open, and may not be
    // passed through as plain text.
    EXPECT_FALSE(protector.reveal(SecretProtector::prefix() + QStringLiteral("!!")).has_value());
}

TEST_F(SecretProtectorTest, AKeyFileThatCannotBeMadeIsNamedInTheRefusal)
{
    const QString path = QDir(dir.path()).filePath(QStringLiteral("nincs/ilyen.key"));
    // Constructing with an impossible path does not throw; the failure comes with the first
    // protect.
    const SecretProtector protector(path);
    try {
        protector.protect(QStringLiteral("titok"));
        FAIL() << "a key file in a missing folder was made";
    } catch (const std::runtime_error& error) {
        const QString message = QString::fromUtf8(error.what());
        EXPECT_TRUE(message.startsWith(QStringLiteral("A kulcsfájl ("))) << error.what();
        EXPECT_TRUE(message.contains(path)) << error.what();
    }
}

class InstallationSettingsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Reads the file anew on each call. A file that cannot be opened gives empty text, which would
    // satisfy any check that something is absent.
    QString fileText() const
    {
        QFile file(QDir(dir.path()).filePath(InstallationSettings::fileName()));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(InstallationSettingsTest, MakerPasswordDefaultsTo718293AndIsStoredHashed)
{
    // Although the object is const, checking the maker password writes the file: the first use
    // stores the default as a hash.
    const InstallationSettings settings(dir.path());
    EXPECT_FALSE(settings.makerPasswordMatches(QStringLiteral("718294")));
    EXPECT_TRUE(settings.makerPasswordMatches(QStringLiteral("718293")));
    EXPECT_TRUE(fileText().contains(QStringLiteral("argon2id")));
    EXPECT_FALSE(fileText().contains(QStringLiteral("718293")));
}

TEST_F(InstallationSettingsTest, ChangedMakerPasswordReplacesTheDefault)
{
    InstallationSettings settings(dir.path());
    settings.setMakerPassword(QStringLiteral("új titok"));
    EXPECT_FALSE(settings.makerPasswordMatches(QStringLiteral("718293")));
    // A new object has to read the hash back from disk; "új titok" folds to UJ TITOK and so
    // matches.
    EXPECT_TRUE(InstallationSettings(dir.path()).makerPasswordMatches(QStringLiteral("UJ TITOK")));
}

TEST_F(InstallationSettingsTest, QueryPasswordMatchesNothingUntilSet)
{
    InstallationSettings settings(dir.path());
    EXPECT_FALSE(settings.hasQueryPassword());
    // With nothing stored, even an empty entry must fail, or leaving the field blank would count
    // as the query password.
    EXPECT_FALSE(settings.queryPasswordMatches(QString()));
    EXPECT_FALSE(settings.queryPasswordMatches(QStringLiteral("LEKERDEZO")));
    settings.setQueryPassword(QStringLiteral("nézelődő"));
    EXPECT_TRUE(settings.queryPasswordMatches(QStringLiteral("NEZELODO")));
    EXPECT_FALSE(fileText().contains(QStringLiteral("NEZELODO"), Qt::CaseInsensitive));
}

TEST_F(InstallationSettingsTest, DefaultSqlPasswordIsKeptProtected)
{
    InstallationSettings settings(dir.path());
    EXPECT_EQ(settings.defaultSqlPassword(), QString());
    settings.setDefaultSqlPassword(QStringLiteral("Szerver-Jelszo"));
    // Returned with its case intact, unlike the hashed passwords, because the server needs the
    // real text. The new object must also find the same key again.
    EXPECT_EQ(InstallationSettings(dir.path()).defaultSqlPassword(), QStringLiteral("Szerver-Jelszo"));
    EXPECT_FALSE(fileText().contains(QStringLiteral("Szerver-Jelszo")));
}

/*
 * Drives the login into its refusal paths: odd, damaged or unwritable files, databases that do not
 * open or belong to something else, and reserved names. File cases work in a bare temporary
 * folder, while database cases use a LoginTestBed, which supplies a common database and writes the
 * connection ini. A flow test writes its ini before init; when init succeeds it calls shown and
 * then step, and when init fails it reads initReason. Settings failures surface as
 * InstallationSettingsError, and inside a flow as a login code with a message. Expected Hungarian
 * fragments are compared literally, so rewording a message in the login code breaks these tests.
 */
#include "core/login/InstallationSettings.h"
#include "core/login/LoginDirectory.h"
#include "core/login/LoginFiles.h"
#include "core/login/LoginFlow.h"
#include "core/login/PasswordHash.h"
#include "core/session/SessionState.h"
#include "tests/core_login/LoginTestBed.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

using testsupport::LoginTestBed;

namespace {

// --- Files in the place of an ini file ----------------------------------------------------------------

struct BadFileCase {
    // Becomes the suffix of the generated test name, so it must be unique in its table and hold
    // only letters, digits or underscores.
    std::string name;
    // Puts the bad entry at the given path. Nothing may exist there yet, because mkfifo and link
    // fail on a taken name.
    std::function<void(const QString& path)> make;
    QString problem; // part of the message
};

void makeFolder(const QString& path)
{
    QDir().mkpath(path);
}

// Opening a FIFO for reading blocks until a writer comes, and none does here. A reader that opened
// before looking at the file type would hang the run instead of failing it.
void makeFifo(const QString& path)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

// The entry itself is a link, so the type check has to look at what it leads to. /dev/zero never
// reaches an end, so reading it whole would never finish.
void linkToDevZero(const QString& path)
{
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
}

// One byte above the limit is the smallest file that must be refused, so a check that is off by
// one shows up here. With the 65536 bytes named in the expected message, the file holds 65537.
void makeLargeFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(IniFileRead::kMaxIniFileSize + 1, 'x'));
}

// The first three cases share one message because they fail the same test, not being a regular
// file. The last is a regular file and has to be stopped by its size, with the limit named in the
// text.
const auto kBadFiles =
    ::testing::Values(BadFileCase{"Folder", makeFolder, QStringLiteral("nem közönséges fájl")},
                      BadFileCase{"Fifo", makeFifo, QStringLiteral("nem közönséges fájl")},
                      BadFileCase{"LinkToDevZero", linkToDevZero, QStringLiteral("nem közönséges fájl")},
                      BadFileCase{"TooLarge", makeLargeFile, QStringLiteral("nagyobb 65536 bájtnál")});

// Googletest builds a new fixture for each case, so each starts in an empty folder and a FIFO or
// link from one case cannot meet the next.
class BadIniFile : public ::testing::TestWithParam<BadFileCase> {
protected:
    QTemporaryDir dir;
};

// A device, a FIFO or a folder would hang or exhaust the program: each is refused, naming the file.
TEST_P(BadIniFile, IsRefusedWithItsPathAndTheProblem)
{
    // The entry gets the connection ini's real name, so the same one serves both the direct read
    // and the LoginFlow below.
    const QString path = QDir(dir.path()).filePath(ConnectionIni::fileName());
    GetParam().make(path);
    const IniFileRead read = ReadIniFile(path);
    EXPECT_EQ(read.status, IniFileRead::Status::Refused);
    EXPECT_TRUE(read.error.contains(path)) << read.error.toStdString();
    EXPECT_TRUE(read.error.contains(GetParam().problem)) << read.error.toStdString();

    // The login ends at once with "Nincs .ini file!" and this reason.
    LoginFlow flow(dir.path());
    EXPECT_EQ(flow.init({}), LoginCode::NoConnectionIni);
    // Compared for equality, not containment: the flow must hand on the reader's text unchanged,
    // without words of its own around it.
    EXPECT_EQ(flow.initReason(), read.error);
}

// The installation settings file in the same places: the maker is refused, never let in on the default.
TEST_P(BadIniFile, InPlaceOfTheInstallationSettingsRefusesTheMaker)
{
    InstallationSettings settings(dir.path());
    GetParam().make(settings.filePath());
    try {
        // The default password is the telling input here. With no settings file it is accepted, so
        // code that took an unreadable entry for a missing one would return true.
        settings.makerPasswordMatches(InstallationSettings::defaultMakerPassword());
        // Reached only when nothing was thrown. FAIL records the failure and leaves the test.
        FAIL() << "the default password was checked";
    } catch (const InstallationSettingsError& error) {
        EXPECT_TRUE(error.message().contains(settings.filePath())) << error.message().toStdString();
    }
    // Storing must refuse as well, or a new password could be written over an entry that was never
    // read.
    EXPECT_THROW(settings.setMakerPassword(QStringLiteral("uj")), InstallationSettingsError);
}

// Runs both tests of the fixture on each of the four entries, eight in all, with names ending in
// the case name, such as "/Fifo".
INSTANTIATE_TEST_SUITE_P(Cases, BadIniFile, kBadFiles, testsupport::CaseName());

TEST(IniFile, MissingAndRegularFiles)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(LoginIni::fileName());
    // Missing is a status apart from Refused because absence is a normal state: without a settings
    // file, for example, the maker's default still applies.
    EXPECT_EQ(ReadIniFile(path).status, IniFileRead::Status::Missing);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ANNA\r\ntitok\r\n");
    // Closing flushes QFile's buffer. Without it the read below could find the file still empty.
    file.close();
    const IniFileRead read = ReadIniFile(path);
    EXPECT_EQ(read.status, IniFileRead::Status::Read);
    // The line ends must come back as written, "\r\n" included, so splitting into lines is left to
    // whoever uses the text.
    EXPECT_EQ(read.text, QStringLiteral("ANNA\r\ntitok\r\n"));
}

// A link that leads to no file is not a missing file: reading refuses it with its path, and the maker's
// default password does not let anybody in over it.
TEST(IniFile, ALinkToNoFileIsRefusedNotMissing)
{
    QTemporaryDir dir;
    InstallationSettings settings(dir.path());
    // The target "sehol" is never made, so the link dangles. Qt's exists() follows links and
    // answers false here, just as for an absent file, so a check built on it alone would report
    // Missing. The encoded names are temporaries that live until the end of this full expression,
    // long enough for the call.
    ASSERT_EQ(::symlink(QFile::encodeName(QDir(dir.path()).filePath(QStringLiteral("sehol"))).constData(),
                        QFile::encodeName(settings.filePath()).constData()),
              0);
    const IniFileRead read = ReadIniFile(settings.filePath());
    EXPECT_EQ(read.status, IniFileRead::Status::Refused);
    EXPECT_TRUE(read.error.contains(QDir::toNativeSeparators(settings.filePath())))
        << read.error.toStdString();
    EXPECT_THROW(settings.makerPasswordMatches(InstallationSettings::defaultMakerPassword()),
                 InstallationSettingsError);
    // Creating a file through a dangling link makes the target. This shows that the refused check
    // did not store a default hash at the other end.
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("sehol")))) << "nothing created";
}

// --- The maker's password -----------------------------------------------------------------------------

void writeSettings(const QString& path, const QByteArray& text)
{
    // Truncate makes this a full replacement, also over a file the settings wrote earlier. The
    // destructor closes the file, so the text is on disk when the helper returns. A failed ASSERT
    // leaves only this helper, and the calling test runs on with the failure recorded.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// A settings file that exists but holds no usable maker hash. This differs from a missing file,
// for which the default is accepted.
struct DamagedHashCase {
    std::string name;
    QByteArray text;
};

class DamagedMakerHash : public ::testing::TestWithParam<DamagedHashCase> {};

TEST_P(DamagedMakerHash, RefusesTheMakerWithAMessage)
{
    QTemporaryDir dir;
    InstallationSettings settings(dir.path());
    writeSettings(settings.filePath(), GetParam().text);
    // The default shows that there is no fallback to it. The other word shows that the refusal
    // does not depend on what was typed: a damaged file throws where a wrong password would just
    // give false.
    for (const QString& typed : {InstallationSettings::defaultMakerPassword(), QStringLiteral("barmi")})
        EXPECT_THROW(settings.makerPasswordMatches(typed), InstallationSettingsError);
}

// The first two files lack the maker entry altogether. PlainText holds the very password that is
// typed, yet must not be compared as text, although old user passwords are. CutShortHash starts
// like an argon2id hash but stops within its cost fields, before salt and digest, so recognising
// the prefix is not enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedMakerHash,
    ::testing::Values(DamagedHashCase{"EmptyFile", ""},
                      DamagedHashCase{"OnlyTheQueryHash", "[login]\nquery_password_hash=x\n"},
                      DamagedHashCase{"PlainText", "[login]\nmaker_password_hash=718293\n"},
                      DamagedHashCase{"CutShortHash",
                                      "[login]\nmaker_password_hash=\"$argon2id$v=19$m=65536,t=2\"\n"}),
    testsupport::CaseName());

TEST(InstallationSettingsFile, IsOwnerOnlyAndKeepsTheMakersDefaultWhenAnotherSettingMadeIt)
{
    QTemporaryDir dir;
    InstallationSettings settings(dir.path());
    // The query password is stored first, so it is this call, not a maker check, that creates the
    // file.
    settings.setQueryPassword(QStringLiteral("nezo"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(settings.filePath()).constData(), &info), 0);
    // The mask drops the file type bits and keeps the permissions; 0600 is read and write for the
    // owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // A file with only a query hash is refused in DamagedMakerHash, so this can pass only if
    // creating the file stored a maker hash too.
    EXPECT_TRUE(settings.makerPasswordMatches(InstallationSettings::defaultMakerPassword()));
    EXPECT_TRUE(settings.queryPasswordMatches(QStringLiteral("NEZO")));
}

TEST(InstallationSettingsFile, AFolderThatCannotBeWrittenIsAnErrorNotASilentSuccess)
{
    QTemporaryDir dir;
    // The parent folder "nincs" does not exist, so creating the file fails whatever rights the
    // tests run with. Permission bits would not stop root.
    InstallationSettings settings(QDir(dir.path()).filePath(QStringLiteral("nincs/ilyen")));
    EXPECT_THROW(settings.setMakerPassword(QStringLiteral("uj")), InstallationSettingsError);
    EXPECT_THROW(settings.setQueryPassword(QStringLiteral("uj")), InstallationSettingsError);
    // Without a file the default still lets the maker in (and nothing could be stored).
    EXPECT_TRUE(settings.makerPasswordMatches(InstallationSettings::defaultMakerPassword()));
}

// Writes are cut at a few bytes for the scope's life, as a full disk would cut them.
class FileSizeLimit {
public:
    // The order matters. Going over the limit raises SIGXFSZ, which by default ends the process,
    // so the signal is ignored before the limit drops. A write past the limit then fails with an
    // error the code can handle. With a limit of 8, a longer text gets its first 8 bytes into the
    // file and the next write fails.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit cut = saved_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        cut.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &cut);
    }
    // Undone in reverse: the limit goes back up while the signal is still ignored, so no write can
    // meet the low limit with the default action in force.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    // A copy would restore the saved state a second time, at a moment nobody chose.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    // Limit and signal action belong to the whole process, so other files and threads are affected
    // as well. Keep the scope as short as the one call under test.
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
};

TEST(InstallationSettingsFile, ASettingsFileThatCannotBeWrittenWholeRefusesTheMaker)
{
    QTemporaryDir dir;
    InstallationSettings settings(dir.path());
    // Declared outside the try block so that it can still be checked after the exception; it stays
    // false unless the call returns true.
    bool matched = false;
    try {
        // Lives inside the try block, so unwinding lifts the limit before the handler runs and
        // before the later checks touch the disk.
        const FileSizeLimit full(8);
        matched = settings.makerPasswordMatches(InstallationSettings::defaultMakerPassword());
        // ADD_FAILURE, unlike FAIL, does not leave the test, so the checks on the leftover file
        // still run.
        ADD_FAILURE() << "the maker was let in although the settings could not be stored";
    } catch (const InstallationSettingsError& error) {
        EXPECT_TRUE(error.message().contains(settings.filePath())) << error.message().toStdString();
    }
    EXPECT_FALSE(matched);
    // Nothing half-written stays behind: with room again the first use goes as it always does.
    EXPECT_FALSE(QFileInfo::exists(settings.filePath()));
    EXPECT_TRUE(settings.makerPasswordMatches(InstallationSettings::defaultMakerPassword()));
}

TEST(MakerSignIn, DamagedSettingsCloseTheWindowWithTheReason)
{
    LoginTestBed bed;
    bed.writeConnectionIni(bed.iniLine());
    LoginFlow flow(bed.folder());
    ASSERT_EQ(flow.init({}), LoginCode::ReadyToShow);
    flow.shown();
    // The file is damaged only after init and shown have succeeded, so the refusal has to come
    // from step reading the settings at sign-in.
    writeSettings(flow.settings().filePath(), "[login]\nmaker_password_hash=718293\n");
    // The typed password equals both the default and the plain text in the file, so neither a
    // fallback nor a text comparison may accept it.
    const LoginStepOutcome outcome = flow.step(QStringLiteral("ZRK"), QStringLiteral("718293"), 0);
    EXPECT_EQ(flow.result(), LoginCode::WrongPassword);
    // The window closes on this first attempt, since typing again could not mend the file.
    EXPECT_TRUE(outcome.close);
    EXPECT_TRUE(outcome.message.contains(flow.settings().filePath())) << outcome.message.toStdString();
}

// --- Unknown names take as long as wrong passwords ------------------------------------------------------

TEST(UserLookup, UnknownNameAndWrongPasswordEachVerifyOneHash)
{
    LoginTestBed bed;
    bed.addUser(QStringLiteral("ANNA"), QStringLiteral("Kiss Anna"), HashPassword(QStringLiteral("titok")),
                QStringLiteral("N"));
    QStringList checked;
    // The checker is passed in so that the test can count verifications instead of timing them. It
    // hands each call to the real PasswordMatches, which leaves the outcome unchanged, and notes
    // the stored value it was given.
    LoginDirectory directory(bed.common(), [&](const QString& stored, const QString& typed) {
        checked << stored;
        return PasswordMatches(stored, typed);
    });
    EXPECT_FALSE(directory.findUser(QStringLiteral("ANNA"), QStringLiteral("rossz")).has_value());
    // ASSERT stops the test here when the list is empty, because at(0) below needs an element.
    ASSERT_EQ(checked.size(), 1);
    EXPECT_TRUE(IsPasswordHash(checked.at(0)));
    checked.clear();
    EXPECT_FALSE(directory.findUser(QStringLiteral("SENKI"), QStringLiteral("rossz")).has_value());
    // An unknown name has no stored hash, so the dummy is verified in its place. Returning early
    // would leave this list empty, and the faster answer would tell which names exist.
    EXPECT_EQ(checked, QStringList{DummyPasswordHash()});
    // The dummy is a whole hash made with today's settings, so its check costs what a real one does.
    EXPECT_TRUE(IsWellFormedPasswordHash(DummyPasswordHash()));
    EXPECT_FALSE(PasswordNeedsRehash(DummyPasswordHash()));
}

// --- Reasons behind a failed start ----------------------------------------------------------------------

TEST(LoginReason, MissingCommonDatabaseNamesItAndWhere)
{
    LoginTestBed bed;
    bed.writeConnectionIni(testsupport::TestServer::server() + QStringLiteral("$$zrk_nincs_ilyen$$") +
                           testsupport::TestServer::login() + QStringLiteral("$$") +
                           testsupport::TestServer::password());
    LoginFlow flow(bed.folder());
    EXPECT_EQ(flow.init({}), LoginCode::CommonDbFails);
    EXPECT_TRUE(
        flow.initReason().startsWith(QStringLiteral("A(z) „zrk_nincs_ilyen” adatbázis nem nyitható meg ")))
        << flow.initReason().toStdString();
    // Empty brackets would mean that the message was put together without the server it should
    // name.
    EXPECT_FALSE(flow.initReason().contains(QStringLiteral("()")));
    // A search for an empty string always succeeds, so the check makes sense only when the test
    // server has a password.
    if (!testsupport::TestServer::password().isEmpty()) {
        EXPECT_FALSE(flow.initReason().contains(testsupport::TestServer::password()));
    }
}

TEST(LoginReason, APasswordThatDoesNotOpenNamesTheKeyFileFirst)
{
    LoginTestBed bed;
    QTemporaryDir elsewhere;
    // Sealed with the key of another folder, so the settings in the bed's folder cannot open it.
    const QString foreign =
        InstallationSettings(elsewhere.path()).protector().protect(QStringLiteral("titok"));
    bed.writeConnectionIni(testsupport::TestServer::server() + QStringLiteral("$$zrk_nincs_ilyen$$") +
                           testsupport::TestServer::login() + QStringLiteral("$$") + foreign);
    LoginFlow flow(bed.folder());
    // Two things are wrong at once, the password and the database name. The key file has to lead
    // the message, with the database still named after it.
    EXPECT_EQ(flow.init({}), LoginCode::CommonDbFails);
    EXPECT_TRUE(flow.initReason().startsWith(QStringLiteral("A kulcsfájl ")))
        << flow.initReason().toStdString();
    EXPECT_TRUE(flow.initReason().contains(InstallationSettings::keyFileName()));
    EXPECT_TRUE(flow.initReason().contains(QStringLiteral("„zrk_nincs_ilyen”")));
}

TEST(LoginReason, ACommonDatabaseThatIsNotOursIsRefusedUntouched)
{
    LoginTestBed bed;
    // This database exists and opens, so only a look at its contents can turn it down.
    const QString empty = bed.createEmptyDatabase();
    bed.writeConnectionIni(testsupport::TestServer::server() + QStringLiteral("$$") + empty +
                           QStringLiteral("$$") + testsupport::TestServer::login() + QStringLiteral("$$") +
                           testsupport::TestServer::password());
    LoginFlow flow(bed.folder());
    EXPECT_EQ(flow.init({}), LoginCode::CommonDbFails);
    EXPECT_TRUE(flow.initReason().contains(QStringLiteral("nem ennek a programnak az adatbázisa")))
        << flow.initReason().toStdString();
}

TEST(LoginReason, AnInstanceThatIsNotOursIsRefusedBeforeTheSignInWritesAnything)
{
    LoginTestBed bed;
    const int instance = bed.addInstance(QStringLiteral("Üres Kft."), bed.createEmptyDatabase());
    const int user = bed.addUser(QStringLiteral("ANNA"), QStringLiteral("Kiss Anna"),
                                 HashPassword(QStringLiteral("titok")), QStringLiteral("N"));
    // Without the link the user would have no right to the instance, and the test would not reach
    // the opening of its database.
    bed.link(instance, user);
    bed.writeConnectionIni(bed.iniLine());
    LoginFlow flow(bed.folder());
    ASSERT_EQ(flow.init({}), LoginCode::ReadyToShow);
    flow.shown();
    flow.step(QStringLiteral("ANNA"), QStringLiteral("titok"), 0);
    // The sign-in takes two steps here: the first carries name and password, the second has empty
    // fields, and its outcome brings the refusal.
    const LoginStepOutcome outcome = flow.step(QString(), QString(), 0);
    EXPECT_EQ(flow.result(), LoginCode::InstanceFails);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("nem ennek a programnak az adatbázisa")))
        << outcome.message.toStdString();
    // Neither the login history nor the last instance names a company that was never entered.
    EXPECT_EQ(bed.commonValue(QStringLiteral("SELECT COUNT(*) FROM zrk_belepes")), QStringLiteral("0"));
    EXPECT_EQ(bed.commonValue(QStringLiteral("SELECT COUNT(*) FROM zrk_param WHERE kod = 'USER_LOG'")),
              QStringLiteral("0"));
    // The bed cleared the session when it was built, so an empty value shows that the flow did not
    // leave the refused database behind.
    EXPECT_EQ(InstanceDb(), QString());
}

// --- Names reserved for the server's own databases ------------------------------------------------------

TEST(ReservedNames, AnInstanceOrCommonDatabaseCalledMasterIsRefused)
{
    LoginTestBed bed;
    // Capitals here and small letters in the second half, so the reserved name must be recognised
    // whatever its case.
    const int instance = bed.addInstance(QStringLiteral("Mester Kft."), QStringLiteral("MASTER"));
    const int user = bed.addUser(QStringLiteral("ANNA"), QStringLiteral("Kiss Anna"),
                                 HashPassword(QStringLiteral("titok")), QStringLiteral("N"));
    bed.link(instance, user);
    bed.writeConnectionIni(bed.iniLine());
    LoginFlow flow(bed.folder());
    ASSERT_EQ(flow.init({}), LoginCode::ReadyToShow);
    flow.shown();
    flow.step(QStringLiteral("ANNA"), QStringLiteral("titok"), 0);
    const LoginStepOutcome outcome = flow.step(QString(), QString(), 0);
    EXPECT_EQ(flow.result(), LoginCode::InstanceFails);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("„MASTER” adatbázisnév a kiszolgáló saját")))
        << outcome.message.toStdString();
    EXPECT_EQ(InstanceDb(), QString());

    // Replaces the whole ini. The second flow reads it afresh, and as the common database the name
    // is refused already in init.
    bed.writeConnectionIni(testsupport::TestServer::server() + QStringLiteral("$$master$$") +
                           testsupport::TestServer::login() + QStringLiteral("$$") +
                           testsupport::TestServer::password());
    LoginFlow onMaster(bed.folder());
    EXPECT_EQ(onMaster.init({}), LoginCode::CommonDbFails);
    EXPECT_TRUE(onMaster.initReason().contains(QStringLiteral("fenntartva")));
}

} // namespace

#include "DemoFolder.h"
#include "closing/transfer/TaxTypeAccounts.h"
#include "closing/transfer/TransferFileBytes.h"
#include "closing/transfer/TransferRunReader.h"

#include "core/filter/EmployeeCondition.h"
#include "core/filter/EmployeeFilterData.h"
#include "core/login/LoginFlow.h"
#include "core/login/PasswordHash.h"
#include "core/mainwindow/TfZolvatrix.h"
#include "core/rights/Rights.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/startup/DemoData.h"
#include "core/startup/ProgramOptions.h"
#include "core/startup/StartupSequence.h"
#include "core/text/BankAccount.h"
#include "efiling/returns/MonthlyReturn.h"
#include "efiling/returns/ReturnFile.h"
#include "platform/clock/Clock.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DatabaseServer.h"
#include "platform/data/Query.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support/TestServer.h"
#include "tests/support_ui/WindowDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

using testsupport::TestServer;

namespace {

QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(DemoIni, PointsAtTheEmbeddedEngineAndIsWrittenOnce)
{
    QTemporaryDir dir;
    EXPECT_TRUE(demo::WriteEmbeddedIni(dir.path()));
    const QString path = QDir(dir.path()).filePath(QStringLiteral("RUDAVEZiv_oru.ini"));
    EXPECT_EQ(fileText(path), QStringLiteral("$$ZRK_Quvex$$$$$$Demo Kft.\r\n"));
    QFile::remove(path);
    QFile own(path);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("server$$ZRK_Quvex$$login$$pw$$\r\n");
    own.close();
    EXPECT_FALSE(demo::WriteEmbeddedIni(dir.path()));
    EXPECT_EQ(fileText(path), QStringLiteral("server$$ZRK_Quvex$$login$$pw$$\r\n"));
}

// A demo folder on the test engine: the embedded ini on SQLite, an ini naming the test server (with
// unique database names) on PostgreSQL.
class DemoFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests use the data module without the start-up, which registers these.
        testsupport::registerProcedures();
        folder = std::make_unique<DemoFolder>(QStringLiteral("zd"));
        commonDb = folder->commonDb();
        instanceDb = folder->instanceDb();
    }

    void TearDown() override { folder.reset(); }

    std::unique_ptr<DemoFolder> folder;
    QString commonDb;
    QString instanceDb;
};

TEST_F(DemoFolderTest, AdministratorSignsInToTheDemoCompany)
{
    LoginFlow flow(folder->path());
    ASSERT_EQ(flow.init({}), LoginCode::ReadyToShow);
    flow.shown();
    flow.step(QStringLiteral("admin"), QStringLiteral("admin"), 0);
    ASSERT_EQ(flow.result(), LoginCode::Choosing);
    ASSERT_EQ(flow.instances().size(), 1);
    EXPECT_EQ(flow.instances().first().name, QStringLiteral("Demo Kft."));
    flow.step(QString(), QString(), 0);
    ASSERT_EQ(flow.result(), LoginCode::SignedIn);
    EXPECT_TRUE(IsAdmin());

    TDataModule1 dm;
    dm.DataModuleCreate();
    EXPECT_EQ(dm.GetSetting(QStringLiteral("PWNAPEV")), QStringLiteral("2024"));
    EXPECT_EQ(dm.GetSetting(QStringLiteral("PWNAPHO")), QStringLiteral("3"));
    EXPECT_EQ(dm.GetSetting(QStringLiteral("PWHN")), QStringLiteral("Demo Kft."));
    EXPECT_FALSE(dm.GetSetting(QStringLiteral("PWADO")).isEmpty());
    const auto count = [&](const QString& sql) {
        platform::Query q(dm.adoPeldany, sql);
        q.open();
        return q.field(0).asInt();
    };
    for (const char* type : {"K", "S", "F", "BA"})
        EXPECT_GT(
            count(QStringLiteral("SELECT COUNT(*) FROM zrk_kod WHERE tipus = '%1'").arg(QLatin1String(type))),
            0)
            << type;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt")), 3);
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM zrk_jt")), 3);
    // The next id is above the demo rows.
    EXPECT_GT(dm.NextId(), 1000);

    platform::Query user(dm.adoKozos, QStringLiteral("SELECT u_pwd FROM zrk_user WHERE u_nev = 'ADMIN'"));
    user.open();
    EXPECT_TRUE(IsPasswordHash(user.field(0).asString()));
}

TEST_F(DemoFolderTest, SecondCreationIsRefusedAndKeepsTheData)
{
    EXPECT_THROW(demo::CreateDemoDatabases(folder->path(), instanceDb), std::runtime_error);
    LoginFlow flow(folder->path());
    ASSERT_EQ(flow.init({}), LoginCode::ReadyToShow);
    flow.step(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), 0);
    EXPECT_EQ(flow.result(), LoginCode::Choosing);
}

TEST_F(DemoFolderTest, QueryOnlyStartOpensTheDemoCompany)
{
    LoginFlow flow(folder->path());
    EXPECT_EQ(flow.init({QStringLiteral("$$"), QStringLiteral("A")}), LoginCode::AutoSignedIn);
    EXPECT_EQ(InstanceName(), QStringLiteral("Demo Kft."));
    EXPECT_TRUE(IsReadOnlySession());
}

TEST_F(DemoFolderTest, AdministratorIsInThePayrollGroupOnceRightsAreOn)
{
    LoginFlow flow(folder->path());
    ASSERT_EQ(flow.init({}), LoginCode::ReadyToShow);
    flow.step(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), 0);
    flow.step(QString(), QString(), 0);
    ASSERT_EQ(flow.result(), LoginCode::SignedIn);
    TDataModule1 dm;
    dm.DataModuleCreate();
    EXPECT_EQ(dm.RightsTableCount(QStringLiteral("EJOG")), 27);
    EXPECT_EQ(dm.RightsTableCount(QStringLiteral("ECSOPORT")), 2);
    EXPECT_TRUE(HasRight(dm, QStringLiteral("MENU_KONYVELES"))); // rights are off in the demo
    dm.StoreSetting(RightsSettingKey, QStringLiteral("C"), QStringLiteral("I"), 1);
    EXPECT_TRUE(HasRight(dm, QStringLiteral("MENU_ZARAS")));
    EXPECT_FALSE(HasRight(dm, QStringLiteral("MENU_KONYVELES")));
    EXPECT_FALSE(RestrictionApplies(dm, QStringLiteral("SZAMFEJTESLEKERDEZO")));
    EXPECT_GT(dm.NextCommonId(), 1000); // the registers' new rows get free ids
}

TEST_F(DemoFolderTest, EmployeeFilterFindsTheDemoPersonsAndTheirFirms)
{
    LoginFlow flow(folder->path());
    ASSERT_EQ(flow.init({}), LoginCode::ReadyToShow);
    flow.step(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), 0);
    flow.step(QString(), QString(), 0);
    ASSERT_EQ(flow.result(), LoginCode::SignedIn);
    TDataModule1 dm;
    dm.DataModuleCreate();
    EXPECT_EQ(dm.GetSetting(QStringLiteral("PWKSZTSZ1")), QStringLiteral("CEG"));
    const auto persons = [&](const query::Condition& condition) {
        platform::Query q(dm.adoPeldany);
        query::Select()
            .column(QStringLiteral("COUNT(*)"), QStringLiteral("db"))
            .from(QStringLiteral("zrk_kszt s"))
            .personAlias(QStringLiteral("s"))
            .where(condition)
            .render()
            .applyTo(q);
        q.open();
        return q.field(0).asInt();
    };
    // The filter as it first opens (exit date today) leaves every demo person.
    EXPECT_EQ(persons(BuildEmployeeCondition(EmployeeFilterValues::initial(platform::Clock::today()),
                                             std::nullopt)),
              3);
    EmployeeFilterValues firm;
    firm.companyChecked = true;
    firm.companyName = QStringLiteral("Alma Kft.");
    EXPECT_EQ(persons(BuildEmployeeCondition(firm, true, dm.adoPeldany)), 1);

    platform::Query firms(dm.adoPeldany);
    EmployeeFilterData::companiesWithStudents().render().applyTo(firms);
    firms.open();
    EXPECT_EQ(firms.recordCount(), 2);
}

TEST_F(DemoFolderTest, TheDemoCompanyHasAMonthlyReturnToWrite)
{
    LoginFlow flow(folder->path());
    ASSERT_EQ(flow.init({}), LoginCode::ReadyToShow);
    flow.step(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), 0);
    flow.step(QString(), QString(), 0);
    ASSERT_EQ(flow.result(), LoginCode::SignedIn);
    TDataModule1 dm;
    dm.DataModuleCreate();
    const QStringList lines =
        efiling::WriteMonthlyReturn(dm, {efiling::ReturnForm::year2024(),
                                         efiling::ReturnPeriod::of(demo::PeriodYear, demo::PeriodMonth)});
    EXPECT_EQ(lines.count(QStringLiteral("<nyomtatvany>")), 4); // the employer and three employees
    EXPECT_TRUE(lines.contains(QStringLiteral("        <mezo eazon=\"0F0001D512AA\">620000</mezo>")));
    EXPECT_EQ(efiling::CheckSavedXml(efiling::EncodeLines(lines)), QString());
    EXPECT_EQ(dm.GetSetting(QStringLiteral("PW08_XML_ELOTAG")), QStringLiteral("bevallas_"));
}

// The demo persons have full records: each series of payment place, unit and occupation is one open
// row whose code is the person's own, and each person's own bank account passes the account check.
TEST_F(DemoFolderTest, DemoPersonsHaveConsistentSeriesAndValidAccounts)
{
    LoginFlow flow(folder->path());
    ASSERT_EQ(flow.init({}), LoginCode::ReadyToShow);
    flow.step(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), 0);
    flow.step(QString(), QString(), 0);
    ASSERT_EQ(flow.result(), LoginCode::SignedIn);
    TDataModule1 dm;
    dm.DataModuleCreate();
    platform::Query series(
        dm.adoPeldany,
        QStringLiteral("SELECT COUNT(*) FROM zrk_kszt3 t JOIN zrk_kszt s ON s.szem_id = t.szem_id "
                       "WHERE t.ig = :open AND t.tol = s.belep AND ((t.tipus = 'K' AND t.kod = s.kifh) "
                       "OR (t.tipus = 'S' AND t.kod = s.szerv) OR (t.tipus = 'F' AND "
                       "CAST(t.kod AS VARCHAR(8)) = s.feor))"));
    series.bind(QStringLiteral("open"), QDate(9999, 12, 31));
    series.open();
    EXPECT_EQ(series.field(0).asInt(), 9);
    platform::Query accounts(dm.adoPeldany, QStringLiteral("SELECT bszam FROM zrk_utalas WHERE kod = 1"));
    accounts.open();
    EXPECT_EQ(accounts.recordCount(), 3);
    for (accounts.first(); !accounts.eof(); accounts.next())
        EXPECT_TRUE(bankaccount::isValid(accounts.field(0).asString()))
            << accounts.field(0).asString().toStdString();
    EXPECT_TRUE(bankaccount::isValid(dm.GetSetting(QStringLiteral("PWMNB"))));
    platform::Query months(dm.adoPeldany, QStringLiteral("SELECT COUNT(*) FROM zrk_kszt2 WHERE ev = :ev"));
    months.bind(QStringLiteral("ev"), demo::PeriodYear);
    months.open();
    EXPECT_EQ(months.field(0).asInt(), 36);
}

TEST_F(DemoFolderTest, SigningInThroughTheWindowReachesTheMainWindow)
{
    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride useDialogs(dialogs);
    testsupport::whenModalOpens([](QWidget& modal) {
        testsupport::WindowDriver login(modal);
        login.type(QStringLiteral("userNameEdit"), QStringLiteral("ADMIN"));
        login.type(QStringLiteral("passwordEdit"), QStringLiteral("ADMIN"));
        login.press(QStringLiteral("signInButton"));
        login.press(QStringLiteral("chooseButton"));
    });
    StartupSequence startup({folder->path(), {}, false, false});
    ASSERT_EQ(startup.run(), 0);
    ASSERT_NE(startup.mainWindow(), nullptr);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(startup.mainWindow()->windowTitle(),
              QStringLiteral("Kalinor Quvex  * Demo Kft. * ADMIN * 2024.03"));
}

// --- Command-line options ---------------------------------------------------------------------------

TEST(ProgramOptions, ProtectPasswordPrintsAFormOnlyThisInstallationOpens)
{
    QTemporaryDir dir;
    const OptionRun run =
        runOption({QStringLiteral("--protect-password")}, dir.path(), QStringLiteral("Titok;1\n"));
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QString protectedForm = run.out.trimmed();
    EXPECT_TRUE(protectedForm.startsWith(QStringLiteral("zbox1:")));
    EXPECT_FALSE(run.out.contains(QStringLiteral("Titok")));
    EXPECT_EQ(InstallationSettings(dir.path()).protector().reveal(protectedForm), QStringLiteral("Titok;1"));
}

TEST(ProgramOptions, SetPasswordsStoreHashesAndRefuseEmptyInput)
{
    QTemporaryDir dir;
    EXPECT_EQ(
        runOption({QStringLiteral("--set-maker-password")}, dir.path(), QStringLiteral("uj-mester\n")).code,
        0);
    EXPECT_EQ(runOption({QStringLiteral("--set-query-password")}, dir.path(), QStringLiteral("\n")).code, 1);
    const InstallationSettings settings(dir.path());
    EXPECT_TRUE(settings.makerPasswordMatches(QStringLiteral("UJ-MESTER")));
    EXPECT_FALSE(settings.makerPasswordMatches(QStringLiteral("718293")));
    EXPECT_FALSE(settings.hasQueryPassword());
}

TEST(ProgramOptions, CreateDemoInAFreshFolderThenRefusesASecondTime)
{
    QTemporaryDir dir;
    const OptionRun first = runOption({QStringLiteral("--create-demo")}, dir.path());
    EXPECT_EQ(first.code, 0) << first.err.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("RUDAVEZiv_oru.ini"))));
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("data/ZRK_Quvex.db"))));
    const OptionRun second = runOption({QStringLiteral("--create-demo")}, dir.path());
    EXPECT_EQ(second.code, 1);
    EXPECT_TRUE(second.err.contains(QStringLiteral("exists already")));
    platform::DataLocation::setDefaultFolder(QString());
}

TEST(ProgramOptions, UnknownOptionShowsTheUsage)
{
    QTemporaryDir dir;
    const OptionRun run = runOption({QStringLiteral("--nincs")}, dir.path());
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Usage")));
    EXPECT_TRUE(IsProgramOption({QStringLiteral("--help")}));
    EXPECT_FALSE(IsProgramOption({QStringLiteral("$$"), QStringLiteral("A")}));
    EXPECT_FALSE(IsProgramOption({}));
}

} // namespace

// The demo company has a prepared transfer run that writes a whole file in the chosen format, and
// tax-type accounts that pass the settings window's check.
TEST_F(DemoFolderTest, TheDemoCompanyHasATransferRunToWrite)
{
    LoginFlow flow(folder->path());
    ASSERT_EQ(flow.init({}), LoginCode::ReadyToShow);
    flow.step(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), 0);
    flow.step(QString(), QString(), 0);
    ASSERT_EQ(flow.result(), LoginCode::SignedIn);
    TDataModule1 dm;
    dm.DataModuleCreate();
    const transfer::TransferRunData run = transfer::TransferRunReader(dm.adoPeldany).read(950);
    ASSERT_EQ(run.items.size(), 3);
    QStringList names;
    for (const transfer::TransferItem& item : run.items)
        names << item.szemelynev;
    EXPECT_EQ(names.join(QStringLiteral(", ")), QStringLiteral("Kovács Anna, Nagy Péter, Szabó Éva"));
    for (int format = 0; format <= 4; ++format) {
        const transfer::TransferFile file =
            transfer::BuildTransferFile(run, format); // throws when a value does not fit
        EXPECT_EQ(file.itemCount, 3);
    }
    EXPECT_EQ(transfer::BuildTransferFile(run, dm.GetSettingInt(QStringLiteral("PWLI_BANK_FAJLFORMA"))).path,
              QStringLiteral("./banki_feladas.cat"));
    QStringList accounts;
    for (const transfer::TaxTypeRow& row : transfer::TaxTypeRows())
        accounts << dm.GetSetting(row.accountKey);
    EXPECT_TRUE(transfer::TaxTypeAccounts::invalidAccounts(accounts).isEmpty());
    EXPECT_FALSE(accounts.contains(QString()));
}

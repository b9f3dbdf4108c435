#include "DemoFolder.h"
#include "closing/transfer/TaxTypeAccounts.h"
#include "closing/transfer/TransferFileBytes.h"
#include "closing/transfer/TransferRunReader.h"

#include "closing/pensionfund/ReturnFiles.h"
#include "closing/pensionfund/ReturnStore.h"
#include "core/filter/EmployeeCondition.h"
#include "core/filter/EmployeeFilterData.h"
#include "core/login/LoginFlow.h"
#include "core/login/PasswordHash.h"
#include "core/mainwindow/TfZolvatrix.h"
#include "core/registry/ProgramRegistry.h"
#include "core/rights/Rights.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/startup/DemoData.h"
#include "core/startup/ProgramOptions.h"
#include "core/startup/StartupSequence.h"
#include "core/startup/Subsystems.h"
#include "core/text/BankAccount.h"
#include "efiling/collection/CollectionRun.h"
#include "efiling/collection/ReturnCheck.h"
#include "efiling/files/Form1212.h"
#include "efiling/files/HoursSummary.h"
#include "efiling/files/Nyenyi2008.h"
#include "efiling/files/NyenyiImport.h"
#include "efiling/files/PersonForms.h"
#include "efiling/files/StatisticsFiles.h"
#include "efiling/picker/PeriodYears.h"
#include "efiling/returns/MonthlyReturn.h"
#include "efiling/returns/ReturnFile.h"
#include "payroll/workbench/PackageOverview.h"
#include "platform/clock/Clock.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DatabaseServer.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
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
    // The tests use the data module without the start-up; its procedures are registered as the
    // start-up registers them.
    DemoFolderTest() { RegisterSubsystems(program); }

    void SetUp() override
    {
        folder = std::make_unique<DemoFolder>(QStringLiteral("zd"));
        commonDb = folder->commonDb();
        instanceDb = folder->instanceDb();
    }

    void TearDown() override
    {
        administratorLogin.reset();
        folder.reset();
    }

    // Signs the administrator in to the demo company, as the login window does.
    void signInAsAdministrator()
    {
        administratorLogin = std::make_unique<LoginFlow>(folder->path());
        ASSERT_EQ(administratorLogin->init({}), LoginCode::ReadyToShow);
        administratorLogin->step(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), 0);
        administratorLogin->step(QString(), QString(), 0);
        ASSERT_EQ(administratorLogin->result(), LoginCode::SignedIn);
    }

    ProgramRegistry program;
    std::unique_ptr<DemoFolder> folder;
    std::unique_ptr<LoginFlow> administratorLogin;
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

    TDataModule1 dm(program.procedures());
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
    // Three employees, a former one, whom the NYENYI files of 2008 and 2009 report, and a leaver of the
    // period's year, whose leaver documents are kept.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt")), 5);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt WHERE kilep > '2024-03-01'")), 3);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM zrk_belap WHERE szem_id = 5 AND ev = 2024 AND rtip = "
                             "'K'")),
        2);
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
    ASSERT_NO_FATAL_FAILURE(signInAsAdministrator());
    TDataModule1 dm(program.procedures());
    dm.DataModuleCreate();
    EXPECT_EQ(dm.RightsTableCount(QStringLiteral("EJOG")), 27);
    EXPECT_EQ(dm.RightsTableCount(QStringLiteral("ECSOPORT")), 2);
    EXPECT_TRUE(
        HasRight(dm.adoPeldany, dm.adoKozos, QStringLiteral("MENU_KONYVELES"))); // rights are off in the demo
    dm.StoreSetting(RightsSettingKey, QStringLiteral("C"), QStringLiteral("I"), 1);
    EXPECT_TRUE(HasRight(dm.adoPeldany, dm.adoKozos, QStringLiteral("MENU_ZARAS")));
    EXPECT_FALSE(HasRight(dm.adoPeldany, dm.adoKozos, QStringLiteral("MENU_KONYVELES")));
    EXPECT_FALSE(RestrictionApplies(dm.adoPeldany, dm.adoKozos, QStringLiteral("SZAMFEJTESLEKERDEZO")));
    EXPECT_GT(dm.NextCommonId(), 1000); // the registers' new rows get free ids
}

TEST_F(DemoFolderTest, EmployeeFilterFindsTheDemoPersonsAndTheirFirms)
{
    ASSERT_NO_FATAL_FAILURE(signInAsAdministrator());
    TDataModule1 dm(program.procedures());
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
    ASSERT_NO_FATAL_FAILURE(signInAsAdministrator());
    TDataModule1 dm(program.procedures());
    dm.DataModuleCreate();
    const efiling::NamePartSource namePart = [&dm](int personId, const QString& which, const QString& part) {
        return dm.PersonNamePart(personId, which, part);
    };
    const QStringList lines = efiling::WriteMonthlyReturn(
        dm.adoPeldany, namePart,
        {efiling::ReturnForm::year2024(), efiling::ReturnPeriod::of(demo::PeriodYear, demo::PeriodMonth)});
    EXPECT_EQ(lines.count(QStringLiteral("<nyomtatvany>")), 4); // the employer and three employees
    EXPECT_TRUE(lines.contains(QStringLiteral("        <mezo eazon=\"0F0001D512AA\">620000</mezo>")));
    EXPECT_EQ(efiling::CheckSavedXml(efiling::EncodeLines(lines)), QString());
    EXPECT_EQ(dm.GetSetting(QStringLiteral("PW08_XML_ELOTAG")), QStringLiteral("bevallas_"));
    // The check finds every value of the month in the field map, and the picker offers the year.
    efiling::ReturnCheck check(dm.adoPeldany, [&dm] { return dm.NextId(); });
    const int listId = check.run({demo::PeriodYear, demo::PeriodMonth});
    EXPECT_TRUE(check.findings(listId).isEmpty()) << check.findings(listId).first().text.toStdString();
    EXPECT_EQ(efiling::PeriodYears::years(dm.adoPeldany, 1), QList<int>{demo::PeriodYear});
}

// The demo month as a clerk runs it in "08 összesen": "Gyüjtés" collects every person, "Ellenőrzés"
// finds every value in the field map, and "Xml file írása" writes a file that passes the writer's checks.
TEST_F(DemoFolderTest, TheDemoMonthCollectsChecksAndWritesItsReturn)
{
    ASSERT_NO_FATAL_FAILURE(signInAsAdministrator());
    TDataModule1 dm(program.procedures());
    dm.DataModuleCreate();
    // The month is calculated first, as the clerk does before the return.
    for (int person = 1; person <= 3; ++person) {
        platform::StoredProc sp(dm.adoPeldany, QStringLiteral("ZRK_b_szamfejta;1"));
        sp.declareParameters();
        sp.param(1).setValue(person);
        sp.param(2).setValue(demo::PeriodYear);
        sp.param(3).setValue(demo::PeriodMonth);
        sp.execProc();
    }
    const efiling::ReturnMonth month{demo::PeriodYear, demo::PeriodMonth};
    efiling::CollectionRun run(dm.adoPeldany, month, efiling::ProgramCollectors());
    struct Progress : efiling::CollectionProgress {
        void begin(int) override {}
        void person(int, const QString&) override {}
        void remaining(const QString&) override {}
        void personFailed(const QString& message) override { failures << message; }
        void finished() override {}
        QStringList failures;
    } progress;
    EXPECT_EQ(run.collect(progress), 0) << progress.failures.join(QLatin1Char('\n')).toStdString();
    // The earnings are filed under the month's wage income; the month totals give the contribution rows.
    platform::Query income(dm.adoPeldany, QStringLiteral("SELECT COUNT(*) FROM zrk_0608_j WHERE ev = :ev AND "
                                                         "ho = :ho AND sor = 300 AND ertek_4 > 0"));
    income.bind(QStringLiteral("ev"), month.year).bind(QStringLiteral("ho"), month.month).open();
    EXPECT_EQ(income.field(0).asInt(), 3);
    platform::Query health(dm.adoPeldany, QStringLiteral("SELECT COUNT(*) FROM zrk_0608_j WHERE ev = :ev AND "
                                                         "ho = :ho AND sor = 628 AND ertek_3 > 0"));
    health.bind(QStringLiteral("ev"), month.year).bind(QStringLiteral("ho"), month.month).open();
    EXPECT_EQ(health.field(0).asInt(), 3);
    efiling::ReturnCheck check(dm.adoPeldany, [&dm] { return dm.NextId(); });
    const int listId = check.run(month);
    EXPECT_TRUE(check.findings(listId).isEmpty()) << check.findings(listId).first().text.toStdString();
    const efiling::NamePartSource namePart = [&dm](int personId, const QString& which, const QString& part) {
        return dm.PersonNamePart(personId, which, part);
    };
    const QStringList lines = efiling::WriteMonthlyReturn(
        dm.adoPeldany, namePart,
        {efiling::ReturnForm::year2024(), efiling::ReturnPeriod::of(month.year, month.month)});
    EXPECT_EQ(lines.count(QStringLiteral("<nyomtatvany>")), 4);
    EXPECT_EQ(efiling::CheckSavedXml(efiling::EncodeLines(lines)), QString());
}

// Every other authority file has rows of the demo company to write.
TEST_F(DemoFolderTest, TheDemoCompanyHasTheOtherAuthorityFilesToWrite)
{
    ASSERT_NO_FATAL_FAILURE(signInAsAdministrator());
    TDataModule1 dm(program.procedures());
    dm.DataModuleCreate();

    const QStringList nyenyi2008 = efiling::Nyenyi2008Writer(dm.adoPeldany).write(2008);
    EXPECT_TRUE(nyenyi2008.contains(QStringLiteral("90456789128") + QStringLiteral("00008|")))
        << nyenyi2008.join(QLatin1Char('\n')).toStdString();
    const QStringList nyenyi2009 = efiling::NyenyiImportWriter(dm.adoPeldany, [&dm] {
                                       return dm.NextId();
                                   }).write(QLatin1Char('N'), QStringLiteral("2009"));
    EXPECT_TRUE(nyenyi2009.contains(QStringLiteral("   <nev>Regi Gabor</nev>")));
    EXPECT_EQ(efiling::CheckSavedXml(efiling::EncodeLines(nyenyi2009, efiling::FileEncoding::Utf8),
                                     efiling::FileEncoding::Utf8),
              QString());

    efiling::PersonFormWriter forms(dm.adoPeldany);
    const efiling::PersonForm certificate = forms.writeEmployerCertificate(QStringLiteral("9101"));
    EXPECT_EQ(certificate.fileName, QStringLiteral("bevallas__oep_Kovács Anna.xml"));
    EXPECT_TRUE(
        certificate.lines.contains(QStringLiteral("      <mezo eazon=\"0D0001C001A\">20231106</mezo>")));
    EXPECT_TRUE(certificate.lines.contains(QStringLiteral("      <mezo eazon=\"0D0001D003A\">tp.</mezo>")));
    EXPECT_EQ(efiling::CheckSavedXml(efiling::EncodeLines(certificate.lines)), QString());
    EXPECT_EQ(efiling::CheckSavedXml(
                  efiling::EncodeLines(forms.writeSimplifiedEmployment(QStringLiteral("9102")).lines)),
              QString());
    EXPECT_TRUE(forms.writeIncapacityRecord(QStringLiteral("9103"))
                    .lines.contains(QStringLiteral("      <mezo eazon=\"0A0001C002A\">X</mezo>")));

    EXPECT_EQ(efiling::AttendanceSheetWriter(dm.adoPeldany).write(QStringLiteral("9104")).size(), 4);
    EXPECT_EQ(
        efiling::RehabStatisticWriter(dm.adoPeldany).write(QString::number(demo::PeriodYear - 1)).size(), 4);
    EXPECT_TRUE(efiling::HoursSummaryWriter(dm.adoPeldany).write(QString::number(demo::PeriodYear)).size() >
                60);
    QStringList form1212;
    efiling::Form1212Writer(dm.adoPeldany)
        .write(form1212, efiling::ReturnPeriod::of(demo::PeriodYear, demo::PeriodMonth));
    EXPECT_TRUE(form1212.contains(QStringLiteral("  <mezo eazon=\"0B0001E0005CA\">1645</mezo>")));
}

TEST_F(DemoFolderTest, TheDemoPrivatePensionFundHasAReturnToWriteAndMembersToCollect)
{
    ASSERT_NO_FATAL_FAILURE(signInAsAdministrator());
    TDataModule1 dm(program.procedures());
    dm.DataModuleCreate();
    const pensionfund::ReturnStore store(dm.adoPeldany);
    const pensionfund::Period period{demo::PeriodYear, demo::PeriodMonth};
    store.storeHandOff(9001,
                       {period, QStringLiteral("0021"), QDate(demo::PeriodYear, demo::PeriodMonth, 28)});
    const std::optional<pensionfund::ReturnFileData> data = store.returnData(9001);
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->employer.name.isEmpty()); // every setting of the return's company query is there
    ASSERT_EQ(data->lines.size(), 2);
    QTemporaryDir out;
    EXPECT_TRUE(pensionfund::ReturnFileWriter::write(out.path(), *data).ok());
    // Collected again, the month gives the same members and totals.
    store.collect(QStringLiteral("0021"), period);
    EXPECT_EQ(store.head(QStringLiteral("0021"), period)->tagdij, 83000);
    EXPECT_EQ(store.lines(QStringLiteral("0021"), period).size(), 2);
}

// The demo company's month calculates: wages with a union fee; wages, overtime and commuting with a
// child's family allowance; wages for the time worked, a bonus, sick leave and sick pay with a third of
// the net garnished. Each monthly wage is the calculation's own item, for the time worked.
TEST_F(DemoFolderTest, TheDemoMonthCalculates)
{
    ASSERT_NO_FATAL_FAILURE(signInAsAdministrator());
    TDataModule1 dm(program.procedures());
    dm.DataModuleCreate();
    for (int person = 1; person <= 3; ++person) {
        platform::StoredProc sp(dm.adoPeldany, QStringLiteral("ZRK_b_szamfejta;1"));
        sp.declareParameters();
        sp.param(1).setValue(person);
        sp.param(2).setValue(demo::PeriodYear);
        sp.param(3).setValue(demo::PeriodMonth);
        sp.execProc();
    }
    platform::Query q(dm.adoPeldany,
                      QStringLiteral("SELECT szem_id, jogcim, CAST(osszeg AS INTEGER) FROM zrk_jogc "
                                     "WHERE jogcim IN (100, 200, 210, 500, 510, 520, 610, 950) AND ev = :ev "
                                     "AND honap = :ho AND fokifsz = 0 ORDER BY szem_id, jogcim"));
    q.bind(QStringLiteral("ev"), demo::PeriodYear).bind(QStringLiteral("ho"), demo::PeriodMonth).open();
    QStringList items;
    for (q.first(); !q.eof(); q.next())
        items << QStringLiteral("%1/%2:%3")
                     .arg(q.field(0).asInt())
                     .arg(q.field(1).asInt())
                     .arg(q.field(2).asInt());
    // 1: the whole monthly wage 612,000: tax 91,800, TBJ 113,220, SZOCHO 79,560; net 612,000 - 2,500 - 91,800
    // - 113,220 =
    //    404,480; a garnishment of 20 % takes 80,896 of it, leaving 323,584.
    // 2: the whole monthly wage 498,000 (two days of paid leave keep it); taxable 543,000 less 66,670: tax
    // 71,449.5 -> 71,450; TBJ 100,455; SZOCHO 70,590;
    //    net 555,000 - 71,450 - 100,455 = 383,095; a court order without a sum owed takes 15 % of it:
    //    57,464.25 -> 57,464, leaving 325,631.
    // 3: ill from 4 to 15 March: the monthly wage 705,000 pays the time worked. March has 21 scheduled
    //    days of 8 hours (19 working days and 2 paid holidays) = 168 hours; the sick leave of 4-8 March
    //    takes 40 of them, the sick pay of 9-15 March 40 (11-14 March and the holiday of the 15th; the
    //    weekend is no scheduled time): 705,000 x 88 / 168 = 369,285.71 -> 369,286 (halves up). The
    //    sick leave of 5 days (40 hours at 70 % of the absence fee, 1,410,000 / 336 hours = 4,196 an
    //    hour): 117,488, and the determined sick pay of 7 days (60 % of 705,000 / 30 = 14,100 a day):
    //    98,700, taxed and bearing the pension contribution only. With the bonus of 100,000: tax 15 % of
    //    685,474 = 102,821.1 -> 102,821, TBJ 18.5 % of 586,774 = 108,553.19 -> 108,553 and 10 % of
    //    98,700 = 9,870: 118,423, SZOCHO 13 % of 586,774 = 76,280.62 -> 76,281 (not on the sick pay);
    //    net 685,474 - 102,821 - 118,423 = 464,230, of which 33 % = 153,195.9 -> 153,196 is garnished
    //    (850,000 owed), leaving 311,034. (Before the wage followed the time data, the whole 705,000 was
    //    paid beside the sick leave and the sick pay: gross 1,021,188.)
    EXPECT_EQ(
        items,
        QStringList(
            {QStringLiteral("1/100:612000"), QStringLiteral("1/500:91800"),  QStringLiteral("1/510:113220"),
             QStringLiteral("1/520:79560"),  QStringLiteral("1/610:80896"),  QStringLiteral("1/950:323584"),
             QStringLiteral("2/100:498000"), QStringLiteral("2/500:71450"),  QStringLiteral("2/510:100455"),
             QStringLiteral("2/520:70590"),  QStringLiteral("2/610:57464"),  QStringLiteral("2/950:325631"),
             QStringLiteral("3/100:369286"), QStringLiteral("3/200:117488"), QStringLiteral("3/210:98700"),
             QStringLiteral("3/500:102821"), QStringLiteral("3/510:118423"), QStringLiteral("3/520:76281"),
             QStringLiteral("3/610:153196"), QStringLiteral("3/950:311034")}));
}

// The demo month's time data: each person's header from the company calendar and the rows the
// consolidation wrote from it, with Nagy Péter's two days of leave among them.
TEST_F(DemoFolderTest, TheDemoMonthHasTimeData)
{
    ASSERT_NO_FATAL_FAILURE(signInAsAdministrator());
    TDataModule1 dm(program.procedures());
    dm.DataModuleCreate();
    platform::Query q(dm.adoPeldany,
                      QStringLiteral("SELECT COUNT(*) FROM zrk_ido WHERE ev = :ev AND honap = :ho"));
    q.bind(QStringLiteral("ev"), demo::PeriodYear).bind(QStringLiteral("ho"), demo::PeriodMonth).open();
    EXPECT_EQ(q.field(0).asInt(), 3);
    platform::Query leave(dm.adoPeldany,
                          QStringLiteral("SELECT tol, ig, nap2, CAST(ora AS INTEGER) FROM zrk_tido "
                                         "WHERE szem_id = 2 AND kod = 11 AND ev = :ev AND honap = :ho"));
    leave.bind(QStringLiteral("ev"), demo::PeriodYear).bind(QStringLiteral("ho"), demo::PeriodMonth).open();
    ASSERT_EQ(leave.recordCount(), 1);
    EXPECT_EQ(leave.field(0).asInt(), 11);
    EXPECT_EQ(leave.field(1).asInt(), 12);
    EXPECT_EQ(leave.field(2).asInt(), 2);
    EXPECT_EQ(leave.field(3).asInt(), 16);
    platform::Query worked(dm.adoPeldany,
                           QStringLiteral("SELECT COUNT(DISTINCT szem_id) FROM zrk_tido WHERE kod = 10 "
                                          "AND ab = 'A' AND ev = :ev AND honap = :ho"));
    worked.bind(QStringLiteral("ev"), demo::PeriodYear).bind(QStringLiteral("ho"), demo::PeriodMonth).open();
    EXPECT_EQ(worked.field(0).asInt(), 3);
}

// The workbench's overview finds the closed December payout of the year before, items and time rows.
TEST_F(DemoFolderTest, TheDemoOverviewHasAClosedPackage)
{
    ASSERT_NO_FATAL_FAILURE(signInAsAdministrator());
    TDataModule1 dm(program.procedures());
    dm.DataModuleCreate();
    payroll::PackageOverview overview(dm.adoPeldany);
    const auto december = [](const QList<payroll::Package>& packages) {
        for (const payroll::Package& p : packages) {
            if (p.year == demo::PeriodYear - 1 && p.month == 12)
                return p;
        }
        return payroll::Package{};
    };
    const payroll::Package items = december(overview.packages(1, payroll::OverviewMode::PayItems));
    EXPECT_GT(items.closing, 0);
    EXPECT_EQ(overview.payItems(items).size(), 5);
    const payroll::Package time = december(overview.packages(1, payroll::OverviewMode::TimeData));
    EXPECT_EQ(time.closing, items.closing);
    EXPECT_EQ(overview.timeRows(time).size(), 2);
}

// The demo month's ad-hoc run: Nagy Péter's bonus calculates with its tax and contribution. After the
// month-end run it finds his family allowance used (base 80,000, tax 12,000), and the month row holds
// both runs: gross 555,000 + 80,000, the tax of both.
TEST_F(DemoFolderTest, TheDemoAdHocBonusCalculates)
{
    ASSERT_NO_FATAL_FAILURE(signInAsAdministrator());
    TDataModule1 dm(program.procedures());
    dm.DataModuleCreate();
    const auto calculate = [&](const QString& procedure) {
        platform::StoredProc sp(dm.adoPeldany, procedure);
        sp.declareParameters();
        sp.param(1).setValue(2);
        sp.param(2).setValue(demo::PeriodYear);
        sp.param(3).setValue(demo::PeriodMonth);
        sp.execProc();
    };
    const auto value = [&](const QString& sql) {
        platform::Query q(dm.adoPeldany, sql);
        q.bind(QStringLiteral("ev"), demo::PeriodYear).bind(QStringLiteral("ho"), demo::PeriodMonth).open();
        return q.field(0).asInt();
    };
    calculate(QStringLiteral("ZRK_b_szamfejta;1"));
    calculate(QStringLiteral("ZRK_b_szamfejtb;1"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE szem_id = 2 AND ab = 'B' "
                                   "AND jogcim IN (500, 510) AND fokifsz = 0 AND ev = :ev AND honap = :ho")),
              2);
    const auto bonusTax = [&](const char* column) {
        return value(QStringLiteral("SELECT %1 FROM zrk_jogc WHERE szem_id = 2 AND ab = 'B' AND jogcim = 500 "
                                    "AND fokifsz = 0 AND ev = :ev AND honap = :ho")
                         .arg(QString::fromLatin1(column)));
    };
    EXPECT_EQ(bonusTax("levalap"), 80000);
    EXPECT_EQ(bonusTax("osszeg"), 12000);
    EXPECT_EQ(
        value(QStringLiteral("SELECT brutto FROM zrk_havi WHERE szem_id = 2 AND ev = :ev AND honap = :ho")),
        635000);
    EXPECT_EQ(
        value(QStringLiteral("SELECT adoelo FROM zrk_havi WHERE szem_id = 2 AND ev = :ev AND honap = :ho")),
        value(QStringLiteral("SELECT SUM(osszeg) FROM zrk_jogc WHERE szem_id = 2 AND jogcim = 500 "
                             "AND ev = :ev AND honap = :ho")));
}

// The demo persons have full records: each series of payment place, unit and occupation is one open
// row whose code is the person's own, and each person's own bank account passes the account check.
TEST_F(DemoFolderTest, DemoPersonsHaveConsistentSeriesAndValidAccounts)
{
    ASSERT_NO_FATAL_FAILURE(signInAsAdministrator());
    TDataModule1 dm(program.procedures());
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

TEST(ProgramOptions, CreateCommonDatabaseNeedsTheInstallationsAdministratorPassword)
{
    QTemporaryDir dir;
    ASSERT_TRUE(demo::WriteEmbeddedIni(dir.path()));
    const QString names = QStringLiteral("Első Kft.\nelso_ceg\n");
    const OptionRun refused = runOption({QStringLiteral("--create-common-database")}, dir.path(), names);
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("--set-admin-password"))) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("data/ZRK_Quvex.db"))));

    ASSERT_EQ(
        runOption({QStringLiteral("--set-admin-password")}, dir.path(), QStringLiteral("Kezdő-1\n")).code, 0);
    const OptionRun created = runOption({QStringLiteral("--create-common-database")}, dir.path(), names);
    ASSERT_EQ(created.code, 0) << created.err.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("data/elso_ceg.db"))));
    platform::Connection common(platform::ConnectionParams::build(
        QStringLiteral("sqlite:") + QDir(dir.path()).filePath(QStringLiteral("data")),
        QStringLiteral("ZRK_Quvex"), {}, {}));
    common.open();
    platform::Query admin(common, QStringLiteral("SELECT u_nev, u_pwd FROM zrk_user"));
    admin.open();
    ASSERT_EQ(admin.recordCount(), 1);
    EXPECT_EQ(admin.value(0, 0).toString(), QStringLiteral("ZRKQV"));
    EXPECT_TRUE(PasswordMatches(admin.value(0, 1).toString(), QStringLiteral("Kezdő-1")));
    platform::Query instances(common, QStringLiteral("SELECT pld, fiznev FROM zrk_peldany"));
    instances.open();
    ASSERT_EQ(instances.recordCount(), 1);
    EXPECT_EQ(instances.value(0, 1).toString(), QStringLiteral(" elso_ceg "));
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
    ASSERT_NO_FATAL_FAILURE(signInAsAdministrator());
    TDataModule1 dm(program.procedures());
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

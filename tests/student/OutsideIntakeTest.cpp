// The intake of outside records on two databases: the outside system's staging table in a database of
// its own, the local staging table in the instance.
#include "student/wages/OutsideIntake.h"
#include "core/settings/OutsideDatabase.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "student/wages/IdentityCodes.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

using student::OutsideIntake;

// With a two-character prefix this gives a status of 31 characters; the expected statuses below
// must keep that length.
const QString zeros29(29, QLatin1Char('0'));

// Holds the outside system in a scratch database next to the instance. Both sides have a table
// named adok_kapok, so a test must be clear about which connection it reads.
class OutsideIntakeTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        outsideDb = std::make_unique<testsupport::ScratchDatabase>(QStringLiteral("zk"));
        outside.setConnectionString(outsideDb->connectionString());
        outside.open();
        // The outside system's tables as far as this system reads and writes them; the hours arrive as
        // text, with a decimal comma.
        outside.execute(QStringLiteral(
            "CREATE TABLE adok_kapok (unique_id INTEGER, id INTEGER, tulajdonsagok VARCHAR(40), szemely "
            "INTEGER, "
            "felvivo_id INTEGER, felvitel_datuma TIMESTAMP, modosito_id INTEGER, ev INTEGER, ho INTEGER, "
            "adoazon VARCHAR(10), ceg_adoszam BIGINT, ora VARCHAR(12), besbero INTEGER, nap INTEGER, "
            "rj_levonando NUMERIC(15, 2), nev VARCHAR(200), anev VARCHAR(100), lnev VARCHAR(100), neme "
            "VARCHAR(1), "
            "szuldat VARCHAR(20), szulh VARCHAR(100), tajsz VARCHAR(10), irsz VARCHAR(10), varos "
            "VARCHAR(100), "
            "utca VARCHAR(120), eirsz VARCHAR(10), evaros VARCHAR(100), eutca VARCHAR(120), jelleg "
            "VARCHAR(10), "
            "kifh INTEGER, szerv INTEGER, kifmod INTEGER, adojov VARCHAR(10), email VARCHAR(100), "
            "bankszla VARCHAR(40), allampkod VARCHAR(10), belepes VARCHAR(10), kilepes VARCHAR(10))"));
        outside.execute(QStringLiteral(
            "CREATE TABLE adok_kapok_fnvb (id INTEGER, tulajdonsagok VARCHAR(32), ev INTEGER, ho INTEGER, "
            "fokifsz INTEGER, szemely INTEGER, adoazon VARCHAR(10), osszeg NUMERIC(15, 2), jogc_id INTEGER, "
            "crd0 TIMESTAMP)"));
        outside.execute(QStringLiteral(
            "CREATE TABLE tbl_cegek (adoszam BIGINT, nev VARCHAR(200), szekhely_irszam VARCHAR(10), "
            "szekhely_varos VARCHAR(100), szekhely_cim VARCHAR(200), koordinatorok VARCHAR(200), "
            "telefon1 VARCHAR(60))"));
        // The three blanks in the name are deliberate: the matched name is expected back as "Kiss
        // Anna", with the run of blanks reduced to one.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, szuldat, adosz, szamfa, szamfb) "
                           "VALUES (1, 10, 'Kiss   Anna', '1990-03-01', '8449841003', 'N', 'N')"));
        // An earlier staging record that was taken over as personnel number 20.
        instanceSql(
            QStringLiteral("INSERT INTO adok_kapok (id, szem_id, szemely, nev, szuldat, adoazon, "
                           "tulajdonsagok) VALUES (900, 2, 20, 'Nagy Péter', '1992.11.03', '8459621022', "
                           "'10000')"));
        // The second firm number has 11 digits and does not fit in 32 bits.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_ceg (id, megnevezes, adoszam, ertekhatar) VALUES "
            "(301, 'Alma Kft.', 10000001, 200000), (303, 'Őrségi Szövetkezet', 24567890211, 0)"));
    }
    void TearDown() override
    {
        // The connection is closed before the scratch database it points to goes away.
        outside.close();
        outsideDb.reset();
        SessionFixture::TearDown();
    }

    // One row as the outside system would deliver it. The name stands last because it has a
    // default, so most cases can leave it out.
    struct Delivered {
        int uniqueId;
        QString status;
        const char* taxId;
        const char* birth;
        qint64 firm;
        const char* hours;
        int wage;
        const char* taj;
        QString name = QStringLiteral("Diák  Dóra");
    };
    // Writes a new record for March 2024, the period that intake() works on. The id stays NULL and
    // szemely 0, since giving an id and finding the person are the intake's job. Entry and exit
    // dates are left out on purpose, so their defaults can be checked.
    void deliver(platform::Connection& db, const Delivered& d)
    {
        platform::Query(
            db, QStringLiteral("INSERT INTO adok_kapok (unique_id, id, tulajdonsagok, szemely, ev, ho, "
                               "adoazon, ceg_adoszam, ora, besbero, nev, szuldat, tajsz, allampkod, "
                               "bankszla) VALUES (:u, NULL, :t, 0, 2024, 3, :a, :c, :o, :b, :n, :d, "
                               ":taj, 'HU', '11773016-01234567')"))
            .bind(QStringLiteral("u"), d.uniqueId)
            .bind(QStringLiteral("t"), d.status)
            .bind(QStringLiteral("a"), QString::fromLatin1(d.taxId))
            .bind(QStringLiteral("c"), d.firm)
            .bind(QStringLiteral("o"), QString::fromLatin1(d.hours))
            .bind(QStringLiteral("b"), d.wage)
            .bind(QStringLiteral("n"), d.name)
            .bind(QStringLiteral("d"), QString::fromLatin1(d.birth))
            .bind(QStringLiteral("taj"), QString::fromLatin1(d.taj))
            .execSql();
    }
    // Returns id, status and personnel number in that order. Rows are found by unique_id because
    // the id is not known until the intake has assigned it.
    QVariantList outsideRow(int uniqueId)
    {
        platform::Query q(
            outside,
            QStringLiteral("SELECT id, tulajdonsagok, szemely FROM adok_kapok WHERE unique_id = :u"));
        q.bind(QStringLiteral("u"), uniqueId).open();
        return q.rows().value(0);
    }
    // Each call gives a new intake for the same period, so separate steps such as assignIds and
    // fetch share their progress through the tables, not through the object.
    OutsideIntake intake(platform::Connection& from)
    {
        return OutsideIntake(
            dm().adoPeldany, from, {2024, 3}, [this] { return dm().NextId(); },
            [this](const QString& message) { reports << message; });
    }

    // Declared before the connection so that, members being destroyed in reverse order, the
    // connection goes first even without TearDown.
    std::unique_ptr<testsupport::ScratchDatabase> outsideDb;
    platform::Connection outside;
    QStringList reports;
};

TEST_F(OutsideIntakeTest, OutsideRecordsAreCopiedMatchedAndMarkedByTheirStatus)
{
    // The last digit differs from Kiss Anna's valid identifier. The code for this fault is
    // computed with the same class instead of being written out, and it fills one character of the
    // expected status.
    const QString badTaxCode = QString::number(
        student::IdentityCodes(dm().adoPeldany).taxIdCode(QStringLiteral("8449841004"), QDate(1990, 3, 1)));
    // A code of 0 would mean no fault, and the sixth case below would then test nothing.
    ASSERT_NE(badTaxCode, QStringLiteral("0"));
    struct Case {
        Delivered delivered;
        bool fetched;
        QString outsideStatus; // after the run; empty: untouched
        // The number written back outside can differ from the local one: in the third case the
        // earlier staging record gives 20 locally, while 0 is reported outside.
        int outsideNumber;
        int localNumber;
        // A null string means the name is not compared; an unmatched person is expected as 30
        // blanks, which is not the same thing.
        QString matchedName;
    };
    const QString blanks30(30, QLatin1Char(' '));
    // A passing record has its leading 0 replaced by E and keeps its kind digit, so 02 becomes E2.
    // A rejected one gets 2 in front and its faults at their positions, counted from 1: "2000100"
    // has a 1 in fifth place, and 24 more zeros bring it to 31 characters.
    const QList<Case> cases{
        // Matched in payroll, valid: fetched, passes.
        {{1, "00" + zeros29, "8449841003", "1990.03.01", 10000001, "7,5", 1500, "123456788"},
         true,
         "E0" + zeros29,
         10,
         10,
         QStringLiteral("Kiss Anna")},
        // Unmatched, a cost reimbursement: passes with no person.
        {{2, "02" + zeros29, "8414091016", "1980.05.17", 10000001, "1", 1500, "123456788"},
         true,
         "E2" + zeros29,
         0,
         0,
         blanks30},
        // Matched through the earlier staging record; validation finds nobody in payroll.
        {{3, "03" + zeros29, "8459621022", "1992.11.03", 10000001, "2", 1500, "123456788"},
         true,
         "E3" + zeros29,
         0,
         20,
         blanks30},
        // 0.4 hours round to 0: rejected with position 5.
        {{4, "00" + zeros29, "8449841003", "1990.03.01", 10000001, "0,4", 1500, "123456788"},
         true,
         "2000100" + QString(24, QLatin1Char('0')),
         10,
         10,
         QString()},
        // 0.6 hours round to 1: passes.
        {{5, "00" + zeros29, "8449841003", "1990.03.01", 10000001, "0.6", 1500, "123456788"},
         true,
         "E0" + zeros29,
         10,
         10,
         QStringLiteral("Kiss Anna")},
        // Wage 0 and a faulty tax identifier: positions 4 and 6.
        {{6, "00" + zeros29, "8449841004", "1990.03.01", 10000001, "3", 0, "123456788"},
         true,
         "20010" + badTaxCode + QString(25, QLatin1Char('0')),
         0,
         0,
         QString()},
        // Only the TAJ number is faulty: passes, and the mark is not written.
        {{7, "00" + zeros29, "8449841003", "1990.03.01", 10000001, "4", 1500, "123456789"},
         true,
         "E0" + zeros29,
         10,
         10,
         QStringLiteral("Kiss Anna")},
        // An 11-digit firm number is kept whole.
        {{8, "00" + zeros29, "8449841003", "1990.03.01", 24567890211LL, "8", 1800, "123456788"},
         true,
         "E0" + zeros29,
         10,
         10,
         QStringLiteral("Kiss Anna")},
        // Not for the hours intake: an unknown kind, a record already taken over, a master-data record.
        {{9, "05" + zeros29, "8449841003", "1990.03.01", 10000001, "1", 1500, "123456788"},
         false,
         QString(),
         0,
         0,
         {}},
        {{10, "10" + zeros29, "8449841003", "1990.03.01", 10000001, "1", 1500, "123456788"},
         false,
         QString(),
         0,
         0,
         {}},
        {{11, "01" + zeros29, "8449841003", "1990.03.01", 0, "", 0, "123456788"}, false, QString(), 0, 0, {}},
    };
    // The records are delivered together and handled by one run, so they must not disturb one
    // another.
    for (const Case& c : cases)
        deliver(outside, c.delivered);

    // The callback chooses the firm whose records are validated; AllFirms sets no limit.
    const OutsideIntake::Result result =
        intake(outside).run(OutsideIntake::Kind::Hours, [] { return OutsideIntake::AllFirms; });
    EXPECT_TRUE(reports.isEmpty()) << reports.join(QLatin1Char('\n')).toStdString();
    // Eight of the eleven are fetched, since the last three are not for this intake. Of those
    // eight, the fourth and sixth are rejected.
    EXPECT_EQ(result.fetched, 8);
    EXPECT_EQ(result.rejected, 2);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.delivered.uniqueId);
        const QVariantList row = outsideRow(c.delivered.uniqueId);
        // A record that is not fetched must keep its status exactly, and it must not have received
        // an id.
        if (!c.fetched) {
            EXPECT_TRUE(row.at(0).isNull() || row.at(0).toInt() == 0);
            EXPECT_EQ(row.at(1).toString(), c.delivered.status);
            continue;
        }
        const int id = row.at(0).toInt();
        // The assigned id is written back outside and is also the key of the local copy, which is
        // looked up by it below.
        EXPECT_GT(id, 0);
        EXPECT_EQ(row.at(1).toString(), c.outsideStatus);
        EXPECT_EQ(row.at(2).toInt(), c.outsideNumber);
        platform::Query local(dm().adoPeldany,
                              QStringLiteral("SELECT szemely, s_nev, tulajdonsagok, ora, ceg_adoszam, "
                                             "nev, bszam, allamp, belepes, kilepes FROM adok_kapok "
                                             "WHERE id = :id"));
        local.bind(QStringLiteral("id"), id).open();
        ASSERT_EQ(local.recordCount(), 1);
        EXPECT_EQ(local.field(0).asInt(), c.localNumber);
        if (!c.matchedName.isNull()) {
            EXPECT_EQ(local.field(1).asString(), c.matchedName);
        }
        // The local copy keeps the delivered status, even for a rejected record whose outside row
        // now starts with 2. That keeps it pending here.
        EXPECT_EQ(local.field(2).asString(), c.delivered.status);
        EXPECT_EQ(local.field(4).asInt64(), c.delivered.firm);
        // The name was delivered with two blanks and is stored with one.
        EXPECT_EQ(local.field(5).asString(), QStringLiteral("Diák Dóra"));
        EXPECT_EQ(local.field(6).asString(), QStringLiteral("11773016-01234567"));
        EXPECT_EQ(local.field(7).asString(), QStringLiteral("HU"));
        // The dates missing from the delivery are filled in: the first day of the period and the
        // open end.
        EXPECT_EQ(local.field(8).asString(), QStringLiteral("2024.03.01"));
        EXPECT_EQ(local.field(9).asString(), QStringLiteral("9999.12.31"));
    }
    // The first row by id is record 1, whose hours came as the text "7,5" and must be stored as a
    // number.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT ora FROM adok_kapok a WHERE a.besbero = 1500 AND a.szemely = 10 "
                                     "ORDER BY a.id"))
            .toDouble(),
        7.5);

    // A second run fetches nothing and validates the pending records again.
    reports.clear();
    const OutsideIntake::Result again =
        intake(outside).run(OutsideIntake::Kind::Hours, [] { return OutsideIntake::AllFirms; });
    // The outside statuses no longer start with 0, so there is nothing left to fetch. The eight
    // local copies are still pending and are validated again, with the same two rejections.
    EXPECT_EQ(again.fetched, 0);
    EXPECT_EQ(again.rejected, 2);
    EXPECT_EQ(again.validated, 8);
}

// Both records have too few hours, so either would be rejected if it were validated. The answer
// "0" limits validation to the one without a firm.
TEST_F(OutsideIntakeTest, MegsemValidatesOnlyRecordsWithoutAFirm)
{
    deliver(outside, {1, "00" + zeros29, "8449841003", "1990.03.01", 10000001, "0,4", 1500, "123456788"});
    deliver(outside, {2, "00" + zeros29, "8449841003", "1990.03.01", 0, "0,4", 1500, "123456788"});
    const OutsideIntake::Result result =
        intake(outside).run(OutsideIntake::Kind::Hours, [] { return QStringLiteral("0"); });
    EXPECT_EQ(result.validated, 1);
    EXPECT_EQ(result.rejected, 1);
    // This record was fetched but not validated and still carries E, so the fetch sets that mark
    // and a rejection later turns it into 2.
    EXPECT_EQ(outsideRow(1).at(1).toString(), "E0" + zeros29);
    EXPECT_EQ(outsideRow(2).at(1).toString().left(1), QStringLiteral("2"));
}

TEST_F(OutsideIntakeTest, ARecordWhoseLocalCopyCannotBeWrittenStaysUnmarked)
{
    // A name of 150 characters fits the outside column, which holds 200, but not the local one.
    deliver(outside, {1, "00" + zeros29, "8449841003", "1990.03.01", 10000001, "7", 1500, "123456788",
                      QString(150, QLatin1Char('x'))});
    // The two steps are called separately so that the failing copy can be seen on its own; the ids
    // must be assigned before the fetch.
    intake(outside).assignIds(OutsideIntake::Kind::Hours);
    const OutsideIntake::Result result = intake(outside).fetch(OutsideIntake::Kind::Hours);
    EXPECT_EQ(result.fetched, 0);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.first().startsWith(QStringLiteral("qMunka.SQL.Text: ")));
    // The outside row is marked only once its copy exists. If it were marked first, the record
    // would be lost, because later fetches skip it.
    EXPECT_EQ(outsideRow(1).at(1).toString(), "00" + zeros29);
    // Mended and delivered again, it is fetched by the next run.
    outside.execute(QStringLiteral("UPDATE adok_kapok SET nev = 'Diák Dóra'"));
    // No new assignIds is needed: the id from the first attempt is still in the outside row.
    EXPECT_EQ(intake(outside).fetch(OutsideIntake::Kind::Hours).fetched, 1);
    EXPECT_EQ(outsideRow(1).at(1).toString(), "E0" + zeros29);
}

// The second identifier is known only from the earlier staging record with number 20. The hours
// intake would use that match, but this one must report 0.
TEST_F(OutsideIntakeTest, TheMasterDataIntakeTakesKindOneAndMatchesOnlyInPayroll)
{
    deliver(outside, {1, "01" + zeros29, "8449841003", "1990.03.01", 0, "", 0, "123456788"});
    deliver(outside, {2, "01" + zeros29, "8459621022", "1992.11.03", 0, "", 0, "123456788"});
    deliver(outside, {3, "00" + zeros29, "8449841003", "1990.03.01", 10000001, "7", 1500, "123456788"});
    const OutsideIntake::Result result = intake(outside).run(OutsideIntake::Kind::MasterData);
    EXPECT_EQ(result.fetched, 2);
    EXPECT_EQ(outsideRow(1).at(2).toInt(), 10);
    EXPECT_EQ(outsideRow(2).at(2).toInt(), 0);
    // A record of the hours kind is left untouched for the other intake.
    EXPECT_EQ(outsideRow(3).at(1).toString(), "00" + zeros29);
    // A firm number of 0 is stored as NULL in the copies. With the two fetched records, the
    // earlier staging record, which has no firm either, makes three.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM adok_kapok WHERE ceg_adoszam IS NULL")), 3);
}

TEST_F(OutsideIntakeTest, WithTheSettingBlankTheInstancesOwnTableIsTheOutsideOne)
{
    const QString instanceString = dm().adoPeldany.connectionString();
    // With a blank setting, the outside database resolves to the instance itself, whatever the
    // third argument holds.
    ASSERT_EQ(outsidedb::connectionString(instanceString, QString(), QStringLiteral("x")), instanceString);
    // Delivered into the instance's own table, with the id 0 of a new record; one of them rejected.
    for (const char* row : {"77, 0, '8449841003', 7.5", "78, 901, '8449841003', 0.4"})
        instanceSql(
            QStringLiteral("INSERT INTO adok_kapok (unique_id, id, adoazon, ora, tulajdonsagok, ceg_adoszam, "
                           "besbero, nev, szuldat, tajsz) VALUES (%1, '00")
                .arg(QString::fromLatin1(row)) +
            zeros29 + QStringLiteral("', 10000001, 1500, 'Kiss Anna', '1990.03.01', '123456788')"));
    // The intake gets a second connection to the same database, so both sides of it read and write
    // one table.
    platform::Connection sameDatabase(instanceString);
    sameDatabase.open();
    const OutsideIntake::Result result =
        intake(sameDatabase).run(OutsideIntake::Kind::Hours, [] { return OutsideIntake::AllFirms; });
    EXPECT_TRUE(reports.isEmpty()) << reports.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(result.fetched, 0); // each record is its own local copy
    EXPECT_EQ(result.rejected, 1);
    // A copy would double the record here, so there must still be exactly one row.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM adok_kapok WHERE unique_id = 77")), 1);
    // These two calls read a single number from the row, not a count: the id, which was 0 and must
    // now be assigned, and the matched personnel number.
    EXPECT_GT(instanceCount(QStringLiteral("SELECT id FROM adok_kapok WHERE unique_id = 77")), 0);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT szemely FROM adok_kapok WHERE unique_id = 77")), 10);
    // Both stay pending; the rejected one carries its mark.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT tulajdonsagok FROM adok_kapok WHERE unique_id = 77")).toString(),
        "00" + zeros29);
    // The fault stands in fifth place as in a separate database, but the leading character stays 0
    // instead of becoming 2. The row is also the local record, and a changed first character would
    // take it out of the pending ones.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT tulajdonsagok FROM adok_kapok WHERE unique_id = 78")).toString(),
        "0000100" + QString(24, QLatin1Char('0')));
}

} // namespace

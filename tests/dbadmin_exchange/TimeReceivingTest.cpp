/*
 * Runs received time files through TimeReceiving against an instance database and checks the
 * result with plain SQL. The golden file is cut into lines and a header. The lines are stored as
 * items with a status, the rows of known persons are processed into zrk_tido, and a period can be
 * removed again. The last test stands apart: it turns a field map into two script files and
 * compares them with golden bytes.
 */
#include "dbadmin/exchange/TimeReceiving.h"
#include "dbadmin/exchange/FieldMapScripts.h"
#include "dbadmin/exchange/ReceivedItemFile.h"

#include "payroll/procedures/PayrollProcedures.h"
#include "tests/support/SessionFixture.h"

#include <QFile>

#include <gtest/gtest.h>

using exchange::TimeFileHeader;
using exchange::TimeReceiving;

namespace {

// A file that cannot be opened gives empty bytes, so a wrong golden directory shows up later, as a
// failed header check or byte comparison.
QByteArray golden(const char* name)
{
    QFile file(QStringLiteral(EXCHANGE_GOLDEN_DIR "/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TimeReceivingTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        // The procedures are registered ahead of the base set-up, and the SQL below runs after it.
        // Keep this order when adding steps.
        database::registerPayrollProcedures(procedures);
        SessionFixture::SetUp();
        // Both persons start with szamfa 'I'. The rows shown by the receiving carry 101 and 102,
        // while zrk_tido carries the ids 1 and 2.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kszt (szem_id, szemely, nev, szamfa) VALUES (1, 101, 'Kiss Anna', "
            "'I'), (2, 102, 'Nagy Béla', 'I')"));
    }
    // Each call makes a new object, so whatever a test sees carried over from one call to the
    // next, such as a period being received already, was read from the database.
    TimeReceiving receiving()
    {
        return TimeReceiving(dm().adoPeldany, QStringLiteral("7"), [this] { return dm().NextId(); });
    }
    // Set when the fixture is constructed, before SetUp. header is computed from lines and must
    // stay declared after it.
    const QStringList lines = exchange::receivedFileLines(golden("idoadat.txt"));
    const TimeFileHeader header = TimeFileHeader::of(lines);
};

TEST_F(TimeReceivingTest, StoresEachItemWithItsStatusAndShowsThoseOfKnownPersons)
{
    EXPECT_EQ(header.year(), 2024);
    EXPECT_EQ(header.month(), 4);
    // The count stays text with its leading zeros. Its five items are the three valid and two
    // faulty ones below.
    EXPECT_EQ(header.itemCount, QStringLiteral("00005"));
    EXPECT_FALSE(receiving().mayReceive(header, 2024, 5)); // another period
    ASSERT_TRUE(receiving().mayReceive(header, 2024, 4));

    const exchange::TimeReceivingResult result = receiving().receive(lines, header);
    EXPECT_EQ(result.valid, 3);
    EXPECT_EQ(result.faulty, 2);
    EXPECT_FALSE(receiving().mayReceive(header, 2024, 4)); // the period is received
    platform::Query statuses(dm().adoPeldany,
                             QStringLiteral("SELECT sorszam, ok FROM zrk_fogad_kvd ORDER BY sorszam"));
    statuses.open();
    QStringList seen;
    for (statuses.first(); !statuses.eof(); statuses.next())
        seen << statuses.field(0).asString() + statuses.field(1).asString();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1I"), QStringLiteral("22"), QStringLiteral("31"),
                                 QStringLiteral("4I"), QStringLiteral("5I")}));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT uzem FROM zrk_fogad_kvd WHERE sorszam = 1")).toDouble(),
              12.5);

    // Item 3 is stored but missing here, while item 2 is shown although it is faulty: the person
    // decides, not the status.
    QStringList shown;
    for (const exchange::ReceivedTimeRow& row : receiving().rows(2024, 4))
        shown << QStringLiteral("%1/%2 %3").arg(row.personNumber).arg(row.serial).arg(row.status);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("101/1 I"), QStringLiteral("101/2 2"),
                                  QStringLiteral("102/4 I"), QStringLiteral("102/5 I")}));
}

TEST_F(TimeReceivingTest, AFieldThatIsNoNumberStoresNothing)
{
    QStringList broken = lines;
    // Index 5 is the sixth line, which is how the message counts it. The text "nyolc" stands in
    // the field the message calls ora.
    broken[5] = QStringLiteral("999;3;2024.04.03;nyolc;1;0;0;0;0;0;0;0");
    try {
        receiving().receive(broken, header);
        FAIL() << "received";
    } catch (const exchange::ExchangeError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Az időadat-fájl 6. sorában a(z) ora mező hibás: \"nyolc\". Javítsa a "
                                 "fájlt, és olvassa be újra; semmi sem került be."));
    }
    // Lines ahead of the sixth must leave nothing behind either: the file goes in whole or not at
    // all.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_fogad_kvd")), 0);
}

TEST_F(TimeReceivingTest, ValidItemsOfTheSevenTypesBecomeTimeRowsOnce)
{
    receiving().receive(lines, header);
    // Four rows are handed over, items 1, 2, 4 and 5, and two of them become time rows.
    EXPECT_EQ(receiving().process(receiving().rows(2024, 4)), 2);
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("SELECT szem_id, ab, kod, tol, ig, ora FROM zrk_tido WHERE kod IN "
                                     "(10, 11, 61) ORDER BY szem_id, kod"));
    q.open();
    QStringList rows;
    for (q.first(); !q.eof(); q.next())
        rows << QStringLiteral("%1 %2 %3 %4-%5")
                    .arg(q.field(0).asInt())
                    .arg(q.field(1).asString())
                    .arg(q.field(2).asInt())
                    .arg(q.field(3).asInt())
                    .arg(q.field(4).asInt());
    // The item of another month and the item of type 5 make none.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1 C 10 3-3"), QStringLiteral("2 B 61 11-11")}));
    // The rebuild of the month works out the hours of the worked days; the others keep the file's.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT ora FROM zrk_tido WHERE kod = 61")).toDouble(), 7);
    // Processing has turned the szamfa of both persons from 'I' to 'N'.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt WHERE szamfa = 'N'")), 2);

    // A second run writes nothing twice.
    receiving().process(receiving().rows());
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tido WHERE kod IN (10, 11, 61)")), 2);

    // Only the received items are checked to be gone; the time rows made from them are not looked
    // at here.
    receiving().removePeriod(2024, 4);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_fogad_kvd")), 0);
}

// The same CSV lines feed both writers. The last check passes an empty first line and a field that
// tries to end the statement. The first statement must hold that field inside quotes, where it is
// only a value.
TEST(FieldMapScripts, WritesTheDevelopersTwoFiles)
{
    const QStringList lines = exchange::receivedFileLines(golden("mezoterkep.csv"));
    EXPECT_EQ(exchange::FieldMapScripts::fileBytes(exchange::FieldMapScripts::berbeLines(lines)),
              golden("berbe.txt"));
    EXPECT_EQ(exchange::FieldMapScripts::fileBytes(exchange::FieldMapScripts::fieldMapStatements(lines)),
              golden("mezoterkep.sql"));
    // A number field that is none goes in as text.
    EXPECT_TRUE(
        exchange::FieldMapScripts::fieldMapStatements({QString(), QStringLiteral("a,1); DROP TABLE x;--")})
            .first()
            .contains(QStringLiteral("'1); DROP TABLE x;--'")));
}

} // namespace

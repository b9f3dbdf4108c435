/*
 * Prepares two instance databases and a common database that lists five instances, so that tests
 * can switch between real connections. Three entries are there to be left out or to fail, each for
 * a single reason. Small read helpers let tests look into the common database directly.
 */
#include "InstanceTestBed.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace testsupport {

void InstanceTestBed::SetUp()
{
    // Has to run first: it supplies dm() and the first instance database used below.
    SessionFixture::SetUp();
    second = std::make_unique<SchemaDatabase>(SchemaDatabase::Kind::Instance, QStringLiteral("zi"));
    // The session is connected to the first instance, so the second database gets its company name
    // through a connection of its own.
    platform::Connection secondConnection(second->connectionString());
    secondConnection.open();
    secondConnection.execute(QStringLiteral(
        "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (1, 'PWHN', 'C', 'Második Bt.', 40)"));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (1, 'PWHN', 'C', 'Demo Kft.', 40)"));

    platform::Query add(
        dm().adoKozos,
        QStringLiteral("INSERT INTO zrk_peldany (id, pld, fiznev, tilt) VALUES (:id, :pld, :db, :tilt)"));
    // Reuses one statement and binds all four values anew on each call, so nothing carries over
    // from the previous row.
    const auto addInstance = [&add](int id, const QString& name, const QString& database,
                                    const char* barred) {
        add.bind(QStringLiteral("id"), id)
            .bind(QStringLiteral("pld"), name)
            .bind(QStringLiteral("db"), database);
        add.bind(QStringLiteral("tilt"), QString::fromLatin1(barred));
        add.execSql();
    };
    addInstance(1, QStringLiteral("Demo Kft."), instance->name(), "N");
    addInstance(2, QStringLiteral("Második Bt."), second->name(), "N");
    // Points to a database that exists and is linked to user 7 below, so the bar "I" is the sole
    // reason for leaving it out.
    addInstance(3, QStringLiteral("Tiltott Zrt."), second->name(), "I");
    addInstance(4, QStringLiteral("Hiányzó Kft."), missingDatabase(), "N");
    // Likewise usable except for the link, which the list below omits.
    addInstance(5, QStringLiteral("Idegen Kft."), second->name(), "N");
    commonSql(
        QStringLiteral("INSERT INTO zrk_pld_user (pld_id, user_id) VALUES (1, 7), (2, 7), (3, 7), (4, 7)"));
}

void InstanceTestBed::TearDown()
{
    // After a switch the session is connected to the second database, so the session is ended
    // before that database is released.
    SessionFixture::TearDown();
    second.reset();
}

QVariant InstanceTestBed::commonValue(const QString& sql)
{
    platform::Query q(dm().adoKozos, sql);
    q.open();
    // The empty case is tested first, since there is no row to take a field from.
    return q.isEmpty() ? QVariant() : q.field(0).value();
}

int InstanceTestBed::historyRows()
{
    return commonValue(QStringLiteral("SELECT COUNT(*) FROM zrk_belepes")).toInt();
}

} // namespace testsupport

// The upgrade that gives every dependant row an id.
#include "database/SchemaBuilder.h"
#include "database/SchemaModel.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

namespace {

using platform::Connection;
using platform::Query;

// The version that brings the yearly leave rows, and with them the dependants' mending.
int mendingVersion(const database::SchemaDefinition& schema)
{
    // Searches upward, so the result is the first version whose table list holds zrk_pszab; 0
    // means that no version has it.
    for (int v = 1; v <= schema.currentVersion(); ++v) {
        for (const database::TableDef& t : schema.tables(v)) {
            if (t.name == QStringLiteral("zrk_pszab"))
                return v;
        }
    }
    return 0;
}

TEST(DependantRowsUpgrade, RowsWithoutAnIdGetDistinctOnesOutsideTheSequence)
{
    const database::SchemaDefinition& schema = database::instanceSchema();
    const int version = mendingVersion(schema);
    // Stops on 0, when the table was not found, and on 1, which would leave no earlier version to
    // build first.
    ASSERT_GT(version, 1);
    testsupport::ScratchDatabase db;
    Connection c(db.connectionString());
    c.open();
    // One version short of the mending, so zrk_csp still takes rows with a null id.
    database::SchemaBuilder(c, schema).upgrade(version - 1);
    // The first two rows are alike in every column, so only distinct new ids can tell them apart;
    // 77 is an id that has to survive.
    c.execute(QStringLiteral(
        "INSERT INTO zrk_csp (id, szem_id, nev, honapok) VALUES (NULL, 1, 'Kis Ábel', '1'), "
        "(NULL, 1, 'Kis Ábel', '1'), (NULL, 2, 'Nagy Éva', NULL), (77, 2, 'Nagy Ödön', NULL)"));
    Query seq(c, QStringLiteral("SELECT id FROM zrk__sys_id_seq"));
    seq.open();
    // An empty sequence table is kept as a null QVariant, so the comparison after the upgrade
    // covers that state too.
    const QVariant sequence = seq.isEmpty() ? QVariant() : QVariant(seq.field(0).asInt());

    database::SchemaBuilder(c, schema).upgrade();

    Query rows(c, QStringLiteral("SELECT id, szem_id, nev FROM zrk_csp ORDER BY id"));
    rows.open();
    QStringList seen;
    for (rows.first(); !rows.eof(); rows.next())
        seen << rows.field(0).asString() + QLatin1Char('/') + rows.field(1).asString() + QLatin1Char('/') +
                    rows.field(2).asString().trimmed();
    // The three null ids became -1, -2 and -3, negative and so apart from 77; ordering by id puts
    // -3 first.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("-3/2/Nagy Éva"), QStringLiteral("-2/1/Kis Ábel"),
                                 QStringLiteral("-1/1/Kis Ábel"), QStringLiteral("77/2/Nagy Ödön")}));
    // Opened again to read the sequence after the upgrade: an unchanged value shows that the
    // mending drew no id from it.
    seq.open();
    EXPECT_EQ(seq.isEmpty() ? QVariant() : QVariant(seq.field(0).asInt()), sequence);

    // A row that got its id can be changed by it.
    Query rename(c, QStringLiteral("UPDATE zrk_csp SET nev = :nev WHERE id = -1"));
    EXPECT_EQ(rename.bind(QStringLiteral("nev"), QStringLiteral("Kis Ábel Péter")).execSql(), 1);
}

} // namespace

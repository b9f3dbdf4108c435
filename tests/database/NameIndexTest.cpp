#include "core/picklist/PickListKinds.h"
#include "core/query/Condition.h"
#include "core/query/Select.h"
#include "core/query/SqlStatement.h"
#include "platform/data/Query.h"
#include "tests/support/SessionFixture.h"
#include "tests/support/TestServer.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

using query::Collation;
using query::Column;
using query::Condition;
using query::Select;

// The person lists by name read the name index in Hungarian order instead of sorting the table.
class NameIndex : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        platform::Query insert(
            dm().adoPeldany,
            QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev) VALUES (:id, :id, :nev)"));
        for (int i = 1; i <= 300; ++i)
            insert.bind(QStringLiteral("id"), i)
                .bind(QStringLiteral("nev"), QStringLiteral("Ács Ödön %1").arg(i))
                .execSql();
        instanceSql(QStringLiteral("ANALYZE"));
    }

    // The engine's plan of the statement, one line per step.
    QString plan(const query::SqlStatement& statement)
    {
        const bool postgres = testsupport::TestServer::isPostgres();
        // On a small table PostgreSQL would rather read it whole; refusing that shows whether the
        // index can serve the ordering at all (with another collation it cannot, and it sorts).
        if (postgres)
            instanceSql(QStringLiteral("SET enable_seqscan = off"));
        // PostgreSQL prepares no EXPLAIN: the statement runs as it is (these bind no values).
        EXPECT_TRUE(statement.bindings.isEmpty());
        QSqlQuery q(dm().adoPeldany.database());
        const QString sql =
            (postgres ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + statement.sql;
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        QStringList lines;
        while (q.next())
            lines << q.value(postgres ? 0 : 3).toString();
        return lines.join(QLatin1Char('\n'));
    }
};

TEST_F(NameIndex, FilterFirstAndLastNameUseIt)
{
    for (const bool last : {false, true}) {
        const QString p = plan(Select()
                                   .column(QStringLiteral("nev"))
                                   .from(QStringLiteral("zrk_kszt"))
                                   .where(Condition::isNotNull(Column::plain(QStringLiteral("nev"))))
                                   .orderBy(QStringLiteral("nev"), last, Collation::Hungarian)
                                   .limit(1)
                                   .render());
        EXPECT_TRUE(p.contains(QStringLiteral("zrk_kszt_nev"))) << p.toStdString();
        EXPECT_FALSE(p.contains(QStringLiteral("Sort")) || p.contains(QStringLiteral("TEMP B-TREE")))
            << p.toStdString();
    }
}

TEST_F(NameIndex, PickListOfPersonsByNameUsesIt)
{
    const std::optional<PickListKind> kind = FindPickListKind(QStringLiteral("DOLGOZONEV"));
    ASSERT_TRUE(kind.has_value());
    const QString p = plan(kind->rows.render());
    EXPECT_TRUE(p.contains(QStringLiteral("zrk_kszt_nev"))) << p.toStdString();
    EXPECT_FALSE(p.contains(QStringLiteral("Sort")) || p.contains(QStringLiteral("TEMP B-TREE")))
        << p.toStdString();
}

// The index keeps the Hungarian order: the first and the last name by it are those of the alphabet.
TEST_F(NameIndex, OrdersInTheHungarianAlphabet)
{
    instanceSql(QStringLiteral("DELETE FROM zrk_kszt"));
    instanceSql(QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev) VALUES "
                               "(1, 1, 'Csató Pál'), (2, 2, 'Cukor Anna'), (3, 3, 'Zsigmond Béla'), "
                               "(4, 4, 'Zoltán Éva'), (5, 5, 'Ábel Ottó')"));
    platform::Query q(dm().adoPeldany, QStringLiteral("SELECT nev FROM zrk_kszt ORDER BY nev COLLATE hu"));
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << q.field(0).asString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Ábel Ottó"), QStringLiteral("Cukor Anna"),
                                  QStringLiteral("Csató Pál"), QStringLiteral("Zoltán Éva"),
                                  QStringLiteral("Zsigmond Béla")}));
}

} // namespace

/*
 * Carries rows from a real database table through a query and a dataset into a finished report.
 * The table is created and filled first, the query is copied into the dataset while open, and the
 * report then runs with the query already closed.
 */
#include "platform/report_query/QueryDataSet.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/TextMeasurer.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

namespace {

TEST(QueryDataSetTest, ReportReadsTheRowsOfAQuery)
{
    testsupport::ScratchDatabase database;
    platform::Connection connection(database.connectionString());
    connection.open();
    connection.execute(QStringLiteral("CREATE TABLE wl (ssz INTEGER, nev VARCHAR(40), k0 DECIMAL(15,2))"));
    platform::Query insert(connection,
                           QStringLiteral("INSERT INTO wl (ssz, nev, k0) VALUES (:ssz, :nev, :k0)"));
    const QStringList names{"Őri Ádám", "Kiss Éva", "Nagy Ügyes"};
    // The same query object is bound again and executed for each row, giving ssz the values 1 to
    // 3.
    for (int i = 0; i < names.size(); ++i)
        insert.bind(QStringLiteral("ssz"), i + 1)
            .bind(QStringLiteral("nev"), names[i])
            .bind(QStringLiteral("k0"), QStringLiteral("1000.25"))
            .execSql();

    // The expected texts depend on row order, which SQL leaves open without ORDER BY.
    platform::Query query(connection, QStringLiteral("SELECT ssz, nev, k0 FROM wl ORDER BY ssz"));
    query.open();
    auto rows = std::make_shared<platform::QueryDataSet>(query);
    query.close(); // the dataset keeps the fetched rows
    EXPECT_EQ(rows->rowCount(), 3);
    // The column was created as nev, so finding it as NEV shows that the lookup ignores case.
    // Indexes count from zero.
    EXPECT_EQ(rows->fieldIndex(QStringLiteral("NEV")), 1);

    platform::ReportData data;
    data.addDataSet(QStringLiteral("body"), rows);
    const platform::FixedPitchMeasurer measurer;
    const platform::ReportDocument doc =
        platform::ReportEngine::run(platform::ReportTemplate::fromXml(R"(<report>
      <data dataset="body"><row height="5"><text>[ssz]. [nev]</text></row>
        <footer height="5"><text>[amount(sum(k0), 2)]</text></footer></data></report>)"),
                                    data, {QDateTime(QDate(2024, 3, 5), QTime(14, 30)), &measurer});
    // The footer sums 3 x 1000.25 = 3000.75 and shows it with two decimals, grouped thousands and
    // a decimal comma. Its text comes after those of the rows.
    EXPECT_EQ(doc.pages[0].texts(), QStringList({"1. Őri Ádám", "2. Kiss Éva", "3. Nagy Ügyes", "3 000,75"}));
}

} // namespace

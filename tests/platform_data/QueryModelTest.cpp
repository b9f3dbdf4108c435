/*
 * These tests fill a scratch table, open a Query on it, hand the query to a QueryModel and read
 * the result back through the Qt model interface. They check which columns are shown, how text,
 * numbers, dates and NULL are ordered, and how a decimal is displayed. The query is opened before
 * setQuery. After a sort the rows are read again by position, because sorting changes which record
 * a row number stands for.
 */
#include "platform/data/QueryModel.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(QueryModel, ShowsChosenColumnsAndSortsTextByHungarianRules)
{
    testsupport::ScratchDatabase scratch;
    Connection db(scratch.connectionString());
    db.open();
    db.execute(QStringLiteral("CREATE TABLE t (id INTEGER, nev VARCHAR(20))"));
    int id = 0;
    for (const char* n : {"csak", "cukor", "Ödön", "Oszkár"}) {
        Query q(db, QStringLiteral("INSERT INTO t VALUES (:id, :nev)"));
        // bind returns the query, so the calls chain. The ids follow the list: csak 1, cukor 2,
        // Ödön 3, Oszkár 4.
        q.bind(QStringLiteral("id"), ++id).bind(QStringLiteral("nev"), QString::fromUtf8(n));
        q.execSql();
    }
    Query q(db, QStringLiteral("SELECT id, nev FROM t"));
    q.open();
    QueryModel model;
    model.setQuery(q);
    // Just nev is listed, so the model has one column although the query reads two fields.
    model.setColumns({{QStringLiteral("nev"), QStringLiteral("Név")}});
    ASSERT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Név"));

    model.sort(0, Qt::AscendingOrder);
    QStringList names;
    for (int r = 0; r < model.rowCount(); ++r)
        names << model.data(model.index(r, 0)).toString();
    // In Hungarian cs is a letter of its own after c, so cukor comes before csak, and Ö follows O,
    // so Oszkár comes before Ödön. A code point sort would put csak before cukor.
    EXPECT_EQ(names, (QStringList{QStringLiteral("cukor"), QStringLiteral("csak"), QStringLiteral("Oszkár"),
                                  QStringLiteral("Ödön")}));
    model.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("Ödön"));
    // Row 0 is now Ödön, inserted third, so its id is 3. The field name is matched without regard
    // to case.
    EXPECT_EQ(model.value(0, QStringLiteral("ID")).toInt(), 3); // hidden fields stay reachable
}

TEST(QueryModel, NumbersSortByValueAndNullsFirst)
{
    // Compared as text, 9 would come after 10; the sign of the result follows the numeric order.
    EXPECT_LT(QueryModel::compareValues(QVariant(9), QVariant(10)), 0);
    // An invalid QVariant stands for NULL: it is below 1 and equal to another NULL.
    EXPECT_LT(QueryModel::compareValues(QVariant(), QVariant(1)), 0);
    EXPECT_EQ(QueryModel::compareValues(QVariant(), QVariant()), 0);
    EXPECT_GT(QueryModel::compareValues(QVariant(QDate(2024, 1, 2)), QVariant(QDate(2023, 12, 31))), 0);
}

TEST(QueryModel, DecimalColumnSortsAndShowsAlikeOnEveryEngine)
{
    testsupport::ScratchDatabase scratch;
    Connection db(scratch.connectionString());
    db.open();
    db.execute(QStringLiteral("CREATE TABLE t (osszeg NUMERIC(15,2))"));
    for (const char* value : {"10.50", "9.25", "-3.00", "100.00"}) {
        Query q(db, QStringLiteral("INSERT INTO t VALUES (:v)"));
        q.bind(QStringLiteral("v"), QString::fromLatin1(value).toDouble());
        q.execSql();
    }
    Query q(db, QStringLiteral("SELECT osszeg FROM t"));
    q.open();
    QueryModel model;
    model.setQuery(q);
    model.sort(0, Qt::AscendingOrder);
    QList<double> values;
    for (int r = 0; r < model.rowCount(); ++r)
        values << model.data(model.index(r, 0)).toDouble();
    // Sorted as text, 100 would come before 9.25.
    EXPECT_EQ(values, (QList<double>{-3.0, 9.25, 10.5, 100.0}));

    // A server gives the value with its scale ("100.00"); every engine shows the same text.
    QStringList shown;
    for (int r = 0; r < model.rowCount(); ++r)
        shown << model.data(model.index(r, 0), Qt::DisplayRole).toString();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("-3"), QStringLiteral("9.25"), QStringLiteral("10.5"),
                                  QStringLiteral("100")}));
}

// Text sorts on each row's collation key: NULL comes first ascending and last descending, and rows of
// equal text keep their loaded order both ways.
TEST(QueryModel, TextSortKeepsEqualRowsInOrderAndNullsFirst)
{
    testsupport::ScratchDatabase scratch;
    Connection db(scratch.connectionString());
    db.open();
    db.execute(QStringLiteral("CREATE TABLE t (id INTEGER, nev VARCHAR(20))"));
    const QList<std::pair<int, QVariant>> rows{
        {1, QStringLiteral("Kiss Anna")}, {2, QVariant()},
        {3, QStringLiteral("Csató Éva")}, {4, QStringLiteral("Kiss Anna")},
        {5, QStringLiteral("Cukor Ede")}, {6, QStringLiteral("kiss anna")}};
    for (const auto& [id, nev] : rows) {
        Query q(db, QStringLiteral("INSERT INTO t VALUES (:id, :nev)"));
        // A missing name is bound as a null of type QString, so the parameter still carries the
        // type of the text column.
        q.bind(QStringLiteral("id"), id)
            .bind(QStringLiteral("nev"), nev.isNull() ? QVariant(QMetaType::fromType<QString>()) : nev);
        q.execSql();
    }
    Query q(db, QStringLiteral("SELECT id, nev FROM t ORDER BY id"));
    q.open();
    QueryModel model;
    model.setQuery(q);
    // Column 0 is id, so this list shows the row order after a sort on nev.
    const auto ids = [&model] {
        QList<int> list;
        for (int r = 0; r < model.rowCount(); ++r)
            list << model.data(model.index(r, 0)).toInt();
        return list;
    };
    model.sort(1, Qt::AscendingOrder);
    // NULL (2) leads, c (5) precedes cs (3), and the lower-case spelling (6) comes before 1 and 4,
    // which are equal and stay as loaded.
    EXPECT_EQ(ids(), (QList<int>{2, 5, 3, 6, 1, 4}));
    model.sort(1, Qt::DescendingOrder);
    // Row 1 still precedes row 4. Simply reversing the ascending list would give 4, 1, 6, 3, 5, 2.
    EXPECT_EQ(ids(), (QList<int>{1, 4, 6, 3, 5, 2}));
}

/*
 * Checks the Select builder, first as rendered text and then by running its statements on a small
 * table of persons. A Select collects columns, a source, conditions and ordering, render turns
 * them into one statement with its bindings, and applyTo hands that to a platform::Query, which is
 * opened and read row by row. The database tests go through the fixture's names helper, which
 * returns the first column as a list of texts. They cover what the text alone can't prove:
 * Hungarian ordering, values kept apart from the SQL, and sub-selects tied to the outer row.
 */
#include "core/query/Select.h"
#include "platform/data/Query.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using query::Collation;
using query::Column;
using query::Compare;
using query::Condition;
using query::Select;

namespace {

// Reads one column from the first row to the end of an open query, in the order the engine gives.
// An empty result gives an empty list.
QStringList column(platform::Query& q, int index)
{
    QStringList values;
    for (q.first(); !q.eof(); q.next())
        values << q.field(index).asString();
    return values;
}

class SelectOnDatabase : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // Ids run from 1 to 6 and person numbers from 101 to 106, so Czakó Béla is id 3 and number
        // 103. The names go in out of alphabetical order, so a sorted list can't be the insertion
        // order.
        int id = 1;
        for (const QString& name : {QStringLiteral("Zsiga Péter"), QStringLiteral("Ábel Ádám"),
                                    QStringLiteral("Czakó Béla"), QStringLiteral("Csányi Anna"),
                                    QStringLiteral("O'Brien Patrik"), QStringLiteral("Zoltai Ede")}) {
            platform::Query insert(
                dm().adoPeldany,
                QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev) VALUES (:id, :szemely, :nev)"));
            insert.bind(QStringLiteral("id"), id)
                .bind(QStringLiteral("szemely"), 100 + id)
                .bind(QStringLiteral("nev"), name);
            insert.execSql();
            ++id;
        }
    }

    // The select must have the wanted text as its first column. Without an orderBy the row order
    // is up to the engine, so such callers expect one name at most.
    QStringList names(const Select& select)
    {
        platform::Query q(dm().adoPeldany);
        select.render().applyTo(q);
        q.open();
        return column(q, 0);
    }
};

} // namespace

TEST(Select, RendersOneStatementWithOneWhereAndOneOrdering)
{
    Select s;
    s.column(QStringLiteral("s.nev"))
        .column(QStringLiteral("s.szemely"), QStringLiteral("torzsszam"))
        .from(QStringLiteral("zrk_kszt s"));
    s.personAlias(QStringLiteral("s"));
    // Each where call adds to the earlier ones with AND, giving a single WHERE. The placeholders
    // start with q here, not with the f that a condition uses when rendered by itself.
    s.where(Condition::compare(Column::person(QStringLiteral("szemely")), Compare::Greater, 5));
    s.where(Condition::isNotNull(Column::person(QStringLiteral("nev"))));
    s.orderBy(QStringLiteral("s.nev"), false, Collation::Hungarian)
        .orderBy(QStringLiteral("s.szemely"), true)
        .limit(10);
    EXPECT_EQ(s.render().sql,
              QStringLiteral("SELECT s.nev, s.szemely AS torzsszam FROM zrk_kszt s WHERE s.szemely > :q1 AND "
                             "s.nev IS NOT NULL ORDER BY s.nev COLLATE hu, s.szemely DESC LIMIT 10"));
    // The result name is the given alias or, without one, the column name after the dot, so s.nev
    // is found as nev.
    EXPECT_EQ(s.items().at(1).resultName(), QStringLiteral("torzsszam"));
    EXPECT_EQ(s.items().at(0).resultName(), QStringLiteral("nev"));

    // Both earlier order terms go, but the limit stays. Counting ORDER BY catches new terms added
    // as a second clause.
    s.replaceOrder({query::OrderTerm{QStringLiteral("s.szemely"), false, Collation::None}});
    EXPECT_EQ(s.render().sql.count(QStringLiteral("ORDER BY")), 1);
    EXPECT_TRUE(s.render().sql.endsWith(QStringLiteral("ORDER BY s.szemely LIMIT 10")));
    EXPECT_FALSE(s.clearOrder().render().sql.contains(QStringLiteral("ORDER BY")));

    // A missing column or source is noticed only at render, because until then the select may
    // still be filled in. A bad alias is refused at once by column.
    EXPECT_THROW(Select().from(QStringLiteral("zrk_kszt")).render(), std::invalid_argument);
    EXPECT_THROW(Select().column(QStringLiteral("nev")).render(), std::invalid_argument);
    EXPECT_THROW(Select().column(QStringLiteral("nev"), QStringLiteral("x y")), std::invalid_argument);
}

TEST_F(SelectOnDatabase, HungarianOrderPutsAccentedAndDoubleLettersInTheirPlace)
{
    const QStringList ordered = names(Select()
                                          .column(QStringLiteral("nev"))
                                          .from(QStringLiteral("zrk_kszt"))
                                          .orderBy(QStringLiteral("nev"), false, Collation::Hungarian));
    // Á sorts with A, Cs is a letter after C and so follows Cz, and Zs follows Z. In plain
    // character order Csányi would precede Czakó and Ábel would come last.
    EXPECT_EQ(ordered, (QStringList{QStringLiteral("Ábel Ádám"), QStringLiteral("Czakó Béla"),
                                    QStringLiteral("Csányi Anna"), QStringLiteral("O'Brien Patrik"),
                                    QStringLiteral("Zoltai Ede"), QStringLiteral("Zsiga Péter")}));
}

TEST_F(SelectOnDatabase, AHostileValueStaysData)
{
    // Pasted between quotes, this would read nev = 'x' OR '1'='1' and return all six persons. As a
    // bound value it is compared whole and equals no name.
    const QString hostile = QStringLiteral("x' OR '1'='1");
    EXPECT_TRUE(names(Select()
                          .column(QStringLiteral("nev"))
                          .from(QStringLiteral("zrk_kszt"))
                          .where(Condition::equals(Column::plain(QStringLiteral("nev")), hostile)))
                    .isEmpty());
    // A name that contains a quote is still found, so the empty list above doesn't come from a
    // comparison that fails for such values.
    EXPECT_EQ(names(Select()
                        .column(QStringLiteral("nev"))
                        .from(QStringLiteral("zrk_kszt"))
                        .where(Condition::equals(Column::plain(QStringLiteral("nev")),
                                                 QStringLiteral("O'Brien Patrik")))),
              QStringList{QStringLiteral("O'Brien Patrik")});
}

TEST_F(SelectOnDatabase, ListsSubSelectsAndExistsRunOnTheEngine)
{
    // Item 1 belongs to Czakó Béla (id 3) with fokifsz 0, item 2 to Csányi Anna (id 4) with
    // fokifsz 1.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, osszeg) VALUES "
        "(1, 3, 100, 2024, 3, 'A', 0, 0, 1000), (2, 4, 100, 2024, 3, 'A', 1, 1, 1000)"));
    // Selects item 1 only, so the IN below leaves just the person with id 3.
    const Select withOpenItems =
        Select()
            .column(QStringLiteral("j.szem_id"))
            .from(QStringLiteral("zrk_jogc j"))
            .where(Condition::equals(Column::of(QStringLiteral("j"), QStringLiteral("fokifsz")), 0));
    EXPECT_EQ(names(Select()
                        .column(QStringLiteral("s.nev"))
                        .from(QStringLiteral("zrk_kszt s"))
                        .personAlias(QStringLiteral("s"))
                        .where(Condition::in(Column::person(QStringLiteral("szem_id")), withOpenItems))),
              QStringList{QStringLiteral("Czakó Béla")});

    // The person column here means the row of the outer select, whose alias k is set below.
    // Written without an alias, szem_id would be taken as the column of zrk_jogc itself, and the
    // comparison would no longer tie the items to the person.
    const Select itemsOfPerson =
        Select()
            .column(QStringLiteral("1"))
            .from(QStringLiteral("zrk_jogc j"))
            .where(Condition::compareColumns(Column::of(QStringLiteral("j"), QStringLiteral("szem_id")),
                                             Compare::Equal, Column::person(QStringLiteral("szem_id"))));
    // Numbers 103 and 104 are the two persons with items, and 999 belongs to nobody and adds
    // nothing. The order is descending, so Csányi comes before Czakó.
    EXPECT_EQ(names(Select()
                        .column(QStringLiteral("k.nev"))
                        .from(QStringLiteral("zrk_kszt k"))
                        .personAlias(QStringLiteral("k"))
                        .where(Condition::exists(itemsOfPerson) &&
                               Condition::in(Column::person(QStringLiteral("szemely")),
                                             QVariantList{103, 104, 999}))
                        .orderBy(QStringLiteral("k.nev"), true, Collation::Hungarian)),
              (QStringList{QStringLiteral("Csányi Anna"), QStringLiteral("Czakó Béla")}));
}

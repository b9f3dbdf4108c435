/*
 * Checks the SQL text and the bound values that conditions produce, without a database. Conditions
 * are built from columns and values, joined with &&, || and !, and turned into text only by
 * render, which receives the person alias and the placeholder prefix. One condition can therefore
 * be rendered several times for different statements. Names that can't be bound are checked
 * instead, and a bad one raises std::invalid_argument, either when the column is made or when the
 * alias or prefix is given.
 */
#include "core/query/Condition.h"
#include "core/query/Select.h"

#include <gtest/gtest.h>

#include <stdexcept>

using query::Collation;
using query::Column;
using query::Compare;
using query::Condition;
using query::Select;

namespace {

// The column is marked as a person column and carries no alias, so the same condition gives
// s.szemely, k.szemely or plain szemely depending on the render call.
Condition personNumberFrom(int from)
{
    return Condition::compare(Column::person(QStringLiteral("szemely")), Compare::GreaterOrEqual, from);
}

} // namespace

TEST(Condition, RendersPersonColumnsWithTheCallersAliasAndBindsEveryValue)
{
    const Condition c = personNumberFrom(100) &&
                        Condition::compare(Column::person(QStringLiteral("nev")), Compare::LessOrEqual,
                                           QStringLiteral("O'Brien"), Collation::Hungarian) &&
                        Condition::equals(Column::of(QStringLiteral("j"), QStringLiteral("fokifsz")), 0);

    const query::SqlStatement s = c.render(QStringLiteral("s"));
    // The person columns take the alias s, while j.fokifsz keeps the alias it was made with. The
    // quote in O'Brien appears only in the bound value, not in the SQL.
    EXPECT_EQ(s.sql, QStringLiteral("s.szemely >= :f1 AND s.nev COLLATE hu <= :f2 AND j.fokifsz = :f3"));
    EXPECT_EQ(s.boundValue(QStringLiteral("f2")), QVariant(QStringLiteral("O'Brien")));
    // A bound value can be looked up with or without the leading colon.
    EXPECT_EQ(s.boundValue(QStringLiteral(":f3")), QVariant(0));

    // The second argument replaces the prefix f. Numbering starts again at 1 for each render, so
    // two texts with the same prefix would clash if pasted into one statement.
    EXPECT_EQ(c.render(QStringLiteral("k"), QStringLiteral("p")).sql,
              QStringLiteral("k.szemely >= :p1 AND k.nev COLLATE hu <= :p2 AND j.fokifsz = :p3"));
    EXPECT_EQ(c.render(QString()).sql,
              QStringLiteral("szemely >= :f1 AND nev COLLATE hu <= :f2 AND j.fokifsz = :f3"));
}

TEST(Condition, AlwaysTrueAndNeverParts)
{
    // An empty condition is true for each row and drops out of an AND, and never() drops out of an
    // OR. The other way round they decide the result: true OR x is true, and x AND never is 1=0.
    EXPECT_TRUE(Condition().isAlwaysTrue());
    EXPECT_EQ(Condition().render(QStringLiteral("s")).sql, QStringLiteral("1=1"));
    EXPECT_EQ((Condition() && personNumberFrom(1)).render(QStringLiteral("s")).sql,
              QStringLiteral("s.szemely >= :f1"));
    EXPECT_EQ((Condition::never() || personNumberFrom(1)).render(QStringLiteral("s")).sql,
              QStringLiteral("s.szemely >= :f1"));
    EXPECT_TRUE((Condition() || personNumberFrom(1)).isAlwaysTrue());
    // An empty value list matches no row. It becomes 1=0 because IN () is not standard SQL.
    EXPECT_EQ(Condition::in(Column::plain(QStringLiteral("kod")), QVariantList{}).render({}).sql,
              QStringLiteral("1=0"));
    EXPECT_EQ((personNumberFrom(1) && Condition::never()).render({}).sql, QStringLiteral("1=0"));
}

TEST(Condition, OrIsAlwaysInParenthesesSoSurroundingTextKeepsItsMeaning)
{
    const Condition either = Condition::compare(Column::plain(QStringLiteral("kod")), Compare::Less, 10) ||
                             Condition::in(Column::plain(QStringLiteral("kod")), QVariantList{13, 14});
    const Condition c =
        Condition::equals(Column::plain(QStringLiteral("tipus")), QStringLiteral("K1")) && either;
    // AND binds tighter than OR. Without the parentheses a row with kod 13 would pass whatever its
    // tipus.
    EXPECT_EQ(c.render({}).sql, QStringLiteral("tipus = :f1 AND (kod < :f2 OR kod IN (:f3, :f4))"));
    // NOT adds its own parentheses around the ones the OR already has, hence the double pair.
    EXPECT_EQ((!either).render({}).sql, QStringLiteral("NOT ((kod < :f1 OR kod IN (:f2, :f3)))"));
    // An OR joined to an OR goes into the same list without a further pair, while the AND group
    // keeps its own.
    EXPECT_EQ((either || (personNumberFrom(5) && personNumberFrom(6))).render(QStringLiteral("s")).sql,
              QStringLiteral("(kod < :f1 OR kod IN (:f2, :f3) OR (s.szemely >= :f4 AND s.szemely >= :f5))"));
}

TEST(Condition, SubSelectsShareTheNumberingAndThePersonAlias)
{
    const Condition c =
        personNumberFrom(7) &&
        Condition::in(
            Column::person(QStringLiteral("szem_id")),
            Select()
                .column(QStringLiteral("zz.szem_id"))
                .from(QStringLiteral("zrk_dyx_kszt zz"))
                .where(Condition::equals(Column::of(QStringLiteral("zz"), QStringLiteral("ceg_id")), 42)));
    // The outer comparison takes :f1 and the sub-select carries on with :f2, so both values fit in
    // one list of bindings without a clash.
    const query::SqlStatement s = c.render(QStringLiteral("s"));
    EXPECT_EQ(s.sql, QStringLiteral("s.szemely >= :f1 AND s.szem_id IN (SELECT zz.szem_id FROM zrk_dyx_kszt "
                                    "zz WHERE zz.ceg_id = :f2)"));
    EXPECT_EQ(s.bindings.size(), 2);
    EXPECT_EQ(s.boundValue(QStringLiteral("f2")), QVariant(42));
}

TEST(Condition, IdentifiersFromOutsideMustBePlain)
{
    EXPECT_THROW(Column::plain(QStringLiteral("nev; DROP TABLE zrk_kszt")), std::invalid_argument);
    EXPECT_THROW(Column::of(QStringLiteral("s--"), QStringLiteral("nev")), std::invalid_argument);
    EXPECT_THROW(Column::person(QStringLiteral("a-b")), std::invalid_argument);
    // The column is valid here, so the exception comes from render, which checks the alias and, in
    // the next check, the prefix.
    EXPECT_THROW(personNumberFrom(1).render(QStringLiteral("s where 1=1 or")), std::invalid_argument);
    EXPECT_THROW(personNumberFrom(1).render(QStringLiteral("s"), QStringLiteral("p:")),
                 std::invalid_argument);
    // A line break at the very end is refused too. A regular expression closed with $ can let one
    // through.
    EXPECT_THROW(Column::plain(QStringLiteral("nev\n")), std::invalid_argument);
    EXPECT_NO_THROW(Column::person(QStringLiteral("szem_id")));
}

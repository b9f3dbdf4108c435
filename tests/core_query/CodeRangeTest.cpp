/*
 * Checks how a pair of range ends becomes a SQL condition, first as text and then by its effect on
 * real rows. The parameterised cases render a CodeRange under the alias k and compare the text and
 * the answer of isOrdered, with no database involved. The fixture then inserts four persons, and
 * its helper puts a condition into a Select, runs it and returns the matching person numbers. The
 * text cases show which comparisons are written, while the database test shows that the engine
 * understands them the same way.
 */
#include "core/query/CodeRange.h"
#include "core/query/Select.h"
#include "platform/data/Query.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

using query::CodeRange;
using query::RangeKind;

namespace {

// The expected text and the expected order are separate fields because a reversed range still
// renders both of its comparisons.
struct RangeCase {
    const char* name;
    CodeRange range;
    const char* sql;
    bool ordered;
};

class CodeRangeRendering : public testing::TestWithParam<RangeCase> {};

TEST_P(CodeRangeRendering, LeavesOutEmptyEndsAndComparesByKind)
{
    const RangeCase& c = GetParam();
    // The range itself knows no table alias. The "k" given here is put before the column, and the
    // placeholders are numbered from :f1 over the ends that remain, so a lone upper end gets :f1
    // and not :f2.
    EXPECT_EQ(c.range.condition().render(QStringLiteral("k")).sql, QString::fromUtf8(c.sql));
    EXPECT_EQ(c.range.isOrdered(), c.ordered);
}

// An end that is empty, blank or, for a number kind, not a whole number adds no comparison. " 4 "
// still counts as an end, while "12a" and "1.5" both drop out and leave 1=1. A range with a
// missing end counts as ordered. From 12 to 3 keeps both comparisons, which no number can satisfy,
// so isOrdered is what tells it from a range that merely finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Ranges, CodeRangeRendering,
    testing::Values(RangeCase{"BothPersonNumbers", CodeRange::numbers(RangeKind::Person, 3, 12),
                              "k.szemely >= :f1 AND k.szemely <= :f2", true},
                    // 9 and 10 as whole numbers, not as texts.
                    RangeCase{"NumbersNotTexts",
                              {RangeKind::Unit, QStringLiteral("9"), QStringLiteral("10")},
                              "k.szerv >= :f1 AND k.szerv <= :f2",
                              true},
                    RangeCase{"FromTheFirst",
                              {RangeKind::PayingPlace, QString(), QStringLiteral("4")},
                              "k.kifh <= :f1",
                              true},
                    RangeCase{"ToTheLast",
                              {RangeKind::PayingPlace, QStringLiteral(" 4 "), QStringLiteral("  ")},
                              "k.kifh >= :f1",
                              true},
                    RangeCase{"NotWholeNumbersDoNotNarrow",
                              {RangeKind::Person, QStringLiteral("12a"), QStringLiteral("1.5")},
                              "1=1",
                              true},
                    RangeCase{"Everything", {RangeKind::Person, QString(), QString()}, "1=1", true},
                    RangeCase{"Reversed", CodeRange::numbers(RangeKind::Person, 12, 3),
                              "k.szemely >= :f1 AND k.szemely <= :f2", false},
                    // "Cz" comes before "Cs" in the Hungarian alphabet.
                    RangeCase{"NamesInHungarianOrder",
                              {RangeKind::PersonName, QStringLiteral("Czakó"), QStringLiteral("Csányi")},
                              "k.nev COLLATE hu >= :f1 AND k.nev COLLATE hu <= :f2",
                              true},
                    RangeCase{"NamesReversed",
                              {RangeKind::PersonName, QStringLiteral("Csányi"), QStringLiteral("Czakó")},
                              "k.nev COLLATE hu >= :f1 AND k.nev COLLATE hu <= :f2",
                              false}),
    CaseName());

class CodeRangeOnDatabase : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // The persons get ids 1 to 4, numbers 5, 10, 15 and 20, and a unit equal to the id. Csányi
        // Anna, for example, is person 15 in unit 3.
        int id = 1;
        for (const QString& name : {QStringLiteral("Ábel Ádám"), QStringLiteral("Czakó Béla"),
                                    QStringLiteral("Csányi Anna"), QStringLiteral("Zsiga Péter")}) {
            platform::Query insert(dm().adoPeldany,
                                   QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, szerv) "
                                                  "VALUES (:id, :szemely, :nev, :szerv)"));
            insert.bind(QStringLiteral("id"), id)
                .bind(QStringLiteral("szemely"), id * 5)
                .bind(QStringLiteral("nev"), name)
                .bind(QStringLiteral("szerv"), id);
            insert.execSql();
            ++id;
        }
    }

    // Returns the numbers of the persons that meet the condition. The person alias must be the k
    // of the FROM text, since the condition's columns are written with it. Sorting by number lets
    // the callers compare whole lists without depending on row order.
    QList<int> persons(const query::Condition& condition)
    {
        query::Select s;
        s.column(QStringLiteral("k.szemely"))
            .from(QStringLiteral("zrk_kszt k"))
            .personAlias(QStringLiteral("k"))
            .where(condition)
            .orderBy(QStringLiteral("k.szemely"));
        platform::Query q(dm().adoPeldany);
        s.render().applyTo(q);
        q.open();
        QList<int> numbers;
        for (q.first(); !q.eof(); q.next())
            numbers << q.field(0).asInt();
        return numbers;
    }
};

} // namespace

// The engine takes the ranges as the values say: names by the Hungarian alphabet, numbers as numbers,
// the ends included, an empty end open.
TEST_F(CodeRangeOnDatabase, NarrowsThePersonsOnTheEngine)
{
    // Both ends are found, so they are included. In plain character order "Cs" would come before
    // "Cz" and this range would be empty.
    EXPECT_EQ(
        persons(CodeRange{RangeKind::PersonName, QStringLiteral("Czakó Béla"), QStringLiteral("Csányi Anna")}
                    .condition()),
        (QList<int>{10, 15}));
    // Ábel Ádám (5) stays out because Á sorts with A, before B. By character code Á comes after B
    // and 5 would be in the list.
    EXPECT_EQ(persons(CodeRange{RangeKind::PersonName, QStringLiteral("B"), QString()}.condition()),
              (QList<int>{10, 15, 20}));
    // The first range allows persons 5 and 10, and the unit range drops 5, who is in unit 1.
    // Compared as texts, "5" comes after "10" and nothing would be left.
    EXPECT_EQ(persons(CodeRange{RangeKind::Person, QStringLiteral("5"), QStringLiteral("10")}.condition() &&
                      CodeRange{RangeKind::Unit, QStringLiteral("2"), QString()}.condition()),
              (QList<int>{10}));
    EXPECT_EQ(persons(CodeRange{RangeKind::Person, QString(), QString()}.condition()),
              (QList<int>{5, 10, 15, 20}));
}

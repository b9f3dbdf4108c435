/*
 * Checks how a title click rewrites the ordering of a Select. A table of cases seeds the same
 * statement with different earlier order terms, OrderByTitleClick is called for megnevezes, and
 * the test compares both its return value and the SQL rendered afterwards. The direction turns to
 * descending just when megnevezes was the first term and ascending.
 */
#include "core/search/SearchOrdering.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using query::Collation;
using query::OrderTerm;
using query::Select;

namespace {

struct OrderCase {
    const char* name;
    QList<OrderTerm> before;
    // Expected return value: true when the click leaves the column sorted descending.
    bool descending;
    const char* orderBy;
};

class TitleClick : public ::testing::TestWithParam<OrderCase> {};

// SecondOfSeveralTerms shows that just the leading term counts: megnevezes ascending in second
// place is treated as not sorted yet, so the click gives ascending, not DESC.
const OrderCase orderCases[] = {
    {"NoOrdering", {}, false, "ORDER BY megnevezes COLLATE hu"},
    {"SameColumnAscending",
     {{QStringLiteral("megnevezes"), false, Collation::Hungarian}},
     true,
     "ORDER BY megnevezes COLLATE hu DESC"},
    {"SameColumnDescending",
     {{QStringLiteral("megnevezes"), true, Collation::Hungarian}},
     false,
     "ORDER BY megnevezes COLLATE hu"},
    {"AnotherColumn",
     {{QStringLiteral("szekhely"), false, Collation::Hungarian}},
     false,
     "ORDER BY megnevezes COLLATE hu"},
    // An ordering written in capitals is the same column: one ordering, now descending.
    {"UpperCaseOrdering",
     {{QStringLiteral("MEGNEVEZES"), false, Collation::None}},
     true,
     "ORDER BY megnevezes COLLATE hu DESC"},
    {"FirstOfSeveralTerms",
     {{QStringLiteral("megnevezes"), false, Collation::None}, {QStringLiteral("id"), true, Collation::None}},
     true,
     "ORDER BY megnevezes COLLATE hu DESC"},
    {"SecondOfSeveralTerms",
     {{QStringLiteral("szekhely"), false, Collation::None},
      {QStringLiteral("megnevezes"), false, Collation::None}},
     false,
     "ORDER BY megnevezes COLLATE hu"},
};

} // namespace

TEST_P(TitleClick, LeavesExactlyOneOrdering)
{
    Select s;
    s.columns({QStringLiteral("megnevezes"), QStringLiteral("szekhely"), QStringLiteral("id")})
        .from(QStringLiteral("zrk_ceg"))
        .where(query::Condition::isNotNull(query::Column::plain(QStringLiteral("id"))));
    s.replaceOrder(GetParam().before);

    EXPECT_EQ(OrderByTitleClick(s, QStringLiteral("megnevezes"), Collation::Hungarian),
              GetParam().descending);
    const QString sql = s.render().sql;
    EXPECT_EQ(sql.count(QStringLiteral("ORDER BY"), Qt::CaseInsensitive), 1);
    // Matching the end of the text proves that nothing follows the new term: a leftover id DESC,
    // or a DESC where ascending is expected, would fail.
    EXPECT_TRUE(sql.endsWith(QStringLiteral(" ") + QString::fromLatin1(GetParam().orderBy)))
        << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("WHERE id IS NOT NULL")));
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleClick, ::testing::ValuesIn(orderCases), CaseName());

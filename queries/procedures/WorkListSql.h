#pragma once

#include "core/query/Condition.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace platform {
class Connection;
class Query;
} // namespace platform

// SQL pieces that the analytics stand-ins share: the scope of a list (period, ranges, codes) as a
// condition with bound values, amounts as texts built by the database, and the one-column copy of a
// list that the printer's layout '1' reads.
namespace database::worklistsql {

// Whole forints with thousands grouping ("1 234 567", "-5 000") of an integer expression, built by the
// database alike on both engines.
QString groupedWhole(const QString& integerExpression);

// An amount column's sum in whole forints (halves away from zero), as an integer.
QString wholeSum(const QString& column);

// What a list covers: the items of one closing (kind 'K': year and closing number) or one month
// (kind 'H': year and month, closed items only) of persons within the three ranges.
struct ListScope {
    int listId = 0;
    int year = 0;
    int period = 0; // the closing number or the month
    bool byClosing = false;
    int personFrom = 0, personTo = 0;
    int unitFrom = 0, unitTo = 0;
    int placeFrom = 0, placeTo = 0;
    bool byName = false;

    // The items of zrk_jogc j of persons zrk_kszt k within the scope.
    query::Condition items() const;
    // "2024. március" or "2024. év 3. kifizetés".
    QString periodText() const;
    // The ordering of persons within a group: by name (Hungarian order) or personnel number.
    QString personOrder(const QString& alias) const;
};

// Binds every placeholder of the writer's parameters to the query.
void bindAll(platform::Query& query, const query::Parameters& parameters);

// The header texts of a list (ch0 of the rows ssz -1 and 0).
void writeHeaders(platform::Connection& db, int listId, const QStringList& texts);

// One column of the one-column copy: an SQL text expression over the work-list row w, its width and
// whether it stands at the right of its width.
struct LineColumn {
    QString heading;
    QString expression;
    int width = 0;
    bool right = false;
};

// The one-column copy of the list for the printer's layout '1' (zrk_wlista1 under the list id): the
// title, the header texts and the column heading as headings, one fixed-width line per body row.
void writeOneColumnCopy(platform::Connection& db, int listId, const QString& title,
                        const QList<LineColumn>& columns);

} // namespace database::worklistsql

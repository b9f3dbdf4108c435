// Stand-ins of the database administration subsystem's procedures: the completion of a converted
// instance, which gives every person the yearly and monthly rows that a new person gets.
#include "dbadmin/procedures/DbadminProcedures.h"

#include "core/procedures/CoreProcedures.h"
#include "database/ProcParameters.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace database {

namespace {

using platform::Connection;
using platform::ProcedureContext;
using platform::Query;

// Inserts one row of the table for every person that lacks it; rows with an id draw them as one block
// of the sequence, numbered in the order of the persons.
void addMissingRows(Connection& c, const QString& table, int year, int month, bool withId)
{
    const QString lacks = QStringLiteral(" FROM zrk_kszt k WHERE NOT EXISTS (SELECT 1 FROM %1 x "
                                         "WHERE x.szem_id = k.szem_id AND x.ev = :lev%2)")
                              .arg(table, month > 0 ? QStringLiteral(" AND x.honap = :lho") : QString());
    // Each placeholder stands once in a statement: the period of the new rows and of the test apart.
    const auto bindLacks = [&](Query& q) {
        q.bind(QStringLiteral("lev"), year);
        if (month > 0)
            q.bind(QStringLiteral("lho"), month);
    };
    const auto bindPeriod = [&](Query& q) {
        bindLacks(q);
        q.bind(QStringLiteral("ev"), year);
        if (month > 0)
            q.bind(QStringLiteral("ho"), month);
    };
    const QString columns =
        month > 0 ? QStringLiteral("szem_id, ev, honap, ver") : QStringLiteral("szem_id, ev, ver");
    const QString values =
        month > 0 ? QStringLiteral("k.szem_id, :ev, :ho, 1") : QStringLiteral("k.szem_id, :ev, 1");
    if (!withId) {
        Query insert(c,
                     QStringLiteral("INSERT INTO %1 (%2, crd) SELECT %3, :now").arg(table, columns, values) +
                         lacks);
        bindPeriod(insert);
        insert.bind(QStringLiteral("now"), platform::Clock::now());
        insert.execSql();
        return;
    }
    Query count(c, QStringLiteral("SELECT COUNT(*)") + lacks);
    bindLacks(count);
    count.open();
    const int missing = count.field(0).asInt();
    if (missing == 0)
        return;
    const int last = drawNextId(c, missing);
    Query insert(
        c, QStringLiteral("INSERT INTO %1 (%2, id) SELECT %3, :base + ROW_NUMBER() OVER (ORDER BY k.szem_id)")
                   .arg(table, columns, values) +
               lacks);
    bindPeriod(insert);
    insert.bind(QStringLiteral("base"), last - missing);
    insert.execSql();
}

// ZRK_konvertalas_utan_fut1: after a conversion, each person's missing person-year row of the year
// (`zrk_havih`) and its twelve monthly rows of tax flags (`zrk_kszt2`) and results (`zrk_havi`).
void completeConversion(ProcedureContext& ctx)
{
    Connection& c = ctx.connection();
    const int year = ctx.inInt(QStringLiteral("@ev"));
    addMissingRows(c, QStringLiteral("zrk_havih"), year, 0, true);
    for (int month = 1; month <= 12; ++month) {
        addMissingRows(c, QStringLiteral("zrk_kszt2"), year, month, false);
        addMissingRows(c, QStringLiteral("zrk_havi"), year, month, true);
    }
}

} // namespace

void registerDbadminProcedures(platform::ProcedureRegistry& registry)
{
    registry.add({QStringLiteral("ZRK_konvertalas_utan_fut1"),
                  {procparams::in(QStringLiteral("@ev"))},
                  &completeConversion});
}

} // namespace database

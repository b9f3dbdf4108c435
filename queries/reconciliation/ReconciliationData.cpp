/*
 * Reads and writes the data behind the reconciliation windows: the closings in zrk_naplo, the
 * three stored pay-element lists, and the work list that a stored procedure fills. A closing read
 * by closings() is what persons() and fill() later take as their argument. persons() touches no
 * database: it only builds a Select for the caller to run, while the other methods work at once on
 * the connection given to the constructor.
 */
#include "queries/reconciliation/ReconciliationData.h"

#include "core/settings/InstanceSettings.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace queries {

using query::Column;
using query::Condition;

QList<ReconciliationClosing> ReconciliationData::closings() const
{
    // The fields are read below by position, so the column order here and the indexes 0 to 3
    // belong together. The list window relies on the ascending order too, as it preselects the
    // last row.
    platform::Query q(instance_, QStringLiteral("SELECT ev, ho, fokifsz, megjegyzes FROM zrk_naplo "
                                                "ORDER BY ev, ho, fokifsz"));
    q.open();
    QList<ReconciliationClosing> rows;
    for (q.first(); !q.eof(); q.next())
        rows << ReconciliationClosing{q.field(0).asInt(), q.field(1).asInt(), q.field(2).asInt(),
                                      q.field(3).asString().trimmed()};
    return rows;
}

query::Select ReconciliationData::persons(const ReconciliationClosing& closing, int currentYear,
                                          int currentMonth, bool byName)
{
    // Builds an EXISTS test on a table, tied to the outer person by szem_id. The alias x is local
    // to its subquery, so the three calls below can share it.
    const auto rowsOf = [](const QString& table, const Condition& rows) {
        const Column person = Column::of(QStringLiteral("x"), QStringLiteral("szem_id"));
        return Condition::exists(
            query::Select()
                .column(QStringLiteral("1"))
                .from(table + QStringLiteral(" x"))
                .where(Condition::compareColumns(person, query::Compare::Equal,
                                                 Column::person(QStringLiteral("szem_id"))) &&
                       rows));
    };
    const auto x = [](const char* name) {
        return Column::of(QStringLiteral("x"), QString::fromLatin1(name));
    };
    // EXISTS keeps a person to one row however many items match. For closing 5 of 2024 and the
    // current period 2024/4, a person needs a zrk_havi row of 2024/4, a zrk_havih row of whatever
    // date and a zrk_jogc item with ev 2024 and fokifsz 5. The closing's month plays no part.
    const Condition c =
        Condition::compare(Column::person(QStringLiteral("szemely")), query::Compare::Greater, 0) &&
        rowsOf(QStringLiteral("zrk_havi"),
               Condition::equals(x("ev"), currentYear) && Condition::equals(x("honap"), currentMonth)) &&
        rowsOf(QStringLiteral("zrk_havih"), Condition::always()) &&
        rowsOf(QStringLiteral("zrk_jogc"),
               Condition::equals(x("ev"), closing.year) && Condition::equals(x("fokifsz"), closing.number));
    query::Select select;
    select.columns({QStringLiteral("k.szem_id"), QStringLiteral("k.szemely"), QStringLiteral("k.nev")})
        .from(QStringLiteral("zrk_kszt k"))
        .personAlias(QStringLiteral("k"))
        .where(c);
    // When ordering by name, the personnel number added below stays as the second key and settles
    // equal names.
    if (byName)
        select.orderBy(QStringLiteral("k.nev"), false, query::Collation::Hungarian);
    select.orderBy(QStringLiteral("k.szemely"));
    return select;
}

std::array<QString, 3> ReconciliationData::readLists() const
{
    const InstanceSettings settings(instance_);
    return {settings.read(keys[0]), settings.read(keys[1]), settings.read(keys[2])};
}

void ReconciliationData::saveLists(const std::array<QString, 3>& lists) const
{
    const InstanceSettings settings(instance_);
    // The commit comes after the third update, so an exception in the loop never reaches it.
    platform::TransactionGuard transaction(instance_);
    for (int i = 0; i < 3; ++i)
        settings.update(keys[i], lists[i].trimmed());
    transaction.commit();
}

void ReconciliationData::fill(int listId, const ReconciliationClosing& closing) const
{
    platform::StoredProc proc(instance_, QStringLiteral("ZRK_egyeztetolista"));
    proc.declareParameters();
    // The order must match the procedure's declared parameters, which are numbered from 1:
    // values.at(0), the list id, goes to param(1).
    const QVariantList values{listId, closing.year, closing.month, closing.number, 1};
    for (int i = 0; i < values.size(); ++i)
        proc.param(i + 1).setValue(values.at(i));
    proc.execProc();
}

} // namespace queries

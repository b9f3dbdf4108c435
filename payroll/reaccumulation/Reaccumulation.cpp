/*
 * Selects the persons who have pay items and rebuilds their cumulative totals through stored
 * procedures. The six range texts pass through bounds(), whose result narrows the query built by
 * persons(); list() turns that query into ids with labels, and run() works through them one by
 * one. The object holds only the database connection, so nothing carries over from one call to the
 * next.
 */
#include "payroll/reaccumulation/Reaccumulation.h"

#include "core/query/CodeRange.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace payroll {

using query::Column;
using query::Compare;
using query::Condition;

query::Select Reaccumulation::persons(const std::optional<Bounds>& b)
{
    query::Select items;
    // EXISTS only asks whether a row is there, so a constant is selected; a person with several
    // pay items still appears once, where a join would repeat the row.
    items.column(QStringLiteral("1"))
        .from(QStringLiteral("zrk_jogc j"))
        .where(Condition::compareColumns(Column::of(QStringLiteral("j"), QStringLiteral("szem_id")),
                                         Compare::Equal, Column::person(QStringLiteral("szem_id"))));
    Condition condition = Condition::exists(items);
    if (b) {
        using query::CodeRange;
        using query::RangeKind;
        condition &= CodeRange::numbers(RangeKind::Person, b->personFrom, b->personTo).condition() &&
                     CodeRange::numbers(RangeKind::Unit, b->unitFrom, b->unitTo).condition() &&
                     CodeRange::numbers(RangeKind::PayingPlace, b->pointFrom, b->pointTo).condition();
    }
    query::Select s;
    s.columns({QStringLiteral("k.szem_id"), QStringLiteral("k.szemely"), QStringLiteral("k.nev"),
               QStringLiteral("k.enev")})
        .from(QStringLiteral("zrk_kszt k"))
        .personAlias(QStringLiteral("k"))
        .where(condition)
        .orderBy(QStringLiteral("k.szemely"))
        .orderBy(QStringLiteral("k.szem_id"));
    return s;
}

std::optional<Reaccumulation::Bounds> Reaccumulation::bounds(const std::array<QString, 6>& texts,
                                                             const std::array<bool, 6>& found)
{
    std::array<int, 6> n{};
    // A blank text or one such as "12a" fails toInt and voids all six, as does an end not marked
    // found.
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        n[i] = texts[i].trimmed().toInt(&ok);
        if (!found[i] || !ok)
            return std::nullopt;
    }
    // The pairs are 0/1, 2/3 and 4/5; equal ends such as 5 and 5 pass, while 7 and 5 give no
    // bounds.
    for (int i = 0; i < 6; i += 2) {
        if (n[i] > n[i + 1])
            return std::nullopt;
    }
    return Bounds{n[0], n[1], n[2], n[3], n[4], n[5]};
}

QList<Reaccumulation::Person> Reaccumulation::list(const query::Select& selection) const
{
    platform::Query q(db_);
    selection.render().applyTo(q);
    q.open();
    QList<Person> persons;
    persons.reserve(q.recordCount());
    for (q.first(); !q.eof(); q.next())
        persons.append({q[QStringLiteral("szem_id")].asInt(),
                        q[QStringLiteral("szemely")].asString().trimmed() + QLatin1Char(' ') +
                            q[QStringLiteral("nev")].asString().trimmed()});
    return persons;
}

void Reaccumulation::call(const QString& procedure, const QVariantList& values) const
{
    platform::StoredProc proc(db_, procedure);
    proc.declareParameters();
    // Values go in by position from parameter 1, so a caller's list must follow the procedure's
    // own parameter order.
    for (int i = 0; i < values.size(); ++i)
        proc.param(i + 1).setValue(values.at(i));
    proc.execProc();
}

void Reaccumulation::run(const QList<Person>& persons, int year, int month, const Progress& progress) const
{
    const int total = static_cast<int>(persons.size());
    for (int done = 0; done < total; ++done) {
        const Person& person = persons.at(done);
        // Reported before the transaction opens, so a slow callback does not keep one open.
        if (progress)
            progress(done + 1, total, person);
        platform::TransactionGuard transaction(db_);
        call(QStringLiteral("ZRK_ghhalm00;1"), {person.id, year});
        // Month 3 gives 1 + 2 * 3 = 7 calls for a person; an exception from one of them skips
        // commit().
        for (int m = 1; m <= month; ++m) {
            call(QStringLiteral("ZRK_ghhavitorlese;1"), {person.id, year, m});
            call(QStringLiteral("ZRK_gkhalm;1"), {person.id, year, m});
        }
        transaction.commit();
    }
}

} // namespace payroll

/*
 * Keeps two sets of running figures in step with the payroll: a row per month and pay element in
 * zrk_halm, summed from the closed items of zrk_jogc, and a person's year totals in zrk_havih,
 * summed from the month rows of zrk_havi. A month can be added on top of what is held, or the year
 * can be rebuilt from January, which replaces the figures. Both ways share the same private steps,
 * which take a list of persons and a run of months, so a whole group is handled with a few
 * statements.
 */
#include "payroll/procedures/CumulativeTotals.h"

#include "core/procedures/CoreProcedures.h"
#include "platform/data/Query.h"

#include <QSet>
#include <QStringList>

namespace database {

using platform::Query;

namespace {

// Year-total columns (zrk_havih) and the month-row columns (zrk_havi) that feed them.
const std::pair<const char*, const char*> yearColumns[] = {
    {"rend", "rend"},       {"nrend", "nrend"},         {"adoelo", "adoelo"},   {"adoelr", "adoelr"},
    {"adoelnr", "adoelnr"}, {"tbjalape", "dtbjalap"},   {"tbjleve", "dtbjlev"}, {"tbjalapn", "tbjalapn"},
    {"tbjlevn", "tbjlevn"}, {"k_gyerek", "csaladkedv"},
};

// "column IN (:person0, …)" for as many persons; Query::bindList binds them.
QString personsIn(const char* column, qsizetype count)
{
    // The prefix "person" has to be the one the callers give to bindList. The list must not be
    // empty, which rebuildYear checks before it gets here.
    return QStringLiteral("%1 IN (%2)")
        .arg(QLatin1String(column), Query::listPlaceholders(QStringLiteral("person"), count));
}

} // namespace

// Sets the person's year totals to zero and makes the row if there is none. The update is tried
// first; only when it hits no row is one added and the same statement run again with its values
// still bound, because addYearRow leaves the total columns out.
void CumulativeTotals::resetYear(int person, int year) const
{
    QStringList zeros;
    for (const auto& [total, month] : yearColumns) {
        Q_UNUSED(month)
        zeros << QStringLiteral("%1 = 0").arg(QString::fromLatin1(total));
    }
    Query update(instance_, QStringLiteral("UPDATE zrk_havih SET %1 WHERE szem_id = :p AND ev = :ev")
                                .arg(zeros.join(QStringLiteral(", "))));
    update.bind(QStringLiteral("p"), person).bind(QStringLiteral("ev"), year);
    if (update.execSql() > 0)
        return;
    addYearRow(person, year);
    update.execSql();
}

// Deletes only the month's zrk_halm rows; the year totals in zrk_havih stay as they are.
void CumulativeTotals::removeMonth(int person, int year, int month) const
{
    removeMonths({person}, year, month, month);
}

// Adds the month to the totals already held: 100000 held and 20000 in the month give 120000. It
// must therefore run once per month, since a second call would count the month twice, and the
// year's row must already exist, as checkYear or resetYear ensures.
void CumulativeTotals::accumulateMonth(int person, int year, int month) const
{
    insertMonthTotals({person}, year, month, month);
    setYearTotals({person}, year, month, month, true);
}

void CumulativeTotals::rebuildYear(int person, int year, int month) const
{
    rebuildYear(QList<int>{person}, year, month);
}

// Recomputes the figures from January to the given month instead of adding to them, so it can be
// repeated. The year totals then cover just those months, while zrk_halm rows of later months are
// left alone.
void CumulativeTotals::rebuildYear(const QList<int>& persons, int year, int month) const
{
    if (persons.isEmpty())
        return;
    // A month above 12 counts as 12, and a negative one as 0.
    const int months = qBound(0, month, 12);
    // With no month to sum, the year totals go to zero and zrk_halm isn't touched.
    if (months == 0) {
        for (const int person : persons)
            resetYear(person, year);
        return;
    }
    // The old rows have to go first, as the insert that follows doesn't replace existing ones.
    removeMonths(persons, year, 1, months);
    insertMonthTotals(persons, year, 1, months);
    // The number of updated rows tells whether everyone had a totals row. This relies on the list
    // naming each person once and on one row per person and year.
    if (setYearTotals(persons, year, 1, months, false) == persons.size())
        return;
    // Someone has no totals row for the year yet: it is made, and the totals are set again.
    QSet<int> held;
    Query rows(instance_, QStringLiteral("SELECT szem_id FROM zrk_havih WHERE %1 AND ev = :ev")
                              .arg(personsIn("szem_id", persons.size())));
    rows.bindList(QStringLiteral("person"), persons);
    rows.bind(QStringLiteral("ev"), year);
    for (rows.open(); !rows.eof(); rows.next())
        held.insert(rows.field(0).asInt());
    // Only those without a row get one, so the existing rows are not doubled.
    for (const int person : persons) {
        if (!held.contains(person))
            addYearRow(person, year);
    }
    // Persons who were already set get the same values again, because this form overwrites the
    // totals and doesn't add to them.
    setYearTotals(persons, year, 1, months, false);
}

// The total columns are not filled here; the callers run their update after it.
void CumulativeTotals::addYearRow(int person, int year) const
{
    Query insert(instance_,
                 QStringLiteral("INSERT INTO zrk_havih (id, szem_id, ev, ver) VALUES (:id, :p, :ev, 1)"));
    insert.bind(QStringLiteral("id"), drawNextId(instance_))
        .bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .execSql();
}

// Both first and last are included, so a single month is passed as the same number twice.
void CumulativeTotals::removeMonths(const QList<int>& persons, int year, int first, int last) const
{
    Query q(instance_, QStringLiteral("DELETE FROM zrk_halm WHERE %1 AND ev = :ev AND honap >= :first AND "
                                      "honap <= :last")
                           .arg(personsIn("szem_id", persons.size())));
    q.bindList(QStringLiteral("person"), persons);
    q.bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("first"), first)
        .bind(QStringLiteral("last"), last)
        .execSql();
}

void CumulativeTotals::insertMonthTotals(const QList<int>& persons, int year, int first, int last) const
{
    // Each month gets a row per element that has closed items from January to it. The months are a
    // list of numbers in the statement, so that one statement serves any run of months.
    QStringList monthRows;
    // Only the first SELECT names the column: months 1 to 3 become "SELECT 1 AS m UNION ALL SELECT
    // 2 UNION ALL SELECT 3".
    for (int m = first; m <= last; ++m)
        monthRows << (m == first ? QStringLiteral("SELECT %1 AS m") : QStringLiteral("SELECT %1")).arg(m);
    // The join gives each month all items up to it; osszeg then sums the month's own and halm the
    // whole run. An element with 100 in January and 50 in March gets 100 and 100 for January, 0
    // and 100 for February, 50 and 150 for March. One that first occurs in March has no row for
    // the months before.
    Query rows(
        instance_,
        QStringLiteral("INSERT INTO zrk_halm (szem_id, ev, honap, jogcim, osszeg, halm) "
                       "SELECT j.szem_id, j.ev, mo.m, j.jogcim, SUM(CASE WHEN j.honap = mo.m THEN "
                       "j.osszeg ELSE 0 END), SUM(j.osszeg) FROM (%1) mo JOIN zrk_jogc j ON j.honap <= "
                       "mo.m WHERE %2 AND j.ev = :ev AND j.honap >= 1 AND j.fokifsz > 0 "
                       "GROUP BY mo.m, j.szem_id, j.ev, j.jogcim")
            .arg(monthRows.join(QStringLiteral(" UNION ALL ")), personsIn("j.szem_id", persons.size())));
    rows.bindList(QStringLiteral("person"), persons);
    rows.bind(QStringLiteral("ev"), year).execSql();
}

// Returns the number of year rows updated, by which rebuildYear notices that some are missing.
// With addToHeld the sum of the months is added to the held value, otherwise it replaces it.
int CumulativeTotals::setYearTotals(const QList<int>& persons, int year, int first, int last,
                                    bool addToHeld) const
{
    QStringList sums;
    // Each column's subquery has placeholders of its own, numbered by its position: the sixth,
    // tbjalape, sums dtbjalap between :first5 and :last5. The COALESCE calls turn a held NULL, or
    // a person without month rows, into 0, as NULL would otherwise swallow the sum.
    for (const auto& [total, monthColumn] : yearColumns)
        sums << QStringLiteral("%1 = %2COALESCE((SELECT SUM(m.%3) FROM zrk_havi m WHERE m.szem_id = "
                               "zrk_havih.szem_id AND m.ev = zrk_havih.ev AND m.honap >= :first%4 AND "
                               "m.honap <= :last%4), 0)")
                    .arg(QString::fromLatin1(total),
                         addToHeld ? QStringLiteral("COALESCE(%1, 0) + ").arg(QString::fromLatin1(total))
                                   : QString(),
                         QString::fromLatin1(monthColumn))
                    .arg(sums.size());
    Query totals(instance_, QStringLiteral("UPDATE zrk_havih SET %1 WHERE %2 AND ev = :ev")
                                .arg(sums.join(QStringLiteral(", ")), personsIn("szem_id", persons.size())));
    totals.bindList(QStringLiteral("person"), persons);
    totals.bind(QStringLiteral("ev"), year);
    // Gives every numbered pair the same two months.
    for (int i = 0; i < sums.size(); ++i)
        totals.bind(QStringLiteral("first%1").arg(i), first).bind(QStringLiteral("last%1").arg(i), last);
    return totals.execSql();
}

// Makes sure that the person has a row for the year with no NULL among the totals.
void CumulativeTotals::checkYear(int person, int year) const
{
    Query exists(instance_, QStringLiteral("SELECT COUNT(*) FROM zrk_havih WHERE szem_id = :p AND ev = :ev"));
    exists.bind(QStringLiteral("p"), person).bind(QStringLiteral("ev"), year).open();
    // A missing row is made by resetYear, which also sets its totals to zero, so nothing is left
    // to mend.
    if (exists.field(0).asInt() == 0) {
        resetYear(person, year);
        return;
    }
    // In an existing row only the NULLs become 0; amounts already there are kept.
    QStringList mended;
    for (const auto& [total, month] : yearColumns) {
        Q_UNUSED(month)
        mended << QStringLiteral("%1 = COALESCE(%1, 0)").arg(QString::fromLatin1(total));
    }
    Query update(instance_, QStringLiteral("UPDATE zrk_havih SET %1 WHERE szem_id = :p AND ev = :ev")
                                .arg(mended.join(QStringLiteral(", "))));
    update.bind(QStringLiteral("p"), person).bind(QStringLiteral("ev"), year).execSql();
}

} // namespace database

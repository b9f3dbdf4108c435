/*
 * Composes the launcher's person selections and runs its SQL on the instance connection. persons
 * and certificatePersons only build a Select; nothing is read until a caller renders and opens it,
 * as collapseNames does. writeJournal finishes the row already opened for the payout or inserts a
 * new one, and takes a number from nextId_ only for the insert. The M30 table is cleared before a
 * run fills it and read back afterwards, so the order of those calls matters.
 */
#include "closing/launcher/LauncherData.h"

#include "closing/procedures/run/PayoutJournal.h"
#include "core/filter/EmployeeCondition.h"
#include "core/filter/EmployeeFilterData.h"
#include "core/text/TextRoutines.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace launcher {

using platform::Query;
using query::Collation;
using query::Column;
using query::Compare;
using query::Condition;

RangeTexts LauncherData::defaults() const
{
    return EmployeeFilterData(instance_).rangeDefaults();
}

namespace {

// Takes the first column of each row in the order delivered, so the SQL itself must sort, drop
// duplicates and leave out null years. PickYear relies on the ascending order.
QList<int> yearsOf(platform::Connection& db, const QString& sql)
{
    Query q(db, sql);
    q.open();
    QList<int> years;
    for (q.first(); !q.eof(); q.next())
        years << q.field(0).asInt();
    return years;
}

// Both directions include the day itself: with 2012-03-31 as the exit date, a person whose kilep
// is that day passes either way. An invalid date adds no restriction.
Condition exitCondition(const PersonFilter& f)
{
    if (!f.exitDate.isValid())
        return Condition::always();
    const Column kilep = Column::person(QStringLiteral("kilep"));
    if (f.exitedBy)
        return Condition::isNotNull(kilep) && Condition::compare(kilep, Compare::LessOrEqual, f.exitDate);
    // The null test is needed because a SQL comparison with NULL is not true; without it, persons
    // who have no exit date would drop out of the list.
    return Condition::isNull(kilep) || Condition::compare(kilep, Compare::GreaterOrEqual, f.exitDate);
}

// Tests membership through a subquery instead of a join, so a person with several rows in the
// table still appears once. The table gets the alias x, and a condition passed in rows must name
// its columns through x.
Condition personsWithRowsIn(const QString& table, const Condition& rows = Condition::always())
{
    return Condition::in(
        Column::person(QStringLiteral("szem_id")),
        query::Select().column(QStringLiteral("x.szem_id")).from(table + QStringLiteral(" x")).where(rows));
}

} // namespace

QList<int> LauncherData::calendarYears() const
{
    return yearsOf(
        instance_,
        QStringLiteral(
            "SELECT DISTINCT ev FROM zrk_pszak WHERE azonosito = 0 AND ev IS NOT NULL ORDER BY ev"));
}

QList<int> LauncherData::certificateYears() const
{
    return yearsOf(instance_,
                   QStringLiteral("SELECT DISTINCT ev FROM zrk_ado_gyf WHERE ev IS NOT NULL ORDER BY ev"));
}

query::Select LauncherData::persons(const PersonFilter& f)
{
    // from is the index of a lower end, and the upper end sits right after it: range(4) reads
    // texts 4 and 5, the unit. Each end falls back to its default separately, so one blank field
    // does not affect the other.
    const auto range = [&f](int from) {
        FilterRange r;
        r.checked = true;
        r.from = DefaultIfBlank(f.ranges[from], f.defaults[from]);
        r.to = DefaultIfBlank(f.ranges[from + 1], f.defaults[from + 1]);
        return r;
    };
    EmployeeFilterValues values;
    values.person = range(0);
    // A name bound at its default leaves that side open: the defaults are the names as stored, and a
    // name written with blanks around it must stay in the list that is meant to mend it.
    values.name = range(2);
    // The comparison comes after the fallback, so a blank field and a default typed in by hand are
    // treated alike.
    if (values.name.from == f.defaults[2])
        values.name.from.clear();
    if (values.name.to == f.defaults[3])
        values.name.to.clear();
    values.unit = range(4);
    values.payPlace = range(6);
    // Holds in every mode: persons whose szemely is zero or negative are not listed, even if the
    // ranges would admit them.
    Condition c = Condition::compare(Column::person(QStringLiteral("szemely")), Compare::Greater, 0);
    c &= BuildEmployeeCondition(values, std::nullopt);

    // Turned off by the modes that sort by name regardless of byName.
    bool orderAsChosen = true;
    // B, E and d ignore the exit date even if the filter carries a valid one. A letter without a
    // case of its own gets the exit condition and the chosen order.
    switch (f.mode.unicode()) {
    case u'B':
        c &= Condition::equals(Column::person(QStringLiteral("szamfa")), QStringLiteral("I"));
        orderAsChosen = false;
        break;
    case u'E':
        c &= Condition::equals(Column::person(QStringLiteral("szamfb")), QStringLiteral("I"));
        orderAsChosen = false;
        break;
    case u'L':
        c &= exitCondition(f);
        orderAsChosen = false;
        break;
    // K and m further narrow the list to persons with a zrk_jogc row in the chosen year, so f.year
    // must be set for them.
    case u'K':
    case u'm':
        c &= exitCondition(f);
        c &= personsWithRowsIn(
            QStringLiteral("zrk_jogc"),
            Condition::equals(Column::of(QStringLiteral("x"), QStringLiteral("ev")), f.year));
        break;
    case u'd':
        c &= personsWithRowsIn(QStringLiteral("zrk_ado_tetel"));
        break;
    default:
        c &= exitCondition(f);
        break;
    }
    query::Select select;
    select.columns({QStringLiteral("k.szemely"), QStringLiteral("k.nev"), QStringLiteral("k.szem_id")})
        .from(QStringLiteral("zrk_kszt k"))
        .personAlias(QStringLiteral("k"))
        .where(c);
    // Persons with the same name are ordered by szemely, which keeps their sequence stable between
    // runs.
    if (!orderAsChosen || f.byName)
        select.orderBy(QStringLiteral("k.nev"), false, Collation::Hungarian)
            .orderBy(QStringLiteral("k.szemely"));
    else
        select.orderBy(QStringLiteral("k.szemely"));
    return select;
}

// Takes no filter: ranges, exit date and the test for a positive szemely do not apply here, so
// this selection can hold persons that the launcher's list does not show.
query::Select LauncherData::certificatePersons()
{
    query::Select select;
    select.columns({QStringLiteral("k.szem_id"), QStringLiteral("k.szemely"), QStringLiteral("k.nev")})
        .from(QStringLiteral("zrk_kszt k"))
        .personAlias(QStringLiteral("k"))
        .where(personsWithRowsIn(QStringLiteral("zrk_ado_tetel")))
        .orderBy(QStringLiteral("k.szem_id"));
    return select;
}

void LauncherData::writeJournal(const JournalEntry& e) const
{
    platform::Connection& db = instance_;
    // Null values of string type, which are what gets bound when versions are not wanted or
    // zrk_obj_ver has no row.
    QVariant dbVersion{QMetaType(QMetaType::QString)};
    QVariant programVersion{QMetaType(QMetaType::QString)};
    if (e.withVersions) {
        Query versions(db, QStringLiteral("SELECT szam, exever FROM zrk_obj_ver"));
        versions.open();
        if (!versions.isEmpty()) {
            // Trimming comes before the cut, so leading blanks do not use up the ten characters.
            dbVersion = versions.field(0).asString().trimmed().left(10);
            programVersion = versions.field(1).asString().trimmed().left(10);
        }
    }
    // The row that the payout's closing wrote when it started is filled in and finished.
    const int opened = closing::PayoutJournal(db).closingRowOf(e.year, e.mainPaymentNumber);
    // Both statements use the same parameter names, so the single chain of binds below serves
    // either; a parameter added to one must be added to the other. The update also sets
    // befejezetlen to 0, while the insert does not name that column.
    Query q(db, opened > 0
                    ? QStringLiteral("UPDATE zrk_naplo SET ev = :ev, ho = :ho, datum = :datum, "
                                     "fokifsz = :fokifsz, sz_szemtol = :r1, sz_szemig = :r2, "
                                     "sz_szervtol = :r3, sz_szervig = :r4, sz_kifhtol = :r5, "
                                     "sz_kifhig = :r6, megjegyzes = :megj, dbver = :dbver, "
                                     "exever = :exever, befejezetlen = 0 WHERE id = :id")
                    : QStringLiteral("INSERT INTO zrk_naplo (id, ev, ho, datum, fokifsz, sz_szemtol, "
                                     "sz_szemig, sz_szervtol, sz_szervig, sz_kifhtol, sz_kifhig, "
                                     "megjegyzes, dbver, exever) VALUES (:id, :ev, :ho, :datum, "
                                     ":fokifsz, :r1, :r2, :r3, :r4, :r5, :r6, :megj, :dbver, :exever)"));
    // The sequence is called only when no opened row was found, so finishing an existing row uses
    // up no number.
    q.bind(QStringLiteral("id"), opened > 0 ? opened : nextId_())
        .bind(QStringLiteral("ev"), e.year)
        .bind(QStringLiteral("ho"), e.month)
        .bind(QStringLiteral("datum"), platform::Clock::now())
        .bind(QStringLiteral("fokifsz"), e.mainPaymentNumber);
    // ranges[0] goes to r1, the person from, and ranges[5] to r6, the pay point to.
    for (int i = 0; i < 6; ++i)
        q.bind(QStringLiteral("r%1").arg(i + 1), e.ranges[i]);
    q.bind(QStringLiteral("megj"), e.remark.trimmed().left(80))
        .bind(QStringLiteral("dbver"), dbVersion)
        .bind(QStringLiteral("exever"), programVersion)
        .execSql();
}

// The selection must deliver szem_id. The names are read again for each person, because the
// selection made by persons does not carry anev, and both columns are written back even if nothing
// changed.
void LauncherData::collapseNames(const query::Select& selection) const
{
    platform::Connection& db = instance_;
    Query persons(db);
    selection.render().applyTo(persons);
    persons.open();
    // Both statements are built once and only bound anew for each person in the loop.
    Query read(db, QStringLiteral("SELECT anev, nev FROM zrk_kszt WHERE szem_id = :p"));
    Query write(db, QStringLiteral("UPDATE zrk_kszt SET anev = :anev, nev = :nev WHERE szem_id = :p"));
    for (persons.first(); !persons.eof(); persons.next()) {
        const int person = persons[QStringLiteral("szem_id")].asInt();
        read.bind(QStringLiteral("p"), person).open();
        if (read.isEmpty())
            continue;
        const QString mother = CollapseSpaces(read.field(0).asString());
        const QString name = CollapseSpaces(read.field(1).asString());
        read.close();
        write.bind(QStringLiteral("anev"), mother)
            .bind(QStringLiteral("nev"), name)
            .bind(QStringLiteral("p"), person)
            .execSql();
    }
}

// Overwrites the nine columns in every row of 2011, whatever they held. The max columns stay
// untouched, so a second run gives the same result.
void LauncherData::copyLeave2011() const
{
    QStringList sets;
    // arg replaces both %1 marks with the same number: kind 11 gives "eszab11 = max11", and the
    // last one is "eszab19 = max19".
    for (int kind = 11; kind <= 19; ++kind)
        sets << QStringLiteral("eszab%1 = max%1").arg(kind);
    Query q(instance_,
            QStringLiteral("UPDATE zrk_pszab SET %1 WHERE ev = 2011").arg(sets.join(QStringLiteral(", "))));
    q.execSql();
}

// Deletes without a condition, so rows left by an earlier run cannot appear in m30Lines.
void LauncherData::clearM30Lines() const
{
    Query(instance_, QStringLiteral("DELETE FROM zrk_ww_diak_m30")).execSql();
}

// sorszam fixes the order of the lines; without the sort the database could return them in any
// order.
QStringList LauncherData::m30Lines() const
{
    Query q(instance_, QStringLiteral("SELECT sor FROM zrk_ww_diak_m30 ORDER BY sorszam"));
    q.open();
    QStringList lines;
    for (q.first(); !q.eof(); q.next())
        lines << q.field(0).asString();
    return lines;
}

} // namespace launcher

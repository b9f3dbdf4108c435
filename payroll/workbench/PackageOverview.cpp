/*
 * Each call here runs one SQL statement over the connection it was constructed with and copies the
 * result into plain structs; no transaction is opened. For the package views, packages() comes
 * first: the Package values it returns are the keys that payItems() and timeRows() filter by, and
 * handOff() needs a row together with the package it was read for. The posting side works by item
 * id: lines() supplies the ids and current dimensions, and change() writes a full set back to one
 * of them.
 */
#include "payroll/workbench/PackageOverview.h"

#include "platform/clock/Clock.h"
#include "platform/data/Query.h"

namespace payroll {

using platform::Query;

// DISTINCT folds a person's rows into one entry per key combination. The run letter is part of the
// key only for pay items, so a month with both an 'A' and a 'B' run under the same numbers gives
// two packages there. The two queries must keep the same column names, because one loop reads
// both.
QList<Package> PackageOverview::packages(int personId, OverviewMode mode)
{
    Query q(db_, mode == OverviewMode::PayItems
                     ? QStringLiteral("SELECT DISTINCT ev, honap, fokifsz, kifsz, szem_id, ab FROM zrk_jogc "
                                      "WHERE szem_id = :p ORDER BY ev DESC, honap DESC, kifsz DESC, ab")
                     : QStringLiteral("SELECT DISTINCT szem_id, ev, honap, fokifsz, kifsz FROM zrk_tido "
                                      "WHERE szem_id = :p ORDER BY ev DESC, honap DESC, kifsz DESC"));
    q.bind(QStringLiteral("p"), personId).open();
    QList<Package> list;
    for (q.first(); !q.eof(); q.next()) {
        Package p;
        p.personId = q[QStringLiteral("szem_id")].asInt();
        p.year = q[QStringLiteral("ev")].asInt();
        p.month = q[QStringLiteral("honap")].asInt();
        p.closing = q[QStringLiteral("fokifsz")].asInt();
        p.payment = q[QStringLiteral("kifsz")].asInt();
        // The time-data query selects no ab column, so the field may be read only in pay-item
        // mode; otherwise run keeps the value Package starts with.
        if (mode == OverviewMode::PayItems)
            p.run = q[QStringLiteral("ab")].asString();
        list << p;
    }
    return list;
}

// The filter is person, year, payment number and closing number. Month and run don't narrow it, so
// each item takes these two from its own row rather than from the package.
QList<PayItem> PackageOverview::payItems(const Package& package)
{
    // The left join keeps items whose jogcim has no row in zrk_jt; they just lack name and type.
    // COALESCE and SUBSTR pick the 15th character of dio, and a missing or shorter text yields no
    // letter there.
    Query q(db_,
            QStringLiteral("SELECT j.id, j.jogcim, j.osszeg, j.mf, j.ab, j.honap, j.fokifsz, t.nev, t.tipus, "
                           "SUBSTR(COALESCE(t.dio, ''), 15, 1) AS kifbe "
                           "FROM zrk_jogc j LEFT JOIN zrk_jt t ON t.jogcim = j.jogcim "
                           "WHERE j.szem_id = :p AND j.ev = :ev AND j.kifsz = :k AND j.fokifsz = :n "
                           "ORDER BY t.kezeles, j.jogcim, j.id"));
    q.bind(QStringLiteral("p"), package.personId)
        .bind(QStringLiteral("ev"), package.year)
        .bind(QStringLiteral("k"), package.payment)
        .bind(QStringLiteral("n"), package.closing)
        .open();
    QList<PayItem> items;
    for (q.first(); !q.eof(); q.next()) {
        PayItem item;
        item.id = q[QStringLiteral("id")].asInt();
        item.personId = package.personId;
        item.element = q[QStringLiteral("jogcim")].asInt();
        item.elementName = q[QStringLiteral("nev")].asString();
        item.elementType = q[QStringLiteral("tipus")].asInt();
        // Only a capital 'I' in that position makes the item count; a blank, a missing element or
        // another letter gives false.
        item.countsInPayable = q[QStringLiteral("kifbe")].asString() == QLatin1String("I");
        // Only 'B' is the ad hoc run; every other value, including an empty one, is treated as
        // month-end.
        item.run = q[QStringLiteral("ab")].asString() == QLatin1String("B") ? Run::AdHoc : Run::MonthEnd;
        item.year = package.year;
        item.month = q[QStringLiteral("honap")].asInt();
        item.closing = q[QStringLiteral("fokifsz")].asInt();
        item.failedTransfer = q[QStringLiteral("mf")].asString();
        item.values.amount = q[QStringLiteral("osszeg")].asInt64();
        items << item;
    }
    return items;
}

// Rows are picked by person, year and month alone. Closing and payment numbers play no part, so
// two packages of the same month list the same time rows.
QList<PackageTimeRow> PackageOverview::timeRows(const Package& package)
{
    // The test on k.tipus belongs in the join condition: moved to WHERE, it would drop the time
    // rows whose code has no name.
    Query q(db_, QStringLiteral(
                     "SELECT t.id, t.kod, k.nev, t.tol, t.ig, t.nap1, t.nap2, t.ora FROM zrk_tido t "
                     "LEFT JOIN zrk_kod k ON k.tipus = 'I' AND k.kod = t.kod "
                     "WHERE t.szem_id = :p AND t.ev = :ev AND t.honap = :ho ORDER BY t.ab, t.tol, t.id"));
    q.bind(QStringLiteral("p"), package.personId)
        .bind(QStringLiteral("ev"), package.year)
        .bind(QStringLiteral("ho"), package.month)
        .open();
    QList<PackageTimeRow> rows;
    for (q.first(); !q.eof(); q.next()) {
        PackageTimeRow row;
        row.id = q[QStringLiteral("id")].asInt();
        row.code = q[QStringLiteral("kod")].asInt();
        row.codeName = q[QStringLiteral("nev")].asString().trimmed();
        // tol and ig are day numbers within the package's month, not full dates; handOff()
        // combines them with the year and month.
        row.from = q[QStringLiteral("tol")].asInt();
        row.to = q[QStringLiteral("ig")].asInt();
        row.calendarDays = q[QStringLiteral("nap1")].asInt();
        row.workingDays = q[QStringLiteral("nap2")].asInt();
        row.hours = q[QStringLiteral("ora")].asFloat();
        rows << row;
    }
    return rows;
}

QString PackageOverview::dateText(int year, int month, int day)
{
    // Adding 100 and keeping the last two digits pads with a zero: 3 becomes 103 and then "03", 12
    // becomes 112 and then "12". This holds for 0 to 99. With it, 2024, 3, 7 gives "20240307".
    const auto twoDigits = [](int n) { return QString::number(n + 100).right(2); };
    return QString::number(year) + twoDigits(month) + twoDigits(day);
}

// The dates are built from the package's year and the row's days, so the row must come from
// timeRows() for this same package; a row of another month would produce wrong dates without an
// error. Numbers are stored as text in the ch columns.
void PackageOverview::handOff(int listId, const Package& package, const PackageTimeRow& row)
{
    Query q(db_, QStringLiteral("INSERT INTO zrk_wlist (id, n1, n2, ch1, ch2, ch3, ch4) "
                                "VALUES (:id, 1, 1, :ch1, :ch2, :ch3, :ch4)"));
    q.bind(QStringLiteral("id"), listId)
        .bind(QStringLiteral("ch1"), QString::number(package.personId))
        .bind(QStringLiteral("ch2"), dateText(package.year, package.month, row.from))
        .bind(QStringLiteral("ch3"), dateText(package.year, package.month, row.to))
        .bind(QStringLiteral("ch4"), QString::number(row.code))
        .execSql();
}

// The year is fixed by the filter, so the closing number is what effectively leads the sort. The
// left join keeps items with an unknown jogcim, which show without a name.
QList<PostingLine> PostingDimensions::lines(int personId, int year)
{
    Query q(db_,
            QStringLiteral("SELECT j.id, j.ev, j.honap, j.fokifsz, j.kifsz, j.ab, j.jogcim, j.osszeg, "
                           "j.d3, j.d3e, j.d4, j.d4e, t.nev FROM zrk_jogc j "
                           "LEFT JOIN zrk_jt t ON t.jogcim = j.jogcim WHERE j.szem_id = :p AND j.ev = :ev "
                           "ORDER BY j.ev DESC, j.fokifsz DESC, j.ab, t.kezeles, j.jogcim, j.id"));
    q.bind(QStringLiteral("p"), personId).bind(QStringLiteral("ev"), year).open();
    QList<PostingLine> lines;
    for (q.first(); !q.eof(); q.next()) {
        PostingLine line;
        line.id = q[QStringLiteral("id")].asInt();
        line.year = q[QStringLiteral("ev")].asInt();
        line.month = q[QStringLiteral("honap")].asInt();
        line.closing = q[QStringLiteral("fokifsz")].asInt();
        line.payment = q[QStringLiteral("kifsz")].asInt();
        line.run = q[QStringLiteral("ab")].asString();
        line.element = q[QStringLiteral("jogcim")].asInt();
        line.elementName = q[QStringLiteral("nev")].asString();
        line.amount = q[QStringLiteral("osszeg")].asInt64();
        // The braces fill Dimensions by position, so this order must follow the member order d3,
        // d3e, d4, d4e. All four are strings, and the compiler would not notice a swap.
        line.dimensions = {q[QStringLiteral("d3")].asString(), q[QStringLiteral("d3e")].asString(),
                           q[QStringLiteral("d4")].asString(), q[QStringLiteral("d4e")].asString()};
        lines << line;
    }
    return lines;
}

// All four columns are overwritten together, so the caller must pass the unchanged dimensions too;
// one left empty is cleared. An id that matches no item changes nothing and raises no error here.
void PostingDimensions::change(int itemId, const Dimensions& d)
{
    // An empty text becomes a null QVariant that still carries the string type, which keeps "no
    // dimension" distinct from a stored empty string.
    const auto textOrNull = [](const QString& text) {
        return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
    };
    Query q(db_, QStringLiteral("UPDATE zrk_jogc SET d3 = :d3, d3e = :d3e, d4 = :d4, d4e = :d4e, lmd = :lmd, "
                                "lmu = :lmu WHERE id = :id"));
    q.bind(QStringLiteral("d3"), textOrNull(d.d3))
        .bind(QStringLiteral("d3e"), textOrNull(d.d3e))
        .bind(QStringLiteral("d4"), textOrNull(d.d4))
        .bind(QStringLiteral("d4e"), textOrNull(d.d4e))
        .bind(QStringLiteral("lmd"), platform::Clock::now())
        .bind(QStringLiteral("lmu"), user_)
        .bind(QStringLiteral("id"), itemId)
        .execSql();
}

} // namespace payroll

/*
 * Sums a leaver's income and tax advances up to the exit month and stores them as two rows of the
 * data sheet. The run first decides which months are partial, then splits the income by them in
 * one pass over monthly sums, reads the two advance sums and writes both rows at the end. Each row
 * replaces its predecessor, so a repeated run gives the same set of rows with fresh figures.
 */
#include "returns/procedures/LeaverSheetCollection.h"

#include "core/settings/InstanceSettings.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QList>

namespace returns {

namespace {

using platform::Query;

// The user stamped on the collected rows.
const QString collector = QStringLiteral("kilap");

// Deleting by person, year, 'K' and row code before inserting keeps one row per code and leaves
// the other codes alone. The code must match the stored form exactly, including its closing dot.
void writeRow(platform::Connection& db, const LeaverSheetCollection& c, const QString& code, qint64 a,
              qint64 b, qint64 cc, qint64 d, int months)
{
    Query remove(db, QStringLiteral("DELETE FROM zrk_belap WHERE szem_id = :p AND ev = :ev AND rtip = 'K' "
                                    "AND sor = :sor"));
    remove.bind(QStringLiteral("p"), c.person)
        .bind(QStringLiteral("ev"), c.year)
        .bind(QStringLiteral("sor"), code)
        .execSql();
    Query insert(db, QStringLiteral("INSERT INTO zrk_belap (szem_id, ev, rtip, sor, ho, osszeg_a, osszeg_b, "
                                    "osszeg_c, osszeg_d, osszeg_e, osszeg_f, crd, cru) VALUES (:p, :ev, 'K', "
                                    ":sor, :ho, :a, :b, :c, :d, 0, 0, :now, :user)"));
    insert.bind(QStringLiteral("p"), c.person)
        .bind(QStringLiteral("ev"), c.year)
        .bind(QStringLiteral("sor"), code)
        .bind(QStringLiteral("ho"), months)
        .bind(QStringLiteral("a"), a)
        .bind(QStringLiteral("b"), b)
        .bind(QStringLiteral("c"), cc)
        .bind(QStringLiteral("d"), d)
        .bind(QStringLiteral("now"), platform::Clock::now())
        .bind(QStringLiteral("user"), collector)
        .execSql();
}

} // namespace

// Entry on 15 March and exit on 20 June of the year, with exit month 6, give 3 and 6. Invalid
// dates add nothing.
QList<int> LeaverSheetCollection::partialMonthsOf(int year, int exitMonth, const QDate& entry,
                                                  const QDate& exit)
{
    QList<int> months;
    if (entry.isValid() && entry.year() == year && entry.day() > 1 && entry.month() <= exitMonth)
        months << entry.month();
    // An exit on the month's last day leaves the month whole. The contains test keeps a month from
    // being listed twice when entry and exit both fall in it.
    if (exit.isValid() && exit.year() == year && exit.month() == exitMonth &&
        exit.day() < exit.daysInMonth() && !months.contains(exitMonth))
        months << exitMonth;
    return months;
}

void LeaverSheetCollection::run(platform::Connection& db) const
{
    Query who(db, QStringLiteral("SELECT belep, kilep FROM zrk_kszt WHERE szem_id = :p"));
    who.bind(QStringLiteral("p"), person).open();
    if (who.isEmpty())
        return;
    const QList<int> partial =
        partialMonths ? partialMonthsOf(year, exitMonth, who.field(0).asDate(), who.field(1).asDate())
                      : QList<int>();

    // Grouping by month yields one row per month, which lets the loop count months and assign each
    // sum to the partial or the whole part.
    Query income(db, QStringLiteral("SELECT j.honap, SUM(j.osszeg) FROM zrk_jogc j JOIN zrk_jt t ON "
                                    "t.jogcim = j.jogcim WHERE j.szem_id = :p AND j.ev = :ev AND j.honap "
                                    "BETWEEN 1 AND :ho AND t.tipus = 1 GROUP BY j.honap"));
    income.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), exitMonth)
        .open();
    qint64 whole = 0;
    qint64 inPartial = 0;
    int months = 0;
    for (income.first(); !income.eof(); income.next()) {
        const qint64 amount = income.field(1).asInt64();
        whole += amount;
        if (partial.contains(income.field(0).asInt()))
            inPartial += amount;
        // A month whose items cancel out to 0 is not counted as a month with income.
        if (amount != 0)
            ++months;
    }

    qint64 advance = 0;
    bool ok = false;
    const int taxElement = InstanceSettings(db).read(QStringLiteral("PWADORLE")).toInt(&ok);
    // A setting that is not a positive number leaves the advance at 0, and the row is still
    // written.
    if (ok && taxElement > 0) {
        Query tax(db, QStringLiteral("SELECT SUM(csk_04) FROM zrk_jogc WHERE szem_id = :p AND ev = :ev AND "
                                     "honap BETWEEN 1 AND :ho AND jogcim = :j"));
        tax.bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("ho"), exitMonth)
            .bind(QStringLiteral("j"), taxElement)
            .open();
        // A SUM without GROUP BY returns one row even when no item matches, so the field is read
        // without testing for an empty result.
        advance = tax.field(0).asInt64();
    }
    Query irregular(db,
                    QStringLiteral("SELECT SUM(adoelnr) FROM zrk_havi WHERE szem_id = :p AND ev = :ev AND "
                                   "honap BETWEEN 1 AND :ho"));
    irregular.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), exitMonth)
        .open();
    const qint64 irregularAdvance = irregular.field(0).asInt64();

    // With 400000 in January and February and 200000 in a partial March, A is 1000000 - 200000 =
    // 800000, B 200000, C 1000000 and ho 3.
    writeRow(db, *this, QStringLiteral("01."), whole - inPartial, inPartial, whole, 0, months);
    writeRow(db, *this, QStringLiteral("28."), advance, 0, 0, irregularAdvance, 0);
}

} // namespace returns

/*
 * Holds the database side of the return window. ReturnWindowData lists the persons of a month,
 * switches their part in the return and writes the row from which a run starts;
 * PayElementReturnRows lists, parses and stores the return rows of the pay elements. Neither class
 * keeps results, so a caller must read again after a change. Codes typed by the user go through
 * parseCodes before save, which does no checking of its own.
 */
#include "efiling/returnwindow/ReturnWindowData.h"

#include "efiling/returns/ReturnError.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace efiling {

namespace {

using platform::Query;

// The time codes that bring a person into the return window's list.
const QString listedTimeCodes =
    QStringLiteral("21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 41, 42, 43, 45, 46, 47, 48, 89");

} // namespace

// The year is passed through unchanged: 2024/3 gives 2024/2, while 2024/1 stays 2024/1. A month of
// 0 is not lowered either.
ReturnMonth DefaultReturnMonth(int payrollYear, int payrollMonth)
{
    return {payrollYear, payrollMonth > 1 ? payrollMonth - 1 : payrollMonth};
}

QList<ReturnWindowPerson> ReturnWindowData::persons(const ReturnMonth& month) const
{
    // EXISTS is used instead of joins so that a person with many items or time rows is listed
    // once. The constant time codes are put into the text, the month is bound. A null a08ba sorts
    // as 0, so persons marked 99 come after those marked 0.
    Query q(db_,
            QStringLiteral("SELECT k.szem_id, k.szemely, k.nev, k.a08ba FROM zrk_kszt k WHERE EXISTS "
                           "(SELECT 1 FROM zrk_jogc j WHERE j.szem_id = k.szem_id AND j.ev = :ev AND "
                           "j.honap = :ho) OR EXISTS (SELECT 1 FROM zrk_tido t WHERE t.szem_id = k.szem_id "
                           "AND t.ev = :ev AND t.honap = :ho AND t.kod IN (%1)) ORDER BY "
                           "COALESCE(k.a08ba, 0), k.nev COLLATE hu, k.szem_id")
                .arg(listedTimeCodes));
    q.bind(QStringLiteral("ev"), month.year).bind(QStringLiteral("ho"), month.month).open();
    QList<ReturnWindowPerson> list;
    for (q.first(); !q.eof(); q.next())
        list.append({q.field(0).asInt(), q.field(1).asString().trimmed(), q.field(2).asString().trimmed(),
                     q.field(3).asInt() == 99});
    return list;
}

int ReturnWindowData::writeRunRow(const ReturnMonth& month, int step) const
{
    // The id is drawn before the insert because the caller needs it to hand the new row to the run
    // window.
    const int id = nextId_();
    Query q(db_,
            QStringLiteral("INSERT INTO zrk_wlist (id, ssz, ch0, ch1, n1) VALUES (:id, 0, :ev, :ho, :step)"));
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("ev"), month.yearText())
        .bind(QStringLiteral("ho"), month.monthText())
        .bind(QStringLiteral("step"), step)
        .execSql();
    return id;
}

void ReturnWindowData::toggleLeftOut(int person) const
{
    // Null and 0 become 99; every other value becomes 0, so a second call brings a person marked
    // 99 back.
    Query q(db_, QStringLiteral("UPDATE zrk_kszt SET a08ba = CASE WHEN COALESCE(a08ba, 0) = 0 THEN 99 ELSE 0 "
                                "END WHERE szem_id = :p"));
    q.bind(QStringLiteral("p"), person).execSql();
}

QList<PayElementRow> PayElementReturnRows::rows(const ReturnMonth& shown) const
{
    // Both sets are filled before the main query, so marking an element is a lookup in memory and
    // needs no further statement per row.
    QSet<int> known;
    Query map(db_, QStringLiteral("SELECT DISTINCT sor FROM zrk_0608_xml WHERE ev = :ev"));
    map.bind(QStringLiteral("ev"), shown.year).open();
    for (map.first(); !map.eof(); map.next())
        known.insert(map.field(0).asInt());
    QSet<int> withItems;
    Query items(db_, QStringLiteral("SELECT DISTINCT jogcim FROM zrk_jogc WHERE ev = :ev AND honap = :ho"));
    items.bind(QStringLiteral("ev"), shown.year).bind(QStringLiteral("ho"), shown.month).open();
    for (items.first(); !items.eof(); items.next())
        withItems.insert(items.field(0).asInt());

    // MIN makes the inner select give one value even if a type code has several names. Only g081
    // decides the place within a type: an element with g081 0 is sorted behind the others even
    // when g082 holds a code.
    Query q(db_,
            QStringLiteral("SELECT e.jogcim, e.nev, (SELECT MIN(c.nev) FROM zrk_kod c WHERE c.tipus = 'J2' "
                           "AND c.kod = e.tipus), e.g081, e.g082, e.g083, e.g084 FROM zrk_jt e ORDER BY "
                           "e.tipus, CASE WHEN COALESCE(e.g081, 0) = 0 THEN 1 ELSE 0 END, e.g081, "
                           "e.kezeles, e.jogcim"));
    q.open();
    QList<PayElementRow> list;
    for (q.first(); !q.eof(); q.next()) {
        PayElementRow r;
        r.element = q.field(0).asInt();
        r.name = q.field(1).asString().trimmed();
        r.typeName = q.field(2).asString().trimmed();
        for (int i = 0; i < 4; ++i) {
            r.codes[i] = q.field(3 + i).asInt();
            // A negative code takes the item off the row of its absolute value.
            if (r.codes[i] != 0 && !known.contains(qAbs(r.codes[i])))
                r.unknownCode = true;
        }
        r.unknownWithItems = r.unknownCode && withItems.contains(r.element);
        list.append(r);
    }
    return list;
}

void PayElementReturnRows::save(int element, const std::array<int, 4>& codes, const QString& user,
                                const QDateTime& now) const
{
    Query q(db_,
            QStringLiteral("UPDATE zrk_jt SET g081 = :g1, g082 = :g2, g083 = :g3, g084 = :g4, lmd = :lmd, "
                           "lmu = :lmu WHERE jogcim = :j"));
    // The placeholder numbers start at 1 and the array at 0, so codes[0] goes to g1 and codes[3]
    // to g4.
    for (int i = 0; i < 4; ++i)
        q.bind(QStringLiteral("g%1").arg(i + 1), codes[i]);
    q.bind(QStringLiteral("lmd"), now).bind(QStringLiteral("lmu"), user).bind(QStringLiteral("j"), element);
    q.execSql();
}

std::array<int, 4> PayElementReturnRows::parseCodes(const std::array<QString, 4>& texts)
{
    // The array starts as zeros, which is what a skipped blank text leaves. The texts "305",
    // "-41", " " and "" give 305, -41, 0, 0.
    std::array<int, 4> codes{};
    for (int i = 0; i < 4; ++i) {
        const QString text = texts[i].trimmed();
        if (text.isEmpty())
            continue;
        bool ok = false;
        const int code = text.toInt(&ok);
        // The length counts the sign: "-999" passes, "-1234" is refused although it is a whole
        // number. The first bad text ends the call, so no partly filled array is returned.
        if (!ok || text.size() > 4)
            throw ReturnError(QStringLiteral("A(z) %1. 08-as sor (\"%2\") nem egész szám, legfeljebb négy "
                                             "jeggyel; a jogcím sorai nem változtak.")
                                  .arg(i + 1)
                                  .arg(text));
        codes[i] = code;
    }
    return codes;
}

} // namespace efiling

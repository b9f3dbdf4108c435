/*
 * Reads and writes one person's rows of zrk_ptag over the connection it is given, and turns the
 * fund register zrk_ptar into combo items and back. A membership travels as a FundMembership whose
 * percentage and amount are texts; both pass decimalText on the way in, so a bad number throws
 * before the statement runs. New rows take their id from nextId_, and inserts and updates are
 * stamped with the clock's time and the user id.
 */
#include "personnel/presets/FundMemberships.h"

#include "platform/clock/Clock.h"
#include "platform/data/DbError.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"

#include <QStringList>

#include <cmath>

namespace {

// A number text for a decimal column of wholeDigits digits before the point and decimals after it: empty is
// 0, a decimal comma reads as a point. A text that is no number, or too large for the column, is refused
// naming the field; the embedded engine would otherwise store "abc" as 0 and "1,500,000" as 1.5.
QString decimalText(const QString& text, const QString& caption, int wholeDigits, int decimals)
{
    // A text of blanks only counts as empty too.
    if (text.trimmed().isEmpty())
        return QStringLiteral("0");
    // NumberFromText gives no value for a text it cannot read, and that becomes an error naming
    // the field, not a silent 0.
    const std::optional<double> value = platform::NumberFromText(text);
    if (!value)
        throw platform::DbError(platform::NotNumberInFieldMessage(caption, text));
    // The limit is on the size without the sign: with 6 whole digits 999999 passes, while 1000000
    // and -1000000 are refused.
    if (std::abs(*value) >= std::pow(10.0, wholeDigits))
        throw platform::DbError(
            QStringLiteral("A(z) „%1” mezőbe írt szám túl nagy: „%2”.").arg(caption, text.trimmed()));
    // The 'f' format gives a point and no exponent whatever the locale, so the CAST in the
    // statement can read it: 12.5 with 3 decimals becomes "12.500".
    return QString::number(*value, 'f', decimals);
}

// 6 whole digits and 3 decimals make the NUMERIC(9, 3) that the statements cast to; change both
// together.
QString percentText(const QString& text)
{
    return decimalText(text, QStringLiteral("Százalék"), 6, 3);
}

// 13 whole digits and 2 decimals fill the NUMERIC(15, 2) of the casts.
QString amountText(const QString& text)
{
    return decimalText(text, QStringLiteral("Összeg"), 13, 2);
}

// An invalid date is bound as a null that still carries the date type, so an emptied date field
// clears its column.
QVariant dateOrNull(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

} // namespace

FundMemberships::FundMemberships(platform::Connection& instance, std::function<int()> nextId, QString userId)
    : db_(instance), nextId_(std::move(nextId)), user_(std::move(userId))
{
}

QList<FundMembership> FundMemberships::list(int personId)
{
    // The left join keeps a membership whose fund is missing from the register; the order by id
    // settles rows of equal kind and fund, so the grid's order is the same after each reload.
    platform::Query q(db_, QStringLiteral("SELECT t.id, t.penztar, p.nev, t.tip, t.kod, t.belep, t.kilep, "
                                          "t.szaz, t.osszeg FROM zrk_ptag t "
                                          "LEFT JOIN zrk_ptar p ON p.penztar = t.penztar "
                                          "WHERE t.szem_id = :p ORDER BY t.tip, t.penztar, t.id"));
    q.bind(QStringLiteral("p"), personId).open();
    QList<FundMembership> rows;
    for (q.first(); !q.eof(); q.next()) {
        FundMembership m;
        m.id = q.field(0).asInt();
        m.fund = q.field(1).asString().trimmed();
        m.fundName = q.field(2).asString().trimmed();
        m.kind = q.field(3).asInt();
        m.code = q.field(4).asString().trimmed();
        m.from = q.field(5).asDate();
        m.to = q.field(6).asDate();
        m.percent = platform::PlainNumberText(q.field(7).value());
        m.amount = platform::PlainNumberText(q.field(8).value());
        rows << m;
    }
    return rows;
}

bool FundMemberships::add(int personId, const FundMembership& m)
{
    // Also catches the -1 of a kind combo without a selection. It returns before nextId_, so no id
    // is used up.
    if (m.kind <= 0)
        return false;
    // A refused percentage or amount throws while the values are being bound, before execSql, so
    // no row is inserted.
    platform::Query(
        db_,
        QStringLiteral("INSERT INTO zrk_ptag (id, szem_id, penztar, tip, kod, belep, kilep, "
                       "szaz, osszeg, elso, crd, cru) VALUES (:id, :p, :penztar, :tip, :kod, "
                       ":belep, :kilep, CAST(:szaz AS NUMERIC(9, 3)), CAST(:osszeg AS NUMERIC(15, 2)), 0, "
                       ":now, :user)"))
        .bind(QStringLiteral("id"), nextId_())
        .bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("penztar"), m.fund.trimmed())
        .bind(QStringLiteral("tip"), m.kind)
        .bind(QStringLiteral("kod"), m.code.trimmed())
        .bind(QStringLiteral("belep"), dateOrNull(m.from))
        .bind(QStringLiteral("kilep"), dateOrNull(m.to))
        .bind(QStringLiteral("szaz"), percentText(m.percent))
        .bind(QStringLiteral("osszeg"), amountText(m.amount))
        .bind(QStringLiteral("now"), platform::Clock::now())
        .bind(QStringLiteral("user"), user_)
        .execSql();
    return true;
}

void FundMemberships::modify(int personId, const FundMembership& m)
{
    // The stored start is read first to decide whether the update touches `belep` at all. If the
    // row is gone, the start counts as changed, but the update then matches no row.
    platform::Query stored(db_, QStringLiteral("SELECT belep FROM zrk_ptag WHERE id = :id"));
    stored.bind(QStringLiteral("id"), m.id).open();
    const bool startChanged = stored.isEmpty() || stored.field(0).asDate() != m.from;
    // The fragment ends in a comma because it is put right before "lmd = :now"; when the start is
    // unchanged it is empty and the list stays valid.
    const QString start = startChanged ? QStringLiteral("belep = :belep, ") : QString();
    platform::Query q(
        db_,
        QStringLiteral("UPDATE zrk_ptag SET tip = :tip, kilep = :kilep, szaz = CAST(:szaz AS NUMERIC(9, 3)), "
                       "kod = :kod, osszeg = CAST(:osszeg AS NUMERIC(15, 2)), %1lmd = :now, lmu = :user "
                       "WHERE penztar = :penztar AND szem_id = :p AND id = :id")
            .arg(start));
    q.bind(QStringLiteral("tip"), m.kind)
        .bind(QStringLiteral("kilep"), dateOrNull(m.to))
        .bind(QStringLiteral("szaz"), percentText(m.percent))
        .bind(QStringLiteral("kod"), m.code.trimmed())
        .bind(QStringLiteral("osszeg"), amountText(m.amount))
        .bind(QStringLiteral("now"), platform::Clock::now())
        .bind(QStringLiteral("user"), user_)
        .bind(QStringLiteral("penztar"), m.fund.trimmed())
        .bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("id"), m.id);
    // The parameter is in the statement only when the fragment was put in, so this condition has
    // to stay the same as the one above.
    if (startChanged)
        q.bind(QStringLiteral("belep"), dateOrNull(m.from));
    q.execSql();
}

// The person is part of the condition, so an id that belongs to another person deletes nothing.
void FundMemberships::remove(int personId, int rowId)
{
    platform::Query(db_, QStringLiteral("DELETE FROM zrk_ptag WHERE szem_id = :p AND id = :id"))
        .bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("id"), rowId)
        .execSql();
}

// The width of 8 is shared with fundOfItem, which cuts the code off again: code "12" becomes "12",
// six blanks, then the name. Codes have to fit in 8 characters for the way back to work.
QStringList FundMemberships::fundItems()
{
    platform::Query q(db_, QStringLiteral("SELECT penztar, nev FROM zrk_ptar ORDER BY penztar"));
    q.open();
    QStringList items;
    for (q.first(); !q.eof(); q.next())
        items << q.field(0).asString().trimmed().leftJustified(8, QLatin1Char(' ')) +
                     q.field(1).asString().trimmed();
    return items;
}

// An empty item gives an empty code, which is what a combo without a selection leads to.
QString FundMemberships::fundOfItem(const QString& item)
{
    return item.left(8).trimmed();
}

/*
 * Reads what the sick-pay window shows about a person: the kinds to choose from, the stored case
 * rows, the latest part, the sick-leave line and the children. The reading methods query the
 * shared connection anew on each call and return plain values, so a caller has to read again after
 * storing. The sick-leave figures come from SickLeaveDays.
 */
#include "payroll/sickpay/SickPayCases.h"

#include "payroll/sickpay/SickLeaveDays.h"

#include "platform/data/Connection.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"

namespace payroll::sickpay {

using platform::Query;

namespace {

// The day number that orders parts: year, month and first day.
const QString dayNumber = QStringLiteral("(ev * 10000 + honap * 100 + nap)");

// Gives one character per flag, so that the joined text in cases() keeps its three places: a blank
// becomes "N", " Ix" becomes "I".
QString flag(const QString& value)
{
    const QString v = value.trimmed();
    return v.isEmpty() ? QStringLiteral("N") : v.left(1);
}

} // namespace

SickPayCases::SickPayCases(platform::Connection& instance) : db_(instance) {}

bool SickPayCases::isOfferedKind(int code)
{
    return code == 22 || code == 24 || code == 25 || (code >= 35 && code <= 37) ||
           (code >= 45 && code <= 49) || (code >= 85 && code <= 88);
}

QList<BenefitKind> SickPayCases::kinds() const
{
    Query q(db_, QStringLiteral("SELECT kod, nev FROM zrk_kod WHERE tipus = 'I' ORDER BY kod"));
    q.open();
    QList<BenefitKind> out;
    for (q.first(); !q.eof(); q.next()) {
        const int code = q.field(0).asInt();
        // isOfferedKind narrows the type 'I' codes here rather than in the SQL, so the list and
        // that test can't drift apart.
        if (isOfferedKind(code))
            out.append({code, q.field(1).asString()});
    }
    return out;
}

QList<CaseRow> SickPayCases::cases(int person) const
{
    // The left join keeps a case whose code has no name in zrk_kod; its kind name is then blank.
    Query q(db_, QStringLiteral("SELECT t.id, k.nev, t.ev, t.honap, t.nap, t.x, t.k, t.f, t.v, t.osszeg, "
                                "t.fokifsz FROM zrk_tp_kiido t LEFT JOIN zrk_kod k ON k.tipus = 'I' AND "
                                "k.kod = t.kod WHERE t.szem_id = :p ORDER BY t.ev DESC, t.honap DESC, "
                                "t.nap DESC, t.id DESC"));
    q.bind(QStringLiteral("p"), person).open();
    QList<CaseRow> out;
    for (q.first(); !q.eof(); q.next()) {
        CaseRow r;
        r.id = q.field(0).asInt();
        r.kindName = q.field(1).asString().trimmed();
        r.first = QDate(q.field(2).asInt(), q.field(3).asInt(), q.field(4).asInt());
        r.days = q.field(5).asInt();
        // Both ends count: 5 days from 2024.03.10 end on 2024.03.14.
        r.last = r.first.addDays(r.days - 1);
        r.flags = flag(q.field(6).asString()) + flag(q.field(7).asString()) + flag(q.field(8).asString());
        r.amount = q.field(9).isNull() ? QString() : platform::PlainNumberText(q.field(9).value());
        r.closed = q.field(10).asInt() != 0;
        out.append(r);
    }
    return out;
}

int SickPayCases::earlierCaseCount(int person) const
{
    // dayNumber has no table prefix, so inside the subquery its columns belong to u, while t is
    // the outer row. Rows without a payment number are grouped as number 0. Parts from 5 January
    // and 1 February under one number count once, for the January part.
    Query q(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_tp_kiido t WHERE t.szem_id = :p AND ") +
                     QStringLiteral("(t.ev * 10000 + t.honap * 100 + t.nap) = (SELECT MIN") + dayNumber +
                     QStringLiteral(" FROM zrk_tp_kiido u WHERE u.szem_id = t.szem_id AND "
                                    "COALESCE(u.kifsz, 0) = COALESCE(t.kifsz, 0))"));
    q.bind(QStringLiteral("p"), person).open();
    return q.field(0).asInt();
}

std::optional<LatestPart> SickPayCases::latest(int person) const
{
    Query q(db_,
            QStringLiteral("SELECT ev, honap, nap, x, kod FROM zrk_tp_kiido WHERE szem_id = :p ORDER BY ") +
                dayNumber + QStringLiteral(" + x DESC, id LIMIT 1"));
    q.bind(QStringLiteral("p"), person).open();
    if (q.isEmpty())
        return std::nullopt;
    return LatestPart{QDate(q.field(0).asInt(), q.field(1).asInt(), q.field(2).asInt()), q.field(3).asInt(),
                      q.field(4).asInt()};
}

QString SickPayCases::sickLeaveLine(int person, int year) const
{
    // With 15 days entitled and 6 taken the line ends in 9; more taken than entitled makes it
    // negative.
    const std::optional<SickLeaveBalance> days = SickLeaveDays(db_).balance(person, year);
    if (!days)
        return {};
    return QStringLiteral("BSz napok száma Össz: %1  Kivett: %2  Marad : %3")
        .arg(days->entitled)
        .arg(days->taken)
        .arg(days->left());
}

QList<ChildRow> SickPayCases::children(int person) const
{
    Query q(db_, QStringLiteral("SELECT id, nev, szuldat, adosz, tajszam, szulhely FROM zrk_csp WHERE "
                                "szem_id = :p ORDER BY szuldat DESC, id"));
    q.bind(QStringLiteral("p"), person).open();
    QList<ChildRow> out;
    for (q.first(); !q.eof(); q.next())
        out.append({q.field(0).asInt(), q.field(1).asString(), q.field(2).asDate(), q.field(3).asString(),
                    q.field(4).asString(), q.field(5).asString()});
    return out;
}

ChildAge ChildAge::at(const QDate& birth, const QDate& incapacityFirstDay)
{
    // A missing date counts as 0 days, so no warning of age is raised.
    const qint64 days =
        birth.isValid() && incapacityFirstDay.isValid() ? birth.daysTo(incapacityFirstDay) : 0;
    // Exactly 365 days still passes: a birth on 2023.01.01 and an incapacity from 2024.01.01 give
    // 365, a day later 366 and the warning.
    if (days > 365)
        return {QStringLiteral("A gyerek idősebb mint 1 éves!"), true};
    return {QStringLiteral("A gyerek %1 napos").arg(days), false};
}

} // namespace payroll::sickpay

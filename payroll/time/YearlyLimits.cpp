/*
 * Loads a person's leave entitlement and the sums of the time rows for a year, and turns them into
 * warning texts. LeaveEntitlementReader and YearlySums each run one query. yearlyWarnings touches
 * no database: it compares the sums with remaining days in the optional form that
 * LeaveEntitlement::left returns. WarningOnce keeps state between calls and drops texts it has
 * already let through for the same person.
 */
#include "payroll/time/YearlyLimits.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QRegularExpression>
#include <QSqlDatabase>

namespace payroll {

using platform::Query;

std::optional<int> LeaveEntitlement::left(const std::optional<int>& max, const std::optional<int>& taken)
{
    // An unknown side makes the result unknown rather than 0, so a missing limit cannot look like
    // an exhausted one. The result may be negative: 20 allowed and 23 taken gives -3.
    if (!max || !taken)
        return std::nullopt;
    return *max - *taken;
}

LeaveEntitlement LeaveEntitlementReader::read(int personId, int year) const
{
    LeaveEntitlement e;
    if (!db_.database().tables().contains(QStringLiteral("zrk_pszab"), Qt::CaseInsensitive))
        return e;
    // The paid sum and edkfisz turn NULL into 0, so both are known whenever the row exists. max11,
    // maxbetn and edkbetn can stay NULL and then become nullopt in number().
    Query q(db_, QStringLiteral(
                     "SELECT max11, COALESCE(edk11, 0) AS edk11, maxbetn, edkbetn, "
                     "COALESCE(edkfisz, 0) AS edkfisz, COALESCE(max11, 0) + COALESCE(max12, 0) + "
                     "COALESCE(max13, 0) + COALESCE(max14, 0) + COALESCE(max15, 0) + COALESCE(max16, 0) + "
                     "COALESCE(max17, 0) + COALESCE(max18, 0) AS maxfisz2, szabmegv FROM zrk_pszab "
                     "WHERE szem_id = :p AND ev = :ev"));
    q.bind(QStringLiteral("p"), personId).bind(QStringLiteral("ev"), year).open();
    if (q.isEmpty())
        return e;
    const auto number = [&q](const char* column) -> std::optional<int> {
        const platform::Field f = q.field(QString::fromLatin1(column));
        if (f.isNull())
            return std::nullopt;
        // The cast drops the fraction: 12.5 becomes 12.
        return static_cast<int>(f.asFloat());
    };
    e.basicMax = number("max11");
    e.basicTaken = number("edk11");
    e.sickMax = number("maxbetn");
    e.sickTaken = number("edkbetn");
    e.paidMax = number("maxfisz2");
    e.paidTaken = number("edkfisz");
    if (!q.field(QStringLiteral("szabmegv")).isNull())
        e.paidOff = q.field(QStringLiteral("szabmegv")).asFloat();
    return e;
}

YearlySums YearlySums::read(platform::Connection& instance, int personId, int year, int month)
{
    // Aggregates without GROUP BY give one row even when nothing matches, and COALESCE makes its
    // sums 0, so no isEmpty check is needed. For month 5, h1 stops before month 5 and h2 includes
    // it.
    Query q(
        instance,
        QStringLiteral(
            "SELECT "
            "COALESCE(SUM(CASE WHEN kod BETWEEN 61 AND 68 AND honap < :m1 THEN ora ELSE 0 END), 0) AS h1, "
            "COALESCE(SUM(CASE WHEN kod BETWEEN 61 AND 68 AND honap <= :m2 THEN ora ELSE 0 END), 0) AS h2, "
            "COALESCE(SUM(CASE WHEN kod BETWEEN 11 AND 18 AND honap = :m3 THEN nap2 ELSE 0 END), 0) AS n, "
            "COALESCE(SUM(CASE WHEN kod = 21 AND honap = :m4 THEN nap2 ELSE 0 END), 0) AS s "
            "FROM zrk_tido WHERE szem_id = :p AND ev = :ev AND ab IS NOT NULL AND ab <> 'T' AND ab <> ''"));
    q.bind(QStringLiteral("m1"), month)
        .bind(QStringLiteral("m2"), month)
        .bind(QStringLiteral("m3"), month)
        .bind(QStringLiteral("m4"), month)
        .bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("ev"), year)
        .open();
    YearlySums s;
    s.overtimeBefore = q.field(QStringLiteral("h1")).asFloat();
    s.overtimeUpTo = q.field(QStringLiteral("h2")).asFloat();
    s.leaveDays = static_cast<int>(q.field(QStringLiteral("n")).asFloat());
    s.sickDays = static_cast<int>(q.field(QStringLiteral("s")).asFloat());
    return s;
}

QString YearlySums::hoursText(double hours)
{
    // Two decimals are written first, so there is a point to stop at: 12.50 becomes 12.5, and
    // 400.00 loses .00 but keeps the zeros of 400.
    return QString::number(hours, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QStringList yearlyWarnings(const YearlySums& sums, const std::optional<int>& paidLeft,
                           const std::optional<int>& sickLeft, bool timePageActive)
{
    QStringList out;
    // Exactly 400 hours gives no warning. This check stands before the page test because it
    // applies on every page.
    if (sums.overtimeUpTo > 400)
        out << QStringLiteral("A túlórák száma átlépte a 400-at");
    if (!timePageActive)
        return out;
    if (paidLeft && *paidLeft < sums.leaveDays)
        out << QStringLiteral(" A kiadott szabadság (%1) túllépte a keretet (%2)")
                   .arg(sums.leaveDays)
                   .arg(*paidLeft);
    if (sickLeft && *sickLeft < sums.sickDays)
        out << QStringLiteral(" A kiadott betegszabadság (%1) túllépte a keretet (%2)")
                   .arg(sums.sickDays)
                   .arg(*sickLeft);
    return out;
}

QStringList WarningOnce::filter(int personId, const QStringList& warnings)
{
    // Only the last person is remembered, so going from one person to another and back shows the
    // texts again. A text whose numbers changed counts as new.
    if (personId != person_) {
        person_ = personId;
        shown_.clear();
    }
    QStringList out;
    for (const QString& w : warnings) {
        if (!shown_.contains(w)) {
            shown_.insert(w);
            out << w;
        }
    }
    return out;
}

} // namespace payroll

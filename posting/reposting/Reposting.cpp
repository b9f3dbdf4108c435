/*
 * Lists closed months with their posting items and rebuilds one month on request. The month's last
 * day is the key throughout: periods() hands it out as the date, and items() and the delete in
 * run() match it against telj. The template count and the build take only its year and month.
 */
#include "posting/reposting/Reposting.h"

#include "platform/data/Connection.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace posting {

using platform::Query;

// Calendar rows of the same month are merged and the latest closing day is kept; a year and month
// that give no valid date are left out.
QList<Reposting::Period> Reposting::periods() const
{
    Query q(instance_, QStringLiteral("SELECT ev, ho, MAX(lezarva_d) AS lezarva_d FROM zrk_pszak "
                                      "WHERE lezarva = 'I' GROUP BY ev, ho ORDER BY ev DESC, ho DESC"));
    q.open();
    QList<Period> result;
    for (; !q.eof(); q.next()) {
        const PostingPeriod period{q[QStringLiteral("ev")].asInt(), q[QStringLiteral("ho")].asInt()};
        if (period.date().isValid())
            result.append({period.text(), period.date(), q[QStringLiteral("lezarva_d")].asDate()});
    }
    return result;
}

QList<Reposting::Item> Reposting::items(const QDate& date) const
{
    Query q(
        instance_,
        QStringLiteral("SELECT szoveg, szla, eszla, tartozik FROM zrk_pftet WHERE telj = :telj ORDER BY id"));
    q.bind(QStringLiteral("telj"), date).open();
    QList<Item> result;
    for (; !q.eof(); q.next())
        result.append({q[QStringLiteral("szoveg")].asString(), q[QStringLiteral("szla")].asString(),
                       q[QStringLiteral("eszla")].asString(),
                       platform::PlainNumberText(q[QStringLiteral("tartozik")].value())});
    return result;
}

int Reposting::templateCount(const QDate& date) const
{
    Query q(instance_, QStringLiteral("SELECT COUNT(*) FROM zrk_pfelo WHERE ev = :ev AND ho = :ho"));
    q.bind(QStringLiteral("ev"), date.year()).bind(QStringLiteral("ho"), date.month()).open();
    return q.field(0).asInt();
}

// The build only inserts, so without the delete before it the month's items would be there twice.
// The build dates its items to the month's last day, so the next run finds them again: 2024-03-31
// passes 2024 and 3, and the new rows get telj 2024-03-31.
void Reposting::run(const QDate& date) const
{
    platform::TransactionGuard transaction(instance_);
    Query remove(instance_, QStringLiteral("DELETE FROM zrk_pftet WHERE telj = :telj"));
    remove.bind(QStringLiteral("telj"), date).execSql();
    platform::StoredProc build(instance_, QStringLiteral("ZRK_konyvel"));
    build.declareParameters();
    // The positions follow the order in which ZRK_konyvel declares its parameters: @xbev, then
    // @xbho.
    build.param(1).setValue(date.year());
    build.param(2).setValue(date.month());
    build.execProc();
    transaction.commit();
}

} // namespace posting

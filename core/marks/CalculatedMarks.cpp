#include "core/marks/CalculatedMarks.h"

#include "platform/clock/Clock.h"
#include "platform/data/Query.h"

namespace core {

using platform::Query;

CalculatedMarks::CalculatedMarks(platform::Connection& db, QString user) : db_(db), user_(std::move(user)) {}

bool CalculatedMarks::clear(int personId, Runs runs) const
{
    QString sql;
    switch (runs) {
    case Runs::MonthEnd:
        sql =
            QStringLiteral("UPDATE zrk_kszt SET szamfa = 'N', lmd = :lmd, lmu = :lmu WHERE szem_id = :p AND "
                           "szamfa = 'I'");
        break;
    case Runs::AdHoc:
        sql =
            QStringLiteral("UPDATE zrk_kszt SET szamfb = 'N', lmd = :lmd, lmu = :lmu WHERE szem_id = :p AND "
                           "szamfb = 'I'");
        break;
    case Runs::Both:
        sql =
            QStringLiteral("UPDATE zrk_kszt SET szamfa = CASE WHEN szamfa = 'I' THEN 'N' ELSE szamfa END, "
                           "szamfb = CASE WHEN szamfb = 'I' THEN 'N' ELSE szamfb END, lmd = :lmd, lmu = :lmu "
                           "WHERE szem_id = :p AND (szamfa = 'I' OR szamfb = 'I')");
        break;
    }
    Query q(db_, sql);
    q.bind(QStringLiteral("lmd"), platform::Clock::now())
        .bind(QStringLiteral("lmu"), user_)
        .bind(QStringLiteral("p"), personId);
    return q.execSql() > 0;
}

} // namespace core

/*
 * Writes and reads two one-letter marks on a person's row in zrk_kszt. A value of the enumeration
 * decides which columns the SQL text names, while the person, the time and the user are bound
 * parameters. Each change is a single UPDATE that also stamps time and user. No transaction is
 * opened here, so a change belongs to whatever transaction the connection has.
 */
#include "core/marks/CalculatedMarks.h"

#include "platform/clock/Clock.h"
#include "platform/data/Query.h"

#include <QStringList>

namespace core {

using platform::Query;

namespace {

QStringList columnsOf(CalculatedMarks::Runs runs)
{
    switch (runs) {
    case CalculatedMarks::Runs::MonthEnd:
        return {QStringLiteral("szamfa")};
    case CalculatedMarks::Runs::AdHoc:
        return {QStringLiteral("szamfb")};
    case CalculatedMarks::Runs::Both:
        // Leaves the switch for the return below it, which lists both columns.
        break;
    }
    return {QStringLiteral("szamfa"), QStringLiteral("szamfb")};
}

} // namespace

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
    // Zero changed rows mean that no mark was set or that the person has no row.
    return q.execSql() > 0;
}

void CalculatedMarks::set(int personId, Runs runs, bool calculated) const
{
    // For Both this gives "szamfa = :v, szamfb = :v", so one bound value serves the two columns.
    QStringList assignments;
    for (const QString& column : columnsOf(runs))
        assignments << column + QStringLiteral(" = :v");
    Query(db_, QStringLiteral("UPDATE zrk_kszt SET %1, lmd = :lmd, lmu = :lmu WHERE szem_id = :s")
                   .arg(assignments.join(QStringLiteral(", "))))
        .bind(QStringLiteral("v"), calculated ? QStringLiteral("I") : QStringLiteral("N"))
        .bind(QStringLiteral("lmd"), platform::Clock::now())
        .bind(QStringLiteral("lmu"), user_)
        .bind(QStringLiteral("s"), personId)
        .execSql();
}

void CalculatedMarks::setClearingOther(int personId, Runs run, bool calculated) const
{
    // The run has to be MonthEnd or AdHoc, because just the first column is taken as the own one.
    const QString own = columnsOf(run).constFirst();
    const QString other =
        own == QLatin1String("szamfa") ? QStringLiteral("szamfb") : QStringLiteral("szamfa");
    // The WHERE has no condition on the marks, as the own mark is written in every case; the CASE
    // alone spares another value of the other mark.
    Query(db_, QStringLiteral("UPDATE zrk_kszt SET %1 = :v, %2 = CASE WHEN %2 = 'I' THEN 'N' ELSE %2 END, "
                              "lmd = :lmd, lmu = :lmu WHERE szem_id = :s")
                   .arg(own, other))
        .bind(QStringLiteral("v"), calculated ? QStringLiteral("I") : QStringLiteral("N"))
        .bind(QStringLiteral("lmd"), platform::Clock::now())
        .bind(QStringLiteral("lmu"), user_)
        .bind(QStringLiteral("s"), personId)
        .execSql();
}

// A person without a row gives an empty result and so counts as not set.
bool CalculatedMarks::isSet(int personId, Runs runs) const
{
    QStringList conditions;
    for (const QString& column : columnsOf(runs))
        conditions << column + QStringLiteral(" = 'I'");
    Query q(db_, QStringLiteral("SELECT 1 AS v FROM zrk_kszt WHERE szem_id = :s AND %1")
                     .arg(conditions.join(QStringLiteral(" AND "))));
    q.bind(QStringLiteral("s"), personId).open();
    return !q.isEmpty();
}

} // namespace core

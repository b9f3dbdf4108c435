// ZRK_lista_statisztika_rehab: the staff numbers of a year up to the end of a quarter, the base of the
// rehabilitation contribution.
#include "database/ProcParameters.h"
#include "efiling/procedures/EfilingProcedures.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QDate>

namespace database {

namespace {

using platform::ParamType;
using platform::ProcedureContext;
using platform::Query;
using procparams::in;

// Hundredths to the decimal text of the table (two decimals).
QString decimalText(qint64 hundredths)
{
    return QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

// a / b in hundredths, rounded half up.
qint64 ratioHundredths(qint64 a, qint64 b)
{
    return b == 0 ? 0 : (a * 200 + b) / (2 * b);
}

// Replaces the year's rows: per person employed in any month up to the quarter's end (type "a0") the
// month's headcount share, the days employed over the days of the month, in hundredths rounded half up;
// then the total row (type "b0"). h_eves is the average of the months up to the quarter's end.
void rehabStatistic(ProcedureContext& ctx)
{
    platform::Connection& db = ctx.connection();
    const int year = ctx.inInt(QStringLiteral("@ev"));
    const int quarter = qBound(1, ctx.inInt(QStringLiteral("@negyedev")), 4);
    const int months = quarter * 3;
    const QDate first(year, 1, 1);
    const QDate last = QDate(year, months, 1).addMonths(1).addDays(-1);

    Query clear(db, QStringLiteral("DELETE FROM zrk_stat_rehab WHERE ev = :ev"));
    clear.bind(QStringLiteral("ev"), year).execSql();

    Query persons(db, QStringLiteral("SELECT szemely, nev, belep, kilep FROM zrk_kszt WHERE szemely > 0 AND "
                                     "belep IS NOT NULL AND belep <= :last AND (kilep IS NULL OR kilep >= "
                                     ":first) ORDER BY szemely"));
    persons.bind(QStringLiteral("last"), last).bind(QStringLiteral("first"), first).open();

    QStringList columns{QStringLiteral("ev"), QStringLiteral("tipus"), QStringLiteral("szemely"),
                        QStringLiteral("nev")};
    for (int m = 1; m <= months; ++m)
        columns << QStringLiteral("h%1").arg(m, 2, 10, QLatin1Char('0'));
    columns << QStringLiteral("h_eves");
    QStringList values;
    for (const QString& c : columns)
        values << QLatin1Char(':') + c;
    Query insert(db, QStringLiteral("INSERT INTO zrk_stat_rehab (%1) VALUES (%2)")
                         .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    const auto write = [&](const QString& type, const QVariant& number, const QString& name,
                           const QList<qint64>& shares) {
        insert.bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("tipus"), type)
            .bind(QStringLiteral("szemely"), number)
            .bind(QStringLiteral("nev"), name);
        qint64 sum = 0;
        for (int m = 1; m <= months; ++m) {
            insert.bind(QStringLiteral("h%1").arg(m, 2, 10, QLatin1Char('0')), decimalText(shares.at(m - 1)));
            sum += shares.at(m - 1);
        }
        insert.bind(QStringLiteral("h_eves"), decimalText(ratioHundredths(sum, months * 100))).execSql();
    };

    QList<qint64> totals(months, 0);
    for (persons.first(); !persons.eof(); persons.next()) {
        const QDate entry = persons.field(2).asDate();
        const QDate exit = persons.field(3).isNull() ? QDate(9999, 12, 31) : persons.field(3).asDate();
        QList<qint64> shares;
        for (int m = 1; m <= months; ++m) {
            const QDate start(year, m, 1);
            const QDate end = start.addMonths(1).addDays(-1);
            const QDate from = qMax(start, entry);
            const QDate to = qMin(end, exit);
            const qint64 days = from <= to ? from.daysTo(to) + 1 : 0;
            shares << ratioHundredths(days, start.daysInMonth());
            totals[m - 1] += shares.last();
        }
        write(QStringLiteral("a0"), persons.field(0).asInt(), persons.field(1).asString().trimmed(), shares);
    }
    write(QStringLiteral("b0"), QVariant(QMetaType(QMetaType::Int)),
          QStringLiteral("Statisztikai állományi létszám összesen"), totals);
}

} // namespace

void registerRehabProcedure(platform::ProcedureRegistry& registry)
{
    registry.add({QStringLiteral("ZRK_lista_statisztika_rehab"),
                  {in(QStringLiteral("@id")), in(QStringLiteral("@ev")), in(QStringLiteral("@negyedev"))},
                  &rehabStatistic});
}

} // namespace database

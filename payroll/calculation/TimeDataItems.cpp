#include "payroll/calculation/TimeDataItems.h"

#include "payroll/calculation/CalculatedItem.h"
#include "personnel/procedures/RecordTableProcedures.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"

#include <QHash>
#include <QList>

#include <cmath>
#include <optional>

namespace payroll {

using platform::Query;

namespace {

struct TimeDataElement {
    int code = 0;
    int handling = 0;
    double percent = 0;
    QList<int> timeCodes; // position n of `idoadat` 'I': time code n
};

QList<TimeDataElement> absenceFeeElements(platform::Connection& db)
{
    Query q(db, QStringLiteral("SELECT jogcim, kezeles, szszaz, idoadat FROM zrk_jt WHERE szmod = :method "
                               "AND szalap = :base AND idoadat IS NOT NULL ORDER BY jogcim"));
    q.bind(QStringLiteral("method"), TimeDataItems::timeDataMethod)
        .bind(QStringLiteral("base"), TimeDataItems::absenceFeeBase)
        .open();
    QList<TimeDataElement> elements;
    for (q.first(); !q.eof(); q.next()) {
        TimeDataElement e{q.field(0).asInt(), q.field(1).asInt(), q.field(2).asFloat(), {}};
        const QString takes = q.field(3).asString();
        for (int i = 0; i < takes.size(); ++i) {
            if (takes.at(i) == QLatin1Char('I'))
                e.timeCodes << i + 1;
        }
        if (!e.timeCodes.isEmpty())
            elements << e;
    }
    return elements;
}

// The hours of the person's open day rows of the month, by time code.
QHash<int, double> openHoursByCode(platform::Connection& db, int person, int year, int month)
{
    Query q(db, QStringLiteral("SELECT kod, SUM(ora) FROM zrk_tido WHERE szem_id = :p AND ev = :ev "
                               "AND honap = :ho AND tol > 0 AND COALESCE(fokifsz, 0) = 0 GROUP BY kod"));
    q.bind(QStringLiteral("p"), person).bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month);
    q.open();
    QHash<int, double> hours;
    for (q.first(); !q.eof(); q.next())
        hours.insert(q.field(0).asInt(), platform::PlainNumberText(q.field(1).value()).toDouble());
    return hours;
}

} // namespace

void TimeDataItems::bring(int person, int year, int month) const
{
    const QList<TimeDataElement> elements = absenceFeeElements(instance_);
    if (elements.isEmpty())
        return;
    const QHash<int, double> hoursByCode = openHoursByCode(instance_, person, year, month);
    // The fee is read once, and only for a month with hours.
    std::optional<double> feePerHour;
    for (const TimeDataElement& e : elements) {
        double hours = 0;
        for (int code : e.timeCodes)
            hours += hoursByCode.value(code);
        if (hours != 0 && !feePerHour)
            feePerHour = database::recordtables::absenceFeePerHour(instance_, person);
        const qint64 amount = hours == 0 ? 0 : std::llround(hours * *feePerHour * e.percent / 100.0);
        Query open(instance_, QStringLiteral("SELECT id, cru FROM zrk_jogc WHERE szem_id = :p AND ev = :ev "
                                             "AND honap = :ho AND ab = 'A' AND fokifsz = 0 AND jogcim = :j "
                                             "ORDER BY id"));
        open.bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("ho"), month)
            .bind(QStringLiteral("j"), e.code)
            .open();
        if (open.isEmpty()) {
            if (amount > 0)
                enterCalculatedItem(instance_, CalculatedItem{person, year, month, e.code, e.handling,
                                                              QString::number(amount)});
            continue;
        }
        if (open.field(1).asString().trimmed() != calculationUser)
            continue; // entered by the clerk
        const int id = open.field(0).asInt();
        if (amount > 0) {
            setOpenItemAmount(instance_, id, QString::number(amount));
        } else {
            Query(instance_, QStringLiteral("DELETE FROM zrk_jogc WHERE id = :id"))
                .bind(QStringLiteral("id"), id)
                .execSql();
        }
    }
}

} // namespace payroll

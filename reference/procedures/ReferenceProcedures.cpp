// Stand-ins of the reference-data subsystem's procedures: the calculation order of the pay elements and
// the planned days and months of a person's working-time frame.
#include "reference/procedures/ReferenceProcedures.h"

#include "core/procedures/CoreProcedures.h"
#include "database/ProcParameters.h"
#include "reference/procedures/FramePlanner.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QList>
#include <QMap>
#include <QSet>

namespace database {

namespace {

using platform::ParamType;
using platform::ProcedureContext;
using platform::ProcParameter;
using platform::Query;

// The gap between neighbouring places of the calculation order after a renumbering.
constexpr int orderStep = 10;

// ZRK_jtkezeles: moves the pay element at calculation place @xbmit right after the one at place
// @xbmiutan and renumbers the order of every pay element (the new element at place 0 included) in
// steps of ten, keeping the order of the others. Elements of code 0 are no pay elements and keep
// their place. Nothing happens when either place names no element or both name the same one. The
// payroll year @xbev is accepted; the order is the same for every year.
void movePayElement(ProcedureContext& ctx)
{
    platform::Connection& c = ctx.connection();
    const int moved = ctx.inInt(QStringLiteral("@xbmit"));
    const int after = ctx.inInt(QStringLiteral("@xbmiutan"));
    Query q(c,
            QStringLiteral("SELECT jogcim, kezeles FROM zrk_jt WHERE jogcim <> 0 ORDER BY kezeles, jogcim"));
    q.open();
    QList<int> order;
    int movedCode = -1;
    int afterCode = -1;
    for (q.first(); !q.eof(); q.next()) {
        const int code = q.field(0).asInt();
        const int place = q.field(1).asInt();
        if (place == moved && movedCode < 0)
            movedCode = code;
        else
            order.append(code);
        if (place == after && afterCode < 0)
            afterCode = code;
    }
    if (movedCode < 0 || afterCode < 0 || movedCode == afterCode)
        return;
    order.insert(order.indexOf(afterCode) + 1, movedCode);
    Query update(c, QStringLiteral("UPDATE zrk_jt SET kezeles = :k WHERE jogcim = :j"));
    for (int i = 0; i < order.size(); ++i)
        update.bind(QStringLiteral("k"), (i + 1) * orderStep)
            .bind(QStringLiteral("j"), order.at(i))
            .execSql();
}

// The frame's end date from its text year.month.day.
QDate frameDate(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    return parts.size() == 3 ? QDate(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt()) : QDate();
}

// ZRK_IK_KERET: lays out the working-time frame @xbik_apa_id of the person @xbszem_id once the frame is
// recorded: links the person to the frame (zrk_ik_szemely, unused), writes one day row per planned
// working day from the frame's start to its end (zrk_wtido: the day's hours, to post as they are) and
// one month row per month with the month's planned hours (zrk_ik_tido, time code 10, open). The days
// come from the person's calendar (the general one for months it lacks) and the person's daily hours.
// Called again, it keeps the link and the days already posted and lays out the rest anew.
void layOutFrame(ProcedureContext& ctx)
{
    platform::Connection& c = ctx.connection();
    const int person = ctx.inInt(QStringLiteral("@xbszem_id"));
    const int frame = ctx.inInt(QStringLiteral("@xbik_apa_id"));
    Query head(c,
               QStringLiteral("SELECT ev, ho, nap, vege FROM zrk_ik_fiu WHERE ik_apa_id = :apa ORDER BY id"));
    head.bind(QStringLiteral("apa"), frame);
    head.open();
    if (head.isEmpty())
        return;
    const QDate start(head.field(0).asInt(), head.field(1).asInt(), head.field(2).asInt());
    const QDate end = frameDate(head.field(3).asString());
    const FramePlanner::PersonHours hours = FramePlanner::personHours(c, person);
    const FramePlanner::Plan plan =
        FramePlanner::plan(start, end, hours.normal, hours.shorter, [&](int year, int month) {
            return FramePlanner::monthDays(c, hours.calendar, year, month);
        });

    Query linked(
        c, QStringLiteral("SELECT COUNT(*) FROM zrk_ik_szemely WHERE szem_id = :p AND ik_apa_id = :apa"));
    linked.bind(QStringLiteral("p"), person).bind(QStringLiteral("apa"), frame);
    linked.open();
    if (linked.field(0).asInt() == 0)
        Query(c, QStringLiteral("INSERT INTO zrk_ik_szemely (id, szem_id, ik_apa_id) VALUES (:id, :p, :apa)"))
            .bind(QStringLiteral("id"), drawNextId(c))
            .bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("apa"), frame)
            .execSql();

    // Days already posted stay; the others are laid out anew.
    Query(c, QStringLiteral("DELETE FROM zrk_wtido WHERE szem_id = :p AND ik_apa_id = :apa AND "
                            "(tido_id IS NULL OR tido_id = 0)"))
        .bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("apa"), frame)
        .execSql();
    Query posted(
        c, QStringLiteral("SELECT ev, honap, nap FROM zrk_wtido WHERE szem_id = :p AND ik_apa_id = :apa"));
    posted.bind(QStringLiteral("p"), person).bind(QStringLiteral("apa"), frame);
    posted.open();
    QSet<QDate> kept;
    for (posted.first(); !posted.eof(); posted.next())
        kept.insert(QDate(posted.field(0).asInt(), posted.field(1).asInt(), posted.field(2).asInt()));

    const int count = static_cast<int>(plan.days.size());
    int nextId = count > 0 ? drawNextId(c, count) - count : 0;
    Query day(c, QStringLiteral(
                     "INSERT INTO zrk_wtido (id, ev, honap, nap, ora, orateny, jelleg, szem_id, ik_apa_id, "
                     "tido_id) VALUES (:id, :ev, :ho, :nap, :ora, :ora2, :jelleg, :p, :apa, 0)"));
    QMap<std::pair<int, int>, double> monthHours;
    for (const FramePlanner::Day& d : plan.days) {
        monthHours[{d.date.year(), d.date.month()}] += d.hours;
        ++nextId;
        if (kept.contains(d.date))
            continue;
        day.bind(QStringLiteral("id"), nextId)
            .bind(QStringLiteral("ev"), d.date.year())
            .bind(QStringLiteral("ho"), d.date.month())
            .bind(QStringLiteral("nap"), d.date.day())
            .bind(QStringLiteral("ora"), d.hours)
            .bind(QStringLiteral("ora2"), d.hours)
            .bind(QStringLiteral("jelleg"), QString(d.letter))
            .bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("apa"), frame)
            .execSql();
    }

    // The months: open rows are written anew, closed ones stay.
    Query(c, QStringLiteral("DELETE FROM zrk_ik_tido WHERE szem_id = :p AND ik_apa_id = :apa AND "
                            "(lezarva IS NULL OR lezarva <> 'I')"))
        .bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("apa"), frame)
        .execSql();
    Query month(c, QStringLiteral(
                       "INSERT INTO zrk_ik_tido (id, szemely, szem_id, ik_apa_id, ev, honap, kod, ora, "
                       "lezarva, hasznalt) SELECT :id, szemely, szem_id, :apa, :ev, :ho, 10, :ora, 'N', 'N' "
                       "FROM zrk_kszt WHERE szem_id = :p AND NOT EXISTS (SELECT 1 FROM zrk_ik_tido t "
                       "WHERE t.szem_id = :p2 AND t.ik_apa_id = :apa2 AND t.ev = :ev2 AND t.honap = :ho2)"));
    for (auto it = monthHours.cbegin(); it != monthHours.cend(); ++it)
        month.bind(QStringLiteral("id"), drawNextId(c))
            .bind(QStringLiteral("apa"), frame)
            .bind(QStringLiteral("ev"), it.key().first)
            .bind(QStringLiteral("ho"), it.key().second)
            .bind(QStringLiteral("ora"), it.value())
            .bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("p2"), person)
            .bind(QStringLiteral("apa2"), frame)
            .bind(QStringLiteral("ev2"), it.key().first)
            .bind(QStringLiteral("ho2"), it.key().second)
            .execSql();
}

using procparams::in;

} // namespace

void registerReferenceProcedures(platform::ProcedureRegistry& registry)
{
    registry.add(
        {QStringLiteral("ZRK_jtkezeles"),
         {in(QStringLiteral("@xbev"), ParamType::Integer), in(QStringLiteral("@xbmit"), ParamType::Integer),
          in(QStringLiteral("@xbmiutan"), ParamType::Integer)},
         &movePayElement});
    registry.add({QStringLiteral("ZRK_IK_KERET"),
                  {in(QStringLiteral("@xbszem_id"), ParamType::Integer),
                   in(QStringLiteral("@xbik_apa_id"), ParamType::Integer)},
                  &layOutFrame});
}

} // namespace database

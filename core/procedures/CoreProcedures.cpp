// Stand-ins of the instance database's shared procedures: the id sequence, identity checks, counts
// for the main window, name parts, the database size and the run log.
#include "core/procedures/CoreProcedures.h"

#include "core/procedures/IdentityChecks.h"
#include "core/procedures/PersonNames.h"
#include "database/ProcParameters.h"
#include "database/SchemaModel.h"
#include "platform/clock/Clock.h"

#include "core/settings/InstanceSettings.h"
#include "core/text/NameRoutines.h"
#include "core/text/TextRoutines.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QDateTime>
#include <QFileInfo>

namespace database {

using platform::Connection;
using platform::ParamDirection;
using platform::ParamType;
using platform::ProcedureContext;
using platform::ProcedureDefinition;
using platform::ProcParameter;
using platform::Query;

namespace {

using procparams::in;
using procparams::inOut;

QString settingValue(Connection& c, const QString& key)
{
    return InstanceSettings(c).read(key);
}

// ZRK_ID_SEQ_INC: the next id of the one sequence that serves every table and work list.
void idSequenceIncrement(ProcedureContext& ctx)
{
    const int step = qMax(1, ctx.inInt(QStringLiteral("@idseq_val")));
    ctx.setOut(QStringLiteral("@idseq_val"), drawNextId(ctx.connection(), step));
}

// ZRK_ID_RAK: raises the sequence above every id the instance's tables hold (after imports and copies).
void raiseIdSequence(ProcedureContext& ctx)
{
    Connection& c = ctx.connection();
    qint64 highest = 0;
    for (const TableDef& t : instanceSchema().tables()) {
        if (t.name == QLatin1String("zrk__sys_id_seq") || !t.column(QStringLiteral("id")))
            continue;
        Query q(c, QStringLiteral("SELECT MAX(id) FROM %1").arg(t.name));
        q.open();
        highest = qMax(highest, q.field(0).asInt64());
    }
    Query raise(c, QStringLiteral("UPDATE zrk__sys_id_seq SET id = :top WHERE id < :top"));
    raise.bind(QStringLiteral("top"), highest);
    raise.execSql();
}

void taxIdCheck(ProcedureContext& ctx)
{
    const CheckResult r =
        checkTaxId(ctx.inText(QStringLiteral("@adosz")), ctx.inDate(QStringLiteral("@szuldat")));
    ctx.setOut(QStringLiteral("@hibakod"), r.code);
    ctx.setOut(QStringLiteral("@hiba"), r.text);
}

void tajCheck(ProcedureContext& ctx)
{
    const CheckResult r = checkTaj(ctx.inText(QStringLiteral("@tajsz")));
    ctx.setOut(QStringLiteral("@hibakod"), r.code);
    ctx.setOut(QStringLiteral("@hiba"), r.text);
}

// ZRK_lista_hozar_alarm: after a month closing, lists the persons who still have open pay items in a
// month before the current period, as work-list rows under the id -(year x 100 + month) of the current
// period (printed by the person-documents printer), and returns their number.
void monthCloseAlarm(ProcedureContext& ctx)
{
    Connection& c = ctx.connection();
    const int year = settingValue(c, QStringLiteral("PWNAPEV")).toInt();
    const int month = settingValue(c, QStringLiteral("PWNAPHO")).toInt();
    const int listId = -(year * 100 + month);

    Query clear(c, QStringLiteral("DELETE FROM zrk_wlist WHERE id = :id"));
    clear.bind(QStringLiteral("id"), listId);
    clear.execSql();

    Query header(c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, n0, ch0) VALUES (:id, 0, :id, :text)"));
    header.bind(QStringLiteral("id"), listId)
        .bind(QStringLiteral("text"), QStringLiteral("Zárás után nyitva maradt tételek"));
    header.execSql();

    // One row per person and earlier month with open items, numbered in the order of person number,
    // year and month; ch0 is the month as "yyyy.mm", ch1 the number of open items.
    Query rows(
        c,
        QStringLiteral(
            "INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, n0, ch0, ch1) "
            "SELECT CAST(:id AS INTEGER), ROW_NUMBER() OVER (ORDER BY k.szemely, j.ev, j.honap, j.szem_id), "
            "j.szem_id, k.szemely, k.nev, 0, "
            "CAST(j.ev AS VARCHAR(10)) || '.' || CASE WHEN j.honap < 10 THEN '0' ELSE '' END || "
            "CAST(j.honap AS VARCHAR(10)), CAST(COUNT(*) AS VARCHAR(10)) || CAST(:items AS VARCHAR(20)) "
            "FROM zrk_jogc j LEFT JOIN zrk_kszt k ON k.szem_id = j.szem_id "
            "WHERE j.fokifsz = 0 AND (j.ev * 100 + j.honap) < :period "
            "GROUP BY j.szem_id, k.szemely, k.nev, j.ev, j.honap"));
    rows.bind(QStringLiteral("id"), listId)
        .bind(QStringLiteral("items"), QStringLiteral(" nyitott tétel"))
        .bind(QStringLiteral("period"), year * 100 + month);
    ctx.setOut(QStringLiteral("@db"), rows.execSql());
}

// ZRK_bf_kot_jogc_ell: the number of required payroll roles (pension and health contributions, the
// regular tax advance) whose setting names no pay element of the master.
void mandatoryPayElementCheck(ProcedureContext& ctx)
{
    Connection& c = ctx.connection();
    int missing = 0;
    for (const char* key : {"PWNYB8LE", "PWEULE", "PWEPLE", "PWADORLE"}) {
        const QString value = settingValue(c, QString::fromLatin1(key));
        bool ok = false;
        const int code = value.toInt(&ok);
        if (!ok || code <= 0) {
            ++missing;
            continue;
        }
        Query q(c, QStringLiteral("SELECT COUNT(*) FROM zrk_jt WHERE jogcim = :j"));
        q.bind(QStringLiteral("j"), code);
        q.open();
        if (q.field(0).asInt() == 0)
            ++missing;
    }
    ctx.setOut(QStringLiteral("@db"), missing);
}

// ZRK_bf_nevoszto_extra: a part of a person's own ('N'), birth ('L') or mother's ('A') name: 'V' family
// name, 'K' given names, 'K1' first, 'K2' second given name (see PersonName::part).
void namePart(ProcedureContext& ctx)
{
    const PersonNames names = PersonNames::read(ctx.connection(), ctx.inInt(QStringLiteral("@szem_id")));
    ctx.setOut(QStringLiteral("@vissza"),
               names.of(ctx.inText(QStringLiteral("@melyik"))).part(ctx.inText(QStringLiteral("@mit"))));
}

// ZRK_bf__dbmeret: the size in megabytes of the named database of the server (the connected one
// when the name names none), as displayable text.
void databaseSize(ProcedureContext& ctx)
{
    Connection& c = ctx.connection();
    const QString name = ctx.inText(QStringLiteral("@xbDb")).trimmed();
    qint64 bytes = -1;
    if (c.engine() == platform::Engine::Postgres) {
        Query q(c, QStringLiteral("SELECT pg_database_size(datname) FROM pg_database WHERE datname = :name"));
        q.bind(QStringLiteral("name"), name);
        q.open();
        if (!q.isEmpty())
            bytes = q.field(0).asInt64();
    } else if (!name.isEmpty() && name.compare(c.databaseName(), Qt::CaseInsensitive) != 0) {
        const QString path = Connection::sqliteFilePath(c.params().sqliteFolder(), name);
        if (!path.isEmpty() && QFileInfo::exists(path))
            bytes = QFileInfo(path).size();
    }
    if (bytes < 0) {
        Query q(c, c.dialect().databaseSizeQuery());
        q.open();
        bytes = q.field(0).asInt64();
    }
    ctx.setOut(QStringLiteral("@meret"),
               QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', 2));
}

// ZRK_naplo_monitor: records one run (closings, file writes) in the run log.
void runLog(ProcedureContext& ctx)
{
    Connection& c = ctx.connection();
    Query q(c, QStringLiteral(
                   "INSERT INTO zrk_naplo (id, xt, nev, cru, crd) VALUES (:id, :xt, :nev, :cru, :crd)"));
    q.bind(QStringLiteral("id"), drawNextId(c))
        .bind(QStringLiteral("xt"), ctx.inText(QStringLiteral("@xt")).left(2))
        .bind(QStringLiteral("nev"), ctx.inText(QStringLiteral("@nev")).left(100))
        .bind(QStringLiteral("cru"), ctx.inText(QStringLiteral("@cru")).left(30))
        .bind(QStringLiteral("crd"), platform::Clock::now());
    q.execSql();
}

// ZRK_ures: keeps the choices of a list window for its printer: one work-list row under the list id
// @xbid (ssz 0) with the ten range values @xbtol1, @xbig1 .. @xbtol5, @xbig5 in ch1 to ch10, the order
// @xbrend in n1 and @n2 in n2. A row left under the same id by an earlier call is replaced.
void keepListChoices(ProcedureContext& ctx)
{
    Connection& c = ctx.connection();
    const int id = ctx.inInt(QStringLiteral("@xbid"));
    Query remove(c, QStringLiteral("DELETE FROM zrk_wlist WHERE id = :id AND ssz = 0"));
    remove.bind(QStringLiteral("id"), id).execSql();
    Query q(c, QStringLiteral(
                   "INSERT INTO zrk_wlist (id, ssz, ch1, ch2, ch3, ch4, ch5, ch6, ch7, ch8, ch9, ch10, "
                   "n1, n2) VALUES (:id, 0, :ch1, :ch2, :ch3, :ch4, :ch5, :ch6, :ch7, :ch8, :ch9, "
                   ":ch10, :n1, :n2)"));
    q.bind(QStringLiteral("id"), id);
    for (int i = 1; i <= 5; ++i) {
        q.bind(QStringLiteral("ch%1").arg(2 * i - 1), ctx.inText(QStringLiteral("@xbtol%1").arg(i)));
        q.bind(QStringLiteral("ch%1").arg(2 * i), ctx.inText(QStringLiteral("@xbig%1").arg(i)));
    }
    q.bind(QStringLiteral("n1"), ctx.inInt(QStringLiteral("@xbrend")))
        .bind(QStringLiteral("n2"), ctx.inInt(QStringLiteral("@n2")))
        .execSql();
}

} // namespace

int drawNextId(Connection& connection, int step)
{
    Query q(connection, QStringLiteral("UPDATE zrk__sys_id_seq SET id = id + :step RETURNING id"));
    q.bind(QStringLiteral("step"), step);
    q.open();
    if (q.isEmpty())
        throw platform::DbError(QStringLiteral("Az azonosítók sorozatának (zrk__sys_id_seq) nincs sora."),
                                q.sql());
    return q.field(0).asInt();
}

void registerCoreProcedures(platform::ProcedureRegistry& registry)
{
    registry.add({QStringLiteral("ZRK_ID_SEQ_INC"),
                  {inOut(QStringLiteral("@idseq_val"), ParamType::Integer)},
                  &idSequenceIncrement});
    registry.add({QStringLiteral("ZRK_ID_RAK"), {}, &raiseIdSequence});
    registry.add({QStringLiteral("ZRK_ell_adoazon"),
                  {in(QStringLiteral("@adosz"), ParamType::Text, 11),
                   in(QStringLiteral("@szuldat"), ParamType::DateTime),
                   inOut(QStringLiteral("@hibakod"), ParamType::Integer),
                   inOut(QStringLiteral("@hiba"), ParamType::Text, 80)},
                  &taxIdCheck});
    registry.add({QStringLiteral("ZRK_ell_tajsz"),
                  {in(QStringLiteral("@tajsz"), ParamType::Text, 10),
                   inOut(QStringLiteral("@hibakod"), ParamType::Integer),
                   inOut(QStringLiteral("@hiba"), ParamType::Text, 80)},
                  &tajCheck});
    registry.add({QStringLiteral("ZRK_lista_hozar_alarm"),
                  {inOut(QStringLiteral("@db"), ParamType::Integer)},
                  &monthCloseAlarm});
    registry.add({QStringLiteral("ZRK_bf_kot_jogc_ell"),
                  {inOut(QStringLiteral("@db"), ParamType::Integer)},
                  &mandatoryPayElementCheck});
    registry.add(
        {QStringLiteral("ZRK_bf_nevoszto_extra"),
         {in(QStringLiteral("@szem_id"), ParamType::Integer),
          in(QStringLiteral("@melyik"), ParamType::Text, 1), in(QStringLiteral("@mit"), ParamType::Text, 2),
          inOut(QStringLiteral("@vissza"), ParamType::Text, 40)},
         &namePart});
    registry.add({QStringLiteral("ZRK_bf__dbmeret"),
                  {in(QStringLiteral("@xbDb"), ParamType::Text, 30),
                   inOut(QStringLiteral("@meret"), ParamType::Text, 10)},
                  &databaseSize});
    QList<ProcParameter> listChoices{in(QStringLiteral("@xbid"), ParamType::Integer),
                                     in(QStringLiteral("@xbtol1"), ParamType::Text, 600),
                                     in(QStringLiteral("@xbig1"), ParamType::Text, 100)};
    for (int i = 2; i <= 5; ++i)
        listChoices << in(QStringLiteral("@xbtol%1").arg(i), ParamType::Text, 100)
                    << in(QStringLiteral("@xbig%1").arg(i), ParamType::Text, 100);
    listChoices << in(QStringLiteral("@xbrend"), ParamType::Integer)
                << in(QStringLiteral("@n2"), ParamType::Integer)
                << in(QStringLiteral("@dat1"), ParamType::Text, 10);
    registry.add({QStringLiteral("ZRK_ures"), listChoices, &keepListChoices});
    registry.add(
        {QStringLiteral("ZRK_naplo_monitor"),
         {in(QStringLiteral("@xt"), ParamType::Text, 2), in(QStringLiteral("@nev"), ParamType::Text, 100),
          in(QStringLiteral("@cru"), ParamType::Text, 30)},
         &runLog});
}

std::optional<TimeCodeElement> elementTakingTimeCode(Connection& connection, int timeCode)
{
    Query q(connection,
            QStringLiteral("SELECT jogcim, kezeles, szszaz, idoadat FROM zrk_jt ORDER BY jogcim"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const QString takes = q.field(3).asString();
        if (timeCode >= 1 && timeCode <= takes.size() && takes.at(timeCode - 1) == QLatin1Char('I'))
            return TimeCodeElement{q.field(0).asInt(), q.field(1).asInt(), q.field(2).asFloat()};
    }
    return std::nullopt;
}

} // namespace database

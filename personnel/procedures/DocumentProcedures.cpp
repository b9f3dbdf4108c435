// Stand-ins of the procedures that fill the person printer's work lists with a person's documents: the
// family tax-credit and the first-marriage allowance declarations and the leave notice. Each document
// holds plain factual lines from the person's data (name, ids, year, dependants, bases); the printer's
// layout gives the rest.
#include "core/procedures/StatementRows.h"
#include "personnel/procedures/RecordTableProcedures.h"

#include "platform/data/Connection.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace database {

namespace {

using platform::ParamType;
using platform::ProcedureContext;
using platform::ProcParameter;
using platform::Query;

// One document of the person (@szem_id) and year (@ev) under the list id (@id), its header and the
// person's own lines written on construction. Its rows are numbered from 1 (the documents of several
// persons under one list id each start there) and are written even for a person that does not exist.
// key: n13 of its rows; flag: nt0 of the body row.
class Document : public StatementRows {
public:
    Document(ProcedureContext& ctx, const QString& title, int key, int flag)
        : StatementRows(ctx.connection(), ctx.inInt(QStringLiteral("@id")), Numbering::FromOne)
    {
        open(ctx.inInt(QStringLiteral("@szem_id")), ctx.inText(QStringLiteral("@ev")).trimmed().toInt(), key,
             flag);
        writeHead(title);
    }
};

// The sum of a month-row column of the person over the year, as text.
QString yearSum(Document& w, const QString& column)
{
    Query q(w.db(),
            QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM zrk_kszt2 WHERE szem_id = :p AND ev = :y")
                .arg(column));
    q.bind(QStringLiteral("p"), w.person()).bind(QStringLiteral("y"), w.year()).open();
    return platform::PlainNumberText(q.field(0).value());
}

// ZRK_lista_csaladikedv_2020: the family tax-credit declaration of the person and year: the person's
// lines, then one line per dependant (name and tax id) and their count.
void familyCreditDeclaration(ProcedureContext& ctx)
{
    Document w(ctx, QStringLiteral("Családi kedvezmény nyilatkozat"), ctx.inInt(QStringLiteral("@n13")),
               ctx.inInt(QStringLiteral("@nt0")));
    Query q(w.db(), QStringLiteral(
                        "INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, n0, n12, n13, nt0, ch0, ch1) "
                        "SELECT CAST(:id AS INTEGER), CAST(:base AS INTEGER) + ROW_NUMBER() OVER (ORDER BY "
                        "c.nev, c.adosz), "
                        "CAST(:p AS INTEGER), CAST(:szemely AS INTEGER), CAST(:nev AS VARCHAR(80)), 1, 0, "
                        "CAST(:key AS INTEGER), CAST(:nt0 AS INTEGER), 'Eltartott: ' || COALESCE(c.nev, '') "
                        "|| ', adóazonosító jel: ' "
                        "|| COALESCE(c.adosz, ''), '' FROM zrk_csp c WHERE c.szem_id = :p2"));
    q.bind(QStringLiteral("id"), w.listId())
        .bind(QStringLiteral("base"), w.nextRow() - 1)
        .bind(QStringLiteral("p"), w.person())
        .bind(QStringLiteral("szemely"), w.number())
        .bind(QStringLiteral("nev"), w.name())
        .bind(QStringLiteral("key"), w.key())
        .bind(QStringLiteral("nt0"), w.copy())
        .bind(QStringLiteral("p2"), w.person());
    w.skipRows(q.execSql());
    Query count(w.db(), QStringLiteral("SELECT COUNT(*) FROM zrk_csp WHERE szem_id = :p"));
    count.bind(QStringLiteral("p"), w.person()).open();
    w.line(QStringLiteral("Eltartottak száma"), QString::number(count.field(0).asInt()));
    w.line(QStringLiteral("Családi kedvezmény alapja az évben (Ft)"), yearSum(w, QStringLiteral("k_gyerek")));
}

// ZRK_lista_elsohazas_2020: the first-marriage allowance declaration: the person's lines and the
// allowance's base of the year's month rows.
void firstMarriageDeclaration(ProcedureContext& ctx)
{
    Document w(ctx, QStringLiteral("Első házasok kedvezménye nyilatkozat"), ctx.inInt(QStringLiteral("@n13")),
               ctx.inInt(QStringLiteral("@nt0")));
    w.line(QStringLiteral("Első házasok kedvezményének alapja az évben (Ft)"),
           yearSum(w, QStringLiteral("frisshazas_alap")));
}

// ZRK_lista_szab_igazolas: the leave notice of the person and year: the person's lines, the entry date
// and the year's leave row (paid leave due, taken and left; sick leave due, taken and left). Without a
// leave row of the year the notice says so instead of printing zeros. The notice is keyed by the person,
// so a list of several persons prints each person's lines on that person's own notice.
void leaveNotice(ProcedureContext& ctx)
{
    Document w(ctx, QStringLiteral("Értesítő a szabadságról"), ctx.inInt(QStringLiteral("@szem_id")), 0);
    w.line(QStringLiteral("Belépés"), StatementRows::dateText(w.entered()));
    Query q(w.db(),
            QStringLiteral("SELECT max11, potszab, max14, maxfisz, edkfisz, maxbetn, edkbetn FROM zrk_pszab "
                           "WHERE szem_id = :p AND ev = :y"));
    q.bind(QStringLiteral("p"), w.person()).bind(QStringLiteral("y"), w.year()).open();
    if (q.isEmpty()) {
        w.line(QStringLiteral("Szabadság"), QStringLiteral("az évre nincs szabadság adat"));
        return;
    }
    const auto days = [&q](int i) { return platform::PlainNumberText(q.field(i).value()); };
    const auto left = [&q](int due, int taken) {
        return platform::PlainNumberText(q.field(due).asInt() - q.field(taken).asInt());
    };
    w.line(QStringLiteral("Alapszabadság és pótszabadság (nap)"), days(0));
    w.line(QStringLiteral("ebből fiatal munkavállaló pótszabadsága (nap)"), days(1));
    w.line(QStringLiteral("Gyermek után járó pótszabadság (nap)"), days(2));
    w.line(QStringLiteral("Fizetett szabadság összesen (nap)"), days(3));
    w.line(QStringLiteral("Kivett fizetett szabadság (nap)"), days(4));
    w.line(QStringLiteral("Felhasználható fizetett szabadság (nap)"), left(3, 4));
    w.line(QStringLiteral("Betegszabadság (nap)"), days(5));
    w.line(QStringLiteral("Kivett betegszabadság (nap)"), days(6));
    w.line(QStringLiteral("Felhasználható betegszabadság (nap)"), left(5, 6));
}

ProcParameter param(const QString& name, ParamType type)
{
    ProcParameter p;
    p.name = name;
    p.type = type;
    return p;
}

} // namespace

void registerDocumentProcedures(platform::ProcedureRegistry& registry)
{
    const QList<ProcParameter> declaration{param(QStringLiteral("@id"), ParamType::Integer),
                                           param(QStringLiteral("@szem_id"), ParamType::Integer),
                                           param(QStringLiteral("@ev"), ParamType::Integer),
                                           param(QStringLiteral("@mainap"), ParamType::DateTime),
                                           param(QStringLiteral("@nt0"), ParamType::Integer),
                                           param(QStringLiteral("@n13"), ParamType::Integer)};
    registry.add({QStringLiteral("ZRK_lista_csaladikedv_2020"), declaration, &familyCreditDeclaration});
    // The declarations of the other years are the same declaration of their year.
    for (int year : {2015, 2018, 2019, 2021, 2022})
        registry.add(
            {QStringLiteral("ZRK_lista_csaladikedv_%1").arg(year), declaration, &familyCreditDeclaration});
    registry.add({QStringLiteral("ZRK_lista_elsohazas_2020"), declaration, &firstMarriageDeclaration});
    registry.add({QStringLiteral("ZRK_lista_szab_igazolas"),
                  {param(QStringLiteral("@id"), ParamType::Integer),
                   param(QStringLiteral("@szem_id"), ParamType::Integer),
                   param(QStringLiteral("@ev"), ParamType::Integer),
                   param(QStringLiteral("@mainap"), ParamType::DateTime)},
                  &leaveNotice});
}

} // namespace database

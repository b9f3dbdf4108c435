// ZRK_08_ellenor: the check of a month's 08 return. It writes one work-list line per finding under
// the caller's list id (ch0 the personnel number and name, ch1 what is wrong), in this order: no field
// map for the year; tax ids and TAJ numbers missing; tax ids and TAJ numbers failing their check;
// non-zero values of the per-employee sheet's rows that the year's field map has no field for (the
// file writer would stop on them). The persons are those the return file reports: rows in the month
// and an order below 99.
#include "efiling/procedures/EfilingProcedures.h"

#include "core/procedures/IdentityChecks.h"
#include "database/ProcParameters.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace database {

namespace {

using platform::Connection;
using platform::ParamType;
using platform::ProcedureContext;
using platform::Query;
using procparams::in;

// The persons of the return file, as alias k.
const QString reportedPersons = QStringLiteral(
    "FROM zrk_kszt k WHERE COALESCE(k.a08ba, 0) < 99 AND EXISTS (SELECT 1 FROM zrk_0608_j r WHERE "
    "r.szem_id = k.szem_id AND r.ev = :ev AND r.ho = :ho)");
const QString personText =
    QStringLiteral("CAST(COALESCE(k.szemely, 0) AS VARCHAR(20)) || ' ' || COALESCE(k.nev, '')");
const QString nextOrdinal =
    QStringLiteral("(SELECT COALESCE(MAX(w.ssz), 0) FROM zrk_wlist w WHERE w.id = :id)");

struct Scope {
    int listId;
    int year;
    int month;
};

void bindScope(Query& q, const Scope& s)
{
    q.bind(QStringLiteral("id"), s.listId)
        .bind(QStringLiteral("ev"), s.year)
        .bind(QStringLiteral("ho"), s.month);
}

void noFieldMap(Connection& c, const Scope& s)
{
    Query q(c, QStringLiteral(
                   "INSERT INTO zrk_wlist (id, ssz, ch0, ch1) SELECT CAST(:id AS INTEGER), %1 + 1, '', "
                   "CAST(:text AS VARCHAR(250)) WHERE NOT EXISTS (SELECT 1 FROM zrk_0608_xml x WHERE "
                   "x.ev = :ev)")
                   .arg(nextOrdinal));
    q.bind(QStringLiteral("id"), s.listId).bind(QStringLiteral("ev"), s.year);
    q.bind(QStringLiteral("text"),
           QStringLiteral("A(z) %1. évre nincs 08-as mezőtérkép (zrk_0608_xml), az xml "
                          "fájl nem írható meg")
               .arg(s.year));
    q.execSql();
}

// One line for each reported person whose column is empty.
void missing(Connection& c, const Scope& s, const QString& column, const QString& text)
{
    Query q(c,
            QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id, ch0, ch1) SELECT CAST(:id AS INTEGER), "
                           "%1 + ROW_NUMBER() OVER (ORDER BY k.nev COLLATE hu, k.szem_id), k.szem_id, %2, "
                           "CAST(:text AS VARCHAR(250)) %3 AND COALESCE(TRIM(k.%4), '') = ''")
                .arg(nextOrdinal, personText, reportedPersons, column));
    bindScope(q, s);
    q.bind(QStringLiteral("text"), text);
    q.execSql();
}

// One line for each reported person whose tax id or TAJ number fails its check. The check is the
// program's own arithmetic, so the persons are read and each finding written through one statement.
void failingChecks(Connection& c, const Scope& s)
{
    Query persons(
        c, QStringLiteral("SELECT k.szem_id, %1, k.adosz, k.szuldat, k.tajsz %2 ORDER BY k.nev COLLATE hu, "
                          "k.szem_id")
               .arg(personText, reportedPersons));
    persons.bind(QStringLiteral("ev"), s.year).bind(QStringLiteral("ho"), s.month).open();
    struct Line {
        int person;
        QString who;
        QString text;
    };
    QList<Line> lines;
    for (persons.first(); !persons.eof(); persons.next()) {
        const QString taxId = persons.field(2).asString().trimmed();
        const QString taj = persons.field(4).asString().trimmed();
        if (!taxId.isEmpty()) {
            const CheckResult r = checkTaxId(taxId, persons.field(3).asDate());
            if (r.code != 0)
                lines.append({persons.field(0).asInt(), persons.field(1).asString(),
                              QStringLiteral("Hibás adóazonosító jel (%1): %2").arg(taxId, r.text)});
        }
        if (!taj.isEmpty()) {
            const CheckResult r = checkTaj(taj);
            if (r.code != 0)
                lines.append({persons.field(0).asInt(), persons.field(1).asString(),
                              QStringLiteral("Hibás TAJ szám (%1): %2").arg(taj, r.text)});
        }
    }
    if (lines.isEmpty())
        return;
    Query last(c, QStringLiteral("SELECT COALESCE(MAX(ssz), 0) FROM zrk_wlist WHERE id = :id"));
    last.bind(QStringLiteral("id"), s.listId).open();
    int ordinal = last.field(0).asInt();
    Query insert(
        c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id, ch0, ch1) VALUES (:id, :ssz, :p, :ch0, "
                          ":ch1)"));
    for (const Line& line : lines)
        insert.bind(QStringLiteral("id"), s.listId)
            .bind(QStringLiteral("ssz"), ++ordinal)
            .bind(QStringLiteral("p"), line.person)
            .bind(QStringLiteral("ch0"), line.who)
            .bind(QStringLiteral("ch1"), line.text)
            .execSql();
}

// One line for each non-zero value of rows 300-444 and 512-716 whose cell the year's field map lacks
// (only when the year has a map: without one the first finding says it all).
void unmappedValues(Connection& c, const Scope& s)
{
    QStringList numbers;
    QStringList cases;
    for (int column = 1; column <= 12; ++column) {
        numbers << QStringLiteral("SELECT %1 AS oszlop").arg(column);
        cases << (column == 7
                      ? QStringLiteral("WHEN 7 THEN CASE WHEN COALESCE(TRIM(j.ertek_7), '') IN ('', '0') "
                                       "THEN NULL ELSE TRIM(j.ertek_7) END")
                      : QStringLiteral("WHEN %1 THEN CASE WHEN COALESCE(j.ertek_%1, 0) = 0 THEN NULL ELSE "
                                       "CAST(j.ertek_%1 AS VARCHAR(20)) END")
                            .arg(column));
    }
    const QString value = QStringLiteral("CASE n.oszlop %1 END").arg(cases.join(QLatin1Char(' ')));
    Query q(c, QStringLiteral(
                   "INSERT INTO zrk_wlist (id, ssz, szem_id, ch0, ch1) SELECT CAST(:id AS INTEGER), "
                   "%1 + ROW_NUMBER() OVER (ORDER BY k.nev COLLATE hu, k.szem_id, j.sor, j.lap, "
                   "n.oszlop), k.szem_id, %2, CAST(j.sor AS VARCHAR(10)) || '. sor ' || "
                   "CAST(n.oszlop AS VARCHAR(10)) || '. oszlop: a(z) ' || %3 || CAST(:text AS "
                   "VARCHAR(100)) FROM zrk_0608_j j JOIN zrk_kszt k ON k.szem_id = j.szem_id CROSS JOIN "
                   "(%4) n WHERE j.ev = :ev AND j.ho = :ho AND COALESCE(k.a08ba, 0) < 99 AND "
                   "((j.sor BETWEEN 300 AND 444) OR (j.sor BETWEEN 512 AND 716)) AND %3 IS NOT NULL "
                   "AND EXISTS (SELECT 1 FROM zrk_0608_xml m WHERE m.ev = :ev) AND NOT EXISTS (SELECT "
                   "1 FROM zrk_0608_xml x WHERE x.ev = :ev AND x.sor = j.sor AND x.oszlop = n.oszlop "
                   "AND COALESCE(TRIM(x.eazon), '') <> '')")
                   .arg(nextOrdinal, personText, value, numbers.join(QStringLiteral(" UNION ALL "))));
    bindScope(q, s);
    q.bind(QStringLiteral("text"), QStringLiteral(" érték mezője hiányzik az év mezőtérképéből"));
    q.execSql();
}

void returnCheck(ProcedureContext& ctx)
{
    Connection& c = ctx.connection();
    const Scope s{ctx.inInt(QStringLiteral("@xbid")), ctx.inInt(QStringLiteral("@xbev")),
                  ctx.inInt(QStringLiteral("@xbho"))};
    noFieldMap(c, s);
    missing(c, s, QStringLiteral("adosz"), QStringLiteral("Hiányzik az adóazonosító jel"));
    missing(c, s, QStringLiteral("tajsz"), QStringLiteral("Hiányzik a TAJ szám"));
    failingChecks(c, s);
    unmappedValues(c, s);
}

} // namespace

void registerReturnCheckProcedure(platform::ProcedureRegistry& registry)
{
    registry.add(
        {QStringLiteral("ZRK_08_ellenor"),
         {in(QStringLiteral("@xbid"), ParamType::Integer), in(QStringLiteral("@xbev"), ParamType::Integer),
          in(QStringLiteral("@xbho"), ParamType::Integer)},
         &returnCheck});
}

} // namespace database

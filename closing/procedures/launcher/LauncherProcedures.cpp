// Stand-ins of the launcher's list procedures. Every per-person statement goes through StatementRows; a
// procedure here only says which title and which lines of facts its statement has.
#include "closing/procedures/launcher/LauncherProcedures.h"

#include "core/procedures/StatementRows.h"
#include "database/ProcParameters.h"
#include "platform/data/Connection.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QDate>

#include <functional>

namespace database {

namespace {

using platform::ParamType;
using platform::ProcedureContext;
using platform::Query;
using procparams::in;

// The four inputs of every per-person statement.
QList<platform::ProcParameter> statementParams()
{
    return {in(QStringLiteral("@id")), in(QStringLiteral("@szem_id")), in(QStringLiteral("@ev")),
            in(QStringLiteral("@mainap"), ParamType::DateTime)};
}

// What one list procedure prints for a person: the statement's title and the lines that follow the
// person's own lines. The lines are plain facts from the data.
struct StatementKind {
    QString title;
    std::function<void(StatementRows& rows)> extraLines; // may be empty
};

// Writes the person's statement of the kind for the year after the rows already under the list id.
// key: n13 of its rows, by which the printer keeps the statements of a list apart (0: the person's id);
// copy: nt0 of the body row. Nothing is written for a person that does not exist.
void writeStatement(ProcedureContext& ctx, const StatementKind& kind, int key = 0, int copy = 0)
{
    StatementRows rows(ctx.connection(), ctx.inInt(QStringLiteral("@id")),
                       StatementRows::Numbering::AfterListRows);
    const int person = ctx.inInt(QStringLiteral("@szem_id"));
    if (!rows.open(person, ctx.inInt(QStringLiteral("@ev")), key == 0 ? person : key, copy))
        return;
    rows.writeHead(kind.title);
    if (kind.extraLines)
        kind.extraLines(rows);
}

// The dependants of the person, one line each, and their count.
void dependantLines(StatementRows& rows)
{
    Query q(rows.db(),
            QStringLiteral("SELECT nev, adosz FROM zrk_csp WHERE szem_id = :p ORDER BY nev, adosz"));
    q.bind(QStringLiteral("p"), rows.person()).open();
    int count = 0;
    for (q.first(); !q.eof(); q.next(), ++count)
        rows.line(QStringLiteral("Eltartott"), q.field(0).asString().trimmed() +
                                                   QStringLiteral(", adóazonosító jel: ") +
                                                   q.field(1).asString().trimmed());
    rows.line(QStringLiteral("Eltartottak száma"), QString::number(count));
}

// The sum of the person's pay items of the year whose pay element is one of the codes (0 codes
// count for nothing), as whole-number text.
QString itemSum(StatementRows& rows, const QList<int>& elements)
{
    Query q(rows.db(),
            QStringLiteral("SELECT COALESCE(SUM(osszeg), 0) FROM zrk_jogc WHERE szem_id = :p AND ev = :y "
                           "AND jogcim IN (:j1, :j2) AND jogcim <> 0"));
    q.bind(QStringLiteral("p"), rows.person())
        .bind(QStringLiteral("y"), rows.year())
        .bind(QStringLiteral("j1"), elements.value(0))
        .bind(QStringLiteral("j2"), elements.value(1, elements.value(0)))
        .open();
    return platform::PlainNumberText(q.field(0).value());
}

const StatementKind familyDeclaration{QStringLiteral("Nyilatkozat családi kedvezmény érvényesítéséről"),
                                      &dependantLines};
const StatementKind personalDeclaration{QStringLiteral("Nyilatkozat személyi kedvezmény érvényesítéséről"),
                                        {}};
const StatementKind taxCreditDeclaration{QStringLiteral("Nyilatkozat adójóváírás érvényesítéséről"), {}};
const StatementKind simplifiedDeclaration{QStringLiteral("Egyszerűsített adóelőleg-nyilatkozat"), {}};
const StatementKind otherIncomeDeclaration{QStringLiteral("Nyilatkozat egyéb jövedelmekről"), {}};
const StatementKind choiceDeclaration{QStringLiteral("Nyilatkozat M29/M30-as választásáról"), {}};

// ZRK_lista_jarulek_igazolas: the employer's certificate of contributions: the person's lines, then the
// year's sums of the 4% and the 14% health contribution's bases (two pay elements each) and of the
// contributions (one pay element each).
void contributionCertificate(ProcedureContext& ctx)
{
    const auto element = [&ctx](const char* name) { return ctx.inInt(QString::fromLatin1(name)); };
    const QList<int> base4{element("@a4j1"), element("@a4j2")};
    const QList<int> base14{element("@a14j1"), element("@a14j2")};
    const int contribution4 = element("@a4");
    const int contribution14 = element("@a14");
    const StatementKind kind{
        QStringLiteral("Munkáltatói igazolás a járulékokról"), [&](StatementRows& rows) {
            rows.line(QStringLiteral("4%-os eü hozzájárulás alapja (Ft)"), itemSum(rows, base4));
            rows.line(QStringLiteral("4%-os eü járulék (Ft)"), itemSum(rows, {contribution4}));
            rows.line(QStringLiteral("14%-os eü hozzájárulás alapja (Ft)"), itemSum(rows, base14));
            rows.line(QStringLiteral("14%-os eü járulék (Ft)"), itemSum(rows, {contribution14}));
        }};
    writeStatement(ctx, kind);
}

// ZRK_lista_2012_M30_M29: the choice statement as one copy: nt0 the copy's number, n13 its key.
void choiceCopy(ProcedureContext& ctx)
{
    const int copy = ctx.inInt(QStringLiteral("@nt0"));
    const StatementKind kind{choiceDeclaration.title, [copy](StatementRows& rows) {
                                 rows.line(QStringLiteral("Példány"), QString::number(copy));
                             }};
    writeStatement(ctx, kind, ctx.inInt(QStringLiteral("@n13")), copy);
}

// ZRK_lista_elvart_emeles_2012: one table of the persons with pay items in 2011 or 2012: the heading
// row (n0 = 1), then per person (n0 = 2) the tax id, the entry date and the sums of the pay items of
// 2011 and of 2012.
void expectedRiseList(ProcedureContext& ctx)
{
    platform::Connection& db = ctx.connection();
    const int listId = ctx.inInt(QStringLiteral("@xbid"));
    Query heading(db,
                  QStringLiteral("INSERT INTO zrk_wlist (id, ssz, n0, n12, n13, ch0, ch1, ch2, ch3) VALUES "
                                 "(:id, 0, 1, 0, :id2, :ch0, :ch1, :ch2, :ch3)"));
    heading.bind(QStringLiteral("id"), listId)
        .bind(QStringLiteral("id2"), listId)
        .bind(QStringLiteral("ch0"), QStringLiteral("Elvárt béremelés 2012"))
        .bind(QStringLiteral("ch1"), QStringLiteral("Belépés"))
        .bind(QStringLiteral("ch2"), QStringLiteral("2011 (Ft)"))
        .bind(QStringLiteral("ch3"), QStringLiteral("2012 (Ft)"))
        .execSql();
    Query rows(
        db, QStringLiteral(
                "INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, n0, n12, n13, ch0, ch1, ch2, ch3) "
                "SELECT CAST(:id AS INTEGER), ROW_NUMBER() OVER (ORDER BY k.szemely), k.szem_id, k.szemely, "
                "k.nev, 2, 0, CAST(:id2 AS INTEGER), COALESCE(k.adosz, ''), '', '', '' "
                "FROM zrk_kszt k WHERE k.szemely > 0 AND EXISTS (SELECT 1 FROM zrk_jogc j "
                "WHERE j.szem_id = k.szem_id AND j.ev IN (2011, 2012))"));
    rows.bind(QStringLiteral("id"), listId).bind(QStringLiteral("id2"), listId).execSql();
    // The entry date and the sums in the program's texts (the engines write dates and decimals
    // differently).
    Query facts(
        db,
        QStringLiteral(
            "SELECT w.szem_id, k.belep, "
            "(SELECT COALESCE(SUM(j.osszeg), 0) FROM zrk_jogc j WHERE j.szem_id = w.szem_id AND j.ev = "
            "2011), "
            "(SELECT COALESCE(SUM(j.osszeg), 0) FROM zrk_jogc j WHERE j.szem_id = w.szem_id AND j.ev = 2012) "
            "FROM zrk_wlist w JOIN zrk_kszt k ON k.szem_id = w.szem_id WHERE w.id = :id AND w.n0 = 2"));
    facts.bind(QStringLiteral("id"), listId).open();
    Query update(db,
                 QStringLiteral("UPDATE zrk_wlist SET ch1 = :d, ch2 = :a, ch3 = :b WHERE id = :id AND n0 = 2 "
                                "AND szem_id = :p"));
    for (facts.first(); !facts.eof(); facts.next())
        update.bind(QStringLiteral("d"), StatementRows::dateText(facts.field(1).asDate()))
            .bind(QStringLiteral("a"), platform::PlainNumberText(facts.field(2).value()))
            .bind(QStringLiteral("b"), platform::PlainNumberText(facts.field(3).value()))
            .bind(QStringLiteral("id"), listId)
            .bind(QStringLiteral("p"), facts.field(0).asInt())
            .execSql();
}

// ZRK_diak_m30_feladas: the person's line of the student M30 file: "M30", the year, the tax id, the
// name, the number of the person's certificate rows and the sums of their four columns, separated by
// semicolons. Nothing for a person without certificate rows.
void studentM30Line(ProcedureContext& ctx)
{
    platform::Connection& db = ctx.connection();
    const int person = ctx.inInt(QStringLiteral("@xbszem_id"));
    Query q(db, QStringLiteral(
                    "SELECT k.adosz, k.nev, COUNT(t.id), COALESCE(SUM(t.o1), 0), COALESCE(SUM(t.o2), 0), "
                    "COALESCE(SUM(t.o3), 0), COALESCE(SUM(t.o4), 0) FROM zrk_kszt k JOIN zrk_ado_tetel t "
                    "ON t.szem_id = k.szem_id WHERE k.szem_id = :p GROUP BY k.adosz, k.nev"));
    q.bind(QStringLiteral("p"), person).open();
    if (q.isEmpty())
        return;
    QStringList fields{QStringLiteral("M30"), QString::number(ctx.inInt(QStringLiteral("@xbev"))),
                       q.field(0).asString().trimmed(), q.field(1).asString().trimmed()};
    for (int i = 2; i <= 6; ++i)
        fields << platform::PlainNumberText(q.field(i).value());
    Query insert(
        db, QStringLiteral("INSERT INTO zrk_ww_diak_m30 (sorszam, sor) SELECT COALESCE(MAX(sorszam), 0) + 1, "
                           ":sor FROM zrk_ww_diak_m30"));
    insert.bind(QStringLiteral("sor"), fields.join(QLatin1Char(';'))).execSql();
}

const QStringList monthNames{
    QStringLiteral("január"),  QStringLiteral("február"),   QStringLiteral("március"),
    QStringLiteral("április"), QStringLiteral("május"),     QStringLiteral("június"),
    QStringLiteral("július"),  QStringLiteral("augusztus"), QStringLiteral("szeptember"),
    QStringLiteral("október"), QStringLiteral("november"),  QStringLiteral("december")};

// The sums of the person's month rows (zrk_havi) of the year in the columns, as whole-number texts.
QStringList yearSums(StatementRows& rows, const QStringList& columns)
{
    QStringList sums;
    for (const QString& c : columns)
        sums << QStringLiteral("COALESCE(SUM(%1), 0)").arg(c);
    Query q(rows.db(), QStringLiteral("SELECT %1 FROM zrk_havi WHERE szem_id = :p AND ev = :y")
                           .arg(sums.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("p"), rows.person()).bind(QStringLiteral("y"), rows.year()).open();
    QStringList texts;
    for (int i = 0; i < columns.size(); ++i)
        texts << platform::PlainNumberText(q.field(i).value());
    return texts;
}

// ZRK_lista_jarulek_ig_2020 .. _2023: the employer's certificate of the contributions of a year: the
// person's lines, per month with a month row the social-security contribution's base and amount and
// the pension contribution, then the year's sums. One copy: nt0 the copy's number, n13 its key.
void yearContributionCertificate(ProcedureContext& ctx)
{
    const int copy = ctx.inInt(QStringLiteral("@nt0"));
    const StatementKind kind{
        QStringLiteral("Munkáltatói igazolás a járulékokról"), [copy](StatementRows& rows) {
            rows.line(QStringLiteral("Példány"), QString::number(copy));
            Query months(
                rows.db(),
                QStringLiteral("SELECT honap, COALESCE(SUM(tbjalapn), 0), COALESCE(SUM(tbjlevn), 0), "
                               "COALESCE(SUM(nyjlevn), 0) FROM zrk_havi WHERE szem_id = :p AND ev = :y "
                               "GROUP BY honap ORDER BY honap"));
            months.bind(QStringLiteral("p"), rows.person()).bind(QStringLiteral("y"), rows.year()).open();
            for (months.first(); !months.eof(); months.next()) {
                const int month = months.field(0).asInt();
                rows.line(QStringLiteral("%1. %2").arg(rows.year()).arg(monthNames.value(month - 1)),
                          QStringLiteral("járulékalap %1 Ft, társadalombiztosítási járulék %2 Ft, ebből "
                                         "nyugdíjjárulék %3 Ft")
                              .arg(platform::PlainNumberText(months.field(1).value()),
                                   platform::PlainNumberText(months.field(2).value()),
                                   platform::PlainNumberText(months.field(3).value())));
            }
            const QStringList sums = yearSums(
                rows, {QStringLiteral("tbjalapn"), QStringLiteral("tbjlevn"), QStringLiteral("nyjlevn")});
            rows.line(QStringLiteral("Járulékalap az évben (Ft)"), sums.at(0));
            rows.line(QStringLiteral("Levont társadalombiztosítási járulék az évben (Ft)"), sums.at(1));
            rows.line(QStringLiteral("Ebből nyugdíjjárulék (Ft)"), sums.at(2));
        }};
    writeStatement(ctx, kind, ctx.inInt(QStringLiteral("@n13")), copy);
}

// A list of one statement per person of the query (its first column the person, the year bound as
// :y): each under the list id with the person's id as its key.
void personStatements(ProcedureContext& ctx, int listId, int year, const QString& personsSql,
                      const StatementKind& kind)
{
    Query persons(ctx.connection(), personsSql);
    persons.bind(QStringLiteral("y"), year).open();
    QList<int> ids;
    for (persons.first(); !persons.eof(); persons.next())
        ids << persons.field(0).asInt();
    for (int person : ids) {
        StatementRows rows(ctx.connection(), listId, StatementRows::Numbering::AfterListRows);
        if (!rows.open(person, year, person, 1))
            continue;
        rows.writeHead(kind.title);
        kind.extraLines(rows);
    }
}

// zrk_lista_egyszerus: the year's persons in simplified employment (a simplified-employment kind other
// than 0 on their record) with items in the year: the kind and the year's sum of their items.
void simplifiedEmploymentList(ProcedureContext& ctx)
{
    const StatementKind kind{
        QStringLiteral("Egyszerűsített foglalkoztatás igazolása"), [](StatementRows& rows) {
            Query q(rows.db(), QStringLiteral("SELECT SUBSTR(a08, 2, 1) FROM zrk_kszt "
                                              "WHERE szem_id = :p"));
            q.bind(QStringLiteral("p"), rows.person()).open();
            rows.line(QStringLiteral("Egyszerűsített foglalkoztatás fajtája"), q.field(0).asString());
            Query paid(rows.db(), QStringLiteral("SELECT COALESCE(SUM(osszeg), 0) FROM "
                                                 "zrk_jogc WHERE szem_id = :p AND ev = :y"));
            paid.bind(QStringLiteral("p"), rows.person()).bind(QStringLiteral("y"), rows.year()).open();
            rows.line(QStringLiteral("Kifizetett összeg az évben (Ft)"),
                      platform::PlainNumberText(paid.field(0).value()));
        }};
    personStatements(ctx, ctx.inInt(QStringLiteral("@id")), ctx.inInt(QStringLiteral("@ev")),
                     QStringLiteral("SELECT k.szem_id FROM zrk_kszt k WHERE k.szemely > 0 AND "
                                    "COALESCE(SUBSTR(k.a08, 2, 1), '') NOT IN ('', '0', ' ') AND EXISTS "
                                    "(SELECT 1 FROM zrk_jogc j WHERE j.szem_id = k.szem_id AND j.ev = :y) "
                                    "ORDER BY k.szemely"),
                     kind);
}

// zrk_lista_ekhos: the year's persons with a simplified public contribution (EKHO) base in their month
// rows: the year's EKHO base and EKHO.
void ekhoList(ProcedureContext& ctx)
{
    const StatementKind kind{
        QStringLiteral("EKHO igazolás"), [](StatementRows& rows) {
            const QStringList sums = yearSums(rows, {QStringLiteral("ekhoalap"), QStringLiteral("ekholev")});
            rows.line(QStringLiteral("EKHO alapja az évben (Ft)"), sums.at(0));
            rows.line(QStringLiteral("EKHO az évben (Ft)"), sums.at(1));
        }};
    personStatements(
        ctx, ctx.inInt(QStringLiteral("@id")), ctx.inInt(QStringLiteral("@ev")),
        QStringLiteral("SELECT k.szem_id FROM zrk_kszt k WHERE k.szemely > 0 AND EXISTS (SELECT 1 "
                       "FROM zrk_havi h WHERE h.szem_id = k.szem_id AND h.ev = :y AND "
                       "COALESCE(h.ekhoalap, 0) <> 0) ORDER BY k.szemely"),
        kind);
}

// ZRK_lista_2022_nyitashoz: the aid list of a year start: per person who has not left by the start of
// the payroll year, the dependants, the allowances of the person's last month row and whether the
// person is under 25 at the year's start.
void yearStartAid(ProcedureContext& ctx)
{
    Query setting(ctx.connection(), QStringLiteral("SELECT kod FROM zrk_puy WHERE UPPER(nev) = 'PWNAPEV'"));
    setting.open();
    const int year = setting.isEmpty() ? 0 : setting.field(0).asString().trimmed().toInt();
    const StatementKind kind{
        QStringLiteral("Évkezdés beállításaihoz segédlet"), [year](StatementRows& rows) {
            dependantLines(rows);
            Query last(rows.db(),
                       QStringLiteral("SELECT ev, honap, csaladkedv, szemkedv, frisshkedv, u25mentes FROM "
                                      "zrk_havi WHERE szem_id = :p ORDER BY ev DESC, honap DESC LIMIT 1"));
            last.bind(QStringLiteral("p"), rows.person()).open();
            if (!last.isEmpty()) {
                rows.line(QStringLiteral("Utolsó hónap"),
                          QStringLiteral("%1.%2")
                              .arg(last.field(0).asInt())
                              .arg(last.field(1).asInt(), 2, 10, QLatin1Char('0')));
                rows.line(QStringLiteral("Családi kedvezmény (Ft)"),
                          platform::PlainNumberText(last.field(2).value()));
                rows.line(QStringLiteral("Személyi kedvezmény (Ft)"),
                          platform::PlainNumberText(last.field(3).value()));
                rows.line(QStringLiteral("Első házasok kedvezménye (Ft)"),
                          platform::PlainNumberText(last.field(4).value()));
            }
            Query born(rows.db(), QStringLiteral("SELECT szuldat FROM zrk_kszt WHERE szem_id = :p"));
            born.bind(QStringLiteral("p"), rows.person()).open();
            const QDate birth = born.field(0).asDate();
            const bool under25 = birth.isValid() && birth.addYears(25) > QDate(year, 1, 1);
            rows.line(QStringLiteral("25 év alatti"),
                      under25 ? QStringLiteral("Igen") : QStringLiteral("Nem"));
        }};
    Query persons(
        ctx.connection(),
        QStringLiteral("SELECT szem_id FROM zrk_kszt WHERE szemely > 0 AND (kilep IS NULL OR kilep >= "
                       ":start) ORDER BY nev, szemely"));
    persons.bind(QStringLiteral("start"), QDate(year, 1, 1)).open();
    QList<int> ids;
    for (persons.first(); !persons.eof(); persons.next())
        ids << persons.field(0).asInt();
    const int listId = ctx.inInt(QStringLiteral("@id"));
    for (int person : ids) {
        StatementRows rows(ctx.connection(), listId, StatementRows::Numbering::AfterListRows);
        if (!rows.open(person, year, person, 1))
            continue;
        rows.writeHead(kind.title);
        kind.extraLines(rows);
    }
}

// A recalculation whose year has no rates in this program: it checks nothing and changes nothing.
void noChange(ProcedureContext&) {}

} // namespace

void registerLauncherProcedures(platform::ProcedureRegistry& registry)
{
    const auto statement = [&registry](const QString& name, const StatementKind& kind) {
        registry.add({name, statementParams(), [kind](ProcedureContext& ctx) { writeStatement(ctx, kind); }});
    };
    statement(QStringLiteral("ZRK_lista_csaladikedv_nyilat"), familyDeclaration);
    statement(QStringLiteral("ZRK_lista_szemelyikedv_nyilat"), personalDeclaration);
    statement(QStringLiteral("ZRK_lista_adojovairas_nyilat10"), taxCreditDeclaration);
    statement(QStringLiteral("ZRK_lista_adojovairas_ny10_x"), simplifiedDeclaration);
    statement(QStringLiteral("ZRK_lista_egyebjov_nyilat"), otherIncomeDeclaration);
    statement(QStringLiteral("ZRK_lista_2009_M30_M29"), choiceDeclaration);

    QList<platform::ProcParameter> copyParams = statementParams();
    copyParams << in(QStringLiteral("@nt0")) << in(QStringLiteral("@n13"));
    registry.add({QStringLiteral("ZRK_lista_2012_M30_M29"), copyParams, &choiceCopy});
    // The statements of the later years are the same statement of their year.
    for (int year = 2013; year <= 2017; ++year)
        registry.add({QStringLiteral("ZRK_lista_%1_M30_M29").arg(year), copyParams, &choiceCopy});
    for (int year = 2020; year <= 2023; ++year)
        registry.add(
            {QStringLiteral("ZRK_lista_jarulek_ig_%1").arg(year), copyParams, &yearContributionCertificate});
    const QList<platform::ProcParameter> sideListParams{in(QStringLiteral("@ev")), in(QStringLiteral("@id"))};
    registry.add({QStringLiteral("zrk_lista_egyszerus"), sideListParams, &simplifiedEmploymentList});
    registry.add({QStringLiteral("zrk_lista_ekhos"), sideListParams, &ekhoList});
    registry.add({QStringLiteral("ZRK_lista_2022_nyitashoz"), {in(QStringLiteral("@id"))}, &yearStartAid});

    QList<platform::ProcParameter> certificateParams = statementParams();
    for (const char* name : {"@a4j1", "@a4j2", "@a4", "@a14j1", "@a14j2", "@a14"})
        certificateParams << in(QString::fromLatin1(name));
    registry.add({QStringLiteral("ZRK_lista_jarulek_igazolas"), certificateParams, &contributionCertificate});

    registry.add(
        {QStringLiteral("ZRK_lista_elvart_emeles_2012"), {in(QStringLiteral("@xbid"))}, &expectedRiseList});
    registry.add({QStringLiteral("ZRK_diak_m30_feladas"),
                  {in(QStringLiteral("@xbev")), in(QStringLiteral("@xbszem_id"))},
                  &studentM30Line});
    registry.add({QStringLiteral("ZRK_2009_6_ho"), {in(QStringLiteral("@xbszem_id"))}, &noChange});
    registry.add(
        {QStringLiteral("ZRK_2009_6_visszado_gyujt"), {in(QStringLiteral("@xbszem_id"))}, &noChange});
    registry.add({QStringLiteral("ZRK_www_jovirujra_dg"), {in(QStringLiteral("@ev"))}, &noChange});
    registry.add({QStringLiteral("ZRK_wwwyycsp910"), {}, &noChange});
}

} // namespace database

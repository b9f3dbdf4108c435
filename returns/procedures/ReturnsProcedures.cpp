// Stand-ins of the returns subsystem's procedures: the annual certificate's collection of a person's
// rows by the lines' rules, the printout rows of the certificates, notices and declarations, the
// leaver data sheet's collection of each exit year, the average earnings and the leaver's letters.
#include "returns/procedures/ReturnsProcedures.h"

#include "core/settings/InstanceSettings.h"
#include "database/ProcParameters.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/StoredProc.h"
#include "returns/procedures/CertificateRows.h"
#include "returns/procedures/CollectionRules.h"
#include "returns/procedures/HealthStatsProcedures.h"
#include "returns/procedures/LeaverLetters.h"
#include "returns/procedures/LeaverSheetCollection.h"

namespace database {

namespace {

using platform::ParamType;
using platform::ProcedureContext;
using procparams::in;
using procparams::inOut;

// The lines of the certificate shown per person (first hh character '1').
const QString certificateLine = QStringLiteral("SUBSTR(COALESCE(g.hh, ''), 1, 1) = '1'");

// ZRK_ado_m30_gyujt_<year>: rewrites the person's rows of the year's lines that carry a rule; the lines
// whose rule cannot be read are skipped and named in @hibas_sorok.
void collectCertificate(ProcedureContext& ctx)
{
    const QList<returns::SkippedLine> skipped =
        returns::AnnualCollection(ctx.connection())
            .collect(ctx.inInt(QStringLiteral("@xbev")), ctx.inInt(QStringLiteral("@xbszem_id")));
    ctx.setOut(QStringLiteral("@hibas_sorok"), returns::AnnualCollection::skippedText(skipped));
}

// The place and date line of the certificate: the company's town when PWM30_KELTEZES is 'I', then the
// day of the printing.
QString placeAndDate(platform::Connection& db)
{
    const InstanceSettings settings(db);
    const QString today = returns::CertificateRows::dateText(platform::Clock::today());
    const QString town = settings.read(QStringLiteral("PWM30_KELTEZES")) == QStringLiteral("I")
                             ? settings.read(QStringLiteral("PWCCIMV"))
                             : QString();
    return town.isEmpty() ? QStringLiteral("Kelt: ") + today
                          : QStringLiteral("Kelt: ") + town + QStringLiteral(", ") + today;
}

// ZRK_lista_ado_<yy>M30_nyomtat: the person's M30 certificate of the year: the opening row (10), the
// person's text lines (0), the certificate's lines without months (1), the year's income and tax
// advance (6), the place and date (7), the lines that take months (8), the family contribution and tax
// allowances of the year's month results (86) and the yes/no lines of page 2 (11). Every row carries
// the person in n0.
void m30Certificate(ProcedureContext& ctx, int year)
{
    platform::Connection& db = ctx.connection();
    const int person = ctx.inInt(QStringLiteral("@szem_id"));
    returns::CertificateRows rows(db, ctx.inInt(QStringLiteral("@id")), person);
    if (!rows.personExists())
        return;
    rows.fact(QStringLiteral("10"), person, QStringLiteral("Név: ") + rows.name(),
              QStringLiteral("Adóazonosító jel: ") + rows.taxId());
    rows.fact(QStringLiteral("0"), person, rows.birthLine(), rows.motherLine(),
              year >= 2021 ? rows.addressLine() : QString());
    if (year < 2021)
        rows.fact(QStringLiteral("0"), person, rows.addressLine());
    rows.certificateLines(QStringLiteral("1"), person, year,
                          certificateLine +
                              QStringLiteral(" AND COALESCE(g.ho_kell, 'N') <> 'I' AND g.sor NOT "
                                             "IN (655, 657, 658)"));
    const auto [income, tax] = rows.yearTotals(year);
    rows.amounts(QStringLiteral("6"), person, QStringLiteral("Bevétel"), income);
    rows.amounts(QStringLiteral("6"), person, QStringLiteral("Levont adó"), tax);
    rows.fact(QStringLiteral("7"), person, QString(), QString(), placeAndDate(db));
    rows.certificateLines(QStringLiteral("8"), person, year,
                          certificateLine +
                              QStringLiteral(" AND g.ho_kell = 'I' AND g.sor NOT IN (655, 657, 658)"));
    const auto [contributionAllowance, taxAllowance] = rows.familyAllowances(year);
    rows.amounts(QStringLiteral("86"), person,
                 QStringLiteral("Érvényesített családi járulékkedvezmény / családi kedvezmény"),
                 contributionAllowance, taxAllowance);
    rows.certificateLines(QStringLiteral("11"), person, year,
                          certificateLine + QStringLiteral(" AND g.sor IN (655, 657, 658)"));
}

// ZRK_lista_ado_11T29_nyomtat: the notice of the tax arrears of 2011: the person row (73, the name in
// ch0) and its lines (0): the tax id, the address and the arrears of line 653.
void arrearsNotice(ProcedureContext& ctx)
{
    returns::CertificateRows rows(ctx.connection(), ctx.inInt(QStringLiteral("@id")),
                                  ctx.inInt(QStringLiteral("@szem_id")));
    if (!rows.personExists())
        return;
    rows.fact(QStringLiteral("73"), 0, rows.name(), rows.taxId());
    rows.fact(QStringLiteral("0"), 0, QStringLiteral("Név"), QString(), rows.name());
    rows.fact(QStringLiteral("0"), 0, QStringLiteral("Adóazonosító jel"), QString(), rows.taxId());
    rows.fact(QStringLiteral("0"), 0, QStringLiteral("Lakcím"), QString(),
              rows.addressLine().mid(QStringLiteral("Lakcím: ").size()));
    rows.certificateLines(QStringLiteral("0"), 0, 2011, QStringLiteral("g.sor = 653 AND t.o2 < 0"),
                          QStringLiteral("CAST(-t.o2 AS VARCHAR(20)) || ' Ft'"));
}

// ZRK_lista_ado_12M29_nyomtat_2: the employer's tax assessment: the person row (73), the person's text
// lines (0) and the certificate lines of 2012 with their values (1).
void taxAssessment(ProcedureContext& ctx)
{
    const int person = ctx.inInt(QStringLiteral("@szem_id"));
    returns::CertificateRows rows(ctx.connection(), ctx.inInt(QStringLiteral("@id")), person);
    if (!rows.personExists())
        return;
    rows.fact(QStringLiteral("73"), person, rows.name(), QStringLiteral("Adóazonosító jel: ") + rows.taxId());
    rows.fact(QStringLiteral("0"), person, rows.birthLine(), rows.motherLine(), rows.addressLine());
    rows.certificateLines(QStringLiteral("1"), person, 2012, QStringLiteral("1 = 1"));
}

// ZRK_lista_ado_2008_ny1: the tax-credit declaration's lines of the person (n0 the person, one group).
void taxCreditDeclaration(ProcedureContext& ctx)
{
    const int person = ctx.inInt(QStringLiteral("@szem_id"));
    returns::CertificateRows rows(ctx.connection(), ctx.inInt(QStringLiteral("@id")), person);
    if (!rows.personExists())
        return;
    rows.fact(QString(), person, QStringLiteral("Név: ") + rows.name());
    rows.fact(QString(), person, QStringLiteral("Adóazonosító jel: ") + rows.taxId());
    rows.fact(QString(), person, rows.addressLine());
}

// ZRK_lista_kulonado_igazolas: the 2008 special-tax certificate: the person row (n0 = the list id) and
// its lines (n0 = 0): the tax id and the person's certificate lines of 2008.
void specialTaxCertificate(ProcedureContext& ctx)
{
    const int listId = ctx.inInt(QStringLiteral("@id"));
    returns::CertificateRows rows(ctx.connection(), listId, ctx.inInt(QStringLiteral("@szem_id")));
    if (!rows.personExists())
        return;
    rows.fact(QString(), listId, rows.name());
    rows.fact(QString(), 0, QStringLiteral("Adóazonosító jel: ") + rows.taxId());
    rows.certificateLines(QString(), 0, 2008, QStringLiteral("1 = 1"));
}

// ZRK_kilapYY: the collected rows of the person's leaver data sheet of the exit year @xbev, up to the
// exit month @xbkilepho; @xbtortho 'I' tells that the sheet has partial months (LeaverSheetCollection).
// Every year's procedure runs the same body, the year being a parameter.
void collectLeaverSheet(ProcedureContext& ctx)
{
    returns::LeaverSheetCollection collection;
    collection.person = ctx.inInt(QStringLiteral("@xbszem_id"));
    collection.year = ctx.inInt(QStringLiteral("@xbev"));
    collection.exitMonth = ctx.inInt(QStringLiteral("@xbkilepho"));
    collection.partialMonths = ctx.inText(QStringLiteral("@xbtortho")).trimmed() == QLatin1String("I");
    collection.run(ctx.connection());
}

// ZRK_bf_atlkero: the person's average earnings (returns::AverageEarnings) into @atlkero.
void averageEarnings(ProcedureContext& ctx)
{
    ctx.setOut(QStringLiteral("@atlkero"),
               returns::AverageEarnings(ctx.connection(), ctx.inInt(QStringLiteral("@szem_id"))));
}

// The leaver's letters for one person under @id: what each writes (returns::LeaverLetters), and whether
// as work-list lines for the leaver printer or as layout rows for the list printer.
enum class LetterKind { Contributions, Employment, Employer, Debts, AttachedDebts };

void leaverLetter(ProcedureContext& ctx, LetterKind kind, bool layoutRows)
{
    platform::Connection& db = ctx.connection();
    const int listId = ctx.inInt(QStringLiteral("@id"));
    const int person = ctx.inInt(QStringLiteral("@szem_id"));
    const int year = ctx.inInt(QStringLiteral("@ev"));
    returns::LeaverLetters letters(db, person, ctx.in(QStringLiteral("@mainap")).toDate());
    if (!letters.personExists())
        return;
    QStringList lines;
    switch (kind) {
    case LetterKind::Contributions:
        lines = letters.contributionLines(year);
        break;
    case LetterKind::Employment:
        lines = letters.employmentLines();
        break;
    case LetterKind::Employer:
        lines = letters.employerLines(year);
        break;
    case LetterKind::Debts:
        lines = letters.debtLines(false);
        break;
    case LetterKind::AttachedDebts:
        lines = letters.debtLines(true);
        break;
    }
    platform::TransactionGuard transaction(db);
    if (layoutRows)
        returns::LeaverLetters::writeLayout(db, listId, lines);
    else
        returns::LeaverLetters::writeLines(db, listId, person, lines);
    transaction.commit();
}

} // namespace

void registerReturnsProcedures(platform::ProcedureRegistry& registry)
{
    for (int year = 2017; year <= 2023; ++year)
        registry.add({QStringLiteral("ZRK_ado_m30_gyujt_%1").arg(year),
                      {in(QStringLiteral("@xbev")), in(QStringLiteral("@xbszem_id")),
                       inOut(QStringLiteral("@hibas_sorok"), ParamType::Text, 4000)},
                      &collectCertificate});
    const QList<platform::ProcParameter> listParams{in(QStringLiteral("@id")),
                                                    in(QStringLiteral("@szem_id"))};
    for (int year = 2020; year <= 2023; ++year)
        registry.add({QStringLiteral("ZRK_lista_ado_%1M30_nyomtat").arg(year % 100), listParams,
                      [year](ProcedureContext& ctx) { m30Certificate(ctx, year); }});
    registry.add({QStringLiteral("ZRK_lista_ado_12M29_nyomtat_2"), listParams, &taxAssessment});
    registry.add({QStringLiteral("ZRK_lista_ado_11T29_nyomtat"), listParams, &arrearsNotice});
    registry.add({QStringLiteral("ZRK_lista_ado_2008_ny1"), listParams, &taxCreditDeclaration});
    registry.add({QStringLiteral("ZRK_lista_kulonado_igazolas"), listParams, &specialTaxCertificate});

    const QList<platform::ProcParameter> sheetParameters{in(QStringLiteral("@xbszem_id"), ParamType::Integer),
                                                         in(QStringLiteral("@xbev"), ParamType::Integer),
                                                         in(QStringLiteral("@xbkilepho"), ParamType::Integer),
                                                         in(QStringLiteral("@xbtortho"), ParamType::Text, 1)};
    QList<int> years{13, 15};
    for (int year = 17; year <= 24; ++year)
        years << year;
    for (int year : years)
        registry.add({QStringLiteral("ZRK_kilap%1").arg(year), sheetParameters, &collectLeaverSheet});

    registry.add({QStringLiteral("ZRK_bf_atlkero"),
                  {in(QStringLiteral("@szem_id"), ParamType::Integer),
                   inOut(QStringLiteral("@atlkero"), ParamType::Integer)},
                  &averageEarnings});
    const QList<platform::ProcParameter> letterParameters{
        in(QStringLiteral("@id"), ParamType::Integer), in(QStringLiteral("@szem_id"), ParamType::Integer),
        in(QStringLiteral("@ev"), ParamType::Integer), in(QStringLiteral("@mainap"), ParamType::DateTime)};
    const struct {
        const char* name;
        LetterKind kind;
        bool layoutRows;
    } letters[] = {{"ZRK_lista_kilep_2", LetterKind::Contributions, true},
                   {"ZRK_lista_kilep_3", LetterKind::Employment, true},
                   {"ZRK_lista_kilep_4", LetterKind::Employer, true},
                   {"ZRK_lista_kilep_3B", LetterKind::Employment, false},
                   {"ZRK_lista_kilep_3_2024", LetterKind::Employment, false},
                   {"ZRK_lista_tartozas", LetterKind::Debts, false},
                   {"ZRK_lista_tartozas_csatolva", LetterKind::AttachedDebts, false}};
    for (const auto& letter : letters) {
        const LetterKind kind = letter.kind;
        const bool layoutRows = letter.layoutRows;
        registry.add({QString::fromLatin1(letter.name), letterParameters,
                      [kind, layoutRows](ProcedureContext& ctx) { leaverLetter(ctx, kind, layoutRows); }});
    }
    registerHealthStatsProcedures(registry);
}

} // namespace database

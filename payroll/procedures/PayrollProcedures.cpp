// Stand-ins of the payroll subsystem's procedures: the gross-to-net calculation of one person's
// month-end or ad-hoc run and the re-accumulation of the year's cumulative totals. Each call runs as one
// transaction (the stored-procedure component opens it), so a person is never left half-written.
#include "payroll/procedures/PayrollProcedures.h"

#include "database/ProcParameters.h"
#include "payroll/calculation/PersonCalculation.h"
#include "payroll/procedures/CorrectionRows.h"
#include "payroll/procedures/CumulativeTotals.h"
#include "payroll/procedures/MonthTimeRows.h"
#include "platform/data/StoredProc.h"

namespace database {

namespace {

using platform::ParamType;
using platform::ProcedureContext;
using platform::ProcParameter;

using procparams::in;

// ZRK_b_szamfejta / ZRK_b_szamfejtb: calculates the person @xbszem_id's run 'A' or 'B' of the year
// @xbpwnapev and month @xbpwnapho from the run's open entered items: the open items of the tax, the
// contribution, the employer's tax, the garnishment and the bank transfer are replaced by new ones and
// the month row gets the bases. A person without entered items of the run is left as it is; a year
// without its figures in the settings is refused with an error.
void calculate(ProcedureContext& ctx, const QString& run)
{
    payroll::PersonCalculation(ctx.connection())
        .run(ctx.inInt(QStringLiteral("@xbszem_id")), ctx.inInt(QStringLiteral("@xbpwnapev")),
             ctx.inInt(QStringLiteral("@xbpwnapho")), run);
}

} // namespace

void registerPayrollProcedures(platform::ProcedureRegistry& registry)
{
    const QList<ProcParameter> run{in(QStringLiteral("@xbszem_id")), in(QStringLiteral("@xbpwnapev")),
                                   in(QStringLiteral("@xbpwnapho"))};
    registry.add({QStringLiteral("ZRK_b_szamfejta"), run,
                  [](ProcedureContext& ctx) { calculate(ctx, QStringLiteral("A")); }});
    registry.add({QStringLiteral("ZRK_b_szamfejtb"), run,
                  [](ProcedureContext& ctx) { calculate(ctx, QStringLiteral("B")); }});

    const ProcParameter person = in(QStringLiteral("@xbszem_id"));
    const ProcParameter year = in(QStringLiteral("@xbev"));
    const ProcParameter month = in(QStringLiteral("@xbho"));
    // ZRK_ghhalm00: the person's year totals reset (the row created when missing).
    registry.add({QStringLiteral("ZRK_ghhalm00"), {person, year}, [](ProcedureContext& ctx) {
                      CumulativeTotals(ctx.connection())
                          .resetYear(ctx.inInt(QStringLiteral("@xbszem_id")),
                                     ctx.inInt(QStringLiteral("@xbev")));
                  }});
    // ZRK_ghhavitorlese: the month's cumulative rows removed.
    registry.add({QStringLiteral("ZRK_ghhavitorlese"), {person, year, month}, [](ProcedureContext& ctx) {
                      CumulativeTotals(ctx.connection())
                          .removeMonth(ctx.inInt(QStringLiteral("@xbszem_id")),
                                       ctx.inInt(QStringLiteral("@xbev")),
                                       ctx.inInt(QStringLiteral("@xbho")));
                  }});
    // ZRK_gkhalm: the month's cumulative rows built from the closed items, the month added to the year.
    registry.add({QStringLiteral("ZRK_gkhalm"), {person, year, month}, [](ProcedureContext& ctx) {
                      CumulativeTotals(ctx.connection())
                          .accumulateMonth(ctx.inInt(QStringLiteral("@xbszem_id")),
                                           ctx.inInt(QStringLiteral("@xbev")),
                                           ctx.inInt(QStringLiteral("@xbho")));
                  }});
    // ZRK_adatbazis_szt: the check of the person's records of the year (the batch runner's job 'U').
    registry.add({QStringLiteral("ZRK_adatbazis_szt"), {person, year}, [](ProcedureContext& ctx) {
                      CumulativeTotals(ctx.connection())
                          .checkYear(ctx.inInt(QStringLiteral("@xbszem_id")),
                                     ctx.inInt(QStringLiteral("@xbev")));
                  }});
    // ZRK_W_TIDO: the person's time rows of the month consolidated after time data changed.
    registry.add({QStringLiteral("ZRK_W_TIDO"),
                  {person, year, in(QStringLiteral("@xbhonap"))},
                  [](ProcedureContext& ctx) {
                      MonthTimeRows(ctx.connection())
                          .consolidate(ctx.inInt(QStringLiteral("@xbszem_id")),
                                       ctx.inInt(QStringLiteral("@xbev")),
                                       ctx.inInt(QStringLiteral("@xbhonap")));
                  }});
    // ZRK_WK_TIDO: the correction rows of a released month completed with their day counts.
    registry.add({QStringLiteral("ZRK_WK_TIDO"),
                  {person, year, in(QStringLiteral("@xbhonap"))},
                  [](ProcedureContext& ctx) {
                      CorrectionRows(ctx.connection())
                          .complete(ctx.inInt(QStringLiteral("@xbszem_id")),
                                    ctx.inInt(QStringLiteral("@xbev")),
                                    ctx.inInt(QStringLiteral("@xbhonap")));
                  }});
}

} // namespace database

// Stand-ins of the sick-pay procedures: the earlier employments' time rows and the work-list rows of a
// case row's settlement sheet and payment voucher.
#include "payroll/procedures/sickbase/SickBaseProcedures.h"

#include "database/ProcParameters.h"
#include "payroll/procedures/sickbase/EarlierTimeRows.h"
#include "payroll/procedures/sickbase/SickCaseLists.h"

#include "platform/data/StoredProc.h"

namespace database {

namespace {

using platform::ParamType;
using platform::ProcedureContext;
using procparams::in;
using procparams::inOut;
using sickbase::EarlierTimeRows;

// ZRK_emh_tido: @mittesz 'F' records an earlier employment of @szem_id from @belep to @kilep under the
// name @cegnev, with worked time (code 10) over its whole span; 'B' gives the days @belep to @kilep of
// the employment @tp_emh_id the time code @kod (10 gives them back to worked time). Dates come as text
// (year, month, day). Anything refused leaves no row and its reason in @hibakod; empty when it was done.
void earlierTime(ProcedureContext& ctx)
{
    platform::Connection& db = ctx.connection();
    const int person = ctx.inInt(QStringLiteral("@szem_id"));
    const QString from = ctx.inText(QStringLiteral("@belep"));
    const QString to = ctx.inText(QStringLiteral("@kilep"));
    const QString what = ctx.inText(QStringLiteral("@mittesz")).trimmed().toUpper();
    QString message;
    if (what == QStringLiteral("F"))
        EarlierTimeRows::addEmployer(db, person, from, to, ctx.inText(QStringLiteral("@cegnev")), message);
    else if (what == QStringLiteral("B"))
        message = EarlierTimeRows::setRange(db, person, ctx.inInt(QStringLiteral("@tp_emh_id")), from, to,
                                            ctx.inInt(QStringLiteral("@kod")));
    else
        message = QStringLiteral("Ismeretlen művelet: %1").arg(what);
    ctx.setOut(QStringLiteral("@hibakod"), message.left(80));
}

// ZRK_tp_lista_1: the settlement sheet's work-list rows under the case row's id @id.
void settlementSheet(ProcedureContext& ctx)
{
    sickbase::SickCaseLists::settlementSheet(ctx.connection(), ctx.inInt(QStringLiteral("@id")));
}

// ZRK_tp_lista_kifizetesi_utalv: the payment voucher's layout rows of case row @k_id under @lista_id.
void paymentVoucher(ProcedureContext& ctx)
{
    sickbase::SickCaseLists::paymentVoucher(ctx.connection(), ctx.inInt(QStringLiteral("@lista_id")),
                                            ctx.inInt(QStringLiteral("@k_id")));
}

} // namespace

void registerSickBaseProcedures(platform::ProcedureRegistry& registry)
{
    registry.add({QStringLiteral("ZRK_emh_tido"),
                  {in(QStringLiteral("@szem_id")), in(QStringLiteral("@belep"), ParamType::Text, 10),
                   in(QStringLiteral("@kilep"), ParamType::Text, 10),
                   in(QStringLiteral("@mittesz"), ParamType::Text, 1), in(QStringLiteral("@tp_emh_id")),
                   in(QStringLiteral("@kod")), in(QStringLiteral("@cegnev"), ParamType::Text, 80),
                   inOut(QStringLiteral("@hibakod"), ParamType::Text, 80)},
                  &earlierTime});
    registry.add({QStringLiteral("ZRK_tp_lista_1"),
                  {inOut(QStringLiteral("@id"), ParamType::Integer)},
                  &settlementSheet});
    registry.add({QStringLiteral("ZRK_tp_lista_kifizetesi_utalv"),
                  {in(QStringLiteral("@lista_id")), in(QStringLiteral("@k_id"))},
                  &paymentVoucher});
}

} // namespace database

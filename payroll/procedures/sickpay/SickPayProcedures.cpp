// Stand-ins of the sick-pay window's procedures. Both take the same parameter list; each call runs as
// one transaction (the stored-procedure component opens it).
#include "payroll/procedures/sickpay/SickPayProcedures.h"

#include "database/ProcParameters.h"
#include "payroll/procedures/sickpay/IncapacityPeriods.h"
#include "payroll/procedures/sickpay/SickPayBase.h"
#include "platform/data/StoredProc.h"

namespace database {

namespace {

using platform::ParamType;
using platform::ProcedureContext;
using platform::ProcParameter;

using procparams::in;
using procparams::inOut;

QList<ProcParameter> periodParameters()
{
    return {in(QStringLiteral("@szem_id")),
            in(QStringLiteral("@dattol"), ParamType::DateTime),
            in(QStringLiteral("@datig"), ParamType::DateTime),
            in(QStringLiteral("@ev")),
            in(QStringLiteral("@honap")),
            inOut(QStringLiteral("@mittesz"), ParamType::Text, 1),
            inOut(QStringLiteral("@hiba"), ParamType::Text, 80),
            inOut(QStringLiteral("@bettol"), ParamType::DateTime),
            inOut(QStringLiteral("@betig"), ParamType::DateTime),
            inOut(QStringLiteral("@taptol"), ParamType::DateTime),
            inOut(QStringLiteral("@tapig"), ParamType::DateTime),
            in(QStringLiteral("@kod")),
            inOut(QStringLiteral("@id"), ParamType::Integer)};
}

QVariant dateOrNull(const QDate& date)
{
    return date.isValid() ? QVariant(date.startOfDay()) : QVariant();
}

// ZRK_tp_01: proposes how the incapacity @dattol..@datig splits into sick leave and benefit by the
// sick-leave days left to the person in the first day's year (IncapacityPeriods::propose). @mittesz
// comes back as 1 (all sick leave: @bettol..@betig), 2 (sick leave @bettol..@betig, then benefit
// @taptol..@tapig) or 3 (benefit only: @taptol..@tapig); the dates of a missing part come back empty.
void proposeSickLeave(ProcedureContext& ctx)
{
    const sickpay::SickLeaveProposal p =
        sickpay::IncapacityPeriods(ctx.connection())
            .propose(ctx.inInt(QStringLiteral("@szem_id")), ctx.inDate(QStringLiteral("@dattol")),
                     ctx.inDate(QStringLiteral("@datig")));
    ctx.setOut(QStringLiteral("@mittesz"), QString::number(p.kind));
    ctx.setOut(QStringLiteral("@bettol"), dateOrNull(p.leaveFrom));
    ctx.setOut(QStringLiteral("@betig"), dateOrNull(p.leaveTo));
    ctx.setOut(QStringLiteral("@taptol"), dateOrNull(p.benefitFrom));
    ctx.setOut(QStringLiteral("@tapig"), dateOrNull(p.benefitTo));
}

// ZRK_tp_1: stores the period @dattol..@datig of code @kod as case rows split at month ends
// (IncapacityPeriods::store): @mittesz 'F' or a stored part ending the day before marks it as
// continuing, @lezar 'I' marks its last part final. @id comes back as the id of its first row.
void storePeriod(ProcedureContext& ctx)
{
    sickpay::IncapacityPeriods::Period period;
    period.person = ctx.inInt(QStringLiteral("@szem_id"));
    period.from = ctx.inDate(QStringLiteral("@dattol"));
    period.to = ctx.inDate(QStringLiteral("@datig"));
    period.code = ctx.inInt(QStringLiteral("@kod"));
    period.continuing = ctx.inText(QStringLiteral("@mittesz")).trimmed().toUpper() == QLatin1String("F");
    period.closing = ctx.inText(QStringLiteral("@lezar")).trimmed().toUpper() == QLatin1String("I");
    ctx.setOut(QStringLiteral("@id"), sickpay::IncapacityPeriods(ctx.connection()).store(period));
}

// ZRK_tp_elsonap: determines the base of the case row @Id whose sick pay starts on @nap
// (SickPayBase::determine): @elsonap comes back as the incapacity's first day, @hiba as the packed
// figures of the base.
void determineBase(ProcedureContext& ctx)
{
    const sickpay::SickPayBaseResult base =
        sickpay::SickPayBase(ctx.connection())
            .determine(ctx.inInt(QStringLiteral("@szem_id")), ctx.inDate(QStringLiteral("@nap")),
                       ctx.inInt(QStringLiteral("@Id")));
    ctx.setOut(QStringLiteral("@elsonap"), dateOrNull(base.incapacityFirstDay));
    ctx.setOut(QStringLiteral("@hiba"), base.packed());
}

// ZRK_bf_TpRound: the benefit total @xba in whole forints.
void roundTotal(ProcedureContext& ctx)
{
    ctx.setOut(QStringLiteral("@xba"),
               sickpay::SickPayBase::roundTotal(ctx.in(QStringLiteral("@xba")).toDouble()));
}

} // namespace

void registerSickPayProcedures(platform::ProcedureRegistry& registry)
{
    registry.add({QStringLiteral("ZRK_tp_01"), periodParameters(), &proposeSickLeave});
    QList<ProcParameter> store = periodParameters();
    store.insert(6, in(QStringLiteral("@lezar"), ParamType::Text, 1));
    registry.add({QStringLiteral("ZRK_tp_1"), store, &storePeriod});
    registry.add({QStringLiteral("ZRK_tp_elsonap"),
                  {in(QStringLiteral("@szem_id")), in(QStringLiteral("@nap"), ParamType::DateTime),
                   inOut(QStringLiteral("@elsonap"), ParamType::DateTime),
                   inOut(QStringLiteral("@hiba"), ParamType::Text, 110), in(QStringLiteral("@Id"))},
                  &determineBase});
    registry.add(
        {QStringLiteral("ZRK_bf_TpRound"), {inOut(QStringLiteral("@xba"), ParamType::Float)}, &roundTotal});
}

} // namespace database

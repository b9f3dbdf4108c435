/*
 * Wraps a stored procedure so that callers declare parameters in a chain and then pass the values
 * as one list. The declaration order is binding, because run() assigns values by position. The
 * return value occupies parameter 0, which shifts the caller's own parameters by one.
 */
#include "payroll/workbench/ProcedureCall.h"

#include "platform/data/DbError.h"

namespace payroll {

using platform::ParamDirection;
using platform::ParamType;

ProcedureCall::ProcedureCall(platform::Connection& connection, const QString& procedureName)
    : proc_(connection, procedureName) // declares "@RETURN_VALUE" first
{
}

ProcedureCall& ProcedureCall::input(const QString& name, ParamType type, int size)
{
    proc_.addParameter(name, type, ParamDirection::Input, size);
    return *this;
}

ProcedureCall& ProcedureCall::inOut(const QString& name, ParamType type, int size)
{
    proc_.addParameter(name, type, ParamDirection::InputOutput, size);
    return *this;
}

void ProcedureCall::run(const QVariantList& values)
{
    // Checked before a value is set, so a wrong count never reaches the database. After
    // personMonthRun() there are four parameters and exactly three values are expected;
    // values.at(0) goes to parameter 1, @xbszem_id.
    if (values.size() != proc_.paramCount() - 1)
        throw platform::DbError(QStringLiteral("A(z) %1 eljárás %2 paramétert vár, %3 érkezett.")
                                    .arg(proc_.procedureName())
                                    .arg(proc_.paramCount() - 1)
                                    .arg(values.size()));
    for (int i = 0; i < values.size(); ++i)
        proc_.param(i + 1).setValue(values.at(i));
    proc_.execProc();
}

QVariant ProcedureCall::value(const QString& name)
{
    return proc_.param(name).value;
}

ProcedureCall ProcedureCall::personMonthRun(platform::Connection& connection, const QString& procedureName)
{
    ProcedureCall call(connection, procedureName);
    call.input(QStringLiteral("@xbszem_id"))
        .input(QStringLiteral("@xbpwnapev"))
        .input(QStringLiteral("@xbpwnapho"));
    return call;
}

} // namespace payroll

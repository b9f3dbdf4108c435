#pragma once

#include "platform/data/StoredProc.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace platform {
class Connection;
}

namespace payroll {

// How the payroll windows call a database procedure: on the instance connection, by its name (a
// ";1" group suffix is allowed), "@RETURN_VALUE" first and then the procedure's own parameters as the
// caller declares them, the input values set by position, the procedure run once, and the in/out
// values read back by name. The call is one transaction of its own; a database error comes out as
// DbError and changes nothing of the call.
class ProcedureCall {
public:
    ProcedureCall(platform::Connection& connection, const QString& procedureName);

    // Declares the next parameter of the procedure (after "@RETURN_VALUE").
    ProcedureCall& input(const QString& name, platform::ParamType type = platform::ParamType::Integer,
                         int size = 0);
    ProcedureCall& inOut(const QString& name, platform::ParamType type = platform::ParamType::Integer,
                         int size = 0);

    // Sets the values of the declared parameters in order (1 to n) and runs the procedure once.
    // Throws DbError when the count does not match the declaration or the procedure fails.
    void run(const QVariantList& values);

    // An in/out parameter's value after the run.
    QVariant value(const QString& name);

    const QString& procedureName() const { return proc_.procedureName(); }

    // The per-person run of the calculation procedures: person key, year, month
    // (@xbszem_id, @xbpwnapev, @xbpwnapho).
    static ProcedureCall personMonthRun(platform::Connection& connection, const QString& procedureName);

private:
    platform::StoredProc proc_;
};

} // namespace payroll

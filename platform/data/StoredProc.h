#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>

namespace platform {

class Connection;

enum class ParamType { Integer, Text, Date, DateTime, Decimal, Float };
enum class ParamDirection { Input, InputOutput, Output, ReturnValue };

// One declared parameter of a procedure call, with the value that goes in and comes back.
struct ProcParameter {
    QString name;
    ParamType type = ParamType::Integer;
    ParamDirection direction = ParamDirection::Input;
    int size = 0;
    QVariant value;

    void setValue(const QVariant& v) { value = v; }
    bool isNull() const { return value.isNull(); }
    int asInt() const;
    QString asString() const;
    QDate asDate() const;
};

// A stored-procedure call on one connection: the name (a trailing ";1" is ignored), "@RETURN_VALUE"
// first, then the parameters in the procedure's order, set by position or name, run once, and
// the in/out values read back. The procedure is the stand-in of that name in the connection's
// registry (Connection::procedures); a name it lacks fails as on a server without the procedure.
class StoredProc {
public:
    explicit StoredProc(Connection& connection, const QString& procedureName = {});

    void setProcedureName(const QString& name) { procedureName_ = name; }
    const QString& procedureName() const { return procedureName_; }

    // Declares the next parameter.
    ProcParameter& addParameter(const QString& name, ParamType type,
                                ParamDirection direction = ParamDirection::Input, int size = 0);
    // Declares the parameters the registered procedure takes (after "@RETURN_VALUE").
    void declareParameters();
    void clearParameters();

    int paramCount() const { return static_cast<int>(params_.size()); }
    // Position 0 is "@RETURN_VALUE"; names match without regard to case. Unknown ones throw DbError.
    ProcParameter& param(int index);
    ProcParameter& param(const QString& name);

    // Runs the procedure as one transaction on the connection; throws DbError.
    void execProc();

private:
    const struct ProcedureDefinition& definition();

    Connection* connection_;
    QString procedureName_;
    QList<ProcParameter> params_;
    const struct ProcedureDefinition* resolved_ = nullptr; // found once per name and registry
    QString resolvedName_;
    const class ProcedureRegistry* resolvedFrom_ = nullptr;
};

// What a stand-in sees of its call: its declared parameters by name, and the connection.
class ProcedureContext {
public:
    ProcedureContext(Connection& connection, QList<ProcParameter>& params)
        : connection_(connection), params_(params)
    {
    }

    Connection& connection() { return connection_; }

    const QVariant& in(const QString& name) const;
    int inInt(const QString& name) const;
    QString inText(const QString& name) const;
    QDate inDate(const QString& name) const;

    void setOut(const QString& name, const QVariant& value);
    void setReturnValue(int value) { returnValue_ = value; }
    int returnValue() const { return returnValue_; }

private:
    const ProcParameter& find(const QString& name) const;

    Connection& connection_;
    QList<ProcParameter>& params_;
    int returnValue_ = 0;
};

struct ProcedureDefinition {
    QString name;
    QList<ProcParameter> params; // declared parameters without "@RETURN_VALUE"
    std::function<void(ProcedureContext&)> body;
};

// Stand-ins of the database's stored procedures, found by name without regard to case,
// schema prefix or ";n" suffix. The program builds one through the subsystems' registrations and
// hands it to its connections; a test builds its own.
class ProcedureRegistry {
public:
    void add(ProcedureDefinition definition);
    const ProcedureDefinition* find(const QString& name) const;
    bool contains(const QString& name) const { return find(name) != nullptr; }

    static QString normalizedName(const QString& name);

private:
    std::map<QString, ProcedureDefinition> definitions_; // by normalized name; entries never move
};

} // namespace platform

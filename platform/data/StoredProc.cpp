/*
 * Runs named procedures that are C++ functions in a registry, behind a call object with ordered
 * parameters. The caller fills params_; execProc() looks up the definition, copies the values into
 * a list of the declared parameters, lets the body work on that list through a ProcedureContext,
 * and copies results back. Slot 0 of params_ is the return value, so declared parameter i
 * corresponds to params_[i + 1].
 */
#include "platform/data/StoredProc.h"

#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Field.h"

namespace platform {

namespace {
const QString kReturnValue = QStringLiteral("@RETURN_VALUE");

// One leading @ is ignored on either side, so "@Id" and "id" match.
bool sameName(const QString& a, const QString& b)
{
    auto bare = [](const QString& s) { return s.startsWith(QLatin1Char('@')) ? s.mid(1) : s; };
    return bare(a).compare(bare(b), Qt::CaseInsensitive) == 0;
}

// ReturnValue is left out because execProc() fills slot 0 separately.
bool carriesResult(ParamDirection d)
{
    return d == ParamDirection::InputOutput || d == ParamDirection::Output;
}

// The procedure's name as a message shows it: without the ";n" suffix.
QString shownName(const QString& name)
{
    return name.section(QLatin1Char(';'), 0, 0).trimmed();
}
} // namespace

int ProcParameter::asInt() const
{
    return Field(name, value).asInt();
}

QString ProcParameter::asString() const
{
    return Field(name, value).asString();
}

QDate ProcParameter::asDate() const
{
    return Field(name, value).asDate();
}

StoredProc::StoredProc(Connection& connection, const QString& procedureName)
    : connection_(&connection), procedureName_(procedureName)
{
    // Puts the return value slot in place from the start; execProc() relies on it.
    clearParameters();
}

void StoredProc::clearParameters()
{
    params_.clear();
    params_.append(ProcParameter{kReturnValue, ParamType::Integer, ParamDirection::ReturnValue, 0, {}});
}

ProcParameter& StoredProc::addParameter(const QString& name, ParamType type, ParamDirection direction,
                                        int size)
{
    params_.append(ProcParameter{name, type, direction, size, {}});
    // The reference holds only until params_ next changes, since adding may move the elements.
    return params_.last();
}

// The cached pointer is reused while name and registry stay the same. A failed lookup is repeated,
// so a procedure registered later is found on the next call.
const ProcedureDefinition& StoredProc::definition()
{
    const ProcedureRegistry* registry = connection_->procedures();
    if (!resolved_ || resolvedName_ != procedureName_ || resolvedFrom_ != registry) {
        resolved_ = registry ? registry->find(procedureName_) : nullptr;
        resolvedName_ = procedureName_;
        resolvedFrom_ = registry;
    }
    if (!resolved_)
        throw DbError(QStringLiteral("A(z) %1 tárolt eljárás nem létezik az adatbázisban.")
                          .arg(shownName(procedureName_)));
    return *resolved_;
}

void StoredProc::declareParameters()
{
    // Resolved before clearing, so an unknown name throws with the present parameters intact.
    const ProcedureDefinition* def = &definition();
    clearParameters();
    for (const ProcParameter& p : def->params)
        params_.append(ProcParameter{p.name, p.type, p.direction, p.size, {}});
}

ProcParameter& StoredProc::param(int index)
{
    if (index < 0 || index >= params_.size())
        throw DbError(QStringLiteral("A(z) %1 tárolt eljárás hívásában nincs %2. paraméter.")
                          .arg(shownName(procedureName_))
                          .arg(index));
    return params_[index];
}

ProcParameter& StoredProc::param(const QString& name)
{
    for (ProcParameter& p : params_) {
        if (sameName(p.name, name))
            return p;
    }
    throw DbError(QStringLiteral("A(z) %1 tárolt eljárás hívásában nincs %2 paraméter.")
                      .arg(shownName(procedureName_), name));
}

void StoredProc::execProc()
{
    const ProcedureDefinition* def = &definition();
    const qsizetype given = params_.size() - 1;
    if (given > def->params.size())
        throw DbError(QStringLiteral("A(z) %1 tárolt eljárás több paramétert kapott, mint amennyit vár.")
                          .arg(shownName(procedureName_)));

    // The caller's values go in by position, as the server takes them.
    QList<ProcParameter> actual = def->params;
    // Names and types stay those of the definition; the caller's are not compared. With three
    // declared and two given, the third value is null.
    for (qsizetype i = 0; i < actual.size(); ++i)
        actual[i].value = i < given ? params_.at(i + 1).value : QVariant();

    ProcedureContext context(*connection_, actual);
    TransactionGuard transaction(*connection_);
    // If the body throws, neither the commit nor the copying back is reached, and the caller's
    // parameters keep their values.
    def->body(context);
    transaction.commit();

    for (qsizetype i = 0; i < given; ++i) {
        // Both sides must mark the parameter as output: one that the caller declared as Input
        // keeps the value it sent.
        if (carriesResult(params_.at(i + 1).direction) && carriesResult(actual.at(i).direction))
            params_[i + 1].value = actual.at(i).value;
    }
    params_[0].value = context.returnValue();
}

const ProcParameter& ProcedureContext::find(const QString& name) const
{
    for (const ProcParameter& p : params_) {
        if (sameName(p.name, name))
            return p;
    }
    throw DbError(QStringLiteral("A tárolt eljárásnak nincs %1 paramétere.").arg(name));
}

const QVariant& ProcedureContext::in(const QString& name) const
{
    return find(name).value;
}

int ProcedureContext::inInt(const QString& name) const
{
    return find(name).asInt();
}

QString ProcedureContext::inText(const QString& name) const
{
    return find(name).asString();
}

QDate ProcedureContext::inDate(const QString& name) const
{
    return find(name).asDate();
}

// The direction is not checked here: a value set on an Input parameter is seen by later reads in
// the body, but execProc() does not copy it back.
void ProcedureContext::setOut(const QString& name, const QVariant& value)
{
    for (ProcParameter& p : params_) {
        if (sameName(p.name, name)) {
            p.value = value;
            return;
        }
    }
    throw DbError(QStringLiteral("A tárolt eljárásnak nincs %1 paramétere.").arg(name));
}

// For example " dbo.[GetItems];1" loses its outer space, then ";1", then "dbo.", then the
// brackets, and becomes GETITEMS.
QString ProcedureRegistry::normalizedName(const QString& name)
{
    QString n = name.trimmed();
    const int semicolon = n.indexOf(QLatin1Char(';'));
    if (semicolon >= 0)
        n.truncate(semicolon);
    const int dot = n.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        n = n.mid(dot + 1);
    n.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return n.toUpper();
}

void ProcedureRegistry::add(ProcedureDefinition definition)
{
    // Taken before the definition is moved away; a name already present gets the new definition in
    // its old entry.
    const QString key = normalizedName(definition.name);
    definitions_.insert_or_assign(key, std::move(definition));
}

// StoredProc keeps the returned pointer between calls, so the registry must outlive that use.
const ProcedureDefinition* ProcedureRegistry::find(const QString& name) const
{
    const auto it = definitions_.find(normalizedName(name));
    return it == definitions_.end() ? nullptr : &it->second;
}

} // namespace platform

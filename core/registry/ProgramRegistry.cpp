#include "core/registry/ProgramRegistry.h"

#include "platform/data/StoredProc.h"

ProgramRegistry::ProgramRegistry(platform::ProcedureRegistry* procedures)
    : procedures_(procedures ? procedures : &platform::ProcedureRegistry::instance())
{
}

void ProgramRegistry::addWindow(const QString& className, Factory factory)
{
    windows_.insert(className, std::move(factory));
}

const ProgramRegistry::Factory* ProgramRegistry::windowFactory(const QString& className) const
{
    const auto it = windows_.constFind(className);
    return it == windows_.constEnd() ? nullptr : &*it;
}

QStringList ProgramRegistry::windowClassNames() const
{
    QStringList names = windows_.keys();
    names.sort();
    return names;
}

QStringList ProgramRegistry::handOffNames() const
{
    QStringList names = handOffs_.keys();
    names.sort();
    return names;
}

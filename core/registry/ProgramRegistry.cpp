/*
 * Stores the windows, demo rows and hand-offs that subsystems register and hands them back by name
 * or in sorted order. Registering a window class name again replaces its factory, whereas a
 * repeated demo order throws.
 */
#include "core/registry/ProgramRegistry.h"

#include "platform/data/StoredProc.h"

#include <stdexcept>
#include <string>

ProgramRegistry::ProgramRegistry() : procedures_(std::make_unique<platform::ProcedureRegistry>()) {}

// Defined here because the header only forward-declares ProcedureRegistry, and unique_ptr needs
// the complete type to delete it.
ProgramRegistry::~ProgramRegistry() = default;

void ProgramRegistry::addWindow(const QString& className, Factory factory)
{
    windows_.insert(className, std::move(factory));
}

const ProgramRegistry::Factory* ProgramRegistry::windowFactory(const QString& className) const
{
    const auto it = windows_.constFind(className);
    // Points into the hash's own storage, so a later addWindow can invalidate it.
    return it == windows_.constEnd() ? nullptr : &*it;
}

QStringList ProgramRegistry::windowClassNames() const
{
    QStringList names = windows_.keys();
    names.sort();
    return names;
}

void ProgramRegistry::addDemoRows(int order, DemoRows rows)
{
    if (!demoRows_.emplace(order, std::move(rows)).second)
        throw std::logic_error("two parts of the demo rows have the order " + std::to_string(order));
}

QStringList ProgramRegistry::handOffNames() const
{
    QStringList names = handOffs_.keys();
    names.sort();
    return names;
}

/*
 * Keeps filter values in memory as a list of key and value pairs, searched from the front. The
 * list is empty until resetIfPending fills it, so that call has to come before any lookup that
 * expects a slot.
 */
#include "core/filter/EmployeeFilterSlots.h"

const QStringList& EmployeeFilterSlots::callerKeys()
{
    static const QStringList keys{QStringLiteral("USZT1"),        QStringLiteral("UTBSZT1"),
                                  QStringLiteral("UTBALAP"),      QStringLiteral("UTAPPENZ"),
                                  QStringLiteral("UGYEREKTORZS"), QStringLiteral("UDYX_TELJ"),
                                  QStringLiteral("UDYX_BER"),     QStringLiteral("USZAMF"),
                                  QStringLiteral("USZKILEP"),     QStringLiteral("U08")};
    return keys;
}

bool EmployeeFilterSlots::resetIfPending(const QDate& today)
{
    if (!resetPending_)
        return false;
    // The flag is cleared first and the list emptied before refilling, so each key has one slot
    // and a second call leaves the user's filters alone.
    resetPending_ = false;
    slots_.clear();
    for (const QString& key : callerKeys())
        slots_.append({key, EmployeeFilterValues::initial(today)});
    return true;
}

// The pointer leads into the list itself: changes through it are kept, but it must not be held
// across a reset, which destroys the old slots.
EmployeeFilterValues* EmployeeFilterSlots::find(const QString& callerKey)
{
    for (auto& [key, values] : slots_) {
        if (key == callerKey)
            return &values;
    }
    return nullptr;
}

const EmployeeFilterValues* EmployeeFilterSlots::find(const QString& callerKey) const
{
    return const_cast<EmployeeFilterSlots*>(this)->find(callerKey);
}

void EmployeeFilterSlots::clearChecks(const QString& callerKey)
{
    if (EmployeeFilterValues* values = find(callerKey))
        values->clearChecks();
}

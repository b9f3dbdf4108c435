/*
 * Passes each call straight to platform::OpenWindowCounter, which holds the number; nothing is
 * stored here, so the functions keep no count of their own.
 */
#include "core/ui/OpenForms.h"

#include "platform/ui/OpenWindowCounter.h"

using platform::OpenWindowCounter;

void IncOpenForms()
{
    OpenWindowCounter::raise();
}

void DecOpenForms()
{
    OpenWindowCounter::lower();
}

bool NoOpenForms()
{
    return OpenWindowCounter::count() == 0;
}

void ResetOpenForms()
{
    OpenWindowCounter::reset();
}

int OpenFormCount()
{
    return OpenWindowCounter::count();
}

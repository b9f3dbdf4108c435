/*
 * Keeps the count and the generation in file-wide variables; lower() does not look at the
 * generation, so a caller compares it with the one remembered at raise() first.
 */
#include "platform/ui/OpenWindowCounter.h"

namespace platform {

namespace {
int openCount = 0;
quint64 currentGeneration = 0;
} // namespace

void OpenWindowCounter::raise()
{
    ++openCount;
}

void OpenWindowCounter::lower()
{
    --openCount;
}

void OpenWindowCounter::reset()
{
    openCount = 0;
    ++currentGeneration;
}

int OpenWindowCounter::count()
{
    return openCount;
}

quint64 OpenWindowCounter::generation()
{
    return currentGeneration;
}

} // namespace platform

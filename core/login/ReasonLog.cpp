/*
 * Passes each non-empty reason to one process-wide replaceable function, or to standard error
 * while none is set, flushing so the line appears at once.
 */
#include "core/login/ReasonLog.h"

#include <cstdio>

namespace {

std::function<void(const QString&)>& reasonLog()
{
    static std::function<void(const QString&)> log;
    return log;
}

} // namespace

void LogReason(const QString& reason)
{
    if (reason.isEmpty())
        return;
    if (reasonLog()) {
        reasonLog()(reason);
        return;
    }
    std::fprintf(stderr, "quvex: %s\n", reason.toLocal8Bit().constData());
    std::fflush(stderr);
}

void SetReasonLog(std::function<void(const QString&)> log)
{
    reasonLog() = std::move(log);
}

#include "platform/clock/Clock.h"

#include <mutex>

namespace platform {

namespace {

std::mutex& clockMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The moment a test fixed the clock at; invalid while the clock runs with the system time.
QDateTime& fixedMoment()
{
    static QDateTime moment;
    return moment;
}

} // namespace

QDateTime Clock::now()
{
    std::lock_guard lock(clockMutex());
    // The one place of the program that reads the system time.
    return fixedMoment().isValid() ? fixedMoment() : QDateTime::currentDateTime();
}

void Clock::set(const QDateTime& moment)
{
    std::lock_guard lock(clockMutex());
    fixedMoment() = moment;
}

ScopedClock::ScopedClock(const QDateTime& moment)
{
    {
        std::lock_guard lock(clockMutex());
        previous_ = fixedMoment();
    }
    Clock::set(moment);
}

ScopedClock::~ScopedClock()
{
    Clock::set(previous_);
}

} // namespace platform

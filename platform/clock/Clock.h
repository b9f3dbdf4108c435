#pragma once

#include <QDate>
#include <QDateTime>

namespace platform {

// The program's clock. Every "today" and "now" of the program (filters, ages, periods, time stamps)
// comes from here, never from the system date, so that a test can set the day it runs on.
class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }

    // Stops the clock at a moment (an invalid one lets it run with the system time again).
    static void set(const QDateTime& moment);
    // Lets the clock run with the system time again.
    static void reset() { set({}); }
};

// Sets the clock for one scope and restores the earlier setting when the scope ends.
class ScopedClock {
public:
    explicit ScopedClock(const QDateTime& moment);
    explicit ScopedClock(const QDate& day) : ScopedClock(QDateTime(day, QTime(12, 0))) {}
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    QDateTime previous_;
};

} // namespace platform

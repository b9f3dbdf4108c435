/*
 * Checks that nested ScopedClock objects replace what Clock reports, and that the end of each one
 * brings back the value set before it, down to the system time after the outermost.
 */
#include "platform/clock/Clock.h"

#include <gtest/gtest.h>

using platform::Clock;
using platform::ScopedClock;

TEST(Clock, ScopesSetTheDayAndRestoreTheOneBefore)
{
    const QDateTime outer(QDate(2024, 3, 31), QTime(23, 59, 59));
    const QDateTime inner(QDate(2025, 1, 1), QTime(0, 0));
    {
        ScopedClock first(outer);
        EXPECT_EQ(Clock::now(), outer);
        {
            ScopedClock second(inner);
            EXPECT_EQ(Clock::today(), QDate(2025, 1, 1));
        }
        EXPECT_EQ(Clock::now(), outer);
    }
    // Unset again: the system time, which is never the fixed moments above.
    EXPECT_NE(Clock::today(), outer.date());
    EXPECT_NE(Clock::today(), inner.date());
}

/*
 * Checks what EventLog::record writes to zrk_esemeny on the instance database, by recording one
 * event and reading its columns back.
 */
#include "core/events/EventLog.h"

#include "platform/clock/Clock.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

using core::Event;
using core::EventLog;

class EventLogTest : public testsupport::SessionFixture {};

TEST_F(EventLogTest, WritesTheEventWithTheProgramClockAndCutsOverlongTexts)
{
    // Holds the program clock at one moment for this scope, so datum can be compared to the
    // second.
    platform::ScopedClock clock(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 5)));
    // The text of 300 characters is cut to 255. The keys are trimmed and joined with " + ", so "
    // 17 ", "2024" and "3 " become "17 + 2024 + 3".
    EventLog(dm().adoPeldany)
        .record({QStringLiteral("CsomagTörlése"), QString(300, QLatin1Char('x')),
                 EventLog::keys({QStringLiteral(" 17 "), QStringLiteral("2024"), QStringLiteral("3 ")}),
                 QStringLiteral("ZRK_JOGC")});

    EXPECT_EQ(instanceValue(QStringLiteral("SELECT tipus FROM zrk_esemeny")).toString(),
              QStringLiteral("CsomagTörlése"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT datum FROM zrk_esemeny")).toDateTime(),
              QDateTime(QDate(2024, 3, 5), QTime(14, 30, 5)));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szoveg FROM zrk_esemeny")).toString().size(), 255);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT megj FROM zrk_esemeny")).toString(),
              QStringLiteral("17 + 2024 + 3"));
}

TEST_F(EventLogTest, AnEmptyTableNameIsStoredAsNull)
{
    // The last member, left empty, ends up in azonc as NULL and not as an empty string, so IS NULL
    // finds the row.
    EventLog(dm().adoPeldany)
        .record({QStringLiteral("KifizetésFelsz"), QStringLiteral("ok"), QStringLiteral("k"), {}});
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_esemeny WHERE azonc IS NULL")), 1);
}

} // namespace

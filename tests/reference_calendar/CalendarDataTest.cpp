/*
 * Checks the calendar data layer directly against the instance database, without a window. The
 * fixture stores one general calendar, number 0, with twelve month rows for 2024 and a current
 * period of April 2024. The tests then change days, the period or the set of calendars through
 * CalendarData and read the outcome back, partly through the same object and partly by SQL. The
 * SQL reads matter for columns and log rows that the class does not hand back here.
 */
#include "reference/calendar/CalendarData.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// One letter per day: 22 M and 8 P. The counts expected below start from these numbers.
const QString april = QStringLiteral("MMMMPPMMMMMPPMMMMMPPMMMMMPPMMM"); // 30 days

class CalendarDataTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        data = std::make_unique<CalendarData>(dm().adoPeldany);
        // Each month gets the same 30 letters whatever its real length, so a changed month is
        // easily told from an untouched one.
        for (int month = 1; month <= 12; ++month) {
            platform::Query q(
                dm().adoPeldany,
                QStringLiteral("INSERT INTO zrk_pszak (azonosito, azonosito_nev, ev, ho, honev, munkarend, "
                               "napnm, lezarva, rov) VALUES (0, 'Naptár szerinti munkarend', 2024, :ho, "
                               ":honev, :m, 22, 'I', 'R1')"));
            q.bind(QStringLiteral("ho"), month)
                .bind(QStringLiteral("honev"), QStringLiteral("Hó %1").arg(month))
                .bind(QStringLiteral("m"), april)
                .execSql();
        }
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (1, 'PWNAPEV', 'N', '2024', 4)"));
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (2, 'PWNAPHO', 'N', '4', 2)"));
    }

    std::unique_ptr<CalendarData> data;
};

TEST_F(CalendarDataTest, RetypingDaysStoresTheStringAndItsCounts)
{
    // Days count from 1 and string positions from 0, so days 15 and 16 are positions 14 and 15.
    // Both were M: normal days fall from 22 to 20, rest days stay at 8 and holidays become 2.
    data->setDayType(0, 2024, 4, {15, 16}, QLatin1Char('U'));
    const CalendarData::Month m = data->month(0, 2024, 4);
    EXPECT_EQ(m.munkarend.size(), 30);
    EXPECT_EQ(m.munkarend.mid(14, 2), QStringLiteral("UU"));
    EXPECT_EQ(m.counts.normal, 20);
    EXPECT_EQ(m.counts.rest, 8);
    EXPECT_EQ(m.counts.holiday, 2);
    // Other months and calendars are untouched.
    EXPECT_EQ(data->month(0, 2024, 5).munkarend, april);
}

TEST_F(CalendarDataTest, ThePeriodMayNotChangeWhileACalculatedPersonHasAnOpenItemOfAnyMonth)
{
    // The two persons differ in their flags: person 1 has szamfb 'I', person 2 has neither flag
    // set. An item matters only if its person is marked as calculated.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kszt (szem_id, szemely, nev, szamfa, szamfb) VALUES (1, 1, 'A', 'N', 'I')"));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kszt (szem_id, szemely, nev, szamfa, szamfb) VALUES (2, 2, 'B', 'N', 'N')"));
    instanceSql(QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, fokifsz, osszeg) "
                               "VALUES (1, 2, 100, 2024, 4, 'A', 0, 1000)"));
    // The only item so far belongs to person 2, who is not calculated, so it does not hold the
    // period back.
    EXPECT_EQ(data->calculatedOpenMonths(), 0);
    instanceSql(QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, fokifsz, osszeg) "
                               "VALUES (2, 1, 100, 2023, 11, 'B', 0, 1000)"));
    // A second item in the same month, November 2023. The result below stays 1 because months are
    // counted, not items.
    instanceSql(QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, fokifsz, osszeg) "
                               "VALUES (3, 1, 110, 2023, 11, 'B', 0, 1000)"));
    // This item is in another month but adds nothing: its ab is 'A' while person 1 has only szamfb
    // set, and its fokifsz is not 0.
    instanceSql(QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, fokifsz, osszeg) "
                               "VALUES (4, 1, 110, 2023, 10, 'A', 7, 1000)"));
    EXPECT_EQ(data->calculatedOpenMonths(), 1);
}

TEST_F(CalendarDataTest, SwitchingThePeriodUpdatesTheSettingsAndLogsTheChange)
{
    // The old period comes first, then the new one, then the user. The first four numbers reappear
    // in the log text as "2024.4 -- >> 2023.12", and the user goes into cru. Going back to an
    // earlier year is accepted.
    data->switchPeriod(2024, 4, 2023, 12, QStringLiteral("postgres"));
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWNAPEV")), QStringLiteral("2023"));
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWNAPHO")), QStringLiteral("12"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT nev FROM zrk_naplo WHERE xt = 'HV'")).toString(),
              QStringLiteral("2024.4 -- >> 2023.12 Beavatkozás. Időszakváltás a kezelő részéről"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT cru FROM zrk_naplo WHERE xt = 'HV'")).toString(),
              QStringLiteral("postgres"));
}

TEST_F(CalendarDataTest, ANamedCalendarCopiesTheGeneralOneForTwelveMonths)
{
    EXPECT_FALSE(data->calendarExists(2024, 5));
    // The caller supplies the source of row ids as a callback; the count of distinct ids below
    // shows that the twelve new rows do not share one.
    data->createNamedCalendar(2024, 5, QStringLiteral("Üzemi munkarend"), [this] { return dm().NextId(); });
    // The copy is not literal: rov and napnm come over from the general calendar, but lezarva,
    // stored there as 'I', starts as 'N' in the new rows.
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pszak WHERE ev = 2024 AND azonosito = 5 "
                                     "AND lezarva = 'N' AND feladva = 'N' AND hohatar = 0 AND ver = 10140 "
                                     "AND kezelo = '00' AND rov = 'R1' AND napnm = 22")),
        12);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(DISTINCT id) FROM zrk_pszak WHERE azonosito = 5")),
              12);
    EXPECT_EQ(data->calendarName(2024, 5), QStringLiteral("Üzemi munkarend"));
    // Asserted because the next line reads index 1. The general calendar is the other entry and is
    // listed first.
    ASSERT_EQ(data->calendars(2024).size(), 2);
    EXPECT_EQ(data->calendars(2024).at(1).id, 5);
    EXPECT_EQ(data->months(5, 2024).size(), 12);
}

} // namespace

// The dates a clerk types, read alike by every date field of the program.
#include "platform/text/DateEntry.h"

#include <gtest/gtest.h>

namespace {

using platform::DateEntry;

// Reading has three outcomes, and both Empty and NotADate come with a null date, so a caller has
// to look at the state to tell a blank field from a mistyped one.
TEST(DateEntry, ReadsTheFormsAClerkTypesAndRefusesTheRest)
{
    struct Case {
        const char* typed;
        DateEntry::State state;
        QDate date;
    };
    // Dots, dashes and slashes all separate, and leading zeros are optional between them. Without
    // separators all eight digits are needed. 2024/2/29 is read but 2023.02.29 is refused, as only
    // 2024 is a leap year. The last row has the letter O instead of a zero.
    const Case cases[] = {
        {"2020.09.01", DateEntry::State::Date, QDate(2020, 9, 1)},
        {"2020.9.1", DateEntry::State::Date, QDate(2020, 9, 1)},
        {"20200901", DateEntry::State::Date, QDate(2020, 9, 1)},
        {" 2020-9-1 ", DateEntry::State::Date, QDate(2020, 9, 1)},
        {"2020. 09. 01.", DateEntry::State::Date, QDate(2020, 9, 1)},
        {"2024/2/29", DateEntry::State::Date, QDate(2024, 2, 29)},
        {"9999.12.31", DateEntry::State::Date, QDate(9999, 12, 31)},
        {"", DateEntry::State::Empty, QDate()},
        {"    .  .  ", DateEntry::State::Empty, QDate()}, // an emptied mask
        {"2023.02.29", DateEntry::State::NotADate, QDate()},
        {"2020.13.01", DateEntry::State::NotADate, QDate()},
        {"2020.09", DateEntry::State::NotADate, QDate()},
        {"20.09.01", DateEntry::State::NotADate, QDate()},
        {"2020090", DateEntry::State::NotADate, QDate()},
        {"szept. 1.", DateEntry::State::NotADate, QDate()},
        {"2020.O9.01", DateEntry::State::NotADate, QDate()},
    };
    for (const Case& c : cases) {
        const DateEntry entry = DateEntry::read(QString::fromUtf8(c.typed));
        EXPECT_EQ(entry.state(), c.state) << c.typed;
        // Two null dates compare equal, so this check also holds for the empty and refused rows.
        EXPECT_EQ(entry.date(), c.date) << c.typed;
    }
    EXPECT_EQ(DateEntry::shown(QDate(2020, 9, 1)), QStringLiteral("2020.09.01"));
    EXPECT_EQ(DateEntry::shown(QDate()), QString());
}

} // namespace

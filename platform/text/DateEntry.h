#pragma once

#include <QDate>
#include <QString>

namespace platform {

// A date as a clerk types it: "2020.09.01", "2020.9.1", "2020-9-1", "2020. 09. 01." or "20200901".
// A text of blanks and separators only (an emptied mask "    .  .  ") is empty.
class DateEntry {
public:
    enum class State { Empty, Date, NotADate };

    static DateEntry read(const QString& typed);

    State state() const { return state_; }
    bool isEmpty() const { return state_ == State::Empty; }
    bool isDate() const { return state_ == State::Date; }
    // The day typed; invalid when the text is empty or no date.
    QDate date() const { return date_; }

    // The program's form of a date, "yyyy.MM.dd"; empty for an invalid date.
    static QString shown(const QDate& date);

private:
    State state_ = State::Empty;
    QDate date_;
};

} // namespace platform

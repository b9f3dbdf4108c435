#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace platform {
class Connection;
}

// The work schedules: named runs of consecutive days (zrk_ik_apa without a person, one zrk_ik_fiu row
// per day), each day with a kind (code type 'MJ') and hours; the first day carries the schedule's hour
// budget and its length in days.
class WorkSchedules {
public:
    struct Schedule {
        int id = 0;
        qint64 number = 0;
        QString name;
        QString used; // 'I' or 'N'
    };
    struct Day {
        int id = 0;
        int scheduleId = 0;
        QDate date;
        QString kind; // the 'MJ' code as text
        QString kindName;
        double hours = 0;
        QVariant budget; // null on days other than the first
        QVariant length;
        bool first = false;
    };
    struct Kind {
        int code = 0;
        QString name;
        // The list entry: the code right-aligned in two characters, a blank and the name.
        QString entry() const;
    };
    struct NewSchedule {
        qint64 number = 0;
        QString name;
        bool used = true;
        QDate start;
        QString kind;
        double hours = 0;
        int budget = 0;
        int length = 0;
    };

    WorkSchedules(platform::Connection& instance, std::function<int()> nextId)
        : instance_(instance), nextId_(std::move(nextId))
    {
    }

    // The kind code of a list entry: its first two characters, trimmed.
    static QString kindOfEntry(const QString& entry);

    // Schedules ordered by number (working-time frames, which carry a person, are not listed).
    QList<Schedule> schedules() const;
    Schedule schedule(int id) const;
    // The schedule's days whose kind exists as an 'MJ' code, by date.
    QList<Day> days(int scheduleId) const;
    Day day(int dayId) const;
    // The first day of a schedule (id 0 when it has none).
    Day firstDay(int scheduleId) const;
    QList<Kind> kinds() const;

    // True when a schedule or frame other than the given one has the number.
    bool numberTaken(qint64 number, int exceptId) const;

    // Inserts the schedule and its days in one transaction; the new schedule's id.
    int create(const NewSchedule& schedule) const;
    void rename(int id, qint64 number, const QString& name, bool used) const;
    void updateDay(int dayId, const QString& kind, double hours, int budget) const;

private:
    platform::Connection& instance_;
    std::function<int()> nextId_;
};

#pragma once

#include "reference/procedures/FramePlanner.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Connection;
}

// The working-time frames of the persons: a frame is a zrk_ik_apa row with the person and the frame
// kind's code, and one zrk_ik_fiu row with its start, end and planned days and hours. The frame's
// layout (link, day rows, month rows) comes from the stand-in ZRK_IK_KERET; its day rows are posted into
// the payroll time data as worked time (code 10, origin 'D').
class TimeFrames {
public:
    struct Person {
        int id = 0;
        int number = 0;
        QString name;
        QDate birth;
        QString flags; // dio
        bool marked() const;
    };
    struct Frame {
        int id = 0; // of zrk_ik_apa
        qint64 code = 0;
        QString name;
        QString start;
        QString end;
        int days = 0;
        double hours = 0;
        int settledDays = 0;
        double settledHours = 0;
        int remainingDays = 0;
        double remainingHours = 0;
        QDate startDate;
    };
    struct Kind {
        int code = 0;
        QString name;
        QString months; // kodch
    };
    struct TimeRow {
        int id = 0;
        int year = 0;
        int month = 0;
        double hours = 0;
        QString closed; // 'I' or 'N'
    };
    enum class RowFilter { Open, All, Closed };
    struct Posting {
        QString user;  // UserIdText
        QDateTime now; // the moment of the entry
        int payrollMonth = 0;
        QDate today;
    };

    TimeFrames(platform::Connection& instance, std::function<int()> nextId)
        : instance_(instance), nextId_(std::move(nextId))
    {
    }

    // The frame's planned days between start and end for the person (the frame calculator).
    database::FramePlanner::Plan plan(int personId, const QDate& start, const QDate& end) const;

    // Every person, by personnel number.
    QList<Person> persons() const;
    // The person's recorded frames, by start date.
    QList<Frame> frames(int personId) const;
    // The frames the person is linked to (the chooser of the time rows).
    QList<Frame> linkedFrames(int personId) const;
    QList<Kind> kinds() const;
    Kind kind(int code) const;
    QList<TimeRow> timeRows(int personId, qint64 frameCode, RowFilter filter) const;

    // Records the frame and lays it out; the frame's id.
    int create(int personId, const Kind& kind, const QDate& start, const QDate& end,
               const database::FramePlanner::Plan& plan) const;
    // True when the person's link to the frame has been used (time posted from it).
    bool linkUsed(int personId, int frameId) const;
    void removeLink(int personId, int frameId) const;
    // Sets or clears the mark of working in the highlighted frame (character 6 of dio).
    void toggleMark(int personId) const;
    // Posts the frame's unposted day rows with hours into the time data; the number of rows posted.
    int post(int personId, qint64 frameCode, const Posting& posting) const;
    // Stores the hours to post of one frame day row.
    void setHoursToPost(int dayRowId, double hours) const;

    // dio with character 6 flipped: 'N' for 'I' or 'i', else 'I'; padded, cut to 26 and trimmed.
    static QString toggledFlags(const QString& flags);
    // The chooser entry: the code padded to 11 characters, then the name; and back.
    static QString chooserEntry(qint64 code, const QString& name);
    static qint64 chooserCode(const QString& entry);
    // A date as the frame keeps it: year.month.day without leading zeros.
    static QString frameDateText(const QDate& date);

private:
    platform::Connection& instance_;
    std::function<int()> nextId_;
};

#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace platform {
class Connection;
}

namespace sickbase {

// One employment of a person before joining the company (`zrk_tp_emh`).
struct EarlierEmployer {
    int id = 0;
    int personId = 0;
    QDate joined;
    QDate left;
    QString name;
};

// One time row of an earlier employment (`zrk_tp_tido`, origin 'E').
struct EarlierTime {
    int id = 0;
    int code = 0;
    QString codeName; // the code's name in the code table of type 'I'
    int year = 0;
    int month = 0;
    int firstDay = 0;
    int lastDay = 0;
    QString days; // nap1 as a plain number

    // "year.month.day" of the first and the last day, as the time page's fields show them.
    QString firstText() const;
    QString lastText() const;
};

// The time-factor kinds the time page offers, in their order.
struct TimeKind {
    int code;
    QString name;
};

// The earlier employments of a person and their time rows: reading them, recording a new one and
// ranges of time through ZRK_emh_tido, changing and deleting one (with its event row).
class EarlierEmployers {
public:
    static inline const QString eventKind = QStringLiteral("TP>ElőzőMhTörlése");
    static inline const QString eventFailed = QStringLiteral("STB01-es hiba.");

    explicit EarlierEmployers(platform::Connection& db) : db_(db) {}

    static const QList<TimeKind>& kinds();
    // The kind's place in kinds(), -1 when the code is none of them.
    static int kindIndex(int code);

    // The person's earlier employers, latest joining first.
    QList<EarlierEmployer> employers(int person) const;
    // The time rows of one earlier employer, by year, month and first day.
    QList<EarlierTime> timeRows(int person, int employer) const;

    // A new earlier employer with its worked time ('F'), the dates as the fields show them; the database
    // side's message, empty when done.
    QString add(int person, const QString& joined, const QString& left, const QString& name);
    // The days "from" to "to" (as the fields show them) of the employer get the code ('B'); the
    // database side's message, empty when done.
    QString setRange(int person, int employer, const QString& from, const QString& to, int code);

    // Stores the employer's dates and name.
    void update(const EarlierEmployer& employer);

    // Deletes the employer and its time rows in one transaction, after an event row that names the
    // person and the employer. False when the event row could not be written (the deletion still ran).
    bool remove(const EarlierEmployer& employer, int szemely, const QString& personName);

    // The event's text: "<szemely>#--><name, 15>~~<joined>-<left><><employer name, 30><> törlése".
    static QString deletionText(const EarlierEmployer& employer, int szemely, const QString& personName);

private:
    platform::Connection& db_;
};

} // namespace sickbase

#pragma once

#include "core/query/Select.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace platform {
class Connection;
}

namespace student {

// One month's performance of a student at a client firm (`zrk_dyx_telj`).
struct PerformanceRow {
    int id = 0;
    int firmId = 0;
    QString firmName;
    int year = 0;
    int month = 0;
    qint64 hundredths = 0;   // ora
    qint64 amount = 0;       // osszeg
    qint64 hourlyWage = 0;   // besbero
    int closing = 0;         // fokifsz: above 0 once closed
    bool forPayroll = false; // ab 'I'
};

// The monthly performance entry: a person's open rows (not closed yet) and closed ones, a new row,
// its deletion, the hand-over flag for payroll and the close of a row.
class PerformanceEntry {
public:
    static inline const QString requiredMessage = QStringLiteral("Kötelező kitölteni !");

    PerformanceEntry(platform::Connection& instance, std::function<int()> nextId);

    QList<PerformanceRow> openRows(int personId) const;
    QList<PerformanceRow> closedRows(int personId) const;

    // The firms of the person's wage rows, for the firm search: name and seat, by name.
    static query::Select firmsOfPerson(int personId);
    std::optional<int> firmIdByName(const QString& name) const;
    // The person's hourly wage at the firm (empty when none).
    std::optional<qint64> wageAt(int personId, int firmId) const;

    // The entry's fields as typed; the first empty required one ("firm", "month", "hours", "amount").
    struct Entry {
        QString firm;
        int firmId = 0;
        QString month;
        QString year;
        QString hours;
        QString amount;
        QString hourlyWage;
        bool forPayroll = true;
    };
    static std::optional<QString> firstMissing(const Entry& entry);
    // Hours typed with a comma or a point; the amount of hourly wage × hours (a half to even).
    static std::optional<qint64> amountOf(const QString& hourlyWage, const QString& hours);

    // Inserts the row; returns its id. Throws DbError in Hungarian for a field that is no number.
    int insert(int personId, const Entry& entry) const;
    void remove(int id) const;
    // "Számfejtésbe": 'I' becomes 'N', anything else 'I'.
    void toggleForPayroll(int id) const;
    // "Lezárom!": the row moves to the closed ones.
    void close(int id) const;

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
};

} // namespace student

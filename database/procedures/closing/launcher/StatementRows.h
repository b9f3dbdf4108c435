#pragma once

#include "platform/data/Query.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Connection;
}

namespace database::launcher {

class StatementRows;

// What one list procedure prints for a person: the statement's title and the lines that follow the
// person's own lines (name, ids, birth date, year). The lines are plain facts from the data.
struct StatementKind {
    QString title;
    std::function<void(StatementRows& rows)> extraLines; // may be empty
};

// The one writer of the person statements of the launcher's list procedures. A statement is written
// under the list id as the person printer reads it:
//   a header row  (n0 = the list id, n13 = the statement's key): ch0 the title, ch1 the year;
//   a body row    (n0 = 0, nt0 = the copy number) naming the person;
//   the lines     (n0 = 1): "label: value" in ch0.
// Rows are numbered (ssz) after the rows already under the list id. Runs inside the calling
// procedure's transaction, through one prepared statement.
class StatementRows {
public:
    StatementRows(platform::Connection& db, int listId);

    // Writes the person's statement of the kind for the year. key: n13 of its rows, by which the printer
    // keeps the statements of a list apart (0: the person's id); copy: nt0 of the body row. Nothing is
    // written for a person that does not exist.
    void write(const StatementKind& kind, int person, int year, int key = 0, int copy = 0);

    // One more line of the statement being written.
    void line(const QString& label, const QString& value);

    platform::Connection& db() { return db_; }
    int person() const { return person_; }
    int year() const { return year_; }

    // yyyy.MM.dd, empty for no date.
    static QString dateText(const QDate& date);

private:
    platform::Connection& db_;
    int listId_;
    platform::Query insert_;
    int ssz_ = 1;
    int person_ = 0;
    int year_ = 0;
    int key_ = 0;
    int copy_ = 0;
    int number_ = 0;
    QString name_;

    void row(int n0, const QString& ch0, const QString& ch1, bool personal);
};

} // namespace database::launcher

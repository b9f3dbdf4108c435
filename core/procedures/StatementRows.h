#pragma once

#include "platform/data/Query.h"

#include <QDate>
#include <QString>

namespace platform {
class Connection;
}

namespace database {

// The one writer of a person's statement (a declaration, a notice, a certificate) into the work list
// zrk_wlist, as the person printer reads it:
//   a header row  (n0 = the list id, n13 = the statement's key): ch0 the title, ch1 the year;
//   a body row    (n0 = 0, nt0 = the copy number) naming the person;
//   the lines     (n0 = 1): "label: value" in ch0, starting with the person's own lines (name, ids,
//                 birth date, year).
// Runs inside the calling procedure's transaction, through one prepared statement.
class StatementRows {
public:
    // Where the rows' numbers (ssz) start: at 1, or after the rows already under the list id.
    enum class Numbering { FromOne, AfterListRows };

    StatementRows(platform::Connection& db, int listId, Numbering numbering);

    // Reads the person's facts for the statement: key is n13 of its rows, copy nt0 of the body row.
    // False for a person that does not exist; the facts then stay blank.
    bool open(int person, int year, int key, int copy);
    // Writes the header row with the title, the body row and the person's own lines.
    void writeHead(const QString& title);
    // One more line of the statement.
    void line(const QString& label, const QString& value);

    // The number (ssz) the next row gets; a caller that writes lines by a statement of its own moves
    // it on by the rows it wrote.
    int nextRow() const { return ssz_; }
    void skipRows(int rows) { ssz_ += rows; }

    platform::Connection& db() { return db_; }
    int listId() const { return listId_; }
    int person() const { return person_; }
    int year() const { return year_; }
    int key() const { return key_; }
    int copy() const { return copy_; }
    int number() const { return number_; }
    const QString& name() const { return name_; }
    QDate entered() const { return entered_; }

    // yyyy.MM.dd, empty for no date.
    static QString dateText(const QDate& date);

private:
    void row(int n0, const QString& ch0, const QString& ch1, bool personal);

    platform::Connection& db_;
    int listId_;
    platform::Query insert_;
    int ssz_ = 1;
    int person_ = 0;
    int year_ = 0;
    int key_ = 0;
    int copy_ = 0;
    int number_ = 0;
    QString name_, taxId_, insurance_;
    QDate born_, entered_;
};

} // namespace database

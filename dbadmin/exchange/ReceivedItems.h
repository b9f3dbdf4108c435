#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

namespace platform {
class Connection;
}

namespace exchange {

// A refusal told to the clerk as it stands (Hungarian).
class ExchangeError : public std::runtime_error {
public:
    explicit ExchangeError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// One staged line of `zrk_kalk_fogad1`.
struct StagedRow {
    int id = 0;
    int personId = 0;     // szem_id; 0 while the person is not identified
    int personNumber = 0; // szemely
    QString name;
    int element = 0;
    qint64 amount = 0;
    bool processed = false;
};

struct StagingResult {
    int staged = 0;
    int waiting = 0; // lines whose name matches no person
};

struct ProcessingResult {
    int mainItems = 0;
    int transferItems = 0;
    qint64 total = 0; // the amounts written under the main element
};

// The grid's order: a column of the staged rows, ascending or descending.
enum class StagedOrder { PersonNumber, Name, Element, Amount };

// The receiving of pay items by name: the lines of a file are staged in `zrk_kalk_fogad1` for the payroll
// period, each with the person whose name it bears (the highest personnel number of equal names), the
// unidentified ones are completed by personnel number, and the staged rows become ad-hoc pay items of
// the period through the workbench's item rules, each row once.
class ReceivedItems {
public:
    ReceivedItems(platform::Connection& instance, QString user, std::function<int()> nextId);

    // Rows of the staging table not yet turned into pay items (of every period).
    int unprocessedCount();
    // Empties the staging table and stages the lines in one transaction. Every amount is checked
    // first: a line whose amount is not a whole number is refused with its line number, and nothing
    // changes.
    StagingResult stage(const QStringList& lines, int year, int month, int element);

    QList<StagedRow> rows(int year, int month, StagedOrder order = StagedOrder::PersonNumber,
                          bool descending = false);
    // The sum of the amounts of the whole staging table.
    qint64 total();
    // The rows of the period whose person is not identified and that wait to be processed.
    int waitingCount(int year, int month);

    // Sets the row's person to the one with that personnel number; false (nothing changes) when no
    // person has it or the number is not above 0.
    bool complete(int rowId, int personNumber);
    // Deletes the staged rows of the period.
    void removePeriod(int year, int month);

    // A pay element usable for the receiving: a row of `zrk_jt` with its handling above 0.
    bool usable(int element);
    // The name shown beside an element edit: fifteen hyphens for none (empty or "0"), else the
    // element's name (empty when there is none).
    QString elementName(const QString& code);

    // Turns the period's unprocessed rows into ad-hoc pay items in one transaction: an item of the main
    // element with the row's amount (added to the person's open item of the element when there is one)
    // and a zero item of the transfer element, for each element that is usable; the rows are marked
    // processed. Refused while a row of the period waits for its person. 0 means no element.
    ProcessingResult process(int year, int month, int mainElement, int transferElement);

private:
    platform::Connection& db_;
    QString user_;
    std::function<int()> nextId_;
};

} // namespace exchange

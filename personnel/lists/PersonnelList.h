#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace platform {
class Connection;
class Query;
} // namespace platform

// The personnel list ("Személytörzs lista"): the entries of its eight range lists, the persons of a
// chosen range for the grid, and the choices kept in the work list (ZRK_ures_szt) for the printer.
// Every bound is bound.
class PersonnelList {
public:
    enum Order { ByNumber = 0, ByName = 1 };
    enum Content { Basic = 0, Extended = 1 };
    struct Entry {
        int code = 0;
        QString name;
        QString text; // what the drop-down list shows
    };
    // A pair of code bounds; an empty code list gives no bounds, and then the pair does not narrow.
    struct CodeRange {
        std::optional<int> from;
        std::optional<int> to;
    };
    struct Range {
        int numberFrom = 0;
        int numberTo = 0;
        QString nameFrom;
        QString nameTo;
        CodeRange unit;    // szerv, codes of type 'S'
        CodeRange payment; // kifh, codes of type 'K'
        int order = ByNumber;
        int content = Basic;
        QDate exitBorder;  // persons whose exit date is on or after it
        QDate entryBorder; // the report: persons who joined before it
    };

    explicit PersonnelList(platform::Connection& db) : db_(db) {}

    // The persons with a personnel number above 0: "number name" by number, "name number" by name.
    QList<Entry> byNumber() const;
    QList<Entry> byName() const;
    // The codes of a code type ("code name", by code).
    QList<Entry> codes(const QString& type) const;

    // The default borders of a payroll year: persons who left on or after January 1 of the year, and
    // who joined before January 1 of the next year (so that this year's and last year's joiners print).
    static QDate defaultExitBorder(int year) { return QDate(year, 1, 1); }
    static QDate defaultEntryBorder(int year) { return QDate(year + 1, 1, 1); }

    // The grid: szem_id, szemely, nev of the persons in the range (the entry border does not narrow).
    platform::Query persons(const Range& range) const;
    // The same condition for the printer, with the entry border as well, over zrk_kszt as "k"; the
    // values are bound to the query by bind().
    static QString condition(bool withEntryBorder);
    static void bind(platform::Query& query, const Range& range, bool withEntryBorder);
    static QString orderClause(int order, const QString& prefix = {});

    // Hands the choices to ZRK_ures_szt under the list id.
    void keep(int listId, const Range& range);
    // The choices kept under the list id (none when the work list has no row with it).
    std::optional<Range> kept(int listId) const;

    // A border date as the work list keeps it: year * 10000 + month * 100 + day; back again.
    static QString dateNumber(const QDate& date);
    static QDate fromDateNumber(const QString& text);

private:
    platform::Connection& db_;
};

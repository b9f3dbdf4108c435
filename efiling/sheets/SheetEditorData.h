#pragma once

#include "core/query/Condition.h"
#include "core/query/Select.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>

namespace platform {
class Connection;
}

namespace efiling {

// A tab of the sheet editor: the page code of the row catalogue and its caption.
struct SheetPage {
    int code = 0;
    QString caption;
};

// The pages of a year's per-employee sheet: 2008 without "07" and with one "13", every other year
// with "07", "13-01", "13-02" and "15".
QList<SheetPage> SheetPagesOf(int year);

// One line of a page's catalogue.
struct CatalogueRow {
    int row = 0; // sor
    QString text;
    QString ankod;
    std::array<QString, 12> types;      // adattipus_1 ... (blank: the line has no such column)
    std::array<QString, 12> maxLengths; // max_hossz_1 ...
    int typedColumns() const;
};

// The stored values of one line: index 0 is column 1; an invalid variant is a null value.
using SheetValues = std::array<QVariant, 12>;

// Where a line of a person's sheet lives.
struct SheetRowKey {
    int person = 0;
    int year = 0;
    int month = 0;
    int row = 0;
    int sheet = 1; // lap: the copy of the page
};

// The sheet editor's reads and writes of one person's return rows (zrk_0608_j) page by page, as
// the year's row catalogue (zrk_0608_b) lays them out. Values are bound; column names come from the
// fixed list ertek_1 ... ertek_12.
class SheetEditorData {
public:
    explicit SheetEditorData(platform::Connection& instance) : db_(instance) {}

    // The persons who take part in the return (a08ba below 99), narrowed by the employee filter's
    // condition, by personnel number.
    static query::Select personList(const query::Condition& filter);

    // Whether the page may have further sheets (lapplusz 'I').
    bool pageTakesSheets(int year, int page) const;
    // The page's catalogue lines, by row number (at most 100).
    QList<CatalogueRow> catalogue(int year, int page) const;
    // One line of the year's catalogue (a blank line when the year has none of that number).
    CatalogueRow line(int year, int row) const;
    // The sheets of the person's page that hold rows; {1} when none.
    QList<int> sheets(int person, int year, int month, int page) const;
    // The values of one sheet of the page, by row number.
    QHash<int, SheetValues> values(int person, int year, int month, int page, int sheet) const;
    SheetValues rowValues(const SheetRowKey& key) const;

    // Makes sure the line exists, then sets the given columns (1-12) to the texts; a blank text stores
    // null. A value that is not a whole number for a number column is refused (ReturnError) naming the
    // column, before anything is written. One transaction.
    void save(const SheetRowKey& key, const QList<std::pair<int, QString>>& columns) const;

    // "Új lap": a new sheet after the highest, holding the page's first catalogue line; its number.
    int addSheet(int person, int year, int month, int page) const;
    // "Törlés": deletes the sheet's lines of the page and moves the later sheets down by one, so the
    // numbers stay 1..n; one transaction. Sheet 1 is never deleted (returns false).
    bool deleteSheet(int person, int year, int month, int page, int sheet) const;

    // The letter of a value column: "A" for 1 ... "L" for 12.
    static QString columnLetter(int column) { return QString(QChar(u'A' + column - 1)); }

private:
    platform::Connection& db_;

    int highestSheet(int person, int year, int month, int page) const;
};

} // namespace efiling

#pragma once

#include "core/query/Condition.h"
#include "core/query/Select.h"

#include <QList>
#include <QString>

namespace platform {
class Connection;
class Query;
} // namespace platform

namespace payroll {

// Which persons the workbench lists and in which order: a structured condition with bound values and
// one ordering column. This is what passes between the workbench, its filters and its search; never
// SQL text.
struct PersonSelection {
    query::Condition condition; // always true: every person
    QString orderColumn = QStringLiteral("szemely");
    bool descending = false;

    // Persons with no pay item at all in the month who have left (exit date before 9000), latest
    // leavers first: the list of the workbench opened for the next month.
    static PersonSelection leaversWithoutItems(int year, int month);
};

// The workbench's person list over `zrk_kszt`: the fixed part (`bszamf` below 99), the unit restriction
// (organisational unit 1) while it applies, and the replaceable selection.
class PersonList {
public:
    explicit PersonList(platform::Connection& instance);

    void setUnitOneOnly(bool on) { unitOneOnly_ = on; }
    bool unitOneOnly() const { return unitOneOnly_; }
    void setSelection(const PersonSelection& selection)
    {
        selection_ = selection;
        rangesOnly_ = false;
    }
    // The range filter's selection replaces the fixed part too (the unit restriction stays).
    void setRangeSelection(const PersonSelection& selection)
    {
        selection_ = selection;
        rangesOnly_ = true;
    }
    const PersonSelection& selection() const { return selection_; }

    // The list's statement with its bound values (columns of the Part's person list).
    query::Select select() const;
    // Opens the list into the query.
    void open(platform::Query& query) const;

    // The search of the search field; true when it found persons and replaced the selection (the
    // ordering column tells which title turns bold), false when the list stays as it was.
    bool search(const QString& text);

    // Numeric search: the text holds digits only.
    static bool isNumericSearch(const QString& text);

private:
    platform::Connection& db_;
    bool unitOneOnly_ = false;
    bool rangesOnly_ = false;
    PersonSelection selection_;

    // The persons of the list before the selection: the fixed part and the unit restriction.
    query::Select listBase() const;
    int count(const query::Condition& condition) const;
    QString firstName(const query::Condition& condition) const;
    static bool beginsWith(const QString& name, const QString& text);
};

} // namespace payroll

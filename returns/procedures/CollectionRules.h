#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace platform {
class Connection;
} // namespace platform

namespace returns {

// The collection rule of a certificate line (gyujtes of zrk_ado_gyf), in the program's own small
// language. A rule is a list of terms separated by ';', each giving one column of the person's row:
//
//     target = source(argument)
//
//   target    o1, o2, o3, o4 (the line's columns) or ho (the number of months)
//   source    elem(codes)    the sum of the person's closed pay items (zrk_jogc, fokifsz > 0) of the
//                            year whose pay element is one of the codes
//             honap(codes)   the number of months of the year in which the person has closed items
//                            of those elements
//             havi(column)   the sum of an amount column of the person's month results (zrk_havi) in
//                            the year
//             havih(column)  the amount column of the person's year totals (zrk_havih)
//   codes     element numbers and ranges separated by ',': "1000-1999, 3000"
//
// Words are matched without regard to case, blanks are free: "o1 = elem(1000-1999); ho = honap(1000)".
// A column is named by the schema's amount columns of its table; anything else is an unknown term.
// A term may name a target once. Columns the rule leaves out are 0. Sums are whole forints (rounded).
struct RuleTerm {
    enum class Source { Elements, Months, MonthColumn, YearColumn };
    int target = 0; // 1..4: o1..o4, 0: ho
    Source source = Source::Elements;
    QList<std::pair<int, int>> codes; // element ranges (from, to), for Elements and Months
    QString column;                   // for MonthColumn and YearColumn, checked against the schema

    bool operator==(const RuleTerm&) const = default;
};

struct ParsedRule {
    QList<RuleTerm> terms;
    QString error; // the term that could not be read, in Hungarian; empty when the rule is sound
    bool ok() const { return error.isEmpty(); }
};

// Reads a rule; an empty text gives no terms and no error.
ParsedRule ParseCollectionRule(const QString& rule);

// A line whose rule could not be read: skipped by the collection, its rows left as they are.
struct SkippedLine {
    QString label; // the line's label (megjelen_sor), else its number
    QString reason;
    bool operator==(const SkippedLine&) const = default;
};

// The collection of one person's certificate of a year: for every line of the year that carries a
// rule, the person's row of that line is written anew from the rule (no row when every value is 0);
// lines without a rule keep their rows as the clerk entered them. Runs on the caller's connection,
// inside the caller's transaction; the new rows' ids come from the instance's id sequence.
class AnnualCollection {
public:
    explicit AnnualCollection(platform::Connection& instance) : instance_(instance) {}

    QList<SkippedLine> collect(int year, int personId) const;

    // "A(z) 12. sor: ..." lines of the skipped ones, for a message.
    static QString skippedText(const QList<SkippedLine>& skipped);

private:
    platform::Connection& instance_;
};

} // namespace returns

#pragma once

#include <QString>
#include <QVariant>

#include <vector>

namespace platform {

// The expression language of report texts.
//
// A text item holds fixed text with expressions in square brackets:
//     "Oldalszám:[Page#] /[TotalPages#]"   "Adószám: [$taxNumber]"   "[amount(k0, 2)] Ft"
// "[[" writes a single "[". Inside the brackets:
//   field            a field of the current row: the innermost data section whose dataset has it
//   dataset.field    a field of the named dataset: its current row while a section runs over it,
//                    otherwise its first row (a one-row dataset of company data, for example)
//   $name            a report variable set by the caller (company block lines, list id, ...)
//   "text", 12, 1.5  literals; a quote inside a text literal is written twice
//   a + b            concatenation of the texts of a and b
//   Page#  TotalPages#  Line#   page number, total pages, row number within the data section
//   Date  Time  Now             the moment of the run: yyyy.MM.dd, HH:mm:ss, yyyy.MM.dd HH:mm:ss
// Functions (names in any case):
//   number(x, decimals)   decimal comma, no grouping: number(1234.5, 2) = "1234,50"
//   amount(x, decimals)   as number, thousands separated by a blank: "1 234,50"
//   date(x [, "format"])  a date in a Qt date format, yyyy.MM.dd by default
//   time(x [, "format"])  a time in a Qt time format, HH:mm:ss by default
//   left(x, n)  right(x, n)  trim(x)  rtrim(x)  upper(x)
//   nz(x, other)          x, or other when x is null or blank
//   column(x, n, count)   column n (from 1) of count of a blank-aligned text: its pieces between
//                         runs of two or more blanks; surplus pieces join the first column
//   sum(field)            exact total of the field over the rows printed so far in the enclosing
//                         group, data section or report; in a footer or the summary the full total
//   count(field)          number of those rows where the field is not blank
// Names are matched without regard to letter case. Page# and TotalPages# may appear anywhere;
// they are filled in when the pages are known.
struct ExprNode {
    enum class Kind { Literal, Name, Variable, Call, Concat };

    Kind kind = Kind::Literal;
    QVariant literal;
    QString qualifier; // dataset of a Name, empty when unqualified
    QString name;      // Name, Variable or function name
    std::vector<ExprNode> args;

    // Filled when the report engine binds the expression to its data.
    int bindKind = 0;
    int bindLevel = -1;
    int bindDataSet = -1;
    int bindField = -1;
    int bindSlot = -1;
};

// A text with its bracketed expressions, parsed once per template.
struct TextTemplate {
    struct Segment {
        QString literal; // used when hasExpression is false
        bool hasExpression = false;
        ExprNode expression;
    };
    std::vector<Segment> segments;

    // Throws ReportError on a malformed text, naming the offending part.
    static TextTemplate parse(const QString& text);
    // A single expression without brackets (group keys).
    static ExprNode parseExpression(const QString& text);

    bool isConstant() const;
};

} // namespace platform

#pragma once

#include "efiling/collection/SheetRowStore.h"

#include <QList>

#include <optional>

// The sheet values of the current years' allowance kinds: which rows and columns a start kind of
// row 672 or 690 fills from the person's month totals, and the rates of each year.
namespace efiling::currentyear {

// A value of the sheet: a total of the person's month row filed into a column of a row.
struct TotalRow {
    int row;
    int column;
    MonthTotal total;
};

// The month-row totals the kinds file: one column, the base columns, the allowance base, their rates, 0.
MonthTotal column(const char* name);
MonthTotal baseSum();
MonthTotal baseRate(const char* percent);
MonthTotal allowanceSum();
MonthTotal allowanceRate(const char* percent);
MonthTotal zero();

// Column 1 the base, column 3 its rate.
void basePair(QList<TotalRow>& rows, int row, const char* percent);

// Column 1 the allowance base, column 3 its rate (or nothing, for a null percent).
void allowancePair(QList<TotalRow>& rows, int row, const char* percent);
// Column 1 the contribution base, column 3 the contribution.
void contributionPair(QList<TotalRow>& rows, int row);

struct KindRows {
    int row = 0; // 672 or 690
    int code = 0;
    QList<TotalRow> rows;
};

// The start kinds of row 672 and the form's kind code.
int kindCode672(int kind);
// The start kinds of row 690 and the form's kind code.
int kindCode690(int kind);

// Row 672's kinds of 2023 and 2024. `allowance`: the month's szochokedv is not 0; `endsWithinYear`:
// the start period ends before the same month a year later.
std::optional<KindRows> kinds672(int kind, bool allowance, bool endsWithinYear);

// Row 672's kinds of 2020: the base pair, then the half-rate or the full-rate pair, then row 680.
std::optional<KindRows> kinds672Of2020(int kind, bool endsWithinYear, int month, bool reliefMonth);

// The rates of row 690's kinds.
struct Rates690 {
    const char* base;          // 691
    const char* eleventh692;   // 692 of kind 11
    const char* other692;      // 692 of the other kinds
    const char* reduced693;    // 693
    const char* reduced695;    // 695
    const char* fullDeduction; // what 696 deducts from the base's rate
};

std::optional<KindRows> kinds690(int kind, bool allowance, bool endsWithinYear, const Rates690& rates,
                                 bool reliefMonth);

// The rates of row 690 from 2023 and those of 2020.
extern const Rates690 rates690;
extern const Rates690 rates690Of2020;

} // namespace efiling::currentyear

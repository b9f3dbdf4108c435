/*
 * Turns a start kind of a person into the list of sheet values to file, without reading a database
 * or writing a row itself. The small builders at the top wrap column names and percentages into
 * month totals, the pair functions append two such totals for one row, and the kind functions
 * choose the pairs for each kind. Each of these first looks up the form's kind code and gives
 * nothing for a kind without one, so a caller must test the result before using it.
 */
#include "efiling/collection/KindRows.h"

#include "efiling/collection/CollectorReads.h"

#include <QStringList>

namespace efiling::currentyear {

namespace {

// The allowance base SZOCHOKEDVALAP is one of the three summed columns, so it counts in the base
// pair and again in the allowance rows of the same kind.
const QStringList baseColumns{QStringLiteral("TBJALAPN"), QStringLiteral("STARTALAP"),
                              QStringLiteral("SZOCHOKEDVALAP")};
const QStringList allowanceBase{QStringLiteral("SZOCHOKEDVALAP")};

} // namespace

MonthTotal column(const char* name)
{
    return MonthTotal::sum({QString::fromLatin1(name)});
}

MonthTotal baseSum()
{
    return MonthTotal::sum(baseColumns);
}

MonthTotal baseRate(const char* percent)
{
    return MonthTotal::rate(baseColumns, QString::fromLatin1(percent));
}

MonthTotal allowanceSum()
{
    return MonthTotal::sum(allowanceBase);
}

MonthTotal allowanceRate(const char* percent)
{
    return MonthTotal::rate(allowanceBase, QString::fromLatin1(percent));
}

MonthTotal zero()
{
    return MonthTotal::constant(0);
}

void basePair(QList<TotalRow>& rows, int row, const char* percent)
{
    rows.append({row, 1, baseSum()});
    rows.append({row, 3, baseRate(percent)});
}

void allowancePair(QList<TotalRow>& rows, int row, const char* percent)
{
    rows.append({row, 1, allowanceSum()});
    // A null percent still files a 0 in column 3, so the column is set rather than left out.
    rows.append({row, 3, percent ? allowanceRate(percent) : zero()});
}

void contributionPair(QList<TotalRow>& rows, int row)
{
    rows.append({row, 1, column("TBJALAPN")});
    rows.append({row, 3, column("TBJLEVN")});
}

// Several start kinds share one form code, so the code can't be turned back into the start kind.
// The result 0 means that the kind doesn't belong to row 672, and both functions for that row rely
// on it.
int kindCode672(int kind)
{
    switch (kind) {
    case 7:
    case 28:
        return 23;
    case 8:
    case 27:
        return 22;
    case 10:
    case 23:
        return 18;
    case 25:
        return 20;
    case 1414:
        return 9;
    case 17:
    case 29:
        return 24;
    case 18:
    case 30:
        return 25;
    case 20:
    case 24:
        return 19;
    case 21:
    case 26:
        return 16;
    case 22:
        return 17;
    default:
        return 0;
    }
}

int kindCode690(int kind)
{
    switch (kind) {
    case 11:
        return 6;
    case 14:
        return 9;
    case 15:
        return 10;
    case 16:
        return 11;
    default:
        return 0;
    }
}

std::optional<KindRows> kinds672(int kind, bool allowance, bool endsWithinYear)
{
    KindRows k{672, kindCode672(kind), {}};
    // Leaving here for a kind without a code means that the default branch below is reached just
    // by kinds that have one.
    if (k.code == 0)
        return std::nullopt;
    QList<TotalRow>& r = k.rows;
    switch (kind) {
    case 7:
    case 28:
        basePair(r, 673, "13");
        allowancePair(r, 675, "6.5");
        allowancePair(r, 678, "6.5");
        break;
    case 8:
    case 27:
        basePair(r, 673, "13");
        // With an allowance in the month, rows 675 and 677 take the amount stored in SZOCHOKEDV;
        // without one, row 674 takes a calculated 13 percent instead.
        if (allowance) {
            r.append({675, 1, allowanceSum()});
            r.append({675, 3, column("SZOCHOKEDV")});
            r.append({677, 3, column("SZOCHOKEDV")});
        } else {
            allowancePair(r, 674, "13");
        }
        allowancePair(r, 678, nullptr);
        break;
    case 10:
    case 23:
        basePair(r, 673, "13");
        allowancePair(r, 675, "6.5");
        allowancePair(r, 677, "6.5");
        contributionPair(r, 678);
        break;
    case 25:
        basePair(r, 673, "13");
        if (allowance) {
            r.append({675, 1, allowanceSum()});
            r.append({675, 3, column("SZOCHOKEDV")});
            r.append({677, 3, column("SZOCHOKEDV")});
            r.append({678, 3, zero()});
        } else {
            allowancePair(r, 674, "13");
            r.append({678, 3, column("TBJLEVN")});
        }
        allowancePair(r, 677, nullptr);
        break;
    case 1414:
        r.append({673, 1, baseSum()});
        r.append({673, 3, baseRate("13")});
        // A start period that ends within the year gets the half rate of 6.5 percent in rows 675
        // and 678. A longer one gets the full 13 percent in row 674, and row 678 then carries the
        // contribution.
        if (endsWithinYear) {
            allowancePair(r, 675, "6.5");
            allowancePair(r, 678, "6.5");
        } else {
            allowancePair(r, 674, "13");
            allowancePair(r, 677, nullptr);
            contributionPair(r, 678);
        }
        break;
    case 17:
    case 29:
        basePair(r, 673, "13");
        allowancePair(r, 674, "13");
        allowancePair(r, 677, nullptr);
        contributionPair(r, 678);
        break;
    case 20:
    case 24:
        basePair(r, 673, "13");
        allowancePair(r, 675, "6.5");
        allowancePair(r, 678, "6.5");
        break;
    case 21:
    case 26:
        basePair(r, 673, "13");
        allowancePair(r, 675, "6.5");
        allowancePair(r, 678, nullptr);
        break;
    default: // 18, 30 and 22: the kind row alone
        break;
    }
    return k;
}

std::optional<KindRows> kinds672Of2020(int kind, bool endsWithinYear, int month, bool reliefMonth)
{
    KindRows k{672, kindCode672(kind), {}};
    if (k.code == 0)
        return std::nullopt;
    // The rates change with July: kind 7 in month 3 files 17.5 percent in row 673 and 8.75 in rows
    // 675 and 678, while in month 7 these become 15.5 and 7.75.
    const bool firstHalf = month <= 6;
    const char* full = firstHalf ? "17.5" : "15.5";
    const char* half = firstHalf ? "8.75" : "7.75";
    const bool halfRate =
        isOneOf(kind, {7, 28, 10, 23, 18, 30, 20, 24, 21, 26}) || (kind == 1414 && endsWithinYear);
    QList<TotalRow>& r = k.rows;
    basePair(r, 673, full);
    if (halfRate) {
        allowancePair(r, 675, half);
        // Kinds 21 and 26 keep the half rate in row 675 but file 0 in column 3 of row 678.
        allowancePair(r, 678, kind == 21 || kind == 26 ? nullptr : half);
    } else {
        allowancePair(r, 674, full);
        allowancePair(r, 677, nullptr);
    }
    contributionPair(r, 680);
    if (reliefMonth)
        r.append({681, 3, zero()});
    return k;
}

std::optional<KindRows> kinds690(int kind, bool allowance, bool endsWithinYear, const Rates690& rates,
                                 bool reliefMonth)
{
    KindRows k{690, kindCode690(kind), {}};
    if (k.code == 0)
        return std::nullopt;
    QList<TotalRow>& r = k.rows;
    // Row 696 gets the rate on all three base columns less a rate on the allowance base alone.
    // With the rates from 2023, kind 11 takes 13 percent of SZOCHOKEDVALAP off 13 percent of the
    // three-column sum.
    const auto deduction = [&](const char* percent) {
        r.append({696, 3, MonthTotal::difference(baseRate(rates.base), allowanceRate(percent))});
    };
    switch (kind) {
    case 11:
        basePair(r, 691, rates.base);
        allowancePair(r, 692, rates.eleventh692);
        allowancePair(r, 694, nullptr);
        r.append({696, 1, column("TBJALAPN")});
        deduction(rates.fullDeduction);
        break;
    case 14:
        basePair(r, 691, rates.base);
        if (endsWithinYear) {
            allowancePair(r, 693, rates.reduced693);
            allowancePair(r, 695, rates.reduced695);
            deduction(rates.reduced693);
        } else {
            allowancePair(r, 692, rates.other692);
            allowancePair(r, 677, nullptr);
            deduction(rates.fullDeduction);
        }
        break;
    case 15:
        basePair(r, 691, rates.base);
        if (allowance) {
            allowancePair(r, 693, rates.reduced693);
            allowancePair(r, 695, rates.reduced695);
        } else {
            allowancePair(r, 692, rates.other692);
            allowancePair(r, 694, nullptr);
        }
        contributionPair(r, 696);
        break;
    default: // 16
        basePair(r, 691, rates.base);
        allowancePair(r, 692, rates.other692);
        allowancePair(r, 694, nullptr);
        contributionPair(r, 696);
        break;
    }
    if (reliefMonth)
        r.append({697, 3, zero()});
    return k;
}

// The values are matched to the fields of Rates690 by position, so a field added or moved there
// has to be followed in both tables.
const Rates690 rates690{"13", "19.5", "13", "6.5", "6.5", "13"};

const Rates690 rates690Of2020{"17.5", "19.5", "19.5", "9.75", "7.75", "19.5"};

} // namespace efiling::currentyear

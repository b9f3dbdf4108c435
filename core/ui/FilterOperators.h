#pragma once

#include <QString>

#include <array>

// The filter operators of the list generator: ten rows of operator, display name and second name.
// Rows and columns are numbered from 1. The table is filled before its first use.

struct FilterOperatorRow {
    QString op;
    QString displayName;
    QString secondName;
};

using FilterOperatorRows = std::array<FilterOperatorRow, 10>;

const FilterOperatorRows& FilterOperatorTable();

// The cell of row 1-10, column 1-3; empty outside the table.
QString OperatorCell(int row, int column);
// Column b of the last row whose column a equals the text; a single blank when no row matches.
QString OperatorLookup(const QString& text, int columnA, int columnB);
// The 0-based number of the last row whose operator equals the text; 0 when none matches.
int OperatorIndex(const QString& op);

// Fills one row (1-10; other rows are ignored).
void SetOperatorRow(int row, const QString& op, const QString& displayName, const QString& secondName);
// Fills the table with its ten rows.
void BuildOperatorTable();

/*
 * Keeps one operator table for the whole program, filled on the first read through filledTable.
 * Lookups scan from the last row upwards, so of equal entries the one with the highest row number
 * wins. Callers count rows from 1; the array and OperatorIndex count from 0.
 */
#include "core/ui/FilterOperators.h"

namespace {

FilterOperatorRows& table()
{
    static FilterOperatorRows rows;
    return rows;
}

bool& built()
{
    static bool filled = false;
    return filled;
}

const FilterOperatorRows& filledTable()
{
    if (!built())
        BuildOperatorTable();
    return table();
}

} // namespace

// Writes without triggering the fill, so a changed row lasts only if it is set after the table has
// been built; the build overwrites all ten rows.
void SetOperatorRow(int row, const QString& op, const QString& displayName, const QString& secondName)
{
    if (row < 1 || row > static_cast<int>(table().size()))
        return;
    table()[static_cast<std::size_t>(row - 1)] = {op, displayName, secondName};
}

void BuildOperatorTable()
{
    // Also set when this is called directly, so the next read does not fill the table again.
    built() = true;
    int row = 0;
    for (const char* op : {"=", "<", "<=", ">", ">=", "!=", "between", "like", "not like"}) {
        const QString text = QString::fromLatin1(op);
        // Row 7, for example, becomes "between", "between1", "between2".
        SetOperatorRow(++row, text, text + QLatin1Char('1'), text + QLatin1Char('2'));
    }
    SetOperatorRow(10, QStringLiteral("between_d"), QStringLiteral("between din"),
                   QStringLiteral("between din"));
}

const FilterOperatorRows& FilterOperatorTable()
{
    return filledTable();
}

QString OperatorCell(int row, int column)
{
    const FilterOperatorRows& rows = filledTable();
    if (row < 1 || row > static_cast<int>(rows.size()))
        return {};
    const FilterOperatorRow& r = rows[static_cast<std::size_t>(row - 1)];
    switch (column) {
    case 1:
        return r.op;
    case 2:
        return r.displayName;
    case 3:
        return r.secondName;
    default:
        return {};
    }
}

QString OperatorLookup(const QString& text, int columnA, int columnB)
{
    const int rowCount = static_cast<int>(filledTable().size());
    for (int row = rowCount; row >= 1; --row) {
        // The column check is needed because OperatorCell returns an empty text for a column
        // outside 1-3, which would otherwise match an empty search text.
        if (columnA >= 1 && columnA <= 3 && OperatorCell(row, columnA) == text)
            return OperatorCell(row, columnB);
    }
    return QStringLiteral(" ");
}

int OperatorIndex(const QString& op)
{
    const int rowCount = static_cast<int>(filledTable().size());
    for (int row = rowCount; row >= 1; --row) {
        if (OperatorCell(row, 1) == op)
            return row - 1;
    }
    return 0;
}

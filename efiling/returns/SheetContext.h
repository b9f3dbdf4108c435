#pragma once

#include "efiling/returns/FieldWriter.h"
#include "efiling/returns/MonthlyReturn.h"
#include "efiling/returns/ReturnError.h"
#include "efiling/returns/ReturnForm.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <array>

namespace platform {
class Connection;
} // namespace platform

namespace efiling {

// What the sheet writers of one run share: the instance connection, the name parts, the year variant,
// the period and kind, the settings and the field writers' state.
struct SheetContext {
    platform::Connection& instance;
    NamePartSource namePart;
    ReturnForm form;
    ReturnPeriod period;
    ReturnSettings settings;
    FieldState state;
    FieldMap fieldMap;
};

// Money in the smallest unit (fillér) read from a decimal sum of the database.
qint64 ToFiller(const QVariant& value);
// numerator / denominator rounded to the nearest whole number, an exact half to the even neighbour.
qint64 RoundHalfEven(qint64 numerator, qint64 denominator);

// The employer sheet of the return (form "A"): the lines between `<nyomtatvany>` and `</nyomtatvany>`.
// Sets the month's covid flag in the state for the per-employee sheets.
void WriteEmployerSheet(SheetContext& context, QStringList& output);

// One sheet row of the month with the page its catalogue gives it.
struct SheetRow {
    int row = 0;
    int copy = 1;
    int page = 0;
    std::array<qint64, 13> values{}; // 1..12; column 7 as a number where it is one
    QString column7Text;             // column 7 as stored, "0" when missing
    bool column7Letter = false;      // column 7 holds a text that is no number

    qint64 at(int column) const
    {
        if (column == 7 && column7Letter)
            throw ReturnError(
                QStringLiteral("A %1. sor 7. oszlopa (\"%2\") nem szám; a bevallás nem készült el.")
                    .arg(row)
                    .arg(column7Text));
        return values[static_cast<size_t>(column)];
    }
    bool anyAboveZero() const
    {
        if (column7Letter)
            return true;
        for (int c = 1; c <= 12; ++c)
            if (values[static_cast<size_t>(c)] > 0)
                return true;
        return false;
    }
};

// What an employee's sheet takes from the database besides the person's record: the sheet rows of
// the month that the sheet writes (rows 300-444 and 512-716, by row and page copy), the person's
// first "TV" record (by kodch) and how many copies of the rows that mark pages 90-92 the person has.
struct EmployeeReads {
    QList<SheetRow> rows;
    bool hasTvRecord = false;
    QString tvCode;  // kodch
    QString tvCode2; // kodch2
    // Row code (560, 599, 621) -> the number of its copies, all and those of a column 3 other than 0.
    QHash<int, std::pair<int, int>> markRows;

    int copies(int row, bool column3NotZero) const
    {
        const std::pair<int, int> counts = markRows.value(row);
        return column3NotZero ? counts.second : counts.first;
    }
};
// The reads of the given persons, each statement once for them all.
QHash<int, EmployeeReads> ReadEmployees(SheetContext& context, const QList<int>& personIds);

// One per-employee sheet (form "M"), `<nyomtatvany>` to `</nyomtatvany>`, of the person of the
// return's person query (see MonthlyReturn).
void WriteEmployeeSheet(SheetContext& context, const ReturnPerson& person, const EmployeeReads& reads,
                        QStringList& output);

} // namespace efiling

#pragma once

#include "efiling/returns/FieldWriter.h"
#include "efiling/returns/MonthlyReturn.h"
#include "efiling/returns/ReturnForm.h"

#include <QStringList>
#include <QVariant>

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

// One per-employee sheet (form "M"), `<nyomtatvany>` to `</nyomtatvany>`, of the person of the
// return's person query (see MonthlyReturn).
void WriteEmployeeSheet(SheetContext& context, const ReturnPerson& person, QStringList& output);

} // namespace efiling

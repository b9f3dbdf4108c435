/*
 * Shared base for imports of one row per person and year: yearRow prepares the row, and inserting
 * it is left to the derived class.
 */
#include "dbadmin/conversion/PersonRowImport.h"

namespace conversion {

// The writer takes its table name from fields_, not from the moved-from parameter, so fields_ must
// stay declared before writer_.
PersonRowImport::PersonRowImport(ConversionContext& context, FieldTable fields)
    : context_(context), persons_(context.db), fields_(std::move(fields)),
      writer_(context.db, fields_.table())
{
}

std::optional<database::RowValues> PersonRowImport::yearRow(const QString& line)
{
    const int id = context_.nextId();
    const std::optional<int> person = persons_.find(fieldText(line, 1, 11));
    if (!person)
        return std::nullopt;
    database::RowValues row{
        {QStringLiteral("szem_id"), *person}, {QStringLiteral("ev"), 2009}, {QStringLiteral("id"), id}};
    fields_.appendValues(line, row);
    return row;
}

} // namespace conversion

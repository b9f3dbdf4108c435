#pragma once

#include "dbadmin/conversion/ConversionContext.h"
#include "dbadmin/conversion/FixedFields.h"

#include <optional>

namespace conversion {

// An import that writes one row of its field table's table per line of a known person.
class PersonRowImport : public LineImport {
protected:
    PersonRowImport(ConversionContext& context, FieldTable fields);

    // The line's row of 2009: its person (szem_id), the year, a fresh id and the fields that give a
    // value; nothing for a line of no person. The id is drawn first, so also such a line draws one.
    std::optional<database::RowValues> yearRow(const QString& line);

    ConversionContext& context_;
    PersonLookup persons_;
    FieldTable fields_;
    database::RowWriter writer_;
};

} // namespace conversion

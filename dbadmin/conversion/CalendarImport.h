#pragma once

#include "dbadmin/conversion/ConversionContext.h"
#include "dbadmin/conversion/FixedFields.h"

namespace conversion {

// The payroll calendar "ypszak.txt": one month of 2009 of the general calendar per line, the month
// being the line's place in the file (the first line is January), whatever its month name says.
class CalendarImport : public LineImport {
public:
    explicit CalendarImport(ConversionContext& context);
    void importLine(const QString& line) override;

private:
    ConversionContext& context_;
    FieldTable fields_;
    database::RowWriter writer_;
    int lineNumber_ = 0;
};

} // namespace conversion

#pragma once

#include "dbadmin/conversion/ConversionContext.h"
#include "dbadmin/conversion/FixedFields.h"

namespace conversion {

// The payment-closing journal of 2009 "ynaplo.txt": one journal row per line, without an id. The
// older program's fields overlap and are read where they stand: the row counts of the person table
// begin inside the date, the two person tables share one field, and the month is the end of the
// closing number.
class JournalImport : public LineImport {
public:
    explicit JournalImport(ConversionContext& context);
    void importLine(const QString& line) override;

    static QList<FieldSpec> fields();

private:
    ConversionContext& context_;
    FieldTable fields_;
    database::RowWriter writer_;
};

} // namespace conversion

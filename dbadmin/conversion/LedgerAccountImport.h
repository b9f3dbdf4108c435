#pragma once

#include "dbadmin/conversion/ConversionContext.h"
#include "dbadmin/conversion/FixedFields.h"

namespace conversion {

// The chart of ledger accounts "yptuk.txt": one account with its number and name per line, each with
// an id of its own.
class LedgerAccountImport : public LineImport {
public:
    explicit LedgerAccountImport(ConversionContext& context);
    void importLine(const QString& line) override;

private:
    ConversionContext& context_;
    FieldTable fields_;
    database::RowWriter writer_;
};

} // namespace conversion

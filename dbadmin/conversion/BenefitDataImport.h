#pragma once

#include "dbadmin/conversion/ConversionContext.h"
#include "dbadmin/conversion/FixedFields.h"

namespace conversion {

// The brought-forward data-sheet figures of 2009 "ybelap9.txt": one sheet row per line of a person;
// a line of no person is left out without an id.
class BenefitDataImport : public LineImport {
public:
    explicit BenefitDataImport(ConversionContext& context);
    void importLine(const QString& line) override;

private:
    ConversionContext& context_;
    PersonLookup persons_;
    FieldTable fields_;
    database::RowWriter writer_;
};

} // namespace conversion

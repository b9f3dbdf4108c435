#pragma once

#include "dbadmin/conversion/ConversionContext.h"
#include "dbadmin/conversion/FixedFields.h"

namespace conversion {

// The transfer targets "yput.txt": one target (the own bank account or a payee) per line of a person,
// its code being the line's personnel-number field. Every line draws its id, also one of no person.
class TransferTargetImport : public LineImport {
public:
    explicit TransferTargetImport(ConversionContext& context);
    void importLine(const QString& line) override;

private:
    ConversionContext& context_;
    PersonLookup persons_;
    FieldTable fields_;
    database::RowWriter writer_;
};

} // namespace conversion

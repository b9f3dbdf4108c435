#pragma once

#include "dbadmin/conversion/PersonRowImport.h"

namespace conversion {

// The transfer targets "yput.txt": one target (the own bank account or a payee) per line of a person,
// its code being the line's personnel-number field. Every line draws its id, also one of no person.
class TransferTargetImport : public PersonRowImport {
public:
    explicit TransferTargetImport(ConversionContext& context);
    void importLine(const QString& line) override;
};

} // namespace conversion

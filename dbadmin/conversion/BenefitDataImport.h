#pragma once

#include "dbadmin/conversion/PersonRowImport.h"

namespace conversion {

// The brought-forward data-sheet figures of 2009 "ybelap9.txt": one sheet row per line of a person;
// a line of no person is left out without an id.
class BenefitDataImport : public PersonRowImport {
public:
    explicit BenefitDataImport(ConversionContext& context);
    void importLine(const QString& line) override;
};

} // namespace conversion

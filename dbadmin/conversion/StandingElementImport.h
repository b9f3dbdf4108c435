#pragma once

#include "dbadmin/conversion/PersonRowImport.h"

namespace conversion {

// The standing pay elements "ypkj.txt", read as they stand: one element of a person per line with its
// amount, percent and the twelve month flags. Every line draws its id, also one of no person.
class StandingElementImport : public PersonRowImport {
public:
    explicit StandingElementImport(ConversionContext& context);
    void importLine(const QString& line) override;
};

} // namespace conversion

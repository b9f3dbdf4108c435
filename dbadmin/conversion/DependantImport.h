#pragma once

#include "dbadmin/conversion/PersonRowImport.h"

namespace conversion {

// The dependants "ypcsp.txt": one dependant per line of a person; a blank birth date stands for
// 2000.01.01. Every line draws its id, also one of no person, which writes nothing.
class DependantImport : public PersonRowImport {
public:
    explicit DependantImport(ConversionContext& context);
    void importLine(const QString& line) override;
};

} // namespace conversion

#pragma once

#include "dbadmin/conversion/PersonRowImport.h"

namespace conversion {

// The working-time headers "ypido.txt": one month header of 2009 per line of a person. The day counts,
// closing and payment numbers are whole numbers; a blank one stops the run.
class TimeHeaderImport : public PersonRowImport {
public:
    explicit TimeHeaderImport(ConversionContext& context);
    void importLine(const QString& line) override;
};

// The time rows "yptido.txt": one time row of 2009 per line of a person, marked as made from the work
// schedule. The older program's time code "  1" is the worked-time code 10; the other codes are the
// program's own.
class TimeRowImport : public PersonRowImport {
public:
    explicit TimeRowImport(ConversionContext& context);
    void importLine(const QString& line) override;

private:
    FieldTable code_;
};

} // namespace conversion

#pragma once

#include "dbadmin/conversion/PersonRowImport.h"

namespace conversion {

// The yearly totals of the older program's "yphavih.txt": one `zrk_havih` row of 2009 per line whose
// person exists (income, wages, tax advance, credits and allowances, contribution bases and amounts).
// Every line draws its id, also one whose person is missing and which writes nothing.
class YearTotalsImport : public PersonRowImport {
public:
    explicit YearTotalsImport(ConversionContext& context);
    void importLine(const QString& line) override;

    // The fields of a line by start column, length and column of `zrk_havih`.
    static QList<FieldSpec> fields();
};

} // namespace conversion

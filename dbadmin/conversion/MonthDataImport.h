#pragma once

#include "dbadmin/conversion/ConversionContext.h"
#include "dbadmin/conversion/FixedFields.h"

namespace conversion {

// The monthly person data "yphavi.txt": per line of a person three rows of the line's month, the
// 2008 person-month row with the two averages of the year before, the 2009 person-month row with the
// month's bases, amounts, averages and absences, and the 2009 tax-flag row. Every line draws its id,
// also one of no person, which writes nothing. When one of the last ten values of the 2009 row does
// not read, the clerk is told the line's personnel number, month and two of its fields, and the row is
// written without the values from that one on.
class MonthDataImport : public LineImport {
public:
    explicit MonthDataImport(ConversionContext& context);
    void importLine(const QString& line) override;

    // The fields of the 2009 person-month row, those of the guarded last ten apart, and of the
    // tax-flag row.
    static QList<FieldSpec> monthFields();
    static QList<FieldSpec> guardedMonthFields();
    static QList<FieldSpec> flagFields();

private:
    ConversionContext& context_;
    PersonLookup persons_;
    FieldTable before_;
    FieldTable month_;
    FieldTable guarded_;
    FieldTable flags_;
    database::RowWriter monthWriter_;
    database::RowWriter flagWriter_;
};

} // namespace conversion

#pragma once

#include "dbadmin/conversion/ConversionContext.h"
#include "dbadmin/conversion/FixedFields.h"

namespace conversion {

// The private pension fund memberships "yptag.txt": one membership per line of a person. A line whose
// row does not read or is refused is told to the clerk in eleven messages (the person's key, the
// statement, the line, then the kind, the two codes, the fund, the two dates, the id and the amount as
// they were read) and left out; the lines after it go on. Every line draws its id.
class FundMembershipImport : public LineImport {
public:
    explicit FundMembershipImport(ConversionContext& context);
    void importLine(const QString& line) override;

    // The membership kind of column 12: a character below "A" (a blank, a digit) as it stands, any
    // other character 1, and empty text for a line that ends before it.
    static QString kindText(const QString& line);

private:
    ConversionContext& context_;
    PersonLookup persons_;
    FieldTable fields_;
    database::RowWriter writer_;
    QString sql_;
};

} // namespace conversion

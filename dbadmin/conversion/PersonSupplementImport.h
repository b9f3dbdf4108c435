#pragma once

#include "dbadmin/conversion/ConversionContext.h"
#include "dbadmin/conversion/FixedFields.h"

namespace conversion {

// The person supplement "ypsztsz.txt", first reading: per line the person's addresses, birth data,
// mother's and maiden names, identity and tax numbers and citizenship into the person row, and the
// permanent address as an address row. A refused update or address tells the clerk the line's
// personnel number and the line goes on; a line of no person changes nothing.
class PersonSupplementImport : public LineImport {
public:
    explicit PersonSupplementImport(ConversionContext& context);
    void importLine(const QString& line) override;

    // The fields that go into the person row as they stand.
    static QList<FieldSpec> personFields();
    // A name of two 30-character parts: both trimmed, joined by one blank, cut at 30 characters.
    static QString joinedName(const QString& line, int firstStart);

private:
    ConversionContext& context_;
    PersonLookup persons_;
    FieldTable person_;
    FieldTable address_;
    database::RowWriter personWriter_;
    database::RowWriter addressWriter_;
};

// The person supplement's second reading, as it stands: the tax settings of each person's tax-flag
// row of 2009 in the current month that the settings file gave; nothing changes without that month.
class PersonTaxFlagsImport : public LineImport {
public:
    explicit PersonTaxFlagsImport(ConversionContext& context);
    void importLine(const QString& line) override;

private:
    ConversionContext& context_;
    PersonLookup persons_;
    FieldTable flags_;
    database::RowWriter writer_;
};

} // namespace conversion

#pragma once

#include "dbadmin/conversion/ConversionContext.h"
#include "dbadmin/conversion/FixedFields.h"

namespace conversion {

// The older program's parameters "ypuy.txt": one instance setting per line under "PW" and the line's
// name (the overtime categories "TU" and the shift categories "MU" under "PWTULO" and "PWMUPO" and
// their number). A key that the instance holds gets only its value; a new key is inserted with its
// type and length. The key is stored without trailing blanks, as every setting of the program is. The
// line of PWNAPHO gives the run its current month.
class SettingImport : public LineImport {
public:
    explicit SettingImport(ConversionContext& context);
    void importLine(const QString& line) override;

    // The setting's key of a line, without trailing blanks.
    static QString key(const QString& line);
    // The value: trimmed at both ends for a number (type "N"), otherwise the 80 characters as read.
    static QString value(const QString& line);

private:
    ConversionContext& context_;
    database::RowWriter writer_;
};

} // namespace conversion

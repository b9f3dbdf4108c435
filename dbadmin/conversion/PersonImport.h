#pragma once

#include "dbadmin/conversion/ConversionContext.h"
#include "dbadmin/conversion/FixedFields.h"

namespace conversion {

// The persons of the older program's "ypszt.txt": per line the person row (`zrk_kszt`, a new
// `szem_id`, addresses and identity left empty for the supplement), its pay-point, unit and occupation
// records from the entry date (`zrk_kszt3`) and the leave entitlement of 2009 (`zrk_pszab`).
class PersonImport : public LineImport {
public:
    explicit PersonImport(ConversionContext& context);
    void importLine(const QString& line) override;

private:
    ConversionContext& context_;
    FieldTable person_;
    FieldTable leave_;
    database::RowWriter personWriter_;
    database::RowWriter recordWriter_;
    database::RowWriter leaveWriter_;
};

} // namespace conversion

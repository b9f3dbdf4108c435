#pragma once

#include "dbadmin/conversion/ConversionContext.h"
#include "dbadmin/conversion/FixedFields.h"

namespace conversion {

// The pay-element master from the older program's "ypjt.txt": one `zrk_jt` row per line, most fields
// copied, the calculation and tax bases recoded to the current code lists and three lists rebuilt as
// positional flag texts.
class PayElementImport : public LineImport {
public:
    explicit PayElementImport(ConversionContext& context);
    void importLine(const QString& line) override;

    // The time codes of the older program's comma-separated list as the 100 positions of the current
    // time codes: "I" where a listed code maps, "N" elsewhere.
    static QString timeCodeFlags(const QString& list);
    // The pay-element codes 1 to 250 of a comma-separated list as 250 positions: "I" or "_".
    static QString elementCodeFlags(const QString& list);
    // The 21 old flags rearranged into the 30 flags of the current master (blanks as "_").
    static QString elementFlags(const QString& oldFlags);
    // The current calculation base of an old one; an old value without a new one stays as it is.
    static int calculationBase(int old);

private:
    ConversionContext& context_;
    FieldTable fields_;
    database::RowWriter writer_;
};

} // namespace conversion

#pragma once

#include "dbadmin/conversion/ConversionContext.h"
#include "dbadmin/conversion/FixedFields.h"

namespace conversion {

// The pay items of the older program's "ypjogc.txt": one `zrk_jogc` row of 2009 per line, attached to
// the person of its personnel number (columns 2 to 12). A line whose person is missing is reported
// ("Baj van!!:" and the number) and not stored, so that no pay item is left without its person.
class PayItemImport : public LineImport {
public:
    explicit PayItemImport(ConversionContext& context);
    void importLine(const QString& line) override;

    static inline const QString missingPersonText = QStringLiteral("Baj van!!:");

private:
    ConversionContext& context_;
    PersonLookup persons_;
    FieldTable fields_;
    database::RowWriter writer_;
};

} // namespace conversion

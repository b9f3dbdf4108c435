/*
 * Copies each line into one zrk_pszlatuk row, with a newly drawn id, the account number from
 * columns 1 to 9 and the name from columns 10 to 59.
 */
#include "dbadmin/conversion/LedgerAccountImport.h"

namespace conversion {

LedgerAccountImport::LedgerAccountImport(ConversionContext& context)
    : context_(context), fields_(QStringLiteral("zrk_pszlatuk"),
                                 {{1, 9, QStringLiteral("szlaszam")}, {10, 50, QStringLiteral("szoveg")}}),
      writer_(context.db, QStringLiteral("zrk_pszlatuk"))
{
}

void LedgerAccountImport::importLine(const QString& line)
{
    database::RowValues row{{QStringLiteral("id"), context_.nextId()}};
    fields_.appendValues(line, row);
    writer_.insert(row);
}

} // namespace conversion

/*
 * Builds the fixed-width text of one tax-payment row by chaining its fields in position order, so
 * moving or resizing one field shifts those after it.
 */
#include "closing/procedures/transfer/TaxPaymentLine.h"

#include "closing/transfer/FixedWidthLine.h"

namespace database {

QString TaxPaymentLine::text() const
{
    // Indexed by kind, so the strings must keep the enum's order: Totals is 2 and gives "03".
    static const char* const kinds[] = {"01", "02", "03"};
    transfer::FixedWidthLine line;
    line.literal(QString::fromLatin1(kinds[kind]))
        .date(debitDate)
        .date(creditDate)
        .text(taxNumber.left(8), 8)
        .text(companyAccount, 24)
        .text(code, 3)
        .text(account, 24)
        .text(name, 32)
        .number(year, 4, QStringLiteral("Az év"))
        .number(month, 2, QStringLiteral("A hónap"))
        .text(companyName, 55)
        .number(amount, 9, QStringLiteral("A(z) %1 adónem összege").arg(code.isEmpty() ? name : code));
    return line.line();
}

} // namespace database

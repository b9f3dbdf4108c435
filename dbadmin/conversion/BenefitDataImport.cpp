/*
 * Turns each data-sheet line into one `zrk_belap` row: the person is found first, then the cut
 * fields and the fixed values of the run are joined to the person's id and written.
 */
#include "dbadmin/conversion/BenefitDataImport.h"

namespace conversion {

BenefitDataImport::BenefitDataImport(ConversionContext& context)
    : PersonRowImport(context, FieldTable(QStringLiteral("zrk_belap"), {{12, 1, QStringLiteral("rtip")},
                                                                        {13, 3, QStringLiteral("sor")},
                                                                        {18, 8, QStringLiteral("osszeg_a")},
                                                                        {26, 8, QStringLiteral("osszeg_b")},
                                                                        {34, 8, QStringLiteral("osszeg_c")},
                                                                        {42, 8, QStringLiteral("osszeg_d")}}))
{
}

void BenefitDataImport::importLine(const QString& line)
{
    const std::optional<int> person = persons_.find(fieldText(line, 1, 11));
    // No match and an id of 0 are treated alike and the line is passed over; a number field that
    // is not a whole number throws in find instead and stops the run.
    if (!person || *person == 0)
        return;
    database::RowValues row{{QStringLiteral("szem_id"), *person}};
    fields_.appendValues(line, row);
    row.append({QStringLiteral("ev"), 2009});
    row.append({QStringLiteral("ho"), 0});
    row.append({QStringLiteral("ver"), QStringLiteral("1.01")});
    row.append({QStringLiteral("crd"), context_.now});
    row.append({QStringLiteral("cru"), context_.user});
    writer_.insert(row);
}

} // namespace conversion

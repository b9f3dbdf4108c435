/*
 * Writes one `zrk_utalas` row for each line whose first field leads to a known person. The field
 * table supplies the texts of the target, and `importLine` adds the person, the id, a fixed `bank`
 * of 1 and the run's time and user.
 */
#include "dbadmin/conversion/TransferTargetImport.h"

namespace conversion {

// From column 18 on each start is the previous start plus its length (18 + 30 = 48), so a changed
// length moves all later ones.
TransferTargetImport::TransferTargetImport(ConversionContext& context)
    : PersonRowImport(context,
                      FieldTable(QStringLiteral("zrk_utalas"), {{1, 11, QStringLiteral("kod")},
                                                                {18, 30, QStringLiteral("nev")},
                                                                {48, 4, QStringLiteral("acimi")},
                                                                {52, 20, QStringLiteral("acimv")},
                                                                {72, 30, QStringLiteral("acimu")},
                                                                {102, 24, QStringLiteral("bszam")},
                                                                {126, 20, QStringLiteral("szoveg")}}))
{
}

void TransferTargetImport::importLine(const QString& line)
{
    // Moving this below the person check would change the ids of the lines that follow.
    const int id = context_.nextId();
    const std::optional<int> person = persons_.find(fieldText(line, 1, 11));
    if (!person)
        return;
    database::RowValues row{{QStringLiteral("szem_id"), *person}, {QStringLiteral("id"), id}};
    fields_.appendValues(line, row);
    row.append({QStringLiteral("bank"), 1});
    row.append({QStringLiteral("crd"), context_.now});
    row.append({QStringLiteral("cru"), context_.user});
    writer_.insert(row);
}

} // namespace conversion

/*
 * Writes one `zrk_kjt` row for each line whose person is found. The table from `standingFields`
 * supplies what is read from the line, while `importLine` adds the person, the fixed starting
 * values and the id.
 */
#include "dbadmin/conversion/StandingElementImport.h"

namespace conversion {

namespace {

QList<FieldSpec> standingFields()
{
    QList<FieldSpec> fields{{12, 3, QStringLiteral("jogcim")},
                            {44, 3, QStringLiteral("kezeles")},
                            {47, 6, QStringLiteral("osszeg")},
                            {53, 6, QStringLiteral("szaz"), FieldRule::OptionalNumber}};
    // The flags follow `szaz`, which ends at column 58: month 1 reads column 59 into `a1`, month
    // 12 reads column 70 into `a12`.
    for (int month = 1; month <= 12; ++month)
        fields.append({58 + month, 1, QStringLiteral("a%1").arg(month)});
    return fields;
}

} // namespace

StandingElementImport::StandingElementImport(ConversionContext& context)
    : PersonRowImport(context, FieldTable(QStringLiteral("zrk_kjt"), standingFields()))
{
}

void StandingElementImport::importLine(const QString& line)
{
    const int id = context_.nextId();
    const std::optional<int> person = persons_.find(fieldText(line, 1, 11));
    if (!person)
        return;
    database::RowValues row{{QStringLiteral("szem_id"), *person}};
    fields_.appendValues(line, row);
    row.append({QStringLiteral("keret"), 0});
    row.append({QStringLiteral("hatralek"), 0});
    row.append({QStringLiteral("ver"), QStringLiteral("1.01")});
    row.append({QStringLiteral("kezelo"), QStringLiteral("")});
    row.append({QStringLiteral("id"), id});
    writer_.insert(row);
}

} // namespace conversion

/*
 * Resolves the person of each line first and builds a `zrk_jogc` row only when one is found: the
 * id, the copied fields, then fixed values and the person's key.
 */
#include "dbadmin/conversion/PayItemImport.h"

namespace conversion {

// The personnel number in columns 2 to 12 is copied into szemely and also read by importLine for
// the lookup, so both places must change together. Columns 24 to 29 and 150 to 153 are not taken
// over.
PayItemImport::PayItemImport(ConversionContext& context)
    : context_(context), persons_(context.db),
      fields_(QStringLiteral("zrk_jogc"),
              {{1, 1, QStringLiteral("ab")},          {2, 11, QStringLiteral("szemely")},
               {13, 3, QStringLiteral("fokifsz")},    {16, 3, QStringLiteral("kezeles")},
               {19, 2, QStringLiteral("honap")},      {21, 3, QStringLiteral("kifsz")},
               {30, 3, QStringLiteral("jogcim")},     {33, 8, QStringLiteral("osszeg")},
               {41, 8, QStringLiteral("keret")},      {49, 8, QStringLiteral("hatralek")},
               {57, 8, QStringLiteral("alap")},       {65, 8, QStringLiteral("also")},
               {73, 8, QStringLiteral("felso")},      {81, 6, QStringLiteral("szazalek")},
               {87, 8, QStringLiteral("korrekcio")},  {95, 8, QStringLiteral("levalap")},
               {103, 1, QStringLiteral("elojel")},    {104, 6, QStringLiteral("partner")},
               {110, 8, QStringLiteral("d3")},        {118, 8, QStringLiteral("d3e")},
               {126, 8, QStringLiteral("d4")},        {134, 8, QStringLiteral("d4e")},
               {142, 6, QStringLiteral("munkaszam")}, {148, 2, QStringLiteral("kezelo")},
               {154, 6, QStringLiteral("dnap")}}),
      writer_(context.db, QStringLiteral("zrk_jogc"))
{
}

void PayItemImport::importLine(const QString& line)
{
    // Drawn before the lookup, so a line of a missing person uses up an id too and leaves a gap in
    // the stored ones.
    const int id = context_.nextId();
    const QString number = fieldText(line, 2, 11);
    const std::optional<int> person = persons_.find(number);
    if (!person) {
        context_.inform(missingPersonText + number);
        return;
    }
    database::RowValues row{{QStringLiteral("id"), id}};
    fields_.appendValues(line, row);
    row.append({QStringLiteral("ev"), 2009});
    // The pay items keep whole version numbers: the converter's version 1,01 is stored as 1.
    row.append({QStringLiteral("ver"), 1});
    // The link to the person is this looked-up key; szemely only keeps the number as the line
    // wrote it.
    row.append({QStringLiteral("szem_id"), *person});
    row.append({QStringLiteral("crd"), context_.now});
    row.append({QStringLiteral("cru"), context_.user});
    writer_.insert(row);
}

} // namespace conversion

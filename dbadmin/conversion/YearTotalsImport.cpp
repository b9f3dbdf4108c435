/*
 * Copies a line of yearly totals into a `zrk_havih` row almost wholly by table. `fields` describes
 * the layout, the constructor hands it to the base class, and `importLine` inserts the row that
 * `yearRow` makes of it.
 */
#include "dbadmin/conversion/YearTotalsImport.h"

namespace conversion {

// A new total needs only an entry here, as long as `zrk_havih` has the column; `importLine` names
// no column itself.
QList<FieldSpec> YearTotalsImport::fields()
{
    // Nearly all fields are 12 wide and a start is usually the previous one plus 12, but five
    // stretches are skipped: 72 to 83, 468 to 479, 552 to 563, 726 to 727 and 776 to 785. Closing
    // such a gap would read every later total from the wrong place. Starts are absolute, so an
    // entry can be removed without touching the rest. No entry names a rule, so all take the
    // default of `FieldSpec`.
    return {{12, 12, QStringLiteral("rend")},      {24, 12, QStringLiteral("nrend")},
            {36, 12, QStringLiteral("ber")},       {48, 12, QStringLiteral("bernr")},
            {60, 12, QStringLiteral("adojovir")},  {84, 12, QStringLiteral("nyugdij")},
            {96, 12, QStringLiteral("mnyugdij")},  {108, 12, QStringLiteral("euh")},
            {120, 12, QStringLiteral("k_gyerek")}, {132, 12, QStringLiteral("testi")},
            {144, 12, QStringLiteral("altal")},    {156, 12, QStringLiteral("adoelo")},
            {168, 12, QStringLiteral("adoelr")},   {180, 12, QStringLiteral("adoelnr")},
            {192, 12, QStringLiteral("ekedvo")},   {204, 12, QStringLiteral("ekedvr")},
            {216, 12, QStringLiteral("ekedvnr")},  {228, 12, QStringLiteral("akedvo")},
            {240, 12, QStringLiteral("akedvr")},   {252, 12, QStringLiteral("akedvnr")},
            {264, 12, QStringLiteral("ak100r")},   {276, 12, QStringLiteral("ak100nr")},
            {288, 12, QStringLiteral("ak100ig")},  {300, 12, QStringLiteral("nyjalape")},
            {312, 12, QStringLiteral("nyjalapn")}, {324, 12, QStringLiteral("nyjalap7")},
            {336, 12, QStringLiteral("nyjalap1")}, {348, 12, QStringLiteral("nyjalapt")},
            {360, 12, QStringLiteral("nyjleve")},  {372, 12, QStringLiteral("nyjlevn")},
            {384, 12, QStringLiteral("nyjlev7")},  {396, 12, QStringLiteral("nyjlev1")},
            {408, 12, QStringLiteral("nyjlevt")},  {420, 12, QStringLiteral("nyjlevk")},
            {432, 12, QStringLiteral("nyjlevr")},  {444, 12, QStringLiteral("nyjlevnr")},
            {456, 12, QStringLiteral("nyjalhe")},  {480, 12, QStringLiteral("nyjalht")},
            {492, 12, QStringLiteral("nyjlevhe")}, {504, 12, QStringLiteral("nyjlevhn")},
            {516, 12, QStringLiteral("nyjlevht")}, {528, 12, QStringLiteral("nyjalaph")},
            {540, 12, QStringLiteral("nyjlevhk")}, {564, 12, QStringLiteral("nyjalh")},
            {576, 3, QStringLiteral("kiesoo")},    {579, 3, QStringLiteral("jkotnap")},
            {582, 12, QStringLiteral("mvjalap")},  {594, 12, QStringLiteral("mvjlev")},
            {606, 12, QStringLiteral("tbjalape")}, {618, 12, QStringLiteral("tbjalapn")},
            {630, 12, QStringLiteral("tbjleve")},  {642, 12, QStringLiteral("tbjlevn")},
            {654, 12, QStringLiteral("majalap")},  {666, 12, QStringLiteral("majlev")},
            {678, 12, QStringLiteral("euh11")},    {690, 12, QStringLiteral("euh11alap")},
            {702, 12, QStringLiteral("euh25")},    {714, 12, QStringLiteral("euh25alap")},
            {728, 12, QStringLiteral("szakalap")}, {740, 12, QStringLiteral("szaklev")},
            {752, 12, QStringLiteral("tb_jov")},   {764, 12, QStringLiteral("tb_adoe")},
            {786, 2, QStringLiteral("kezelo")}};
}

// `fields` is static, so it can be called here while the base is still being built.
YearTotalsImport::YearTotalsImport(ConversionContext& context)
    : PersonRowImport(context, FieldTable(QStringLiteral("zrk_havih"), fields()))
{
}

void YearTotalsImport::importLine(const QString& line)
{
    // Without a row there is nothing to insert, and the line is passed over without a message.
    std::optional<database::RowValues> row = yearRow(line);
    if (!row)
        return;
    writer_.insert(*row);
}

} // namespace conversion

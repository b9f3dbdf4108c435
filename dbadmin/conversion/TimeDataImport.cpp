/*
 * Loads month headers into `zrk_ido` and time rows into `zrk_tido`, both from fixed columns of a
 * line. Each class passes the line to the inherited `yearRow` and writes nothing when that gives
 * no row. A header is inserted as it comes back; a time row first gets its code, its mark and the
 * run's time and user.
 */
#include "dbadmin/conversion/TimeDataImport.h"

namespace conversion {

namespace {

constexpr FieldRule whole = FieldRule::WholeNumber;

} // namespace

// Starts are absolute columns, so changing one entry does not move the others. Columns 12 to 15
// are not mapped here, nor in the time rows' table.
TimeHeaderImport::TimeHeaderImport(ConversionContext& context)
    : PersonRowImport(context,
                      FieldTable(QStringLiteral("zrk_ido"), {{1, 11, QStringLiteral("szemely")},
                                                             {16, 2, QStringLiteral("honap"), whole},
                                                             {18, 3, QStringLiteral("fokifsz"), whole},
                                                             {21, 3, QStringLiteral("kifsz"), whole},
                                                             {24, 8, QStringLiteral("datt")},
                                                             {32, 8, QStringLiteral("dati")},
                                                             {40, 31, QStringLiteral("munkarend")},
                                                             {71, 2, QStringLiteral("napnm"), whole},
                                                             {73, 2, QStringLiteral("naprm"), whole},
                                                             {75, 2, QStringLiteral("napp"), whole},
                                                             {77, 2, QStringLiteral("napu"), whole}}))
{
}

void TimeHeaderImport::importLine(const QString& line)
{
    std::optional<database::RowValues> row = yearRow(line);
    if (!row)
        return;
    writer_.insert(*row);
}

// The code at column 24 is kept out of the main table and given to `code_`, a table of one field,
// because `importLine` has to choose between the line's code and a replacement. With `kod` in
// both, the row would carry that column twice.
TimeRowImport::TimeRowImport(ConversionContext& context)
    : PersonRowImport(context, FieldTable(QStringLiteral("zrk_tido"),
                                          {{1, 11, QStringLiteral("szemely")},
                                           {16, 2, QStringLiteral("honap"), whole},
                                           {18, 3, QStringLiteral("fokifsz"), whole},
                                           {21, 3, QStringLiteral("kifsz"), whole},
                                           {27, 2, QStringLiteral("tol"), whole},
                                           {29, 2, QStringLiteral("ig"), whole},
                                           {31, 3, QStringLiteral("nap1"), whole},
                                           {34, 3, QStringLiteral("nap2"), whole},
                                           {37, 6, QStringLiteral("ora"), FieldRule::OptionalNumber},
                                           {43, 3, QStringLiteral("snap"), whole},
                                           {46, 6, QStringLiteral("sora"), FieldRule::OptionalNumber},
                                           {53, 2, QStringLiteral("kezelo")}})),
      code_(QStringLiteral("zrk_tido"), {{24, 3, QStringLiteral("kod")}})
{
}

void TimeRowImport::importLine(const QString& line)
{
    std::optional<database::RowValues> row = yearRow(line);
    if (!row)
        return;
    // The comparison needs both leading blanks: "  1" becomes the number 10, while "1  " or " 10"
    // goes through `code_`. Exactly one branch adds `kod`.
    if (fieldText(line, 24, 3) == QLatin1String("  1"))
        row->append({QStringLiteral("kod"), 10});
    else
        code_.appendValues(line, *row);
    row->append({QStringLiteral("ab"), QStringLiteral("A")});
    row->append({QStringLiteral("crd"), context_.now});
    row->append({QStringLiteral("cru"), context_.user});
    writer_.insert(*row);
}

} // namespace conversion

/*
 * Writes one zrk_naplo row per line from three sources: the date in columns 1 to 8, the
 * overlapping fields of the field table, and constants for the year and for the columns that the
 * line does not supply.
 */
#include "dbadmin/conversion/JournalImport.h"

#include <QDateTime>

namespace conversion {

QList<FieldSpec> JournalImport::fields()
{
    // Overlapping fields each get their own copy of the shared characters: "112" from column 116
    // gives fokifsz "112" and ho "12".
    return {{7, 7, QStringLiteral("uts")},          {30, 7, QStringLiteral("ftet")},
            {39, 7, QStringLiteral("kszt")},        {39, 7, QStringLiteral("kszt2")},
            {46, 7, QStringLiteral("havi")},        {60, 7, QStringLiteral("jt")},
            {67, 7, QStringLiteral("kod")},         {74, 7, QStringLiteral("ido")},
            {81, 7, QStringLiteral("tido")},        {95, 7, QStringLiteral("jogc")},
            {116, 3, QStringLiteral("fokifsz")},    {117, 2, QStringLiteral("ho")},
            {122, 30, QStringLiteral("megjegyzes")}};
}

JournalImport::JournalImport(ConversionContext& context)
    : context_(context), fields_(QStringLiteral("zrk_naplo"), fields()),
      writer_(context.db, QStringLiteral("zrk_naplo"))
{
}

void JournalImport::importLine(const QString& line)
{
    // The date is widened to midnight of its day. A blank one becomes 9999.12.31, and one that
    // does not read stops the run.
    database::RowValues row{
        {QStringLiteral("datum"),
         QDateTime(fieldDate(fieldText(line, 1, 8), QStringLiteral("datum")), QTime(0, 0))}};
    fields_.appendValues(line, row);
    row.append({QStringLiteral("ev"), 2009});
    // These columns are set to 0 explicitly, so they do not depend on the table's defaults.
    for (const char* zero :
         {"havih", "kjt", "kodtar", "pszak", "ptag", "ptar", "puy", "utalas", "sz_szemtol", "sz_szemig",
          "sz_szervtol", "sz_szervig", "sz_kifhtol", "sz_kifhig", "sz_negyediktol", "sz_negyedikig"})
        row.append({QString::fromLatin1(zero), 0});
    writer_.insert(row);
}

} // namespace conversion

/*
 * Builds one `zrk_pszak` row per line from the cut fields, two converted marks and fixed values.
 * The lines must arrive in file order and without gaps, because the month is counted and not read.
 */
#include "dbadmin/conversion/CalendarImport.h"

namespace conversion {

namespace {

// Only an exact "T" gives "I"; a blank or other character, or an empty field, gives "N".
QString doneMark(const QString& field)
{
    return field == QLatin1String("T") ? QStringLiteral("I") : QStringLiteral("N");
}

} // namespace

CalendarImport::CalendarImport(ConversionContext& context)
    : context_(context), fields_(QStringLiteral("zrk_pszak"), {{1, 10, QStringLiteral("honev")},
                                                               {11, 3, QStringLiteral("hohatar")},
                                                               {14, 6, QStringLiteral("rov")},
                                                               {22, 31, QStringLiteral("munkarend")},
                                                               {53, 2, QStringLiteral("napnm")},
                                                               {55, 2, QStringLiteral("naprm")},
                                                               {57, 2, QStringLiteral("napp")},
                                                               {59, 2, QStringLiteral("napu")},
                                                               {61, 5, QStringLiteral("nyugjh")},
                                                               {66, 5, QStringLiteral("minber")}}),
      writer_(context.db, QStringLiteral("zrk_pszak"))
{
}

void CalendarImport::importLine(const QString& line)
{
    // Counted before the row is built, so the first line gives `ho` 1 and the twelfth 12.
    ++lineNumber_;
    database::RowValues row{{QStringLiteral("id"), context_.nextId()}};
    fields_.appendValues(line, row);
    // Columns 20 and 21 are left out of the field table, between `rov` (14 to 19) and `munkarend`
    // (from 22), since their marks must be converted first.
    row.append({QStringLiteral("feladva"), doneMark(fieldText(line, 20, 1))});
    row.append({QStringLiteral("lezarva"), doneMark(fieldText(line, 21, 1))});
    row.append({QStringLiteral("ev"), 2009});
    row.append({QStringLiteral("ho"), lineNumber_});
    row.append({QStringLiteral("jar"), 0});
    row.append({QStringLiteral("azonosito"), 0});
    row.append({QStringLiteral("azonosito_nev"), QStringLiteral("Naptár szerinti munkarend")});
    writer_.insert(row);
}

} // namespace conversion

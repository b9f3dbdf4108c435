/*
 * Two importers read the same supplement lines and add to persons already stored, so the person
 * import must have run before. The first updates the person row and inserts an address row, each
 * able to fail without losing the other. The second updates the tax-flag row of one month. Both
 * skip a line whose personnel number is not found.
 */
#include "dbadmin/conversion/PersonSupplementImport.h"

namespace conversion {

// The permanent address in columns 115 to 168 is also read by address_ in the constructor, so it
// ends up in both tables and a changed position must be changed in both lists.
QList<FieldSpec> PersonSupplementImport::personFields()
{
    return {{115, 4, QStringLiteral("acimi")},   {119, 20, QStringLiteral("acimv")},
            {139, 30, QStringLiteral("acimu")},  {181, 4, QStringLiteral("icimi")},
            {185, 20, QStringLiteral("icimv")},  {205, 30, QStringLiteral("icimu")},
            {247, 4, QStringLiteral("lcimi")},   {251, 20, QStringLiteral("lcimv")},
            {271, 30, QStringLiteral("lcimu")},  {324, 10, QStringLiteral("adosz")},
            {334, 9, QStringLiteral("tajsz")},   {343, 8, QStringLiteral("szig")},
            {355, 8, QStringLiteral("szigig")},  {363, 12, QStringLiteral("utlev")},
            {375, 8, QStringLiteral("utlevig")}, {383, 9, QStringLiteral("nytszam")},
            {95, 20, QStringLiteral("szulh")},   {72, 8, QStringLiteral("szuldat")},
            {80, 1, QStringLiteral("neme")},     {91, 4, QStringLiteral("szulhirsz")},
            {648, 3, QStringLiteral("allamp")}};
}

QString PersonSupplementImport::joinedName(const QString& line, int firstStart)
{
    // The blank is added even if a part is empty, and the cut comes last: a first part of 20
    // characters leaves room for 9 of the second, and one of 30 leaves none.
    const QString joined = fieldText(line, firstStart, 30).trimmed() + QLatin1Char(' ') +
                           fieldText(line, firstStart + 30, 30).trimmed();
    return joined.left(30);
}

PersonSupplementImport::PersonSupplementImport(ConversionContext& context)
    : context_(context), persons_(context.db), person_(QStringLiteral("zrk_kszt"), personFields()),
      address_(QStringLiteral("zrk_cim"), {{119, 20, QStringLiteral("varos")},
                                           {139, 30, QStringLiteral("utca")},
                                           {115, 4, QStringLiteral("irsz")}}),
      personWriter_(context.db, QStringLiteral("zrk_kszt")),
      addressWriter_(context.db, QStringLiteral("zrk_cim"))
{
}

void PersonSupplementImport::importLine(const QString& line)
{
    const QString number = fieldText(line, 1, 11);
    const std::optional<int> person = persons_.find(number);
    // Leaves before any id is drawn; only the address row needs one.
    if (!person)
        return;
    // The values are built inside the function because it may run twice, once together with the
    // address and once alone.
    const auto update = [&] {
        database::RowValues values;
        person_.appendValues(line, values);
        values.append({QStringLiteral("anev"), joinedName(line, 691)});
        values.append({QStringLiteral("lnev"), joinedName(line, 781)});
        // These three have no field in the line and are set to an empty text again, as the person
        // import did.
        for (const char* empty : {"vasut50", "rehabkieg", "tartozik"})
            values.append({QString::fromLatin1(empty), QStringLiteral("")});
        values.append({QStringLiteral("lmd"), context_.now});
        values.append({QStringLiteral("lmu"), context_.user});
        personWriter_.update({{QStringLiteral("szem_id"), *person}}, values);
    };
    // A second run draws a new id, so the number from a refused first attempt is not used again.
    const auto address = [&] {
        database::RowValues row{{QStringLiteral("szem_id"), *person},
                                {QStringLiteral("id"), context_.nextId()},
                                {QStringLiteral("tipus"), QStringLiteral("AL")},
                                {QStringLiteral("jelleg"), QStringLiteral("utca")}};
        address_.appendValues(line, row);
        addressWriter_.insert(row);
    };
    // Both statements at once; when one is refused, each again on its own, so that the other stays.
    if (runRefusable(context_.db, [&] {
            update();
            address();
        }))
        return;
    // Each part reports for itself, so the clerk sees the same number twice when both are refused.
    if (!runRefusable(context_.db, update))
        context_.inform(number);
    if (!runRefusable(context_.db, address))
        context_.inform(number);
}

PersonTaxFlagsImport::PersonTaxFlagsImport(ConversionContext& context)
    : context_(context), persons_(context.db),
      flags_(QStringLiteral("zrk_kszt2"), {{424, 1, QStringLiteral("adojo")},
                                           {423, 1, QStringLiteral("adomod")},
                                           {431, 6, QStringLiteral("ak100ig")}}),
      writer_(context.db, QStringLiteral("zrk_kszt2"))
{
}

void PersonTaxFlagsImport::importLine(const QString& line)
{
    const std::optional<int> person = persons_.find(fieldText(line, 1, 11));
    if (!person)
        return;
    // The month as the settings file wrote it; a text that names no month matches no row.
    bool isMonth = false;
    // Blanks around the number are accepted, but an empty text fails the conversion and ends the
    // line without an update. The range is not checked here.
    const int month = context_.currentMonth.trimmed().toInt(&isMonth);
    if (!isMonth)
        return;
    database::RowValues values;
    flags_.appendValues(line, values);
    // The key names person, year and month together, so the person's other months keep their
    // settings. This is an update and creates no row, so the tax-flag row must exist beforehand.
    writer_.update({{QStringLiteral("szem_id"), *person},
                    {QStringLiteral("ev"), 2009},
                    {QStringLiteral("honap"), month}},
                   values);
}

} // namespace conversion

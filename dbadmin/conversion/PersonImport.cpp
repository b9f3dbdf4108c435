/*
 * Spreads each line over three tables: one person row, three dated code records and one leave row.
 * All five share the szem_id drawn at the start, and the person row is inserted first, so the rows
 * that refer to it follow it. The two field tables copy columns by position; importLine adds the
 * recoded marks, fixed values and zeros for what the line does not hold.
 */
#include "dbadmin/conversion/PersonImport.h"

#include <QDate>

namespace conversion {

namespace {

// Columns 42 and 43 are missing here because importLine recodes them. The columns of feor, kifh,
// szerv and belep are read a second time there for the code records, so a changed position must be
// changed in both places.
QList<FieldSpec> personFields()
{
    return {{1, 11, QStringLiteral("szemely")},     {12, 3, QStringLiteral("enev")},
            {15, 27, QStringLiteral("nev")},        {44, 3, QStringLiteral("aktkif")},
            {49, 8, QStringLiteral("feor")},        {57, 9, QStringLiteral("kolts")},
            {99, 6, QStringLiteral("kifh")},        {105, 6, QStringLiteral("szerv")},
            {111, 1, QStringLiteral("jogvi")},      {112, 2, QStringLiteral("allom")},
            {114, 2, QStringLiteral("paszjel")},    {116, 2, QStringLiteral("alkmin1")},
            {118, 4, QStringLiteral("alkmin2")},    {122, 2, QStringLiteral("alkmin3")},
            {146, 1, QStringLiteral("atlagbaber")}, {147, 2, QStringLiteral("kjovirho")},
            {149, 2, QStringLiteral("jovirho")},    {151, 8, QStringLiteral("belep")},
            {159, 8, QStringLiteral("kilep")},      {167, 8, QStringLiteral("passzivtol")},
            {175, 8, QStringLiteral("passzivig")},  {232, 12, QStringLiteral("maxrend")},
            {244, 12, QStringLiteral("maxber")},    {256, 12, QStringLiteral("maxadoe")},
            {268, 12, QStringLiteral("maxnyjr")},   {424, 1, QStringLiteral("a1")},
            {425, 1, QStringLiteral("a2")},         {426, 1, QStringLiteral("a3")}};
}

QList<FieldSpec> leaveFields()
{
    // Each value is three characters wide and the blocks follow without a gap: max11 to max16 fill
    // columns 195 to 212 and edk11 to edk15 columns 213 to 227. For example, max14 starts at 195 +
    // 3 * 3 = 204.
    QList<FieldSpec> fields{{183, 3, QStringLiteral("maxfisz")},
                            {186, 3, QStringLiteral("edkfisz")},
                            {189, 3, QStringLiteral("maxbetn")},
                            {192, 3, QStringLiteral("edkbetn")}};
    for (int kind = 11; kind <= 16; ++kind)
        fields.append({195 + 3 * (kind - 11), 3, QStringLiteral("max%1").arg(kind)});
    for (int kind = 11; kind <= 15; ++kind)
        fields.append({213 + 3 * (kind - 11), 3, QStringLiteral("edk%1").arg(kind)});
    return fields;
}

// Only "T" gives "I"; any other text, a blank included, gives "N".
QString calculatedMark(const QString& field)
{
    return field == QLatin1String("T") ? QStringLiteral("I") : QStringLiteral("N");
}

} // namespace

PersonImport::PersonImport(ConversionContext& context)
    : context_(context), person_(QStringLiteral("zrk_kszt"), personFields()),
      leave_(QStringLiteral("zrk_pszab"), leaveFields()),
      personWriter_(context.db, QStringLiteral("zrk_kszt")),
      recordWriter_(context.db, QStringLiteral("zrk_kszt3")),
      leaveWriter_(context.db, QStringLiteral("zrk_pszab"))
{
}

void PersonImport::importLine(const QString& line)
{
    // This number serves as the person's key in all three tables. A line draws four ids in total,
    // this one and one for each code record; the leave row has none of its own.
    const int personId = context_.nextId();
    database::RowValues person;
    person_.appendValues(line, person);
    person.append({QStringLiteral("szamfa"), calculatedMark(fieldText(line, 42, 1))});
    person.append({QStringLiteral("szamfb"), calculatedMark(fieldText(line, 43, 1))});
    person.append({QStringLiteral("mrendn"), 8});
    person.append({QStringLiteral("mrendr"), 8});
    person.append({QStringLiteral("tavtelj"), 1});
    person.append({QStringLiteral("szem_id"), personId});
    person.append({QStringLiteral("ev"), 2009});
    person.append({QStringLiteral("dnap"), 200911});
    // The person table keeps whole version numbers: the converter's version 1,01 is stored as 1.
    person.append({QStringLiteral("ver"), 1});
    person.append({QStringLiteral("kezelo"), 10});
    // These columns get an empty text rather than being left out of the insert. The supplement
    // import later updates the same row and fills the addresses, names and numbers among them.
    for (const char* empty : {"acimi", "acimv",   "acimu", "icimi",     "icimv",   "icimu",     "lcimi",
                              "lcimv", "lcimu",   "anev",  "lnev",      "adosz",   "tajsz",     "szig",
                              "utlev", "nytszam", "szulh", "szulhirsz", "vasut50", "rehabkieg", "tartozik"})
        person.append({QString::fromLatin1(empty), QStringLiteral("")});
    person.append({QStringLiteral("vegkiegho"), 0});
    person.append({QStringLiteral("crd"), context_.now});
    person.append({QStringLiteral("cru"), context_.user});
    personWriter_.insert(person);

    // Read once, since all three records begin on the entry date.
    const QDate from = fieldDate(fieldText(line, 151, 8), QStringLiteral("belep"));
    // Only start and length of these specs are used, to cut the code out of the line; the column
    // name comes from codeField.
    const std::pair<const char*, FieldSpec> records[] = {{"K", {99, 6, QStringLiteral("kod")}},
                                                         {"S", {105, 6, QStringLiteral("kod")}},
                                                         {"F", {49, 8, QStringLiteral("kod")}}};
    // Starts at column 1 because it is applied to the cut-out code and not to the line. Its length
    // of 8 covers the longest of the three, the occupation code. Being static, it is built once
    // for all lines.
    static const FieldTable codeField(QStringLiteral("zrk_kszt3"), {{1, 8, QStringLiteral("kod")}});
    for (const auto& [type, field] : records) {
        database::RowValues record{{QStringLiteral("szem_id"), personId},
                                   {QStringLiteral("id"), context_.nextId()},
                                   {QStringLiteral("tipus"), QString::fromLatin1(type)}};
        codeField.appendValues(fieldText(line, field.start, field.length), record);
        record.append({QStringLiteral("kodch"), QStringLiteral("")});
        record.append({QStringLiteral("tol"), from});
        // The far end date marks a record without a known end.
        record.append({QStringLiteral("ig"), QDate(9999, 12, 31)});
        record.append({QStringLiteral("crd"), context_.now});
        record.append({QStringLiteral("cru"), context_.user});
        recordWriter_.insert(record);
    }

    database::RowValues leave;
    leave_.appendValues(line, leave);
    // These kinds have no column in the line. Together with leaveFields the loops cover max11 to
    // max20 and edk11 to edk20 without overlap, so a kind added there must be taken out here.
    for (int kind = 17; kind <= 20; ++kind)
        leave.append({QStringLiteral("max%1").arg(kind), 0});
    for (int kind = 16; kind <= 20; ++kind)
        leave.append({QStringLiteral("edk%1").arg(kind), 0});
    leave.append({QStringLiteral("szem_id"), personId});
    leave.append({QStringLiteral("ev"), 2009});
    leave.append({QStringLiteral("dnap"), 200911});
    // The leave table gets the version as the text 1.01, unlike the whole number in the person
    // row.
    leave.append({QStringLiteral("ver"), QStringLiteral("1.01")});
    leave.append({QStringLiteral("kezelo"), 0});
    leaveWriter_.insert(leave);
}

} // namespace conversion

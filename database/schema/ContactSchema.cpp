/*
 * Builds the schema step that creates the postcode table and fills it with a starting set of
 * places. The table, its index and the seed rows travel together in one SchemaStep; nothing is
 * executed here. The Budapest rows are computed and the county seats come from a fixed list, and
 * both end up in the same seed.
 */
#include "database/schema/ContactSchema.h"

namespace database::schema {

SchemaStep personnelPostcodes1()
{
    using namespace col;
    SchemaStep s;
    // A postcode may serve several places, and a place have several postcodes: no key, the lookup
    // goes by the postcode.
    s.tables << TableDef{
        QStringLiteral("zrk_pirsz"),
        {notNull(text(QStringLiteral("irsz"), 10)), notNull(text(QStringLiteral("varos"), 30)),
         text(QStringLiteral("megye"), 30)},
        {},
        {IndexDef{QStringLiteral("zrk_pirsz_irsz"), QStringLiteral("zrk_pirsz"), {QStringLiteral("irsz")}}}};
    // The order of these column names is the order in which the rows below must give their values:
    // postcode, city, county.
    SeedRows seed{QStringLiteral("zrk_pirsz"),
                  {QStringLiteral("irsz"), QStringLiteral("varos"), QStringLiteral("megye")},
                  {}};
    // The first postcode of each Budapest district: 1011 (I.) to 1231 (XXIII.).
    for (int district = 1; district <= 23; ++district)
        seed.rows << QVariantList{QString::number(1001 + district * 10), QStringLiteral("Budapest"),
                                  QStringLiteral("Budapest")};
    // Pest county has no entry, since its seat is Budapest, which the district rows above already
    // cover.
    const std::tuple<const char*, const char*, const char*> seats[] = {
        {"2800", "Tatabánya", "Komárom-Esztergom"},
        {"3100", "Salgótarján", "Nógrád"},
        {"3300", "Eger", "Heves"},
        {"3525", "Miskolc", "Borsod-Abaúj-Zemplén"},
        {"4024", "Debrecen", "Hajdú-Bihar"},
        {"4400", "Nyíregyháza", "Szabolcs-Szatmár-Bereg"},
        {"5000", "Szolnok", "Jász-Nagykun-Szolnok"},
        {"5600", "Békéscsaba", "Békés"},
        {"6000", "Kecskemét", "Bács-Kiskun"},
        {"6720", "Szeged", "Csongrád-Csanád"},
        {"7100", "Szekszárd", "Tolna"},
        {"7400", "Kaposvár", "Somogy"},
        {"7621", "Pécs", "Baranya"},
        {"8000", "Székesfehérvár", "Fejér"},
        {"8200", "Veszprém", "Veszprém"},
        {"8900", "Zalaegerszeg", "Zala"},
        {"9021", "Győr", "Győr-Moson-Sopron"},
        {"9700", "Szombathely", "Vas"}};
    // The codes are plain digits, so Latin-1 is enough for them. The names must be read as UTF-8:
    // the ő of Győr does not exist in Latin-1, and the other accented letters would come out
    // garbled.
    for (const auto& [code, city, county] : seats)
        seed.rows << QVariantList{QString::fromLatin1(code), QString::fromUtf8(city),
                                  QString::fromUtf8(county)};
    s.seeds << seed;
    return s;
}

} // namespace database::schema

/*
 * Fills the two code tables of a converted instance, `zrk_kodtar` with the types and `zrk_kod`
 * with the codes under them. Two fixed lists hold the catalogue; begin compares them with what the
 * instance already holds and inserts the rest, and each file line handed over afterwards adds one
 * more code. The comparison is made against a state read before the first insert, so the count of
 * left rows speaks of the catalogue and not of the file's lines. That count comes out through
 * notes once the lines are done.
 */
#include "dbadmin/conversion/CodeImport.h"

#include "platform/data/Query.h"

#include <QSet>

namespace conversion {

// The types with 'I' in the last column have no entry in seedCodes, while those with 'N' each have
// at least one. `type` is the key that begin compares, so it must be written without blanks around
// it: the instance's side is trimmed, and a padded key here would not match. The ids are fixed
// numbers of the catalogue and do not come from the run's id source.
const QList<SeedType>& seedTypes()
{
    // Built at the first call and kept until the program ends, so the reference handed out stays
    // valid and begin can walk the list without a copy.
    static const QList<SeedType> types{
        {QStringLiteral("I"), QStringLiteral("Időadat"), 30020000, QStringLiteral("N")},
        {QStringLiteral("K"), QStringLiteral("Kifizető hely"), 30020001, QStringLiteral("I")},
        {QStringLiteral("S"), QStringLiteral("Szervezeti egység"), 30020002, QStringLiteral("I")},
        {QStringLiteral("P"), QStringLiteral("Nyugdíjpénztárak"), 30020003, QStringLiteral("I")},
        {QStringLiteral("F"), QStringLiteral("FEOR"), 30020004, QStringLiteral("I")},
        {QStringLiteral("B"), QStringLiteral("Besoroláskód"), 30020005, QStringLiteral("I")},
        {QStringLiteral("J1"), QStringLiteral("Forrás"), 30020007, QStringLiteral("N")},
        {QStringLiteral("J2"), QStringLiteral("Típus"), 30020092, QStringLiteral("N")},
        {QStringLiteral("J3"), QStringLiteral("Számfejtési mód"), 30020093, QStringLiteral("N")},
        {QStringLiteral("J4"), QStringLiteral("Számfejtési alap"), 30020094, QStringLiteral("N")},
        {QStringLiteral("J5"), QStringLiteral("Adózási mód"), 30020095, QStringLiteral("N")},
        {QStringLiteral("J6"), QStringLiteral("Adóalap"), 30020097, QStringLiteral("N")},
        {QStringLiteral("S1"), QStringLiteral("Jogviszony"), 30020081, QStringLiteral("N")},
        {QStringLiteral("S2"), QStringLiteral("Állomány"), 30020082, QStringLiteral("N")},
        {QStringLiteral("S3"), QStringLiteral("Besorolási bér"), 30020083, QStringLiteral("N")},
        {QStringLiteral("S4"), QStringLiteral("Neme"), 30020084, QStringLiteral("N")},
        {QStringLiteral("S5"), QStringLiteral("Adóelőleg számfejtés"), 30020085, QStringLiteral("N")},
        {QStringLiteral("S6"), QStringLiteral("Adójóváírás 9000"), 30020086, QStringLiteral("N")},
        {QStringLiteral("S7"), QStringLiteral("Adójóváírás 1260"), 30020087, QStringLiteral("N")},
        {QStringLiteral("M1"), QStringLiteral("MNYP jogviszony kódok"), 30020088, QStringLiteral("N")},
        {QStringLiteral("BA"), QStringLiteral("Bank kódok           "), 30020089, QStringLiteral("I")},
    };
    return types;
}

const QList<SeedCode>& seedCodes()
{
    static const QList<SeedCode> codes{
        {QStringLiteral("I"), 10, QStringLiteral("Ledolgozott"), 10},
        {QStringLiteral("I"), 11, QStringLiteral("Alapszabadság"), 11},
        {QStringLiteral("I"), 12, QStringLiteral("Előző évrőláthozott szabadság"), 12},
        {QStringLiteral("I"), 13, QStringLiteral("Tanulmányi szabadság"), 13},
        {QStringLiteral("I"), 14, QStringLiteral("Gyermek után járó szabadság"), 14},
        {QStringLiteral("I"), 15, QStringLiteral("Vezetői pótszabadság"), 15},
        {QStringLiteral("I"), 16, QStringLiteral("Egyéb szabadság"), 16},
        {QStringLiteral("I"), 19, QStringLiteral("Nem fizetett szabadság"), 19},
        {QStringLiteral("I"), 21, QStringLiteral("Betegszabadság"), 21},
        {QStringLiteral("I"), 22, QStringLiteral("Táppénz"), 22},
        {QStringLiteral("I"), 23, QStringLiteral("Baleseti táppénz"), 23},
        {QStringLiteral("I"), 24, QStringLiteral("Terhességi gyermekágyi segély"), 24},
        {QStringLiteral("I"), 25, QStringLiteral("GYED"), 25},
        {QStringLiteral("I"), 26, QStringLiteral("Gyermekgondozási segély"), 26},
        {QStringLiteral("I"), 27, QStringLiteral("Ápolási díj"), 27},
        {QStringLiteral("I"), 28, QStringLiteral("Gyermeknevelési támogatás"), 28},
        {QStringLiteral("I"), 29, QStringLiteral("Szülés miatti keresőképtelenség"), 29},
        {QStringLiteral("I"), 30, QStringLiteral("Gyermek otthoni ápolása nemfizetett"), 30},
        {QStringLiteral("I"), 31, QStringLiteral("Fizetett ünnep"), 31},
        {QStringLiteral("I"), 41, QStringLiteral("Fizetett igazolt távollét"), 41},
        {QStringLiteral("I"), 42, QStringLiteral("Nem fizetett igazolt távollét"), 42},
        {QStringLiteral("I"), 43, QStringLiteral("Nem igazolt távollét"), 43},
        {QStringLiteral("I"), 45, QStringLiteral("Gyermekápolási táppénz"), 45},
        {QStringLiteral("I"), 46, QStringLiteral("Passzív táppénz"), 46},
        {QStringLiteral("I"), 47, QStringLiteral("Közúti baleset"), 47},
        {QStringLiteral("I"), 48, QStringLiteral("Foglalkozási megbetegedés"), 48},
        {QStringLiteral("I"), 51, QStringLiteral("Felmentés"), 51},
        {QStringLiteral("I"), 52, QStringLiteral("Állásidő"), 52},
        {QStringLiteral("I"), 53, QStringLiteral("Készenlét"), 53},
        {QStringLiteral("I"), 61, QStringLiteral("Túlóra 1"), 61},
        {QStringLiteral("I"), 62, QStringLiteral("Túlóra 2"), 62},
        {QStringLiteral("I"), 63, QStringLiteral("Túlóra 3"), 63},
        {QStringLiteral("I"), 71, QStringLiteral("Műszakpótlék 1"), 71},
        {QStringLiteral("I"), 72, QStringLiteral("Műszakpótlék 2"), 72},
        {QStringLiteral("I"), 73, QStringLiteral("Műszakpótlék 3"), 73},
        {QStringLiteral("I"), 81, QStringLiteral("Végkielégítés"), 81},
        {QStringLiteral("I"), 82, QStringLiteral("Szabadságmegváltás"), 82},
        {QStringLiteral("I"), 83, QStringLiteral("Sorkatona"), 83},
        {QStringLiteral("I"), 84, QStringLiteral("Fogva tartott"), 84},
        {QStringLiteral("I"), 85, QStringLiteral("Közegészségügyi zárlat miatti táppénz"), 85},
        {QStringLiteral("I"), 89, QStringLiteral("Szerződés szerint biztosított idő"), 89},
        {QStringLiteral("I"), 91, QStringLiteral("Egyéb 1"), 91},
        {QStringLiteral("I"), 92, QStringLiteral("Egyéb 2"), 92},
        {QStringLiteral("I"), 93, QStringLiteral("Egyéb 3"), 93},
        {QStringLiteral("S1"), 1, QStringLiteral("Állományon belüli"), 0},
        {QStringLiteral("S1"), 2, QStringLiteral("Állományon kívüli"), 0},
        {QStringLiteral("S2"), 1, QStringLiteral("Teljes munkaidős"), 0},
        {QStringLiteral("S2"), 2, QStringLiteral("Részmunkaidős"), 0},
        {QStringLiteral("S2"), 3, QStringLiteral("Nyugdíjas"), 0},
        {QStringLiteral("S2"), 4, QStringLiteral("Szakmunkástanuló"), 0},
        {QStringLiteral("S2"), 5, QStringLiteral("Bedolgozó"), 0},
        {QStringLiteral("S2"), 6, QStringLiteral("Részesben foglalkoztatott"), 0},
        {QStringLiteral("S2"), 7, QStringLiteral("Passzív jogú"), 0},
        {QStringLiteral("S2"), 8, QStringLiteral("Tag"), 0},
        {QStringLiteral("S2"), 9, QStringLiteral("Egyéni vállalkozó"), 0},
        {QStringLiteral("S3"), 1, QStringLiteral("Ft/hónap"), 0},
        {QStringLiteral("S3"), 2, QStringLiteral("Ft/óra"), 0},
        {QStringLiteral("S4"), 1, QStringLiteral("Férfi"), 0},
        {QStringLiteral("S4"), 2, QStringLiteral("Nő"), 0},
        {QStringLiteral("S5"), 1, QStringLiteral("Göngyölt"), 0},
        {QStringLiteral("S5"), 2, QStringLiteral("Nem göngyölt"), 0},
        {QStringLiteral("S6"), 1, QStringLiteral("Igen"), 0},
        {QStringLiteral("S6"), 2, QStringLiteral("Nem"), 0},
        {QStringLiteral("S7"), 1, QStringLiteral("Igen"), 0},
        {QStringLiteral("S7"), 2, QStringLiteral("Nem"), 0},
        {QStringLiteral("J1"), 0, QStringLiteral("Járandóság"), 0},
        {QStringLiteral("J1"), 1, QStringLiteral("Költség"), 0},
        {QStringLiteral("J1"), 2, QStringLiteral("Bérköltség"), 0},
        {QStringLiteral("J1"), 3, QStringLiteral("Egyéb"), 0},
        {QStringLiteral("J1"), 4, QStringLiteral("TB"), 0},
        {QStringLiteral("J1"), 5, QStringLiteral("Adó"), 0},
        {QStringLiteral("J1"), 6, QStringLiteral("Nyj"), 0},
        {QStringLiteral("J1"), 7, QStringLiteral("Munkavállalói járulék"), 0},
        {QStringLiteral("J1"), 8, QStringLiteral("EBJ"), 0},
        {QStringLiteral("J1"), 9, QStringLiteral("Nyugdíjbiztosítás"), 0},
        {QStringLiteral("J1"), 10, QStringLiteral("Nyugdíjbiztosítási tagdíj"), 0},
        {QStringLiteral("J1"), 11, QStringLiteral("NYBJ 7,5%"), 0},
        {QStringLiteral("J1"), 12, QStringLiteral("NYBJ 1%"), 0},
        {QStringLiteral("J2"), 1, QStringLiteral("Járandóság"), 0},
        {QStringLiteral("J2"), 2, QStringLiteral("Adó"), 0},
        {QStringLiteral("J2"), 3, QStringLiteral("Járulék"), 0},
        {QStringLiteral("J2"), 4, QStringLiteral("Levonás 50%-ig"), 0},
        {QStringLiteral("J2"), 5, QStringLiteral("Levonás 33%-ig"), 0},
        {QStringLiteral("J2"), 6, QStringLiteral("Levonás"), 0},
        {QStringLiteral("J3"), 1, QStringLiteral("Fix összeges"), 0},
        {QStringLiteral("J3"), 2, QStringLiteral("Időadatos"), 0},
        {QStringLiteral("J3"), 3, QStringLiteral("Tartalék"), 0},
        {QStringLiteral("J3"), 4, QStringLiteral("Számított"), 0},
        {QStringLiteral("J3"), 5, QStringLiteral("Számított min/max keretes"), 0},
        {QStringLiteral("J3"), 6, QStringLiteral("Tartalék"), 0},
        {QStringLiteral("J3"), 7, QStringLiteral("Táppénz"), 0},
        {QStringLiteral("J3"), 8, QStringLiteral("Fix -> önkéntes pt."), 0},
        {QStringLiteral("J3"), 9, QStringLiteral("Fix ->jogcímtörzsből"), 0},
        {QStringLiteral("J3"), 10, QStringLiteral("Családi pótlék"), 0},
        {QStringLiteral("J4"), 0, QStringLiteral("Nincs"), 0},
        {QStringLiteral("J4"), 1, QStringLiteral("Első járandóság"), 0},
        {QStringLiteral("J4"), 2, QStringLiteral("Eddigi járandóság"), 0},
        {QStringLiteral("J4"), 3, QStringLiteral("Utolsó járandóság"), 0},
        {QStringLiteral("J4"), 4, QStringLiteral("Besorolási bér"), 0},
        {QStringLiteral("J4"), 5, QStringLiteral("Távolléti díj"), 0},
        {QStringLiteral("J4"), 6, QStringLiteral("MVJ köteles járandóság"), 0},
        {QStringLiteral("J4"), 7, QStringLiteral("Törzsbér"), 0},
        {QStringLiteral("J4"), 8, QStringLiteral("Eddigi jár. + TB"), 0},
        {QStringLiteral("J4"), 9, QStringLiteral("Nyj köt. járandóság"), 0},
        {QStringLiteral("J4"), 10, QStringLiteral("Adott jogcímek"), 0},
        {QStringLiteral("J4"), 11, QStringLiteral("EBJ köt. járandóság"), 0},
        {QStringLiteral("J4"), 12, QStringLiteral("NYBJ köt. járandóság"), 0},
        {QStringLiteral("J4"), 13, QStringLiteral("NYB tagdíj köt. járandóság"), 0},
        {QStringLiteral("J5"), 0, QStringLiteral("Nem adózó"), 0},
        {QStringLiteral("J5"), 1, QStringLiteral("Rendszeres"), 0},
        {QStringLiteral("J5"), 2, QStringLiteral("Nem rendszeres"), 0},
        {QStringLiteral("J5"), 3, QStringLiteral("Forrásadós"), 0},
        {QStringLiteral("J6"), 0, QStringLiteral("Nem"), 0},
        {QStringLiteral("J6"), 1, QStringLiteral("Teljesen adóköteles"), 0},
        {QStringLiteral("J6"), 2, QStringLiteral("Nem teljesen adóköteles"), 0},
        {QStringLiteral("M1"), 11, QStringLiteral("Munkaviszonyban álló személy"), 0},
        {QStringLiteral("M1"), 12, QStringLiteral("Közalkalmazotti jogviszonyban álló személy"), 0},
        {QStringLiteral("M1"), 13, QStringLiteral("Közszolgálati jogviszonyban álló személy"), 0},
        {QStringLiteral("M1"), 14,
         QStringLiteral("Ügyészségi szolgálati jogviszonyban, bírósági jogviszonyban álló személy"), 0},
        {QStringLiteral("M1"), 15,
         QStringLiteral("Fegyveres erők és rendvédelmi szervek,polgári nemzetbiztonsági szolgálatok tagja"),
         0},
        {QStringLiteral("M1"), 16, QStringLiteral("Hivatásos nevelőszülő "), 0},
        {QStringLiteral("M1"), 17, QStringLiteral("Tanulószerződéssel szakképző iskolai tanuló"), 0},
        {QStringLiteral("M1"), 21, QStringLiteral("Bedolgozói jogviszonyban álló személy"), 0},
        {QStringLiteral("M1"), 22, QStringLiteral("Megbízási jogviszonyban álló személy"), 0},
        {QStringLiteral("M1"), 23, QStringLiteral("Felhasználási szerződés alapján megbízott személy"), 0},
        {QStringLiteral("M1"), 24,
         QStringLiteral("Egyéni vállalkozónak nem minősülő, vállalkozási jellegű jogviszonyban álló"), 0},
        {QStringLiteral("M1"), 25, QStringLiteral("Segítő családtag"), 0},
        {QStringLiteral("M1"), 26, QStringLiteral("Választott tisztségviselő"), 0},
        {QStringLiteral("M1"), 41,
         QStringLiteral("Társas vállalkozó, aki kiegészítő tevékenységet folytatónak nem minősül"), 0},
        {QStringLiteral("M1"), 42,
         QStringLiteral("Társas vállalkozó, aki egyidejűleg heti 36 órás foglalkoztatással járó jogv áll"),
         0},
        {QStringLiteral("M1"), 43,
         QStringLiteral("Társas vállalkozó, aki egyidejűleg közép-, vagy felsőfokú tanulmányokat folytat"),
         0},
        {QStringLiteral("M1"), 44,
         QStringLiteral("Társas vállalkozó, aki egyidejűleg egyéni vállalkozói tevékenységet folytat."), 0},
        {QStringLiteral("M1"), 51, QStringLiteral("Keresetpótló juttatásban részesülő személy."), 0},
        {QStringLiteral("M1"), 52, QStringLiteral("Munkanélküli járadékban részesülő személy."), 0},
        {QStringLiteral("M1"), 53, QStringLiteral("Nyugdíj előtti munkanélküli segélyben részesülő "), 0},
        {QStringLiteral("M1"), 61, QStringLiteral("Gyermekgondozási segélyben (GYES) részesülő személy."), 0},
        {QStringLiteral("M1"), 62, QStringLiteral("Ápolási díjban részesülő személy."), 0},
        {QStringLiteral("M1"), 63, QStringLiteral("Gyermeknevelési támogatásban (GYET) részesülő személy."),
         0},
        {QStringLiteral("M1"), 64, QStringLiteral("Gyermekgondozási díjban (GYED) részesülő személy"), 0},
    };
    return codes;
}

CodeImport::CodeImport(ConversionContext& context)
    : context_(context), fields_(QStringLiteral("zrk_kod"), {{1, 1, QStringLiteral("tipus")},
                                                             {3, 8, QStringLiteral("kod")},
                                                             {11, 80, QStringLiteral("nev")}}),
      types_(context.db, QStringLiteral("zrk_kodtar")), codes_(context.db, QStringLiteral("zrk_kod"))
{
}

// Works in two halves: both tables are read into sets, then the catalogue is walked against them.
// Reading first costs two queries instead of one per catalogue row, and keeps the rows inserted
// below from being taken for rows that the instance already had. Only the key is compared, so the
// instance's row stays even where its name, id or visibility differs from the catalogue's. Types
// go in before the codes that refer to them.
void CodeImport::begin()
{
    QSet<QString> heldTypes;
    platform::Query types(context_.db, QStringLiteral("SELECT tipus FROM zrk_kodtar"));
    types.open();
    // A type stored with padding, say 'I' followed by a blank, must still match the catalogue's
    // 'I'; without the trimming begin would insert that type a second time.
    for (const QVariantList& row : types.rows())
        heldTypes.insert(row.at(0).toString().trimmed());
    QSet<std::pair<QString, int>> heldCodes;
    // Rows without a code are left out by the query because toInt turns a null into 0. A J1 row
    // with a null `kod` would otherwise enter the set as J1 and 0, and the catalogue's code 0 of
    // J1 would be skipped although the instance lacks it.
    platform::Query codes(context_.db,
                          QStringLiteral("SELECT tipus, kod FROM zrk_kod WHERE kod IS NOT NULL"));
    codes.open();
    // Type and number form one key: with code 1 of J2 held and code 1 of J1 lacking, the pair lets
    // the J1 row through, where a set of numbers alone would stop it.
    for (const QVariantList& row : codes.rows())
        heldCodes.insert({row.at(0).toString().trimmed(), row.at(1).toInt()});

    // Each type is either counted or inserted. The set is not extended during the walk, so the
    // catalogue itself must name a type once; a second entry would be inserted as well.
    for (const SeedType& t : seedTypes()) {
        if (heldTypes.contains(t.type)) {
            ++skipped_;
            continue;
        }
        types_.insert({{QStringLiteral("tipus"), t.type},
                       {QStringLiteral("nev"), t.name},
                       {QStringLiteral("id"), t.id},
                       {QStringLiteral("lathato"), t.shown}});
    }
    // Codes are decided on their own, whatever happened to their type. If the instance holds type
    // S4 with code 1 but not code 2, the type and code 1 raise the count by two and code 2 is
    // still inserted. As with the types, a pair of type and code must stand in the list once.
    for (const SeedCode& c : seedCodes()) {
        if (heldCodes.contains({c.type, c.code})) {
            ++skipped_;
            continue;
        }
        codes_.insert({{QStringLiteral("tipus"), c.type},
                       {QStringLiteral("kod"), c.code},
                       {QStringLiteral("nev"), c.name},
                       {QStringLiteral("id"), c.id}});
    }
}

// Adds the line as it stands, with no look at the codes that begin found or inserted, so skipped_
// does not change here. An error from a field or from the insert is not caught either: it goes up
// to the run, which puts the file name and line number before it and ends the conversion.
void CodeImport::importLine(const QString& line)
{
    database::RowValues row;
    fields_.appendValues(line, row);
    // The line brings no id, so one is drawn from the run's id source, unlike the fixed codes,
    // whose id stands in the list. Each call uses up a number, so it belongs here once per row.
    row.append({QStringLiteral("id"), context_.nextId()});
    codes_.insert(row);
}

// The run asks for this after the last line; the count is final as soon as begin has returned. An
// empty list adds nothing to the run's notes, so an instance that held none of the catalogue gets
// no remark.
QStringList CodeImport::notes() const
{
    if (skipped_ == 0)
        return {};
    // Types and codes are told as one sum: 2 types and 5 codes already held read as 7, and an
    // instance that holds the whole catalogue gives 21 + 139 = 160.
    return {QStringLiteral("A kódtár %1 sora már megvolt az adatbázisban, ezeket a konvertálás nem írta be "
                           "újra.")
                .arg(skipped_)};
}

} // namespace conversion

// The reference-data subsystem's part of the instance schema: the catalogue of code types with the
// value lists that come with every new database, the pension-fund register, the columns of the payroll
// calendar, the pay-element history and the event log.
#include "database/schema/ReferenceSchema.h"

#include <utility>

namespace database::schema {

namespace {

struct CatalogueRow {
    int id;
    const char* type;
    const char* name;
    bool visible;
};

// The code types in the order of the maintenance window's list.
const CatalogueRow catalogue[] = {
    {1, "K", "Kifizető hely", true},
    {2, "S", "Szervezeti egység", true},
    {3, "F", "FEOR", true},
    {4, "B", "Besoroláskód", true},
    {5, "BA", "Bank kódok", true},
    {6, "P", "Nyugdíjpénztárak", true},
    {7, "IK", "Munkaidőkeret fajták", true},
    {8, "OR", "Országkódok", true},
    {9, "I", "Időadat", false},
    {10, "J1", "Forrás", false},
    {11, "J2", "Típus", false},
    {12, "J3", "Számfejtési mód", false},
    {13, "J4", "Számfejtési alap", false},
    {14, "J5", "Adózási mód", false},
    {15, "J6", "Adóalap", false},
    {16, "S1", "Jogviszony", false},
    {17, "S2", "Állomány", false},
    {18, "S3", "Besorolási bér", false},
    {19, "S4", "Neme", false},
    {20, "S5", "Adóelőleg számfejtés", false},
    {21, "S6", "Adójóváírás 9000", false},
    {22, "S7", "Adójóváírás 1260", false},
    {23, "M1", "MNYP jogviszony kódok", false},
};

// The time-data codes (type 'I') that the time-factor dialog offers.
const std::pair<int, const char*> timeCodes[] = {
    {10, "Ledolgozott"},
    {11, "Alapszabadság"},
    {12, "Előző évről áthozott szabadság"},
    {13, "Tanulmányi szabadság"},
    {14, "Gyermek után járó szabadság"},
    {15, "Vezetői pótszabadság"},
    {16, "Egyéb szabadaság"},
    {17, "Apanap"},
    {18, "Rendkívüli szabadság"},
    {19, "Nem fizetett szabadság"},
    {21, "Betegszabadság"},
    {22, "Táppénz"},
    {23, "Baleseti táppénz"},
    {24, "Terhességi gyermekágyi segély"},
    {25, "GYED"},
    {26, "Gyermekgondozási segély"},
    {27, "Ápolási díj"},
    {28, "Gyermeknevelési támogatás"},
    {31, "Fizetett ünnep"},
    {32, "Ünnep"},
    {35, "CSED"},
    {41, "Fizetett igazolt távollét"},
    {42, "Nem fizetett igazolt távollét"},
    {43, "Nem igazolt távollét"},
    {51, "Felmentés"},
    {52, "Állásidő"},
    {53, "Készenlét"},
    {56, "Állásidő II."},
    {79, "Műszakpótlék távolléti díjhoz"},
    {81, "Végkielégítés"},
    {82, "Szabadságmegváltás"},
    {83, "Sorkatona"},
    {84, "Fogva tartott"},
    {89, "Szerződés szerint biztosított idő"},
    {91, "Egyéb 1"},
    {92, "Egyéb 2"},
    {93, "Egyéb 3"},
};

// A value list of the pay-element record: entry n is code n.
void addList(QList<QVariantList>& rows, const QString& type, const QStringList& names)
{
    for (int i = 0; i < names.size(); ++i)
        rows.append({0, type, i + 1, names.at(i)});
}

QList<QVariantList> seededCodes()
{
    QList<QVariantList> rows;
    for (const auto& [code, name] : timeCodes)
        rows.append({0, QStringLiteral("I"), code, QString::fromUtf8(name)});
    for (int i = 1; i <= 8; ++i) {
        rows.append({0, QStringLiteral("I"), 60 + i, QStringLiteral("Túlóra %1").arg(i)});
        rows.append({0, QStringLiteral("I"), 70 + i, QStringLiteral("Műszakpótlék %1").arg(i)});
    }
    addList(rows, QStringLiteral("J1"),
            {QStringLiteral("Járandóság"), QStringLiteral("Költség"), QStringLiteral("Bérköltség"),
             QStringLiteral("Egyéb"), QStringLiteral("TB"), QStringLiteral("Adó"), QStringLiteral("NYJ"),
             QStringLiteral("MVJ"), QStringLiteral("EBJ"), QStringLiteral("NYB"),
             QStringLiteral("NYB tagdíj"), QStringLiteral("NYBJ 8.5%"), QStringLiteral("NYBJ 0.5%")});
    addList(rows, QStringLiteral("J2"),
            {QStringLiteral("Járandóság"), QStringLiteral("Adó"), QStringLiteral("Járulék"),
             QStringLiteral("Levonás 50%-ig"), QStringLiteral("Levonás 33%-ig"), QStringLiteral("Levonás ")});
    addList(rows, QStringLiteral("J3"),
            {QStringLiteral("Fix összeges"), QStringLiteral("Időadatos"),
             QStringLiteral("Feladásból származó"), QStringLiteral("Számított"),
             QStringLiteral("Számított min/max keretes"), QStringLiteral("Teljesítés adat"),
             QStringLiteral("Táppénz adat"), QStringLiteral("Fix ->önkéntes pt."),
             QStringLiteral("Fix ->jogcímtörzsből"), QStringLiteral("Családi pótlék")});
    // The calculation bases: the first five and base 23 (the given pay elements) carry their meaning;
    // the entries between them are numbered until the instance names them.
    QStringList bases{QStringLiteral("Első járandóság"), QStringLiteral("Eddigi járandóság"),
                      QStringLiteral("Utolsó járandóság"), QStringLiteral("Besorolási bér"),
                      QStringLiteral("Távolléti díj")};
    for (int i = 6; i <= 22; ++i)
        bases << QStringLiteral("Alap %1").arg(i);
    bases << QStringLiteral("Adott jogcímek");
    addList(rows, QStringLiteral("J4"), bases);
    addList(rows, QStringLiteral("J5"),
            {QStringLiteral("Nem adózó"), QStringLiteral("Rendszeres"), QStringLiteral("Nem rendszeres"),
             QStringLiteral("Forrásadós"), QStringLiteral("Kifutó")});
    addList(rows, QStringLiteral("J6"),
            {QStringLiteral("Nem"), QStringLiteral("Teljesen adóköteles"),
             QStringLiteral("Nem teljesen adóköteles")});
    return rows;
}

// The history of the pay-element master: the stored columns of a row before a save, with the moment
// and the user's name.
TableDef payElementHistory()
{
    using namespace col;
    QList<ColumnDef> columns;
    const auto add = [&columns](const char* names, ColumnDef (*make)(const QString&)) {
        for (const QString& name : QString::fromLatin1(names).split(QLatin1Char(' ')))
            columns << make(name);
    };
    const auto text = [&columns](const char* name, int width) {
        columns << col::text(QString::fromLatin1(name), width);
    };
    add("jogcim", &integer);
    text("nev", 30);
    add("kezeles tipus szmod szalap", &integer);
    columns << decimal(QStringLiteral("szszaz"), 7, 2) << bigint(QStringLiteral("szossz"));
    text("idoadat", 100);
    text("jogcok", 1000);
    text("dio", 40);
    add("forras admod adalap", &integer);
    add("adcsok adocsok", &bigint);
    text("stat", 10);
    add("ki1 ki2 ki3 ki4 n11 n12 n13 n14", &integer);
    text("szla", 9);
    text("eszla", 9);
    text("kezelo", 10);
    add("rsorsz id ver jt ev", &integer);
    text("hs16", 1);
    text("hs9", 1);
    text("wkezel", 10);
    add("g081 g082 g083 g084 adonemkod", &integer);
    columns << dateTime(QStringLiteral("crd"));
    text("cru", 30);
    return TableDef{QStringLiteral("zrk_old_jt"), columns, {}, {}};
}

} // namespace

SchemaStep referenceInstance1()
{
    using namespace col;
    SchemaStep s;
    s.tables = {
        TableDef{QStringLiteral("zrk_kodtar"),
                 {integer(QStringLiteral("id")), notNull(text(QStringLiteral("tipus"), 2)),
                  text(QStringLiteral("nev"), 60), text(QStringLiteral("lathato"), 1)},
                 {},
                 {IndexDef{QStringLiteral("zrk_kodtar_tipus"),
                           QStringLiteral("zrk_kodtar"),
                           {QStringLiteral("tipus")}}}},
        TableDef{QStringLiteral("zrk_ptar"),
                 {text(QStringLiteral("penztar"), 4), text(QStringLiteral("nev"), 46),
                  text(QStringLiteral("bszam"), 24), text(QStringLiteral("szla"), 9),
                  text(QStringLiteral("ankod"), 3), integer(QStringLiteral("id")),
                  text(QStringLiteral("ver"), 10), text(QStringLiteral("kezelo"), 10),
                  text(QStringLiteral("cim"), 100), text(QStringLiteral("support"), 60),
                  text(QStringLiteral("support_tel"), 30), text(QStringLiteral("nyilvantarto"), 60),
                  text(QStringLiteral("nyilvantarto_tel"), 30), text(QStringLiteral("email"), 100),
                  text(QStringLiteral("url"), 100)},
                 {},
                 {IndexDef{QStringLiteral("zrk_ptar_penztar"),
                           QStringLiteral("zrk_ptar"),
                           {QStringLiteral("penztar")}}}},
        payElementHistory(),
        TableDef{QStringLiteral("zrk_esemeny"),
                 {integer(QStringLiteral("id")), text(QStringLiteral("tipus"), 40),
                  dateTime(QStringLiteral("datum")), text(QStringLiteral("szoveg"), 255),
                  text(QStringLiteral("megj"), 255), text(QStringLiteral("azonc"), 20),
                  integer(QStringLiteral("azon")), text(QStringLiteral("cru"), 30)},
                 {},
                 {}},
    };
    // The calendar's names, day counts, closing marks and the month's wage minimums.
    const QString pszak = QStringLiteral("zrk_pszak");
    s.columns = {
        {pszak, text(QStringLiteral("azonosito_nev"), 60)},
        {pszak, integer(QStringLiteral("napnm"))},
        {pszak, integer(QStringLiteral("naprm"))},
        {pszak, integer(QStringLiteral("napp"))},
        {pszak, integer(QStringLiteral("napu"))},
        {pszak, integer(QStringLiteral("hohatar"))},
        {pszak, text(QStringLiteral("feladva"), 1)},
        {pszak, text(QStringLiteral("rov"), 20)},
        {pszak, bigint(QStringLiteral("minber"))},
        {pszak, bigint(QStringLiteral("garber"))},
        {pszak, bigint(QStringLiteral("nyugjh"))},
        {pszak, bigint(QStringLiteral("jar"))},
        {pszak, integer(QStringLiteral("id"))},
        {pszak, integer(QStringLiteral("ver"))},
        {pszak, text(QStringLiteral("kezelo"), 10)},
    };
    s.indexes = {IndexDef{QStringLiteral("zrk_pszak_ev_ho"),
                          pszak,
                          {QStringLiteral("ev"), QStringLiteral("ho"), QStringLiteral("azonosito")}}};
    s.rebuiltTables = {pszak};

    QList<QVariantList> catalogueRows;
    for (const CatalogueRow& row : catalogue)
        catalogueRows.append({row.id, QString::fromLatin1(row.type), QString::fromUtf8(row.name),
                              row.visible ? QStringLiteral("I") : QStringLiteral("N")});
    s.seeds = {
        SeedRows{
            QStringLiteral("zrk_kodtar"),
            {QStringLiteral("id"), QStringLiteral("tipus"), QStringLiteral("nev"), QStringLiteral("lathato")},
            catalogueRows},
        SeedRows{
            QStringLiteral("zrk_kod"),
            {QStringLiteral("id"), QStringLiteral("tipus"), QStringLiteral("kod"), QStringLiteral("nev")},
            seededCodes()},
    };
    return s;
}

namespace {

// The kinds of a schedule's day (code type 'MJ'), which no window maintains.
const std::pair<int, const char*> scheduleDayKinds[] = {
    {1, "Munkanap"}, {2, "Rövidebb munkanap"}, {3, "Pihenőnap"}, {4, "Ünnepnap"}, {5, "Szabadnap"},
};

// Settings that windows only update, never insert: their rows come with the database (type, length).
struct UpdatedSetting {
    const char* key;
    int length;
};
const UpdatedSetting updatedSettings[] = {
    // Percentages of the first three overtime and shift-allowance categories.
    {"PWTULO1", 3},
    {"PWTULO2", 3},
    {"PWTULO3", 3},
    {"PWMUPO1", 3},
    {"PWMUPO2", 3},
    {"PWMUPO3", 3},
    // The declarations' company data.
    {"PWK_SZEM", 60},
    {"PWK_TEL", 20},
    {"PWK_EMAIL", 60},
    {"PWJIGKOD", 10},
    {"PWTBSZ", 14},
    {"PWCIMUTCA", 40},
    {"PWCIMKJ", 20},
    {"PWCIMHSZ", 10},
    {"PWCIMEP", 10},
    {"PWCIMLEPCSO", 10},
    {"PWCIMEMELET", 10},
    {"PWCIMAJTO", 10},
    {"PWLCIMI", 4},
    {"PWLCIMV", 20},
    {"PWLCIMUTCA", 40},
    {"PWLCIMKJ", 20},
    {"PWLCIMHSZ", 10},
    {"PWLCIMEP", 10},
    {"PWLCIMLEPCSO", 10},
    {"PWLCIMEMELET", 10},
    {"PWLCIMAJTO", 10},
};

ColumnDef hours(const QString& name)
{
    return col::decimal(name, 9, 2);
}

IndexDef index(const char* name, const char* table, const QStringList& columns)
{
    return IndexDef{QString::fromLatin1(name), QString::fromLatin1(table), columns};
}

} // namespace

SchemaStep referenceInstance2()
{
    using namespace col;
    const auto integers = [](const char* names) {
        QList<ColumnDef> columns;
        for (const QString& name : QString::fromLatin1(names).split(QLatin1Char(' ')))
            columns << integer(name);
        return columns;
    };
    SchemaStep s;
    // A schedule, or a person's working-time frame (szem_id set).
    TableDef apa{QStringLiteral("zrk_ik_apa"),
                 {integer(QStringLiteral("id")), bigint(QStringLiteral("azonosito")),
                  text(QStringLiteral("azonosito_nev"), 60), text(QStringLiteral("hasznalt"), 1),
                  integer(QStringLiteral("szem_id"))},
                 {},
                 {index("zrk_ik_apa_id", "zrk_ik_apa", {QStringLiteral("id")}),
                  index("zrk_ik_apa_azonosito", "zrk_ik_apa", {QStringLiteral("azonosito")})}};
    // A schedule's days, or the one row of a frame with its planned and settled days and hours.
    TableDef fiu{QStringLiteral("zrk_ik_fiu"),
                 integers("id ik_apa_id szem_id ev ho nap"),
                 {},
                 {index("zrk_ik_fiu_apa", "zrk_ik_fiu", {QStringLiteral("ik_apa_id")})}};
    fiu.columns << text(QStringLiteral("jelleg"), 10) << hours(QStringLiteral("ora"))
                << text(QStringLiteral("elsonap"), 1) << integers("keret napok")
                << text(QStringLiteral("kezdet"), 10) << text(QStringLiteral("vege"), 10)
                << integer(QStringLiteral("hnapok")) << hours(QStringLiteral("hora"))
                << integer(QStringLiteral("enapok")) << hours(QStringLiteral("eora"));
    // A person's link to a frame; foglalt is set once the frame's time has been posted.
    TableDef link{QStringLiteral("zrk_ik_szemely"),
                  integers("id szem_id ik_apa_id"),
                  {},
                  {index("zrk_ik_szemely_szem", "zrk_ik_szemely", {QStringLiteral("szem_id")})}};
    link.columns << text(QStringLiteral("foglalt"), 1);
    // A frame's planned hours per person and month.
    TableDef months{QStringLiteral("zrk_ik_tido"),
                    integers("id szemely szem_id ik_apa_id ev honap kod"),
                    {},
                    {index("zrk_ik_tido_szem", "zrk_ik_tido", {QStringLiteral("szem_id")})}};
    months.columns << hours(QStringLiteral("ora")) << text(QStringLiteral("lezarva"), 1)
                   << text(QStringLiteral("hasznalt"), 1);
    // A frame's working days with the hours to post into the time data.
    TableDef days{
        QStringLiteral("zrk_wtido"),
        integers("id ev honap nap"),
        {},
        {index("zrk_wtido_szem", "zrk_wtido", {QStringLiteral("szem_id"), QStringLiteral("ik_apa_id")})}};
    days.columns << hours(QStringLiteral("ora")) << hours(QStringLiteral("orateny"))
                 << text(QStringLiteral("jelleg"), 10) << integers("szem_id ik_apa_id tido_id");
    // The payroll's time rows of a person and month.
    TableDef tido{QStringLiteral("zrk_tido"),
                  integers("id szem_id szemely ev honap kod tol ig nap1 nap2"),
                  {},
                  {index("zrk_tido_szem", "zrk_tido",
                         {QStringLiteral("szem_id"), QStringLiteral("ev"), QStringLiteral("honap")})}};
    tido.columns << hours(QStringLiteral("ora")) << integer(QStringLiteral("snap"))
                 << hours(QStringLiteral("sora")) << text(QStringLiteral("ab"), 1)
                 << integers("kifsz fokifsz") << text(QStringLiteral("kezelo"), 10)
                 << integer(QStringLiteral("dnap")) << integer(QStringLiteral("ik_apa_id"))
                 << dateTime(QStringLiteral("crd")) << text(QStringLiteral("cru"), 30)
                 << dateTime(QStringLiteral("lmd")) << text(QStringLiteral("lmu"), 30);
    s.tables = {apa, fiu, link, months, days, tido};

    QList<QVariantList> kinds;
    for (const auto& [code, name] : scheduleDayKinds)
        kinds.append({0, QStringLiteral("MJ"), code, QString::fromUtf8(name)});
    QList<QVariantList> settings;
    for (const UpdatedSetting& setting : updatedSettings)
        settings.append({0, QString::fromLatin1(setting.key), QStringLiteral("C"), setting.length});
    s.seeds = {
        SeedRows{
            QStringLiteral("zrk_kod"),
            {QStringLiteral("id"), QStringLiteral("tipus"), QStringLiteral("kod"), QStringLiteral("nev")},
            kinds},
        SeedRows{
            QStringLiteral("zrk_puy"),
            {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("tipus"), QStringLiteral("hossz")},
            settings},
    };
    return s;
}

SchemaStep referenceInstance3()
{
    SchemaStep s;
    s.tables = {TableDef{QStringLiteral("zrk_pszlatuk"),
                         {col::integer(QStringLiteral("id")), col::text(QStringLiteral("szlaszam"), 9),
                          col::text(QStringLiteral("szoveg"), 100)},
                         {},
                         {IndexDef{QStringLiteral("zrk_pszlatuk_szlaszam"),
                                   QStringLiteral("zrk_pszlatuk"),
                                   {QStringLiteral("szlaszam")}}}}};
    return s;
}

// The rule table of the time codes that reduce a monthly base wage, one row per time code of the first
// version (`kodch` 'I': reduces, 'N': does not). A monthly wage pays the time worked; the absences that
// are paid otherwise (sick leave, sick pay and the benefits of the health insurance) or not at all
// (unpaid leave, unpaid or unjustified absence, military service, detention) reduce it. Paid leave,
// paid holidays, paid absence, downtime and the month-level items keep it. Like the kinds of schedule
// day, the type is not in the catalogue: no window maintains it.
SchemaStep referenceInstance4()
{
    const QList<int> reducing{19, 21, 22, 23, 24, 25, 26, 27, 28, 35, 42, 43, 83, 84};
    QList<QVariantList> rules;
    for (const auto& [code, name] : timeCodes)
        rules.append({0, QStringLiteral("IA"), code,
                      reducing.contains(code) ? QStringLiteral("I") : QStringLiteral("N"),
                      QString::fromUtf8(name)});
    SchemaStep s;
    s.seeds = {
        SeedRows{QStringLiteral("zrk_kod"),
                 {QStringLiteral("id"), QStringLiteral("tipus"), QStringLiteral("kod"),
                  QStringLiteral("kodch"), QStringLiteral("nev")},
                 rules},
    };
    return s;
}

} // namespace database::schema

// The payroll calculation's part of the instance schema. Amounts are exact decimals of whole forints
// and fillér; the year's rates and limits are settings rows ("PWBR" + year + "_" + figure) that the
// calculation reads, so a new year is a matter of new rows, not of code.
#include "database/schema/PayrollSchema.h"

namespace database::schema {

namespace {

using namespace col;

ColumnDef amount(const QString& name)
{
    return decimal(name, 15, 2);
}

const TableDef* findTable(const QList<TableDef>& tables, const QString& name)
{
    for (const TableDef& t : tables) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

// The pay item's columns beyond the first version's key, period, run kind, numbers and amount.
QList<ColumnDef> payItemColumns()
{
    QList<ColumnDef> c;
    c << integer(QStringLiteral("szemely")) << integer(QStringLiteral("kezeles"));
    for (const char* name :
         {"also", "felso", "korrekcio", "szazalek", "keret", "hatralek", "alap", "levalap"})
        c << amount(QString::fromLatin1(name));
    c << integer(QStringLiteral("partner")) << integer(QStringLiteral("elojel"));
    for (const char* name : {"d3", "d3e", "d4", "d4e"})
        c << text(QString::fromLatin1(name), 9);
    c << text(QStringLiteral("mf"), 1) << integer(QStringLiteral("dnap"));
    c << text(QStringLiteral("munkaszam"), 20) << integer(QStringLiteral("kezelo"))
      << integer(QStringLiteral("ver")) << integer(QStringLiteral("adok_kapok_id"));
    c << dateTime(QStringLiteral("crd")) << text(QStringLiteral("cru"), 10) << dateTime(QStringLiteral("lmd"))
      << text(QStringLiteral("lmu"), 10);
    return c;
}

// What the calculation writes into the person's month row besides the bases the person tables
// already carry: gross and net, the tax advance, the allowances taken and the garnishments.
QList<ColumnDef> monthResultColumns()
{
    QList<ColumnDef> c;
    for (const char* name : {"adoelo", "brutto", "netto", "levonas", "u25mentes", "szemkedv", "frisshkedv",
                             "csaladkedv", "csjkedv", "letiltas"})
        c << amount(QString::fromLatin1(name));
    return c;
}

// The cumulative totals of a person's closed items per element: the month's sum and the sum from
// January up to that month.
TableDef cumulativeTotals()
{
    return TableDef{
        QStringLiteral("zrk_halm"),
        {notNull(integer(QStringLiteral("szem_id"))), notNull(integer(QStringLiteral("ev"))),
         notNull(integer(QStringLiteral("honap"))), notNull(integer(QStringLiteral("jogcim"))),
         amount(QStringLiteral("osszeg")), amount(QStringLiteral("halm"))},
        {QStringLiteral("szem_id"), QStringLiteral("ev"), QStringLiteral("honap"), QStringLiteral("jogcim")},
        {}};
}

struct Figure {
    const char* name;
    const char* y2023;
    const char* y2024;
};

// The public figures of the years the program knows (forints a month, rates in per cent).
const Figure figures[] = {
    {"MINBER", "232000", "266800"},   // minimum wage
    {"GARBER", "296400", "326000"},   // guaranteed wage minimum
    {"TBJ", "18.5", "18.5"},          // employee social-security contribution
    {"SZJA", "15", "15"},             // personal income tax
    {"SZOCHO", "13", "13"},           // employer social contribution tax
    {"CSK1", "66670", "66670"},       // family allowance per dependant with one dependant
    {"CSK2", "133330", "133330"},     // the same with two
    {"CSK3", "220000", "220000"},     // the same with three or more
    {"FRISSH", "33335", "33335"},     // first-marriage allowance
    {"U25HATAR", "499952", "576601"}, // under-25 exemption, monthly limit
    {"SZEMKEDV", "77333", "88933"},   // personal allowance
    {"TPNAPMAX", "15467", "17787"},   // sick-pay daily cap
};

} // namespace

SchemaStep payrollInstance1(const QList<TableDef>& existing)
{
    SchemaStep s;
    const auto addMissing = [&s, &existing](const QString& table, const QList<ColumnDef>& columns) {
        const TableDef* t = findTable(existing, table);
        for (const ColumnDef& column : columns) {
            if (!t || !t->column(column.name))
                s.columns.append({table, column});
        }
    };
    addMissing(QStringLiteral("zrk_jogc"), payItemColumns());
    addMissing(QStringLiteral("zrk_havi"), monthResultColumns());
    // The calculation looks up a person's open items of a period and run kind.
    s.indexes << IndexDef{QStringLiteral("zrk_jogc_nyitott"),
                          QStringLiteral("zrk_jogc"),
                          {QStringLiteral("szem_id"), QStringLiteral("ev"), QStringLiteral("honap"),
                           QStringLiteral("ab"), QStringLiteral("fokifsz")}};
    s.tables << cumulativeTotals();
    // The new text columns get their length checks on SQLite.
    s.rebuiltTables << QStringLiteral("zrk_jogc");

    QList<QVariantList> rows;
    for (const Figure& f : figures) {
        for (const auto& [year, value] : {std::pair{2023, f.y2023}, std::pair{2024, f.y2024}})
            rows.append({0, QStringLiteral("PWBR%1_%2").arg(year).arg(QString::fromLatin1(f.name)),
                         QStringLiteral("N"), QString::fromLatin1(value), 12});
    }
    // The elements of the employer's tax and of garnishments (0: none yet), and the rounding of computed
    // amounts: 'K' to the nearest forint with halves up, 'B' halves to the even forint, 'L' down.
    rows.append({0, QStringLiteral("PWSZOCHOLE"), QStringLiteral("N"), QStringLiteral("0"), 8});
    rows.append({0, QStringLiteral("PWLETILTAS"), QStringLiteral("N"), QStringLiteral("0"), 8});
    rows.append({0, QStringLiteral("PWKEREKITES"), QStringLiteral("C"), QStringLiteral("K"), 1});
    s.seeds = {SeedRows{QStringLiteral("zrk_puy"),
                        {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("tipus"),
                         QStringLiteral("kod"), QStringLiteral("hossz")},
                        rows}};
    return s;
}

SchemaStep payrollInstance2()
{
    SchemaStep s;
    // What a payment closing took for each court order (a release of the closing gives it back).
    s.tables << TableDef{
        QStringLiteral("zrk_bvmtk_torl"),
        {notNull(integer(QStringLiteral("id"))), notNull(integer(QStringLiteral("bvmtk_id"))),
         notNull(integer(QStringLiteral("szem_id"))), notNull(integer(QStringLiteral("ev"))),
         notNull(integer(QStringLiteral("honap"))), text(QStringLiteral("ab"), 1),
         notNull(integer(QStringLiteral("fokifsz"))), amount(QStringLiteral("osszeg")),
         dateTime(QStringLiteral("crd")), text(QStringLiteral("cru"), 30)},
        {QStringLiteral("id")},
        {IndexDef{QStringLiteral("zrk_bvmtk_torl_kif"),
                  QStringLiteral("zrk_bvmtk_torl"),
                  {QStringLiteral("ev"), QStringLiteral("honap"), QStringLiteral("fokifsz")}}}};
    const Figure parts[] = {
        {"NYJ", "10", "10"},   // of the employee's contribution: the pension contribution
        {"EMJ", "8.5", "8.5"}, // the health (7 %) and labour-market (1.5 %) contributions
    };
    QList<QVariantList> rows;
    for (const Figure& f : parts) {
        for (const auto& [year, value] : {std::pair{2023, f.y2023}, std::pair{2024, f.y2024}})
            rows.append({0, QStringLiteral("PWBR%1_%2").arg(year).arg(QString::fromLatin1(f.name)),
                         QStringLiteral("N"), QString::fromLatin1(value), 12});
    }
    s.seeds = {SeedRows{QStringLiteral("zrk_puy"),
                        {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("tipus"),
                         QStringLiteral("kod"), QStringLiteral("hossz")},
                        rows}};
    return s;
}

SchemaStep payrollInstance3()
{
    SchemaStep s;
    // The employment income that the allowance of mothers of four or more children exempts.
    s.columns.append({QStringLiteral("zrk_havi"), amount(QStringLiteral("anya4mentes"))});
    return s;
}

SchemaStep payrollCalculatedAmounts1()
{
    SchemaStep s;
    s.columns.append({QStringLiteral("zrk_jogc"), amount(QStringLiteral("csk_04"))});
    s.columns.append({QStringLiteral("zrk_jogc"), amount(QStringLiteral("csk_14"))});
    return s;
}

SchemaStep payrollTimeHeader1()
{
    SchemaStep s;
    TableDef ido{
        QStringLiteral("zrk_ido"),
        {integer(QStringLiteral("id")), integer(QStringLiteral("szem_id")),
         integer(QStringLiteral("szemely")), integer(QStringLiteral("ev")), integer(QStringLiteral("honap")),
         integer(QStringLiteral("kifsz")), integer(QStringLiteral("fokifsz")), date(QStringLiteral("datt")),
         date(QStringLiteral("dati")), text(QStringLiteral("munkarend"), 31),
         integer(QStringLiteral("napnm")), integer(QStringLiteral("naprm")), integer(QStringLiteral("napp")),
         integer(QStringLiteral("napu")), integer(QStringLiteral("ver")), dateTime(QStringLiteral("crd")),
         text(QStringLiteral("cru"), 30), dateTime(QStringLiteral("lmd")), text(QStringLiteral("lmu"), 30)},
        {},
        {IndexDef{QStringLiteral("zrk_ido_szem"),
                  QStringLiteral("zrk_ido"),
                  {QStringLiteral("szem_id"), QStringLiteral("ev"), QStringLiteral("honap")}}}};
    s.tables << ido;
    return s;
}

SchemaStep payrollSickPay1()
{
    SchemaStep s;
    auto flag = [](const char* name) { return text(QString::fromLatin1(name), 1); };
    TableDef kiido{QStringLiteral("zrk_tp_kiido"),
                   {integer(QStringLiteral("id")),
                    integer(QStringLiteral("szem_id")),
                    integer(QStringLiteral("ev")),
                    integer(QStringLiteral("honap")),
                    integer(QStringLiteral("nap")),
                    integer(QStringLiteral("x")),
                    decimal(QStringLiteral("ora"), 9, 2),
                    integer(QStringLiteral("kod")),
                    integer(QStringLiteral("kifsz")),
                    integer(QStringLiteral("fokifsz")),
                    flag("k"),
                    flag("f"),
                    flag("v"),
                    amount(QStringLiteral("osszeg")),
                    text(QStringLiteral("dio"), 20),
                    date(QStringLiteral("irtol")),
                    date(QStringLiteral("irig")),
                    date(QStringLiteral("szamtol")),
                    date(QStringLiteral("szamig")),
                    integer(QStringLiteral("rjov")),
                    integer(QStringLiteral("nrjov")),
                    integer(QStringLiteral("kiesoo")),
                    decimal(QStringLiteral("osztonap"), 9, 2),
                    decimal(QStringLiteral("ratlag"), 15, 4),
                    decimal(QStringLiteral("szazalek"), 7, 2),
                    flag("megallapitott"),
                    integer(QStringLiteral("csp_id")),
                    integer(QStringLiteral("jogc_id")),
                    integer(QStringLiteral("ver")),
                    dateTime(QStringLiteral("crd")),
                    text(QStringLiteral("cru"), 30),
                    dateTime(QStringLiteral("lmd")),
                    text(QStringLiteral("lmu"), 30)},
                   {},
                   {IndexDef{QStringLiteral("zrk_tp_kiido_szem"),
                             QStringLiteral("zrk_tp_kiido"),
                             {QStringLiteral("szem_id"), QStringLiteral("ev"), QStringLiteral("honap")}}}};
    s.tables << kiido;
    return s;
}

} // namespace database::schema

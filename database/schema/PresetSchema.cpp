#include "database/schema/PresetSchema.h"

namespace database::schema {

namespace {

using namespace col;

ColumnDef amount(const QString& name)
{
    return decimal(name, 15, 2);
}

// One row per preset pay element of a person; a1 .. a12 hold "X" for the months it applies in.
TableDef presetElements()
{
    QList<ColumnDef> c{notNull(integer(QStringLiteral("id"))), notNull(integer(QStringLiteral("szem_id"))),
                       integer(QStringLiteral("jogcim")),      amount(QStringLiteral("osszeg")),
                       decimal(QStringLiteral("szaz"), 9, 2),  amount(QStringLiteral("keret")),
                       amount(QStringLiteral("hatralek"))};
    for (int m = 1; m <= 12; ++m)
        c << text(QStringLiteral("a%1").arg(m), 1);
    return TableDef{QStringLiteral("zrk_kjt"),
                    c,
                    {QStringLiteral("id")},
                    {IndexDef{QStringLiteral("zrk_kjt_szem"),
                              QStringLiteral("zrk_kjt"),
                              {QStringLiteral("szem_id"), QStringLiteral("jogcim")}}}};
}

// The sheet's row list of a year; lehet_x is "N" where column x cannot be filled in the row.
TableDef sheetTemplate()
{
    QList<ColumnDef> c{notNull(integer(QStringLiteral("ev"))), notNull(text(QStringLiteral("sor"), 4)),
                       text(QStringLiteral("szoveg"), 80), integer(QStringLiteral("sorrend"))};
    for (const char* x : {"a", "b", "c", "d", "e", "f", "ho"})
        c << text(QStringLiteral("lehet_") + QString::fromLatin1(x), 1);
    return TableDef{QStringLiteral("zrk_belap0"), c, {QStringLiteral("ev"), QStringLiteral("sor")}, {}};
}

// The person's rows of a sheet: "B" entry data sheet, "K" leaver data sheet.
TableDef sheetRows()
{
    QList<ColumnDef> c{notNull(integer(QStringLiteral("szem_id"))), notNull(integer(QStringLiteral("ev"))),
                       notNull(text(QStringLiteral("rtip"), 1)), notNull(text(QStringLiteral("sor"), 4)),
                       integer(QStringLiteral("ho"))};
    for (const char* x : {"a", "b", "c", "d", "e", "f"})
        c << amount(QStringLiteral("osszeg_") + QString::fromLatin1(x));
    c << dateTime(QStringLiteral("crd")) << text(QStringLiteral("cru"), 10) << dateTime(QStringLiteral("lmd"))
      << text(QStringLiteral("lmu"), 10);
    return TableDef{
        QStringLiteral("zrk_belap"),
        c,
        {QStringLiteral("szem_id"), QStringLiteral("ev"), QStringLiteral("rtip"), QStringLiteral("sor")},
        {}};
}

} // namespace

SchemaStep personnelPresets1()
{
    SchemaStep s;
    s.tables << presetElements() << sheetTemplate() << sheetRows();

    // The value sets of the person record's contribution rates and two base amounts, so that their
    // settings window (which only updates existing keys) can keep them.
    const std::pair<const char*, const char*> settings[] = {
        {"PWDEJ_S", "0,00;4,00"},  {"PWDEP_S", "0,00;3,00"},  {"PWDNJ_S", "0,00;10,00"},
        {"PWDTD_S", "0,00"},       {"PWDTB_S", "0,00;18,50"}, {"PWMVJ_S", "0,00;1,50"},
        {"PWDTK_S", "0,00"},       {"PWMEJ_S", "0,00;7,00"},  {"PWMEP_S", "0,00;3,00"},
        {"PWMNJ_S", "0,00;13,00"}, {"PWMMJ_S", "0,00;1,00"},  {"PWMSH_S", "0,00;1,50"},
        {"PWVAJ_S", "0,00"}};
    SeedRows keys{QStringLiteral("zrk_puy"),
                  {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("tipus"),
                   QStringLiteral("kod"), QStringLiteral("hossz")},
                  {}};
    for (const auto& [key, value] : settings)
        keys.rows.append({0, QString::fromLatin1(key), QStringLiteral("C"), QString::fromLatin1(value), 100});
    keys.rows.append({0, QStringLiteral("PWNYUGJH"), QStringLiteral("N"), QStringLiteral("0"), 12});
    keys.rows.append({0, QStringLiteral("PWMINNYUG"), QStringLiteral("N"), QStringLiteral("28500"), 12});
    s.seeds << keys;
    return s;
}

} // namespace database::schema

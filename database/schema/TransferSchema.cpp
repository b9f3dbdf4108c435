// The transfer files' part of the instance schema. A transfer run is every zrk_wotpugiro row of one
// run id: the item rows (szem_id above 0) and, for a bank or postal run, one totals row (szem_id 0,
// jogcim 99999). Amounts and fees are whole forints.
#include "database/schema/TransferSchema.h"

namespace database::schema {

const QList<SeededSetting>& transferSeededSettings()
{
    static const QList<SeededSetting> settings{
        // Paths of the last transfer file and tax-payment file chosen in a save dialog.
        {"PWOTPFILE", 255},
        {"PWOTPADONEMFILE", 255},
        // Tax-type accounts and names that are only ever updated.
        {"PWE103", 32},
        {"PWE103_N", 80},
        {"PWE115", 32},
        {"PWE115_N", 80},
        {"PWE124", 32},
        {"PWE124_N", 80},
        {"PWE145", 32},
        {"PWE145_N", 80},
        {"PWE149", 32},
        {"PWE149_N", 80},
        {"PWE152", 32},
        {"PWE152_N", 80},
        {"PWE182", 32},
        {"PWE182_N", 80},
        {"PWE185", 32},
        {"PWE185_N", 80},
        {"PWE186", 32},
        {"PWE186_N", 80},
        {"PWE187", 32},
        {"PWE187_N", 80},
        {"PWE289", 32},
        {"PWE241", 32},
        {"PWE241_N", 80},
        {"PWE125", 32},
        {"PWE125_N", 80},
        {"PWE188", 32},
        {"PWE188_N", 80},
    };
    return settings;
}

SchemaStep transferInstance1()
{
    using namespace col;
    SchemaStep s;
    TableDef rows{QStringLiteral("zrk_wotpugiro"),
                  {notNull(integer(QStringLiteral("id"))), integer(QStringLiteral("ev")),
                   integer(QStringLiteral("ho")),          integer(QStringLiteral("bank")),
                   integer(QStringLiteral("fokifsz")),     integer(QStringLiteral("szem_id")),
                   bigint(QStringLiteral("jogcim")),       bigint(QStringLiteral("osszeg")),
                   bigint(QStringLiteral("dij")),          integer(QStringLiteral("ssz")),
                   text(QStringLiteral("partner"), 10),    text(QStringLiteral("nev"), 80),
                   text(QStringLiteral("acimi"), 10),      text(QStringLiteral("acimv"), 40),
                   text(QStringLiteral("acimu"), 80),      text(QStringLiteral("bszam"), 30),
                   text(QStringLiteral("bszam2"), 30),     text(QStringLiteral("szoveg"), 80),
                   text(QStringLiteral("szoveg2"), 80),    integer(QStringLiteral("szemely")),
                   text(QStringLiteral("szemelynev"), 80), text(QStringLiteral("fttip"), 400)},
                  {},
                  {IndexDef{QStringLiteral("zrk_wotpugiro_id"),
                            QStringLiteral("zrk_wotpugiro"),
                            {QStringLiteral("id"), QStringLiteral("szem_id")}},
                   IndexDef{QStringLiteral("zrk_wotpugiro_ho"),
                            QStringLiteral("zrk_wotpugiro"),
                            {QStringLiteral("ev"), QStringLiteral("ho"), QStringLiteral("bank")}}}};
    s.tables = {rows};

    QList<QVariantList> settings;
    for (const SeededSetting& setting : transferSeededSettings())
        settings.append({0, QString::fromLatin1(setting.key), QStringLiteral("C"), setting.length});
    s.seeds = {SeedRows{
        QStringLiteral("zrk_puy"),
        {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("tipus"), QStringLiteral("hossz")},
        settings}};
    return s;
}

} // namespace database::schema

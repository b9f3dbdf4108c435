#include "database/schema/RecordTablesSchema.h"

namespace database::schema {

namespace {

using namespace col;

ColumnDef amount(const QString& name)
{
    return decimal(name, 15, 2);
}

// Non-regular income items of a person and year, written by ZRK_list_nr; the record window sets the
// period each item belongs to.
TableDef nonRegularIncome()
{
    return TableDef{QStringLiteral("zrk_list_nrjov"),
                    {notNull(integer(QStringLiteral("id"))), integer(QStringLiteral("szem_id")),
                     integer(QStringLiteral("ev")), integer(QStringLiteral("honap")),
                     amount(QStringLiteral("osszeg")), integer(QStringLiteral("jogcim")),
                     text(QStringLiteral("kifiz"), 10), date(QStringLiteral("iszaktol")),
                     date(QStringLiteral("iszakig"))},
                    {QStringLiteral("id")},
                    {IndexDef{QStringLiteral("zrk_list_nrjov_szem"),
                              QStringLiteral("zrk_list_nrjov"),
                              {QStringLiteral("szem_id"), QStringLiteral("ev")}}}};
}

// Notes of a person with a warning date; aktiv 'I' active, 'N' not, Null never modified.
TableDef notes()
{
    return TableDef{QStringLiteral("zrk_alarm"),
                    {notNull(integer(QStringLiteral("id"))), integer(QStringLiteral("szem_id")),
                     date(QStringLiteral("datum")), text(QStringLiteral("szoveg"), 400),
                     text(QStringLiteral("crd"), 10), text(QStringLiteral("aktiv"), 1)},
                    {QStringLiteral("id")},
                    {IndexDef{QStringLiteral("zrk_alarm_szem"),
                              QStringLiteral("zrk_alarm"),
                              {QStringLiteral("szem_id")}}}};
}

} // namespace

SchemaStep personnelRecordTables1(const QList<TableDef>& existing)
{
    SchemaStep s;
    s.tables << nonRegularIncome() << notes();
    const TableDef* months = nullptr;
    for (const TableDef& t : existing) {
        if (t.name.compare(QStringLiteral("zrk_havi"), Qt::CaseInsensitive) == 0)
            months = &t;
    }
    for (const char* name :
         {"kiva", "kiva_ceg", "kiva_ceg_alap", "kivakedvalap", "forrasalap", "forrasado", "adoelo"}) {
        const QString column = QString::fromLatin1(name);
        if (!months || !months->column(column))
            s.columns.append({QStringLiteral("zrk_havi"), amount(column)});
    }
    // The SZOCHO of a person month by month from 2013 on: the base, the tax on it, the credit, the
    // allowance and its base, and the payable tax (the tax with the allowance part).
    s.views << ViewDef{
        QStringLiteral("zrk_havi_szocho_2013"),
        QStringLiteral("SELECT szem_id, ev, honap, COALESCE(tbjalapn, 0) AS tbjalapn, "
                       "COALESCE(szocho_jovir, 0) AS szocho_jovir, COALESCE(tbjlevn, 0) AS tb, "
                       "COALESCE(tbjlevn, 0) + COALESCE(szochokedv, 0) AS szocho, "
                       "COALESCE(szochokedv, 0) AS szochokedv, "
                       "COALESCE(szochokedvalap, 0) AS szochokedvalap "
                       "FROM zrk_havi WHERE ev >= 2013 AND honap BETWEEN 1 AND 12")};
    return s;
}

} // namespace database::schema

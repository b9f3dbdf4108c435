#include "database/schema/ListsSchema.h"

namespace database::schema {

namespace {

using namespace col;

// The dependants' rows written before the id column came get a row id. They get ids below zero (below
// every id of the id sequence, which hands out positive ones), so the sequence stays as it is and no id
// is given twice.
void mendDependants(SchemaStep& s, const TableDef& dependants)
{
    const QString table = dependants.name;
    if (!dependants.column(QStringLiteral("id")))
        return;
    QStringList columns;
    QStringList values;
    for (const ColumnDef& c : dependants.columns) {
        if (c.name.compare(QStringLiteral("id"), Qt::CaseInsensitive) == 0)
            continue;
        columns << c.name;
        values << QStringLiteral("c.") + c.name;
    }
    s.statements << QStringLiteral(
                        "INSERT INTO %1 (id, %2) SELECT m.alap - ROW_NUMBER() OVER (ORDER BY c.szem_id, "
                        "c.nev), %3 FROM %1 c CROSS JOIN (SELECT CASE WHEN MIN(id) < 0 THEN MIN(id) "
                        "ELSE 0 END AS alap FROM %1) m WHERE c.id IS NULL")
                        .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")))
                 << QStringLiteral("DELETE FROM %1 WHERE id IS NULL").arg(table);
}

} // namespace

SchemaStep personnelListsInstance1(const QList<TableDef>& existing)
{
    SchemaStep s;
    for (const TableDef& t : existing) {
        if (t.name.compare(QStringLiteral("zrk_csp"), Qt::CaseInsensitive) == 0)
            mendDependants(s, t);
    }
    return s;
}

SchemaStep transferTaxPayments1(const QList<TableDef>& existing)
{
    SchemaStep s;
    const QString table = QStringLiteral("zrk_adonemek");
    for (const TableDef& t : existing) {
        if (t.name.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        if (!t.column(QStringLiteral("kerek")))
            s.columns.append({table, bigint(QStringLiteral("kerek"))});
        if (!t.column(QStringLiteral("havi")))
            s.columns.append({table, decimal(QStringLiteral("havi"), 15, 2)});
    }
    return s;
}

} // namespace database::schema

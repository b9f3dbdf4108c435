/*
 * Clears what a conversion writes and puts the starting rows back, all in one transaction. The run
 * first deletes the persons' rows from the tables that the schema shows to carry a szem_id, then
 * empties a fixed list of tables, and last inserts the schema's seed rows again for three of them.
 * The first two stages must keep that order, because the person deletes choose their rows through
 * zrk_kszt, which the second stage empties.
 */
#include "dbadmin/conversion/ConversionWipe.h"

#include "database/SchemaModel.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace conversion {

ConversionWipe::ConversionWipe(platform::Connection& db) : db_(db) {}

QStringList ConversionWipe::emptiedTables()
{
    return {QStringLiteral("zrk_jt"),    QStringLiteral("zrk_kjt"),      QStringLiteral("zrk_csp"),
            QStringLiteral("zrk_kszt"),  QStringLiteral("zrk_kszt2"),    QStringLiteral("zrk_kszt3"),
            QStringLiteral("zrk_jogc"),  QStringLiteral("zrk_pszlatuk"), QStringLiteral("zrk_ptag"),
            QStringLiteral("zrk_naplo"), QStringLiteral("zrk_puy"),      QStringLiteral("zrk_pszak"),
            QStringLiteral("zrk_ido"),   QStringLiteral("zrk_tido"),     QStringLiteral("zrk_havih"),
            QStringLiteral("zrk_havi"),  QStringLiteral("zrk_kod"),      QStringLiteral("zrk_kodtar"),
            QStringLiteral("zrk_belap"), QStringLiteral("zrk_pszab")};
}

QStringList ConversionWipe::personTables()
{
    // The list is taken from the schema, so a table that gains a szem_id column is wiped without a
    // change here. Tables in emptiedTables are left out, since they lose every row anyway and
    // would otherwise be told to progress twice.
    const QStringList emptied = emptiedTables();
    QStringList tables;
    for (const database::TableDef& table : database::instanceSchema().tables()) {
        if (table.column(QStringLiteral("szem_id")) && !emptied.contains(table.name, Qt::CaseInsensitive))
            tables << table.name;
    }
    return tables;
}

QStringList ConversionWipe::reseededTables()
{
    return {QStringLiteral("zrk_puy"), QStringLiteral("zrk_kodtar"), QStringLiteral("zrk_kod")};
}

void ConversionWipe::run(const std::function<void(int step, int steps, const QString& table)>& progress)
{
    const QStringList persons = personTables();
    const QStringList emptied = emptiedTables();
    const int steps = static_cast<int>(persons.size() + emptied.size());
    int step = 0;
    // The step is told before it is raised, so the calls run from 0 to steps - 1. Putting the seed
    // rows back is not counted.
    const auto tell = [&](const QString& table) {
        if (progress)
            progress(step, steps, table);
        ++step;
    };
    platform::TransactionGuard transaction(db_);
    // The persons' rows elsewhere go while the person table still names them.
    for (const QString& table : persons) {
        tell(table);
        db_.execute(
            QStringLiteral("DELETE FROM %1 WHERE szem_id IN (SELECT szem_id FROM zrk_kszt)").arg(table));
    }
    for (const QString& table : emptied) {
        tell(table);
        db_.execute(QStringLiteral("DELETE FROM %1").arg(table));
    }
    const QStringList reseeded = reseededTables();
    for (const database::SchemaStep& schemaStep : database::instanceSchema().steps()) {
        for (const database::SeedRows& seeds : schemaStep.seeds) {
            if (!reseeded.contains(seeds.table, Qt::CaseInsensitive))
                continue;
            QStringList placeholders;
            for (qsizetype i = 0; i < seeds.columns.size(); ++i)
                placeholders << QStringLiteral(":p%1").arg(i);
            // One statement serves a whole block of seed rows, with its placeholders numbered by
            // column position (:p0, :p1 and so on).
            platform::Query insert(db_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(seeds.table, seeds.columns.join(QStringLiteral(", ")),
                                                 placeholders.join(QStringLiteral(", "))));
            for (const QVariantList& row : seeds.rows) {
                // Where a row is shorter than the column list, value(i) gives an invalid QVariant,
                // so no value of the row before stays bound.
                for (qsizetype i = 0; i < seeds.columns.size(); ++i)
                    insert.bind(QStringLiteral("p%1").arg(i), row.value(i));
                insert.execSql();
            }
        }
    }
    transaction.commit();
}

} // namespace conversion

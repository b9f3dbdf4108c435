/*
 * Reads, recomputes and corrects the rows of zrk_stat_rehab for one year, over a connection it
 * only refers to. Collecting replaces the rows through the stored procedure, listing reads them
 * into Row values, and saving writes a single cell back, finding its row by the keys that the
 * listing returned. The index of a value ties these together: the same number picks the array
 * element and, through columnName, the database column. Nothing is cached, so each call sees the
 * table as it stands.
 */
#include "efiling/rehab/RehabData.h"

#include "platform/data/Connection.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QRegularExpression>

namespace efiling {

using platform::Query;

// Index 0 gives h01, 12 gives h13 and 13 gives h_eves. The name is put into the SQL text itself,
// so callers must keep the index within 0 to valueCount - 1.
QString RehabData::columnName(int value)
{
    return value == valueCount - 1 ? QStringLiteral("h_eves")
                                   : QStringLiteral("h%1").arg(value + 1, 2, 10, QLatin1Char('0'));
}

bool RehabData::hasRows(int year) const
{
    Query q(instance_, QStringLiteral("SELECT COUNT(*) FROM zrk_stat_rehab WHERE ev = :ev"));
    q.bind(QStringLiteral("ev"), year).open();
    return q.field(0).asInt() > 0;
}

void RehabData::collect(int year, int quarter) const
{
    platform::StoredProc proc(instance_, QStringLiteral("ZRK_lista_statisztika_rehab"));
    proc.declareParameters();
    // The procedure declares @id but computes from the year and quarter alone.
    proc.param(QStringLiteral("@id")).setValue(1);
    proc.param(QStringLiteral("@ev")).setValue(year);
    proc.param(QStringLiteral("@negyedev")).setValue(quarter);
    proc.execProc();
}

QList<RehabData::Row> RehabData::rows(int year) const
{
    QStringList columns{QStringLiteral("tipus"), QStringLiteral("szemely"), QStringLiteral("nev")};
    for (int v = 0; v < valueCount; ++v)
        columns << columnName(v);
    // Sorting by type first puts the total row "b0" after the person rows "a0".
    Query q(instance_,
            QStringLiteral("SELECT %1 FROM zrk_stat_rehab WHERE ev = :ev ORDER BY tipus, nev COLLATE hu")
                .arg(columns.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("ev"), year).open();
    QList<Row> rows;
    for (q.first(); !q.eof(); q.next()) {
        Row row;
        row.type = q.field(0).asString().trimmed();
        row.number = q.field(1).isNull() ? QVariant() : QVariant(q.field(1).asInt());
        row.name = q.field(2).asString();
        // A null stays a null variant, so a month without a value is told apart from 0.
        for (int v = 0; v < valueCount; ++v)
            row.values[v] = q.field(3 + v).isNull()
                                ? QVariant()
                                : QVariant(platform::PlainNumberText(q.field(3 + v).value()));
        rows << row;
    }
    return rows;
}

QString RehabData::saveValue(int year, const Row& row, int value, const QString& text) const
{
    // A decimal comma is accepted: "12,5" is stored as 12.5, while "1.234" is refused for its
    // third decimal.
    QString number = text.trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression decimal(QStringLiteral("^-?\\d{1,13}(\\.\\d{0,2})?$"));
    if (!number.isEmpty() && !decimal.match(number).hasMatch())
        return QStringLiteral("A(z) %1 oszlopban nem szám áll: \"%2\" (legfeljebb két tizedes); az érték nem "
                              "változott.")
            .arg(columnName(value).toUpper(), text.trimmed());
    // The total row has a null szemely, which no equality would match, so null is compared as -1
    // on both sides.
    Query q(instance_,
            QStringLiteral("UPDATE zrk_stat_rehab SET %1 = :v WHERE ev = :ev AND tipus = :tipus AND "
                           "nev = :nev AND COALESCE(szemely, -1) = :szemely")
                .arg(columnName(value)));
    q.bind(QStringLiteral("v"), number.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(number))
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("tipus"), row.type)
        .bind(QStringLiteral("nev"), row.name)
        .bind(QStringLiteral("szemely"), row.number.isNull() ? -1 : row.number.toInt())
        .execSql();
    return {};
}

} // namespace efiling

/*
 * Builds and runs the statements that read a period's posting items, one by one or summed by
 * accounts or by pay element and accounts. sql() gives every grouping the same column names, so
 * rows() can read any of them with one loop. The total is a second SELECT joined by UNION ALL, and
 * rows() recognises it by its place at the end, so the sort on osszes and that check belong
 * together.
 */
#include "posting/run/PostingRows.h"

#include "platform/data/Connection.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"

namespace posting {

namespace {

// rows() splits this text at ", " to get the field names, so the separator and the order of the
// eight names matter there too.
const QString accountColumns = QStringLiteral("szla, eszla, szla2, eszla2, szla3, eszla3, szla4, eszla4");
// The total has no accounts, but UNION ALL matches columns by position and needs eight
// placeholders.
const QString nullAccounts = QStringLiteral("NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL");

QString orderKey(Order order)
{
    switch (order) {
    case Order::Account:
        // COALESCE keeps the key from becoming NULL when the column is; concatenating NULL would
        // give NULL.
        return QStringLiteral("' ' || COALESCE(szla, '')");
    case Order::Element:
        return QStringLiteral("' ' || COALESCE(SUBSTR(szoveg, 27, 4), '')");
    case Order::Name:
        return QStringLiteral("' ' || COALESCE(SUBSTR(szoveg, 1, 25), '')");
    case Order::Original:
        break;
    }
    return QStringLiteral("CAST(id AS VARCHAR(20))");
}

} // namespace

QString PostingRows::table() const
{
    return allocated_ ? QStringLiteral("zrk_pftet_felo") : QStringLiteral("zrk_pftet");
}

QList<PostingRows::Period> PostingRows::periods() const
{
    // A period's items may have several creation times; the earliest stands for the period.
    platform::Query q(
        instance_,
        QStringLiteral("SELECT telj, MIN(crd) AS crd FROM %1 GROUP BY telj ORDER BY telj DESC").arg(table()));
    q.open();
    QList<Period> result;
    for (; !q.eof(); q.next())
        result.append({q[QStringLiteral("telj")].asDate(),
                       q[QStringLiteral("crd")].asDateTime().date().toString(QStringLiteral("yyyy.MM.dd"))});
    return result;
}

QString PostingRows::sql(Grouping grouping, Order order, bool withTotal) const
{
    // Filters single items before any grouping, so a group of 512 and -512 still comes out as a
    // row with the sum 0.
    const QString where = QStringLiteral(" FROM %1 WHERE telj = :telj AND tartozik <> 0").arg(table());
    QString select;
    QString total;
    switch (grouping) {
    case Grouping::Itemised: {
        // The original order sorts by the id; its total sorts after every id.
        const bool byId = order == Order::Original;
        // With the original order idi is the bare id and sorts as a number, 9 before 10; the other
        // orders use a text key. The total's key below is of the matching kind, a number or 'z'.
        select = QStringLiteral("SELECT telj, bizonylat, szoveg, NULL AS jogcim, %1, tartozik, kovetel, %2 "
                                "AS idi, 0 AS osszes, szem_id")
                     .arg(accountColumns, byId ? QStringLiteral("id") : orderKey(order)) +
                 where;
        // An aggregate without GROUP BY returns one row even when no item matches, so the total
        // row is there for an empty period too.
        total = QStringLiteral("SELECT MAX(telj), NULL, 'összesen : ', NULL, %1, SUM(tartozik), NULL, %2")
                    .arg(nullAccounts, byId ? QStringLiteral("99999999999") : QStringLiteral("'z'")) +
                QStringLiteral(", 1, NULL") +
                QStringLiteral(" FROM %1 WHERE telj = :telj2 AND tartozik <> 0").arg(table());
        break;
    }
    case Grouping::Merged:
        // The order argument has no effect on the two summed groupings; their key is built from
        // szla.
        select = QStringLiteral(
                     "SELECT telj, bizonylat, NULL AS szoveg, NULL AS jogcim, %1, SUM(tartozik) AS "
                     "tartozik, kovetel, ' ' || COALESCE(szla, '') AS idi, 0 AS osszes, NULL AS szem_id")
                     .arg(accountColumns) +
                 where + QStringLiteral(" GROUP BY telj, bizonylat, %1, kovetel").arg(accountColumns);
        // The caption stands in bizonylat here, and rows() copies it to the row's text.
        total = QStringLiteral(
                    "SELECT MAX(telj), 'Összesen : ', NULL, NULL, %1, SUM(tartozik), NULL, 'z', 1, NULL")
                    .arg(nullAccounts) +
                QStringLiteral(" FROM %1 WHERE telj = :telj2 AND tartozik <> 0").arg(table());
        break;
    case Grouping::ByElement:
        select = QStringLiteral(
                     "SELECT telj, bizonylat, NULL AS szoveg, SUBSTR(szoveg, 27, 4) AS jogcim, %1, "
                     "SUM(tartozik) AS tartozik, kovetel, ' ' || COALESCE(szla, '') AS idi, 0 AS osszes, "
                     "NULL AS szem_id")
                     .arg(accountColumns) +
                 where +
                 QStringLiteral(" GROUP BY telj, bizonylat, SUBSTR(szoveg, 27, 4), %1, kovetel")
                     .arg(accountColumns);
        total = QStringLiteral(
                    "SELECT MAX(telj), 'Összesen : ', NULL, 'Összesen : ', %1, SUM(tartozik), NULL, 'z', 1, "
                    "NULL")
                    .arg(nullAccounts) +
                QStringLiteral(" FROM %1 WHERE telj = :telj2 AND tartozik <> 0").arg(table());
        break;
    }
    QString sql = select;
    if (withTotal)
        sql = QStringLiteral("SELECT * FROM (%1 UNION ALL %2) t").arg(select, total);
    else
        sql = QStringLiteral("SELECT * FROM (%1) t").arg(select);
    // The total row comes last whatever the collation makes of its key.
    // Names in Hungarian order.
    const bool byName = grouping == Grouping::Itemised && order == Order::Name;
    // osszes is 0 for items and 1 for the total, so it must stay the first sort key.
    return sql + QStringLiteral(" ORDER BY osszes, idi%1, szla")
                     .arg(byName ? QStringLiteral(" COLLATE hu") : QString());
}

QList<PostingRow> PostingRows::rows(const QDate& period, Grouping grouping, Order order, bool withTotal) const
{
    platform::Query q(instance_, sql(grouping, order, withTotal));
    q.bind(QStringLiteral("telj"), period);
    // The second parameter exists only in the statement with the total, so it is bound under the
    // same condition.
    if (withTotal)
        q.bind(QStringLiteral("telj2"), period);
    q.open();
    QList<PostingRow> result;
    for (; !q.eof(); q.next()) {
        PostingRow row;
        row.date = q[QStringLiteral("telj")].asDate();
        row.document = q[QStringLiteral("bizonylat")].asString();
        row.text = q[QStringLiteral("szoveg")].asString();
        row.element = q[QStringLiteral("jogcim")].asString();
        const QStringList names = accountColumns.split(QStringLiteral(", "));
        for (int i = 0; i < 8; ++i)
            row.accounts[i] = q[names.at(i)].asString();
        row.person = q[QStringLiteral("szem_id")].asInt();
        row.amount = platform::PlainNumberText(q[QStringLiteral("tartozik")].value());
        // recNo() is compared as counting from 0: with 5 records the total is the one numbered 4.
        row.total = withTotal && q.recNo() == q.recordCount() - 1;
        if (grouping != Grouping::Itemised && row.total)
            row.text = row.document;
        result.append(row);
    }
    return result;
}

} // namespace posting

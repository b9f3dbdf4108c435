/*
 * Reads and writes the rule texts kept in the catalogue table zrk_ado_gyf, over the connection it
 * was given. types() supplies the values that lines() takes as its filter, and the id in a line
 * that comes back is the key for storeRule(). The take-over works apart from these: it copies
 * straight from the 2022 rows to the 2023 rows, so lines read before it may hold old rules.
 */
#include "returns/annual/AnnualRules.h"

#include "database/RowWriter.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace returns {

QStringList AnnualRules::types() const
{
    platform::Query q(instance_,
                      QStringLiteral("SELECT DISTINCT tipus FROM zrk_ado_gyf WHERE tipus IS NOT NULL ORDER "
                                     "BY tipus DESC"));
    q.open();
    QStringList types;
    for (q.first(); !q.eof(); q.next())
        types << q.field(0).asString();
    return types;
}

QList<CatalogueLine> AnnualRules::lines(int year, const QString& type) const
{
    platform::Query q(
        instance_,
        QStringLiteral("SELECT id, sor, megjelen_sor, szoveg, m1_kell, m2_kell, m3_kell, m4_kell, "
                       "ho_kell, gyujtes FROM zrk_ado_gyf WHERE ev = :ev AND tipus = :tipus ORDER BY "
                       "sorrend, sor, id"));
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("tipus"), type).open();
    QList<CatalogueLine> lines;
    for (q.first(); !q.eof(); q.next()) {
        auto text = [&q](int column) { return q.field(column).asString().trimmed(); };
        CatalogueLine l;
        l.id = q.field(0).asInt();
        l.line = q.field(1).asInt();
        l.label = text(2);
        l.text = text(3);
        for (int c = 0; c < 4; ++c)
            l.takes[c] = text(4 + c);
        l.takesMonths = text(8);
        l.rule = text(9);
        lines << l;
    }
    return lines;
}

void AnnualRules::storeRule(int lineId, const QString& rule) const
{
    database::RowWriter(instance_, QStringLiteral("zrk_ado_gyf"))
        .update({{QStringLiteral("id"), lineId}}, {{QStringLiteral("gyujtes"), rule.trimmed()}});
}

int AnnualRules::targetLine(int line2022)
{
    // Other numbers pass unchanged: 9918 gives 18, but 9919 stays 9919.
    switch (line2022) {
    case 9918:
        return 18;
    case 9920:
        return 20;
    case 9921:
        return 21;
    case 9922:
        return 22;
    default:
        return line2022;
    }
}

int AnnualRules::takeOver2022() const
{
    platform::TransactionGuard transaction(instance_);
    platform::Query rules(instance_,
                          QStringLiteral("SELECT sor, gyujtes FROM zrk_ado_gyf WHERE ev = 2022 AND "
                                         "LENGTH(RTRIM(gyujtes)) > 1 ORDER BY sor, tipus"));
    rules.open();
    int updated = 0;
    platform::Query update(
        instance_,
        QStringLiteral("UPDATE zrk_ado_gyf SET gyujtes = :gyujtes WHERE ev = 2023 AND sor = :sor"));
    for (rules.first(); !rules.eof(); rules.next()) {
        update.clearBindings();
        update.bind(QStringLiteral("gyujtes"), rules.field(1).asString())
            .bind(QStringLiteral("sor"), targetLine(rules.field(0).asInt()));
        // One 2022 row can update several rows of 2023, one for each type, and a row written twice
        // counts twice.
        updated += update.execSql();
    }
    transaction.commit();
    return updated;
}

} // namespace returns

/*
 * Sums a person's year in a single query and returns the totals keyed by column name. The column
 * lists drive both the SELECT list and the reading of the result, so their order is what ties a
 * total to its name.
 */
#include "returns/leaver/ContributionSums.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace {

const QStringList firstHalf{QStringLiteral("nyjalape"), QStringLiteral("nyjalapn"),
                            QStringLiteral("nyjalapt"), QStringLiteral("nyjalapp"),
                            QStringLiteral("nyjlevp"),  QStringLiteral("nyjleve"),
                            QStringLiteral("nyjlevn"),  QStringLiteral("nyjlevt"),
                            QStringLiteral("mvjalap"),  QStringLiteral("mvjlev")};
const QStringList secondHalf{QStringLiteral("dtbjalap"), QStringLiteral("dtbjlev")};

} // namespace

// The order here must match the order in which read() appends its sums: first-half columns,
// second-half columns, then `euh`, `k_gyerek` and `testi`. A column added in one place only would
// shift the later totals to the wrong names.
const QStringList& ContributionSums::columns()
{
    static const QStringList all =
        firstHalf + secondHalf +
        QStringList{QStringLiteral("euh"), QStringLiteral("k_gyerek"), QStringLiteral("testi")};
    return all;
}

ContributionSums ContributionSums::read(platform::Connection& db, int personId, int year)
{
    QStringList sums;
    // The half-year limit sits inside each sum and not in the WHERE clause, so one pass over the
    // rows serves both halves. An amount in month 6 counts here and adds 0 to the second-half
    // sums; month 7 is the reverse.
    for (const QString& c : firstHalf)
        sums << QStringLiteral("SUM(CASE WHEN h.honap <= 6 THEN h.%1 ELSE 0 END)").arg(c);
    for (const QString& c : secondHalf)
        sums << QStringLiteral("SUM(CASE WHEN h.honap >= 7 THEN h.%1 ELSE 0 END)").arg(c);
    sums << QStringLiteral("SUM(h.euh)") << QStringLiteral("SUM(k.k_gyerek)")
         << QStringLiteral("SUM(k.testi)");
    platform::Query q(db,
                      QStringLiteral("SELECT %1 FROM zrk_havi h JOIN zrk_kszt2 k ON k.szem_id = h.szem_id "
                                     "AND k.ev = h.ev AND k.honap = h.honap WHERE h.szem_id = :p AND "
                                     "h.ev = :ev")
                          .arg(sums.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("p"), personId).bind(QStringLiteral("ev"), year).open();
    ContributionSums result;
    // Result fields are matched to names by position alone.
    for (int i = 0; i < columns().size(); ++i)
        result.values.insert(columns().at(i), q.isEmpty() ? 0 : q.field(i).asInt64());
    return result;
}

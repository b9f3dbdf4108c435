/*
 * Corrects one row of a tax-payment run and keeps the run's totals row in step with it. A
 * correction checks both amounts, rewrites the matching row together with the amount inside its
 * ready line, sums the run again and splices that sum into the totals row's line. Each statement
 * is limited by the same run, year, month and bank, and the changes share one transaction.
 */
#include "closing/transfer/TaxPaymentRows.h"

#include "closing/transfer/TaxPaymentFile.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace transfer {

using platform::Query;

namespace {

// Used in every statement of this class; bindPeriod supplies its four parameters, so the two must
// change together.
const QString periodCondition = QStringLiteral("id = :id AND ev = :ev AND ho = :ho AND bank = :bank");

// Returns the query itself, so callers can chain further binds or open it directly.
Query& bindPeriod(Query& query, int runId, int year, int month, int bank)
{
    return query.bind(QStringLiteral("id"), runId)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("bank"), bank);
}

} // namespace

qint64 TaxPaymentRows::total() const
{
    // The totals row (ssz 999999) is left out of its own sum, and COALESCE turns the null sum of
    // no rows into 0.
    Query sum(instance_, QStringLiteral("SELECT COALESCE(SUM(osszeg), 0) FROM zrk_wotpugiro WHERE ") +
                             periodCondition + QStringLiteral(" AND ssz <> 999999"));
    bindPeriod(sum, runId_, year_, month_, bank_).open();
    return sum.field(0).asInt64();
}

int TaxPaymentRows::correct(const QString& shownAccount, int ssz, const QVariant& szemely, qint64 shownAmount,
                            qint64 transferred) const
{
    // Both amounts are checked before anything changes.
    TaxPaymentFile::spliceAmount(QString(), transferred);
    TaxPaymentFile::spliceAmount(QString(), shownAmount);

    platform::TransactionGuard transaction(instance_);
    // In SQL a comparison with null is never true, so a row without szemely needs IS NULL. That
    // text has no :szemely parameter, which is why the binds below are conditional too.
    const QString rowCondition =
        periodCondition + QStringLiteral(" AND bszam2 = :bszam2 AND ssz = :ssz AND ") +
        (szemely.isNull() ? QStringLiteral("szemely IS NULL") : QStringLiteral("szemely = :szemely"));
    Query rows(instance_, QStringLiteral("SELECT fttip FROM zrk_wotpugiro WHERE ") + rowCondition);
    bindPeriod(rows, runId_, year_, month_, bank_)
        .bind(QStringLiteral("bszam2"), shownAccount)
        .bind(QStringLiteral("ssz"), ssz);
    if (!szemely.isNull())
        rows.bind(QStringLiteral("szemely"), szemely);
    rows.open();
    int corrected = 0;
    if (!rows.isEmpty()) {
        Query update(instance_, QStringLiteral("UPDATE zrk_wotpugiro SET jogcim = :jogcim, osszeg = :osszeg, "
                                               "fttip = :fttip WHERE ") +
                                    rowCondition);
        bindPeriod(update, runId_, year_, month_, bank_)
            .bind(QStringLiteral("bszam2"), shownAccount)
            .bind(QStringLiteral("ssz"), ssz)
            .bind(QStringLiteral("jogcim"), shownAmount)
            .bind(QStringLiteral("osszeg"), transferred)
            .bind(QStringLiteral("fttip"),
                  TaxPaymentFile::spliceAmount(rows.field(0).asString(), transferred));
        if (!szemely.isNull())
            update.bind(QStringLiteral("szemely"), szemely);
        corrected = update.execSql();
    }

    // Summed after the update so that the new amount counts: with rows of 1000 and 2000,
    // correcting the second to 2500 gives 3500.
    const qint64 sum = total();
    Query totals(instance_, QStringLiteral("SELECT fttip FROM zrk_wotpugiro WHERE ") + periodCondition +
                                QStringLiteral(" AND ssz = 999999"));
    bindPeriod(totals, runId_, year_, month_, bank_).open();
    Query store(instance_, QStringLiteral("UPDATE zrk_wotpugiro SET fttip = :fttip WHERE ") +
                               periodCondition + QStringLiteral(" AND ssz = 999999"));
    for (totals.first(); !totals.eof(); totals.next()) {
        bindPeriod(store, runId_, year_, month_, bank_)
            .bind(QStringLiteral("fttip"),
                  TaxPaymentFile::spliceAmount(totals.field(QStringLiteral("fttip")).asString(), sum));
        store.execSql();
    }
    // Reached only when each statement succeeded; an exception before this point leaves the stored
    // rows as they were.
    transaction.commit();
    return corrected;
}

} // namespace transfer

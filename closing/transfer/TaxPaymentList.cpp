/*
 * Supplies the data of the tax-payment transfer from the database. It lists the banks and closed
 * months to choose from, has a stored procedure collect a run, and reads that run back from
 * zrk_wotpugiro as rows, ready lines or batch items. The run id ties these steps together: the
 * reading methods find what was stored under the id they are given, so collect() comes first for a
 * new run.
 */
#include "closing/transfer/TaxPaymentList.h"

#include "closing/transfer/TransferRunReader.h"
#include "core/text/DateRoutines.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace transfer {

using platform::Query;

QList<TaxPaymentList::Bank> TaxPaymentList::banks() const
{
    Query q(db_, QStringLiteral("SELECT kod, nev FROM zrk_kod WHERE tipus = 'BA' ORDER BY kod"));
    q.open();
    QList<Bank> list;
    for (q.first(); !q.eof(); q.next()) {
        Bank b{q.field(0).asInt(), q.field(1).asString().trimmed(), {}};
        b.text = QString::number(b.code) + QLatin1Char(' ') + b.name;
        list.append(b);
    }
    return list;
}

QList<TaxPaymentList::Period> TaxPaymentList::periods(int currentYear, int currentMonth) const
{
    // Year and month are joined into one number so that they compare across years: December 2023
    // is 202312, which is below 202403 for March 2024.
    Query q(db_, QStringLiteral("SELECT ev, ho FROM zrk_pszak WHERE azonosito = 0 AND lezarva = 'I' AND "
                                "ev * 100 + ho <= :aktualis ORDER BY ev, ho"));
    q.bind(QStringLiteral("aktualis"), currentYear * 100 + currentMonth).open();
    QList<Period> list;
    for (q.first(); !q.eof(); q.next()) {
        const int month = q.field(1).asInt();
        Period p;
        p.yearText = QString::number(q.field(0).asInt());
        // The month is padded with a blank to two characters, so March is " 3" and lines up with
        // "12".
        p.monthText = QStringLiteral("%1").arg(month, 2);
        p.text = p.yearText + QLatin1Char(' ') + p.monthText + QLatin1Char(' ') + MonthName(month);
        list.append(p);
    }
    return list;
}

// Returns the opened query itself, one row per month with the newest first, for the caller to step
// through.
Query TaxPaymentList::history() const
{
    Query q(db_,
            QStringLiteral("SELECT ev, honap, SUM(kerek) AS osszesen, SUM(havi) AS pontos FROM zrk_adonemek "
                           "GROUP BY ev, honap ORDER BY ev DESC, honap DESC"));
    q.open();
    return q;
}

int TaxPaymentList::latestRun(int year, int month, int bank) const
{
    // MAX over no rows is null, which COALESCE turns into 0, so 0 means that this month and bank
    // have no run with ready lines.
    Query q(db_, QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM zrk_wotpugiro WHERE ev = :ev AND ho = :ho "
                                "AND bank = :bank AND fttip IS NOT NULL"));
    q.bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("bank"), bank)
        .open();
    return q.isEmpty() ? 0 : q.field(0).asInt();
}

Query TaxPaymentList::rows(int runId) const
{
    Query q(db_, QStringLiteral("SELECT id, partner, osszeg, nev, bszam, bszam2, jogcim, ssz, szemely FROM "
                                "zrk_wotpugiro WHERE id = :id AND fttip IS NOT NULL ORDER BY partner, ssz"));
    q.bind(QStringLiteral("id"), runId).open();
    return q;
}

int TaxPaymentList::itemCount(int runId) const
{
    // Rows without a positive szem_id or a positive amount aren't counted, so the result can be
    // lower than the number of rows that rows() gives.
    Query q(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_wotpugiro WHERE id = :id AND fttip IS NOT NULL "
                                "AND szem_id > 0 AND osszeg > 0"));
    q.bind(QStringLiteral("id"), runId).open();
    return q.isEmpty() ? 0 : q.field(0).asInt();
}

QString TaxPaymentList::procedureFor(const QString& yearText)
{
    // The years are compared as text, which orders them correctly as long as they have four
    // digits: "2011" takes the first procedure, "2012" and later the second.
    return yearText < QStringLiteral("2012") ? QStringLiteral("ZRK_Adonemutalas")
                                             : QStringLiteral("ZRK_Adonemut_2012");
}

QString TaxPaymentList::dateParameter(const QString& procedure, const QDate& date)
{
    // Each procedure gets its dates in its own form: 5 March is passed as 20110305 to
    // ZRK_Adonemutalas and as 2012.03.05 to the other. The format follows the procedure name, not
    // the year of the date, so a debit date in a later year than the closed month still fits the
    // procedure.
    return date.toString(procedure == QStringLiteral("ZRK_Adonemutalas") ? QStringLiteral("yyyyMMdd")
                                                                         : QStringLiteral("yyyy.MM.dd"));
}

void TaxPaymentList::collect(int runId, const QString& yearText, int month, int bank, const QDate& debit,
                             const QDate& credit)
{
    // The name is worked out once and used for both the call and the date format, which must
    // match.
    const QString procedure = procedureFor(yearText);
    platform::StoredProc proc(db_, procedure + QStringLiteral(";1"));
    proc.declareParameters();
    proc.param(QStringLiteral("@xbid")).setValue(runId);
    proc.param(QStringLiteral("@xbev")).setValue(yearText.toInt());
    proc.param(QStringLiteral("@xbho")).setValue(month);
    proc.param(QStringLiteral("@xbbank")).setValue(bank);
    proc.param(QStringLiteral("@xbdatum")).setValue(dateParameter(procedure, debit));
    proc.param(QStringLiteral("@xbdatum2")).setValue(dateParameter(procedure, credit));
    proc.execProc();
}

QStringList TaxPaymentList::readyLines(int runId) const
{
    // Ordered by ssz alone, while rows() sorts by partner first, so the two sequences can differ.
    Query q(db_, QStringLiteral("SELECT fttip FROM zrk_wotpugiro WHERE id = :id ORDER BY ssz"));
    q.bind(QStringLiteral("id"), runId).open();
    QStringList lines;
    for (q.first(); !q.eof(); q.next())
        lines << q.field(0).asString();
    return lines;
}

TransferRunData TaxPaymentList::batchRun(int runId) const
{
    TransferRunData run;
    run.runId = runId;
    run.settings = TransferRunReader(db_).settings();
    // Overrides the stored setting for this run only, so that the batch text keeps its letters as
    // the database holds them.
    run.settings.convertLetters = QStringLiteral("N");
    // The sort order matters beyond display: TaxPaymentFile::batchLines() numbers the records in
    // the order of these items.
    Query q(db_, QStringLiteral(
                     "SELECT ev, fokifsz, osszeg, dij, nev, acimi, acimv, acimu, bszam, szoveg, szoveg2, "
                     "szemely, szemelynev FROM zrk_wotpugiro WHERE id = :id AND szem_id > 0 ORDER BY "
                     "bank, partner, ssz"));
    q.bind(QStringLiteral("id"), runId).open();
    for (q.first(); !q.eof(); q.next()) {
        TransferItem item;
        item.ev = q.field(0).asInt();
        item.fokifsz = q.field(1).asInt();
        item.osszeg = q.field(2).asInt64();
        item.dij = q.field(3).asInt64();
        item.nev = q.field(4).asString();
        item.acimi = q.field(5).asString();
        item.acimv = q.field(6).asString();
        item.acimu = q.field(7).asString();
        item.bszam = q.field(8).asString();
        item.szoveg = q.field(9).asString();
        item.szoveg2 = q.field(10).asString();
        // A null stays an empty text here, while a stored 0 becomes "0", so the two can still be
        // told apart.
        item.szemely = q.field(11).isNull() ? QString() : QString::number(q.field(11).asInt64());
        item.szemelynev = q.field(12).asString();
        run.items.append(item);
    }
    return run;
}

} // namespace transfer

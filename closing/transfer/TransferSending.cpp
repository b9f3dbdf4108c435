/*
 * Covers the database side of sending a payout to a bank: queries that offer banks, payouts and
 * persons to choose from, and writes that prepare and record the run. The run id links the rows
 * made by prepare() and storeRunParameters() to TransferRunReader::read(), so both must have run
 * before the file is built. No transaction is opened here; a caller that needs several writes to
 * succeed or fail together has to provide one.
 */
#include "closing/transfer/TransferSending.h"

#include "core/settings/InstanceSettings.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace transfer {

using platform::Query;

// Zero and negative counts give None, 1 gives Once, and 2 or more gives Again.
TransferSending::SentMark TransferSending::sentMark(int sentCount)
{
    if (sentCount > 1)
        return SentMark::Again;
    return sentCount > 0 ? SentMark::Once : SentMark::None;
}

QList<TaxPaymentList::Bank> TransferSending::banks() const
{
    return TaxPaymentList(db_).banks();
}

// The result is a position in the list, not a bank code: codes 1, 2, 5 give 1, and codes 1, 5 give
// 0.
int TransferSending::preferredBank(const QList<TaxPaymentList::Bank>& banks)
{
    for (qsizetype i = 0; i < banks.size(); ++i) {
        if (banks.at(i).code == 2)
            return static_cast<int>(i);
    }
    return banks.isEmpty() ? -1 : 0;
}

QList<TransferSending::Payout> TransferSending::payouts(int year, int month) const
{
    // The left join keeps a payout in the list even when the calendar has no row for its month.
    Query q(db_,
            QStringLiteral("SELECT n.ev, n.ho, n.fokifsz, n.megjegyzes, p.honev, n.datum, n.bankba_feladva "
                           "FROM zrk_naplo n LEFT JOIN zrk_pszak p ON p.azonosito = 0 AND p.ev = n.ev AND "
                           "p.ho = n.ho WHERE n.ev = :ev AND n.ho = :ho ORDER BY n.ev, n.ho, n.fokifsz"));
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month).open();
    QList<Payout> list;
    for (q.first(); !q.eof(); q.next()) {
        Payout p;
        p.year = q.field(0).asInt();
        p.month = q.field(1).asInt();
        p.closing = q.field(2).asInt();
        p.note = q.field(3).asString().trimmed();
        p.monthName = q.field(4).asString().trimmed();
        p.closedAt = q.field(5).asDateTime();
        p.sentCount = q.field(6).isNull() ? 0 : q.field(6).asInt();
        list.append(p);
    }
    return list;
}

// Grouping includes jogcim, so a person paid 1000 under one element and 500 under another gives
// two rows, not one of 1500. The query is returned already open.
Query TransferSending::persons(bool failedOnly, int year, int closing, int bank) const
{
    const QString items =
        failedOnly ? QStringLiteral("j.mf = 'B'") : QStringLiteral("j.fokifsz = :fokifsz AND j.ev = :ev");
    Query q(db_, QStringLiteral("SELECT k.szemely, k.nev, SUM(j.osszeg) AS osszeg, j.jogcim FROM zrk_kszt k "
                                "JOIN zrk_jogc j ON j.szem_id = k.szem_id "
                                "JOIN zrk_utalas u ON u.szem_id = j.szem_id AND u.kod = j.partner "
                                "WHERE %1 AND u.bank = :bank GROUP BY k.szemely, k.nev, j.jogcim "
                                "ORDER BY k.szemely, k.nev, j.jogcim")
                     .arg(items));
    q.bind(QStringLiteral("bank"), bank);
    // The failed-items text contains neither of these two parameters, so they are bound only for
    // the condition that names them.
    if (!failedOnly)
        q.bind(QStringLiteral("fokifsz"), closing).bind(QStringLiteral("ev"), year);
    q.open();
    return q;
}

// Year 0 is what selects the failed items here, whereas persons() takes a separate flag; the
// caller has to keep the two in step.
void TransferSending::prepare(int runId, int year, int closing, int bank)
{
    platform::StoredProc proc(db_, QStringLiteral("ZRK_otpugiro;1"));
    proc.declareParameters();
    proc.param(QStringLiteral("@xbid")).setValue(runId);
    proc.param(QStringLiteral("@xbev")).setValue(year);
    proc.param(QStringLiteral("@xbfokifsz")).setValue(closing);
    proc.param(QStringLiteral("@xbbank")).setValue(bank);
    proc.execProc();
}

void TransferSending::storeRunParameters(int runId, int dailyNumber, const QDate& debit, const QDate& credit)
{
    // Adds a row and replaces none, so call it once for each run id. The dates are stored as
    // midnight timestamps, and read() takes only the date part back.
    Query q(db_,
            QStringLiteral("INSERT INTO zrk_wlist (id, k1, dat1, dat2) VALUES (:id, :k1, :dat1, :dat2)"));
    q.bind(QStringLiteral("id"), runId)
        .bind(QStringLiteral("k1"), dailyNumber)
        .bind(QStringLiteral("dat1"), QDateTime(debit, QTime(0, 0)))
        .bind(QStringLiteral("dat2"), QDateTime(credit, QTime(0, 0)));
    q.execSql();
}

// TransferRunReader loads this same setting as otpFile, so a new path must be stored before read()
// if that run is to use it.
void TransferSending::storeFileName(const QString& path)
{
    InstanceSettings(db_).update(QStringLiteral("PWOTPFILE"), path);
}

void TransferSending::markSent(int year, int closing)
{
    // Adding inside the statement avoids a separate read of the old count. COALESCE is needed
    // because null plus 1 stays null: an unsent payout goes from null to 1, then to 2, which
    // sentMark() shows as Once, then Again.
    Query q(db_, QStringLiteral("UPDATE zrk_naplo SET bankba_feladva = COALESCE(bankba_feladva, 0) + 1 "
                                "WHERE ev = :ev AND fokifsz = :fokifsz"));
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("fokifsz"), closing);
    q.execSql();
}

} // namespace transfer

#pragma once

#include "core/query/Select.h"

#include <QList>
#include <QString>

namespace platform {
class Connection;
}

namespace closing {

// The current payroll period of the settings (PWNAPEV, PWNAPHO).
struct Period {
    int year = 0;
    int month = 0;
};

// One closed payout of the closing journal with the month name of its general calendar row.
struct PayoutRow {
    int ev = 0;
    int ho = 0;
    int fokifsz = 0;
    QString honev;
    int personFrom = 0, personTo = 0, unitFrom = 0, unitTo = 0, pointFrom = 0, pointTo = 0;
    QString megjegyzes;
};

// What a deletion or a release of a payout changed: the persons whose items it touched (their
// cumulative totals are to be rebuilt) and the numbers of rows.
struct PayoutCorrection {
    QList<int> persons;
    int items = 0;
    int timeRows = 0;
};

// The corrections of closed data that the closings administration offers: the deletion and the
// release of a payout of the current period, and the step back to the previous month. Each runs in
// one transaction on the instance connection and records its event in zrk_esemeny; a failure leaves
// nothing changed and propagates as platform::DbError.
class ClosingsAdministration {
public:
    static inline const QString deletionEvent = QStringLiteral("KifizetésTörlése");
    static inline const QString releaseEvent = QStringLiteral("KifizetésFelsz");
    static inline const QString stepBackEvent = QStringLiteral("Visszalépés");

    explicit ClosingsAdministration(platform::Connection& instance) : db_(instance) {}

    Period currentPeriod() const;

    // Every payout of the journal whose month has a general calendar row, by year, month and closing
    // number. The run log's rows (no year or month) do not appear.
    QList<PayoutRow> journal() const;
    // "enev nev" of the person with this personnel number (trimmed), empty when there is none.
    QString personName(int personnelNumber) const;
    // The name of the code of this type ('S' units, 'K' pay points), empty when there is none.
    QString codeName(const QString& type, int code) const;

    // A payout can be deleted or released while it belongs to the current period and carries a
    // closing number.
    static bool isCorrectable(const PayoutRow& row, const Period& period);

    // The step back is possible while the current month has no closed pay item and is not January;
    // the caption of its button ("Visszalépés " + the previous month's name + " hónapra"), empty when
    // it is not possible.
    QString stepBackCaption(const Period& period) const;
    // The open pay items of the month (the ones a step back deletes).
    int openItemCount(const Period& period) const;

    // Deletes the payout's pay items and time rows, opens its sick-pay day rows again, takes back what
    // its garnishments repaid of the court orders and removes its journal rows; records "KifizetésTörlése"
    // with the reason. Refused (DbError) when the payout is not of the current period.
    PayoutCorrection deletePayout(const PayoutRow& row, const QString& reason) const;
    // Opens the payout's pay items, time rows and sick-pay day rows again (closing number 0), takes
    // back what its garnishments repaid of the court orders and removes its journal rows; records
    // "KifizetésFelsz" with the reason.
    PayoutCorrection releasePayout(const PayoutRow& row, const QString& reason) const;
    // Deletes the open pay items and time rows of the current month, moves the period back one month
    // and records "Visszalépés" with the reason. Refused (DbError) when the step back is no longer
    // possible (a pay item of the month was closed meanwhile). Returns the new period.
    Period stepBack(const QString& reason) const;

    // The selection of persons that the re-accumulation runs over: szem_id, szemely, nev, by name.
    static query::Select personsSelection(const QList<int>& personIds);

private:
    platform::Connection& db_;

    enum class Correction { Delete, Release };
    PayoutCorrection correct(const PayoutRow& row, const QString& reason, Correction kind) const;
    int closedItemCount(const Period& period) const;
};

} // namespace closing

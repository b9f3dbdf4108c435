#pragma once

#include "platform/report/ReportDocument.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class Connection;
class Dialogs;
} // namespace platform

namespace sickcases {

// What the actions read of one case row of `zrk_tp_kiido`, with its person and the name of its kind.
struct SickPayCase {
    int id = 0;
    int personId = 0;
    QString personName;
    QString kindName; // the code's name in the code table of type 'I'
    int year = 0;
    int month = 0;
    QDate first;     // ev, honap, nap
    QDate last;      // nap + x - 1
    int closing = 0; // fokifsz
    QString amount;  // osszeg as a plain number

    static std::optional<SickPayCase> read(platform::Connection& db, int caseId);
};

// The actions of the sick-pay window's case list on one case row, callable without the window.
// Each takes the row's id; a row id that names no row does nothing.
class SickPayCaseActions {
public:
    // Shows a computed printout; the default opens the report preview.
    using DocumentViewer = std::function<void(platform::ReportDocument)>;

    static inline const QString notCalculated = QStringLiteral(
        "A jogcímcsomag nem számfejtett, a lista nem nyomtatható. Előbb a számfejtse le a dologzót");
    static inline const QString deleted = QStringLiteral("A tétel törölve");
    static inline const QString notDeleted = QStringLiteral("A tétel törlését mégsem kérte");
    static inline const QString closedNotDeleted = QStringLiteral(
        "Lezárt kifizetés tétele nem törölhető. Előbb a kifizetés csomagját kell visszanyitni.");

    // nextId: the instance's id sequence, for the voucher's list id; user: the modify stamp's user.
    SickPayCaseActions(platform::Connection& instance, std::function<int()> nextId, QString user,
                       platform::Dialogs& dialogs, DocumentViewer viewer = {});

    // "Elszámoló lap nyomtatás" (and the data page's "Lista"): ZRK_tp_lista_1 writes the sheet's
    // work-list rows under the row's id; the sheet is computed and shown, and the rows are deleted.
    void PrintSettlementSheet(int caseId);

    // "Kifizetési utalvány": refused with a message for a row of the current month whose person's
    // regular run is not calculated; else ZRK_tp_lista_kifizetesi_utalv writes the voucher's layout rows
    // under a new list id, the list printer's layout '8' shows them, and the rows are deleted. True when
    // it was shown.
    bool printPaymentVoucher(int caseId);

    // "Eset törlése": asks, then deletes the row. A row closed under a payment (fokifsz above 0) is not
    // deleted: the warning names the payment and the row stays (a closed package is opened through its
    // release). The unpaid pay item the calculation made of the row goes with it. True when the row was
    // deleted.
    bool deleteCase(int caseId);

    // "Lezár": the row takes the highest closing number of the person's pay items of its month (0 when
    // none is closed). Returns the number given, nullopt when there is no such row.
    std::optional<int> closeCase(int caseId);

    // The highest closing number of the person's pay items of the month, 0 when there is none.
    static int monthClosingNumber(platform::Connection& db, int personId, int year, int month);

private:
    platform::Connection& instance_;
    std::function<int()> nextId_;
    QString user_;
    platform::Dialogs& dialogs_;
    DocumentViewer viewer_;

    void show(platform::ReportDocument document);
};

} // namespace sickcases

/*
 * Prints, deletes and closes single sick-pay cases. The actions start from the case id; apart from
 * the settlement sheet, they first read the case and stop if it is gone. Both prints follow one
 * path: a stored procedure writes work rows, the document is computed from them, the rows are
 * deleted, and only then is the document shown. The closing number fokifsz links the rest:
 * closeCase sets it, and deleteCase refuses a case where it is above 0.
 */
#include "payroll/sickcases/SickPayCaseActions.h"

#include "core/marks/CalculatedMarks.h"
#include "core/settings/InstanceSettings.h"
#include "core/text/DateRoutines.h"
#include "core/worklist/WorkListReport.h"
#include "payroll/sickcases/SettlementSheetReport.h"
#include "platform/data/Connection.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "platform/report_ui/ReportPreview.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>

namespace sickcases {

using platform::Query;

// Returns the case with its names, or nothing if the id has no row. The outer joins keep a case
// whose person or kind is not found; the name is then empty.
std::optional<SickPayCase> SickPayCase::read(platform::Connection& db, int caseId)
{
    Query q(db, QStringLiteral("SELECT t.id, t.szem_id, s.nev, k.nev, t.ev, t.honap, t.nap, t.x, t.fokifsz, "
                               "t.osszeg FROM zrk_tp_kiido t LEFT JOIN zrk_kszt s ON s.szem_id = t.szem_id "
                               "LEFT JOIN zrk_kod k ON k.tipus = 'I' AND k.kod = t.kod WHERE t.id = :id"));
    q.bind(QStringLiteral("id"), caseId).open();
    if (q.isEmpty())
        return std::nullopt;
    SickPayCase c;
    c.id = q.field(0).asInt();
    c.personId = q.field(1).asInt();
    c.personName = q.field(2).asString().trimmed();
    c.kindName = q.field(3).asString().trimmed();
    c.year = q.field(4).asInt();
    c.month = q.field(5).asInt();
    // A day below 1 is raised to 1, since QDate would otherwise be invalid.
    c.first = QDate(c.year, c.month, std::max(1, q.field(6).asInt()));
    // The column x counts days including the first: from 10 March with x = 5 the last day is 14
    // March. For 0 or 1 both dates are the same.
    c.last = c.first.addDays(std::max(0, q.field(7).asInt() - 1));
    c.closing = q.field(8).asInt();
    c.amount = platform::PlainNumberText(q.value(0, 9));
    return c;
}

SickPayCaseActions::SickPayCaseActions(platform::Connection& instance, std::function<int()> nextId,
                                       QString user, platform::Dialogs& dialogs, DocumentViewer viewer)
    : instance_(instance), nextId_(std::move(nextId)), user_(std::move(user)), dialogs_(dialogs),
      viewer_(std::move(viewer))
{
}

// A viewer given to the constructor takes the document; without one the standard preview opens.
void SickPayCaseActions::show(platform::ReportDocument document)
{
    if (viewer_)
        viewer_(std::move(document));
    else
        platform::ReportPreview::showReport(std::move(document));
}

// The work rows are stored under the case id itself, so that id also selects what is deleted
// afterwards.
void SickPayCaseActions::PrintSettlementSheet(int caseId)
{
    platform::Connection& db = instance_;
    platform::StoredProc proc(db, QStringLiteral("ZRK_tp_lista_1"));
    proc.declareParameters();
    proc.param(QStringLiteral("@id")).setValue(caseId);
    proc.execProc();
    // The pages are computed from the rows before they go; the preview shows the computed pages.
    std::optional<platform::ReportDocument> document;
    try {
        document = SettlementSheetReport::build(db, caseId);
    } catch (...) {
        // A failed build must not leave work rows behind under this id; the error is then passed
        // on to the caller.
        Query(db, QStringLiteral("DELETE FROM zrk_wlist WHERE id = :id"))
            .bind(QStringLiteral("id"), caseId)
            .execSql();
        throw;
    }
    Query(db, QStringLiteral("DELETE FROM zrk_wlist WHERE id = :id"))
        .bind(QStringLiteral("id"), caseId)
        .execSql();
    show(std::move(*document));
}

// Returns true only when a voucher was shown. False covers a missing case, a person not yet
// calculated and a run that produced no document.
bool SickPayCaseActions::printPaymentVoucher(int caseId)
{
    platform::Connection& db = instance_;
    const std::optional<SickPayCase> row = SickPayCase::read(db, caseId);
    if (!row)
        return false;
    Query person(db, QStringLiteral("SELECT szamfa FROM zrk_kszt WHERE szem_id = :p"));
    person.bind(QStringLiteral("p"), row->personId).open();
    const QString calculated = person.isEmpty() ? QString() : person.field(0).asString().trimmed();
    // A setting that is no number becomes 0.
    const auto setting = [&db](const char* key) {
        bool ok = false;
        const int value = InstanceSettings(db).read(QString::fromLatin1(key)).trimmed().toInt(&ok);
        return ok ? value : 0;
    };
    // Only cases of the current month need the calculated mark. With PWNAPEV 2024 and PWNAPHO 5, a
    // case of May 2024 is refused unless szamfa is "I", while one of April 2024 goes on without
    // this test. A person without a row counts as not calculated.
    if (row->year == setting("PWNAPEV") && row->month == setting("PWNAPHO") &&
        calculated != QStringLiteral("I")) {
        dialogs_.information(notCalculated);
        return false;
    }
    // The voucher gets a list id of its own, so the deletion below removes just the rows of this
    // run.
    const int listId = nextId_();
    platform::StoredProc proc(db, QStringLiteral("ZRK_tp_lista_kifizetesi_utalv"));
    proc.declareParameters();
    proc.param(QStringLiteral("@lista_id")).setValue(listId);
    proc.param(QStringLiteral("@k_id")).setValue(caseId);
    proc.execProc();
    std::optional<platform::ReportDocument> document;
    try {
        document = WorkListReport::build(db, listId, QLatin1Char('8'));
    } catch (...) {
        Query(db, QStringLiteral("DELETE FROM zrk_wlista1 WHERE id = :id"))
            .bind(QStringLiteral("id"), listId)
            .execSql();
        throw;
    }
    Query(db, QStringLiteral("DELETE FROM zrk_wlista1 WHERE id = :id"))
        .bind(QStringLiteral("id"), listId)
        .execSql();
    // Tested after the clean-up, so the work rows are gone even when there is nothing to show.
    if (!document)
        return false;
    show(std::move(*document));
    return true;
}

// Asks for confirmation and then removes the case. A closed or unconfirmed case stays, and the
// user is told so.
bool SickPayCaseActions::deleteCase(int caseId)
{
    platform::Connection& db = instance_;
    const std::optional<SickPayCase> row = SickPayCase::read(db, caseId);
    if (!row)
        return false;
    if (row->closing > 0) {
        // The amount was paid out under a closed payment: the row stays until the package is released.
        dialogs_.information(row->personName + QStringLiteral("  ") + QString::number(row->closing) +
                             QStringLiteral(". kifizetésben  már ez az összeg - ") + row->amount +
                             QStringLiteral("Ft - el lett számolva!!"));
        dialogs_.information(closedNotDeleted);
        return false;
    }
    const QString question = row->personName + QStringLiteral("  ") + row->kindName + QLatin1Char(' ') +
                             DateText(row->first) + QLatin1Char('-') + DateText(row->last) +
                             QStringLiteral(" törlését szeretné?");
    if (!dialogs_.question(question)) {
        dialogs_.information(notDeleted);
        return false;
    }
    {
        // The row goes with the pay item the calculation made of it while that is unpaid; the person's
        // run then needs calculating again.
        platform::TransactionGuard transaction(db);
        // The pay item has to go first: its id is looked up through jogc_id in the case row, which
        // the second statement deletes. An item with a closing number is not matched.
        const int removedItems =
            Query(db, QStringLiteral("DELETE FROM zrk_jogc WHERE fokifsz = 0 AND id = (SELECT t.jogc_id FROM "
                                     "zrk_tp_kiido t WHERE t.id = :id AND t.jogc_id > 0)"))
                .bind(QStringLiteral("id"), caseId)
                .execSql();
        // The calculated mark is cleared only if a pay item really went; otherwise the person's
        // result has not changed.
        if (removedItems > 0)
            core::CalculatedMarks(db, user_).clear(row->personId, core::CalculatedMarks::Runs::MonthEnd);
        // The closing number is tested again in the statement itself, so a row closed since it was
        // read above is not deleted.
        Query(db,
              QStringLiteral("DELETE FROM zrk_tp_kiido WHERE id = :id AND (fokifsz IS NULL OR fokifsz <= 0)"))
            .bind(QStringLiteral("id"), caseId)
            .execSql();
        transaction.commit();
    }
    dialogs_.information(deleted);
    return true;
}

// Finds the highest closing number among the person's pay items of the month. Negative values come
// back as 0.
int SickPayCaseActions::monthClosingNumber(platform::Connection& db, int personId, int year, int month)
{
    Query q(db, QStringLiteral(
                    "SELECT MAX(fokifsz) FROM zrk_jogc WHERE szem_id = :p AND ev = :y AND honap = :m"));
    q.bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("y"), year)
        .bind(QStringLiteral("m"), month)
        .open();
    return q.isEmpty() ? 0 : std::max(0, q.field(0).asInt());
}

// Returns the number written to the case, or nothing if the case does not exist. A result of 0
// means the month has no closed item yet, and deleteCase still accepts such a case.
std::optional<int> SickPayCaseActions::closeCase(int caseId)
{
    platform::Connection& db = instance_;
    const std::optional<SickPayCase> row = SickPayCase::read(db, caseId);
    if (!row)
        return std::nullopt;
    const int closing = monthClosingNumber(db, row->personId, row->year, row->month);
    Query(db, QStringLiteral("UPDATE zrk_tp_kiido SET fokifsz = :f WHERE id = :id"))
        .bind(QStringLiteral("f"), closing)
        .bind(QStringLiteral("id"), caseId)
        .execSql();
    return closing;
}

} // namespace sickcases

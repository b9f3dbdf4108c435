/*
 * Moves staged records into payroll, singly or as a group, through one shared routine, write. Both
 * entry points open the outer transaction, keep a RunState, a trace and a list of outside updates
 * for the run, and call write, which works in a nested transaction and hands over its outside
 * updates only on success. Those updates wait for the outer commit, so the outside database is not
 * told of work that the instance still undoes. A TakeoverFailed ends inside write as an untaken
 * result; other exceptions pass through the entry points, which write the trace and rethrow.
 */
#include "student/takeover/WorkerTakeover.h"

#include "personnel/saves/PersonCreation.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "student/takeover/NewWorkerRows.h"
#include "student/takeover/PendingTransfers.h"
#include "student/takeover/RecordPayItems.h"
#include "student/wages/StudentFigures.h"

#include <optional>

namespace student {

using platform::Query;

// Both connections are kept as references, so they must outlive this object.
WorkerTakeover::WorkerTakeover(platform::Connection& instance, platform::Connection& outside,
                               std::function<int()> nextId, QString user, TakeoverSettings settings,
                               Tell tell)
    : db_(instance), outside_(outside), nextId_(std::move(nextId)), user_(std::move(user)),
      settings_(std::move(settings)), tell_(std::move(tell))
{
}

// What the takeovers of one transaction share: the block of ids, the codes of a new worker's unit and
// pay place, and where the search for the next free personnel number starts.
struct WorkerTakeover::RunState {
    explicit RunState(platform::Connection& instance, int firstNumber)
        : ids(instance), numberFrom(firstNumber)
    {
    }
    IdBlock ids;
    // The numbers from the setting's start up to the last one given in this run are all taken, so the
    // next free one is the first free one from there.
    int numberFrom;
    // The optional says whether the code was looked up, the QVariant what was found. A code that
    // does not exist is kept as a null integer, so the search is not repeated for the next new
    // worker.
    std::optional<QVariant> payPlace;
    std::optional<QVariant> unit;
};

// The amount is not stored in the record but worked out here from the hourly wage and the
// hundredths of hours.
WorkerTakeover::PageValues WorkerTakeover::pageOf(const StagedRecord& r)
{
    return {r.year, r.month, r.hundredths, WageAmount(r.hourlyWage, r.hundredths), r.hourlyWage};
}

WorkerTakeover::Result WorkerTakeover::takeOver(qint64 recordId, const PageValues& page)
{
    TakeoverTrace trace(settings_.trace);
    OutsideWrites outside;
    Result result;
    try {
        platform::TransactionGuard transaction(db_);
        RunState run(db_, settings_.numberFrom);
        result = write(recordId, &page, run, trace, outside);
        if (result.taken)
            run.ids.giveBack();
        transaction.commit();
    } catch (...) {
        // The guard in the try block is already destroyed here, so the trace is written outside
        // the undone transaction and survives it.
        trace.write(db_, nextId_);
        throw;
    }
    // Runs after the guard's scope has closed. After an untaken result the list is empty, because
    // write dropped its own updates.
    outside.run(outside_, tell_);
    trace.write(db_, nextId_);
    return result;
}

int WorkerTakeover::takeOverAll(const QList<qint64>& recordIds)
{
    TakeoverTrace trace(settings_.trace);
    OutsideWrites outside;
    int taken = 0;
    try {
        platform::TransactionGuard group(db_);
        RunState run(db_, settings_.numberFrom);
        for (const qint64 id : recordIds) {
            // The null page makes write derive the values from each record. An untaken record ends
            // the loop but not the group: the commit below still keeps the earlier ones. An
            // exception instead skips that commit and the outside updates, so the whole group is
            // undone.
            if (!write(id, nullptr, run, trace, outside).taken) {
                // Has to come before giveBack below, which also runs after a stopped group.
                run.ids.forget();
                break;
            }
            ++taken;
        }
        run.ids.giveBack();
        group.commit();
    } catch (...) {
        trace.write(db_, nextId_);
        throw;
    }
    outside.run(outside_, tell_);
    trace.write(db_, nextId_);
    return taken;
}

WorkerTakeover::Result WorkerTakeover::write(qint64 recordId, const PageValues* pageValues, RunState& run,
                                             TakeoverTrace& trace, OutsideWrites& groupOutside)
{
    // Collected separately from groupOutside, so that the updates of a failed takeover vanish with
    // this local list and those of earlier records stay untouched.
    OutsideWrites outside;
    Result result;
    try {
        platform::TransactionGuard transaction(db_);
        const std::optional<StagedRecord> found = StagedRecord::read(db_, recordId);
        // This is a DbError and not a TakeoverFailed, so it is not turned into an untaken result:
        // it leaves write and, in a group run, undoes the earlier takeovers too.
        if (!found)
            throw platform::DbError(QStringLiteral("A rekord már nem szerepel a fogadandók között."));
        const StagedRecord& r = *found;
        // The page values shape only the performance row; the later steps read the staged record
        // itself.
        const PageValues page = pageValues ? *pageValues : pageOf(r);
        const QString matched = QString::number(r.matchedPerson);

        Query firm(db_, QStringLiteral("SELECT id FROM zrk_ceg WHERE adoszam = :a"));
        firm.bind(QStringLiteral("a"), r.firmNumber).open();
        // An unknown firm does not stop the takeover: the performance row then gets a typed null
        // as its firm.
        const QVariant firmId = firm.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : firm.field(0).value();

        const QString status = r.statusWith(QLatin1Char('1'));
        Query(db_, QStringLiteral("UPDATE adok_kapok SET tulajdonsagok = :t WHERE id = :id"))
            .bind(QStringLiteral("t"), status)
            .bind(QStringLiteral("id"), r.id)
            .execSql();

        Query count(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_kszt WHERE szemely > 0 AND adosz = :a"));
        count.bind(QStringLiteral("a"), r.taxId).open();
        const int existing = count.field(0).asInt();
        // The performance row's key and a new worker's, drawn at once.
        const bool hours = r.kind() == QLatin1Char('0');
        // The performance key comes first and the person key last. An hours record of a new worker
        // takes 2 keys and uses both ends; if only one is needed, first and last are the same key;
        // a known worker's record of another kind takes 0 and reads neither.
        const QList<int> keys = run.ids.take((hours ? 1 : 0) + (existing < 1 ? 1 : 0));
        int performanceId = 0;
        if (hours) {
            trace.step(QStringLiteral("Atvesz ## 01/1    ") + matched +
                       QStringLiteral("  insert into zrk_dyx_telj ..."));
            performanceId = keys.first();
            // The row starts with the person matched at intake; setPerformancePerson replaces that
            // id once the real person is known.
            Query(db_, QStringLiteral(
                           "INSERT INTO zrk_dyx_telj (id, szem_id, ceg_id, ev, honap, ora, osszeg, besbero, "
                           "besberj, ab, kifsz, fokifsz, jogc_id) VALUES (:id, :s, :c, :ev, :ho, :ora, "
                           ":osszeg, :ber, 'O', 'I', 0, 0, 0)"))
                .bind(QStringLiteral("id"), performanceId)
                .bind(QStringLiteral("s"), r.matchedPerson)
                .bind(QStringLiteral("c"), firmId)
                .bind(QStringLiteral("ev"), page.year)
                .bind(QStringLiteral("ho"), page.month)
                .bind(QStringLiteral("ora"), HoursValue(page.hundredths))
                .bind(QStringLiteral("osszeg"), page.amount)
                .bind(QStringLiteral("ber"), page.hourlyWage)
                .execSql();
            trace.step(QStringLiteral("Atvesz ## 01/2    ") + matched);
        }

        trace.step(QStringLiteral("Atvesz ## 02/1    ") + matched +
                   QStringLiteral("  Update adok_kapok set tulajdonsagok..."));
        // The callback runs after write has returned, so the text is captured by value. The trace
        // may be captured by reference because both entry points keep it alive until the outside
        // updates have run.
        outside.add({QStringLiteral("UPDATE adok_kapok SET tulajdonsagok = :t WHERE id = :id"),
                     {{QStringLiteral("t"), status}, {QStringLiteral("id"), r.id}},
                     OutsideWrites::OnFailure::Coded,
                     {},
                     [&trace, matched] { trace.step(QStringLiteral("Atvesz ## 02/2    ") + matched); }});

        trace.step(QStringLiteral("Atvesz ## 03/0    ") + matched + QStringLiteral("   db  :  ") +
                   QString::number(existing) + QStringLiteral("#  0 :  új;   >0  :  van már "));

        // For a record that is not an hours record performanceId is still 0, so the update relies
        // on no row having that id.
        const auto setPerformancePerson = [&](int personId, const StepCode& code) {
            Query q(db_, QStringLiteral("UPDATE zrk_dyx_telj SET szem_id = :s WHERE id = :id"));
            q.bind(QStringLiteral("s"), personId).bind(QStringLiteral("id"), performanceId);
            RunStep(q, code, tell_);
        };
        // The outside record's personnel number, of the new worker or the known one.
        const QString numbering = QStringLiteral(" A Lumivarban:  Update adok_kapok set szemely ...  ");
        // Copies result.number and result.created into the queued update, so both must be final
        // before the call. A later change to result would not reach the outside row.
        const auto queueNumber = [&] {
            if (!result.created)
                trace.step(QStringLiteral("Atvesz ## 05/1    ") + matched + numbering);
            outside.add({QStringLiteral("UPDATE adok_kapok SET szemely = :n WHERE id = :id"),
                         {{QStringLiteral("n"), result.number}, {QStringLiteral("id"), r.id}},
                         OutsideWrites::OnFailure::Coded,
                         {},
                         [&trace, created = result.created, matched, numbering] {
                             if (!created)
                                 trace.step(QStringLiteral("Atvesz ## 05/2    ") + matched + numbering);
                         }});
        };
        const QString flag = TaxCreditFlag(r.taxCredit);
        if (existing < 1) {
            result.created = true;
            const auto code = [this](std::optional<QVariant>& known, const char* type) {
                if (!known) {
                    const QString c = PersonCreation::firstCodeOfType(db_, QString::fromLatin1(type));
                    known = c.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(c.toInt());
                }
                return *known;
            };
            const QVariant payPlace = code(run.payPlace, "K");
            const QVariant unit = code(run.unit, "S");
            result.personId = keys.last();
            result.number = PersonCreation::nextPersonnelNumber(db_, run.numberFrom);
            // If the worker got number 120, the next search in this run starts at 121 instead of
            // passing over the taken numbers again.
            run.numberFrom = result.number + 1;
            queueNumber();
            setPerformancePerson(result.personId, StepCode::two(QStringLiteral("A1/0_B")));
            NewWorkerRows(db_, user_, settings_, tell_, [&run](int needed) { return run.ids.take(needed); })
                .write(
                    r,
                    {result.personId, result.number, unit, payPlace, StagedDate(r.entry), StagedDate(r.exit)},
                    NewWorkerRows::Codes::Hours);
        } else {
            // The person counted: the one with the tax number and a personnel number above 0.
            Query known(
                db_, QStringLiteral("SELECT szem_id, szemely FROM zrk_kszt WHERE szemely > 0 AND adosz = :a "
                                    "ORDER BY szemely, szem_id"));
            // The condition is the same as in the count above, so there is a row to read. When
            // several persons share the tax number, the lowest personnel number wins, then the
            // lowest szem_id.
            known.bind(QStringLiteral("a"), r.taxId).open();
            result.personId = known.field(0).asInt();
            result.number = known.field(1).asInt();
            const QString key = QString::number(result.personId);
            trace.step(QStringLiteral("Atvesz ## 04/0    ") + matched + QStringLiteral("   xbid  :  ") + key +
                       QStringLiteral("#  szemely : ") + QString::number(result.number) +
                       QStringLiteral("#."));
            setPerformancePerson(result.personId, StepCode::two(QStringLiteral("A1/0_A")));
            queueNumber();

            // The column name depends on the payroll year: adojo5 for 2012, adojo for the others.
            Query credit(db_,
                         QStringLiteral("UPDATE zrk_kszt2 SET ") +
                             (settings_.year == 2012 ? QStringLiteral("adojo5") : QStringLiteral("adojo")) +
                             QStringLiteral(" = :f WHERE szem_id = :s AND ev = :ev AND honap = :ho"));
            credit.bind(QStringLiteral("f"), flag)
                .bind(QStringLiteral("s"), result.personId)
                .bind(QStringLiteral("ev"), settings_.year)
                .bind(QStringLiteral("ho"), r.month);
            RunStep(credit, StepCode::one(QStringLiteral("A1/0_B")), tell_);
            Query taj(db_, QStringLiteral("UPDATE zrk_kszt SET tajsz = :t WHERE szem_id = :s"));
            taj.bind(QStringLiteral("t"), Fitted(QStringLiteral("zrk_kszt"), QStringLiteral("tajsz"), r.taj))
                .bind(QStringLiteral("s"), result.personId);
            RunStep(taj, StepCode::one(QStringLiteral("A1/0_B")), tell_);

            PendingTransfers pending(db_, result.personId);
            pending.compareAddress(PendingTransfers::storedAddress(db_, result.personId), r);
            trace.step(QStringLiteral("Atvesz ## 06/0    ") + matched + QStringLiteral(" xmfdb :") +
                       QString::number(pending.count()) + QStringLiteral("#."));
            const QString counting = QStringLiteral(" select count(*) db from  zrk_utalas  ...  ");
            trace.step(QStringLiteral("Atvesz ## 06/1    ") + matched + counting);
            const int targets = pending.compareTransferRow(r, PendingTransfers::NameMatch::CollapsedBlanks);
            trace.step(QStringLiteral("Atvesz ## 06/2    ") + matched + counting +
                       QStringLiteral("xutaldb := ") + QString::number(targets) + QStringLiteral("#."));
            // Comes after both comparisons, since it acts on what they found. It also gets the
            // local outside list, so its updates share the fate of this takeover.
            pending.apply(PartnerCode(r.paymentMethod), outside, tell_);
        }

        // Uses the same id block and the same nested transaction, so a failing account or pay item
        // step undoes the person and the performance row as well.
        RecordPayItems money(db_, run.ids.source(), user_, settings_, trace, tell_);
        if (settings_.replaceAccount)
            money.replaceTransferRow(result.personId, money.hoursAccountCode(result.number, r), r);
        if (settings_.addPayItems)
            money.addPayItems(result.personId, r);
        transaction.commit();
        // Set only after the commit, so taken never stands for work that was not kept.
        result.taken = true;
    } catch (const TakeoverFailed&) {
        // Returns a fresh result, so that a person id or number from the undone attempt does not
        // reach the caller.
        return {};
    }
    groupOutside.append(outside);
    return result;
}

} // namespace student

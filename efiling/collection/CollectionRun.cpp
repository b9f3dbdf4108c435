/*
 * Rebuilds one month's sheet rows person by person through the year's collector, and reports
 * progress, warnings and failures to the caller. collect() commits the deletion of the month
 * first, then collectInBatches() works through the list from persons(), falling back to
 * collectPerson() for a batch that did not go through whole. Both paths end in
 * collectPersonRows(), which leaves the transaction to its caller. The memo and the emptied-month
 * flag are shared by the persons of a run, so collect() has to set them up before the first
 * person.
 */
#include "efiling/collection/CollectionRun.h"

#include "core/text/DateRoutines.h"
#include "efiling/returns/ReturnError.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

#include <QDate>

namespace efiling {

namespace {

using platform::Query;

QString stepName(int step)
{
    return step == 1 ? QStringLiteral("Gyüjtés") : QStringLiteral("Halmozás");
}

// Feeds the IN (...) of persons(), so the list must not become empty: "IN ()" is not valid SQL.
QString timeCodeList()
{
    QStringList codes;
    for (int code : CollectedTimeCodes())
        codes << QString::number(code);
    return codes.join(QStringLiteral(", "));
}

} // namespace

// Adding a code here widens the choice of persons, since persons() builds its query from this
// list.
const QList<int>& CollectedTimeCodes()
{
    static const QList<int> codes{21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 35, 41, 42, 43, 45, 46, 47, 48, 89};
    return codes;
}

// The connection is kept by reference and must outlive the run. warn may be empty.
CollectionRun::CollectionRun(platform::Connection& instance, const ReturnMonth& month,
                             ReturnCollectors collectors, std::function<void(const QString&)> warn)
    : db_(instance), month_(month), collectors_(std::move(collectors)), warn_(std::move(warn))
{
}

QList<RunPerson> CollectionRun::persons() const
{
    // The codes are the program's own numbers; the period and the leave-date bounds are bound.
    Query q(db_,
            QStringLiteral("SELECT k.szem_id, k.nev FROM zrk_kszt k WHERE EXISTS (SELECT 1 FROM zrk_jogc j "
                           "WHERE j.szem_id = k.szem_id AND j.ev = :ev AND j.honap = :ho) OR EXISTS "
                           "(SELECT 1 FROM zrk_tido t WHERE t.szem_id = k.szem_id AND t.ev = :ev AND "
                           "t.honap = :ho AND t.kod IN (%1)) OR (k.kilep >= :first AND k.kilep < :open) "
                           "ORDER BY COALESCE(k.a08ba, 0), k.nev COLLATE hu, k.szem_id")
                .arg(timeCodeList()));
    // For March 2024 the leave date must lie from 2024-03-01 to 2222-12-31. A leave date of
    // 9999-12-31, or none, fails this condition, so such a person is listed only through a pay
    // item or a time row of the month.
    q.bind(QStringLiteral("ev"), month_.year)
        .bind(QStringLiteral("ho"), month_.month)
        .bind(QStringLiteral("first"), QDate(month_.year, month_.month, 1))
        // year x 100 + month below 222222: any leave date before the year 2223
        .bind(QStringLiteral("open"), QDate(2223, 1, 1))
        .open();
    QList<RunPerson> list;
    for (q.first(); !q.eof(); q.next())
        list.append({q.field(0).asInt(), q.field(1).asString().trimmed()});
    return list;
}

bool CollectionRun::monthHasRows() const
{
    // COUNT(*) yields one row even for an empty month, so the field is read without an eof check.
    Query q(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_0608_j WHERE ev = :ev AND ho = :ho"));
    q.bind(QStringLiteral("ev"), month_.year).bind(QStringLiteral("ho"), month_.month).open();
    return q.field(0).asInt() > 0;
}

bool CollectionRun::closesRunWindow() const
{
    const YearCollector* collector = collectors_.forYear(month_.year);
    return collector && collector->closesRunWindow();
}

// Opens no transaction of its own; collect() wraps it in one.
void CollectionRun::deleteMonthRows()
{
    Query q(db_, QStringLiteral("DELETE FROM zrk_0608_j WHERE ev = :ev AND ho = :ho"));
    q.bind(QStringLiteral("ev"), month_.year).bind(QStringLiteral("ho"), month_.month);
    q.execSql();
}

void CollectionRun::collectPerson(const RunPerson& who)
{
    platform::TransactionGuard transaction(db_);
    collectPersonRows(who, warn_);
    transaction.commit();
}

void CollectionRun::collectPersonRows(const RunPerson& who, const std::function<void(const QString&)>& warn)
{
    const YearCollector* collector = collectors_.forYear(month_.year);
    // collectPerson() can be called without collect(), so the year is checked here too.
    if (!collector)
        throw ReturnError(refusal());
    SheetRowStore store(db_, month_);
    if (monthEmptied_)
        store.assumeEmptyMonth();
    // Pairs with the flush() at the end, which has to come after the collector and before the
    // caller commits.
    store.deferWrites();
    PersonMonthSteps steps(db_, store, warn, &memo_);
    steps.readRecordOnce();
    PersonMonth person;
    person.person = who.id;
    person.name = who.name;
    person.quality = steps.record(who.id)->field(QStringLiteral("alkmin1")).asString().trimmed();
    PersonCollection c{db_, month_, store, steps, person, memo_};
    collector->collect(c);
    store.flush();
}

int CollectionRun::collect(CollectionProgress& progress)
{
    const QString refused = refusal();
    if (!refused.isEmpty())
        throw ReturnError(refused);
    // Each collection reads the settings anew.
    memo_.clear();
    {
        // Committed on its own, so later rollbacks do not bring the old rows back: a person who
        // fails afterwards is left without rows in the month.
        platform::TransactionGuard transaction(db_);
        deleteMonthRows();
        transaction.commit();
    }
    // Each person of the list is collected once, into the emptied month.
    struct EmptiedMonth {
        // Reset by the destructor, so the flag also falls when an exception leaves the walk; a
        // later collectPerson() then no longer assumes an empty month.
        bool& flag;
        explicit EmptiedMonth(bool& f) : flag(f) { flag = true; }
        ~EmptiedMonth() { flag = false; }
    } emptied(monthEmptied_);
    return collectInBatches(progress);
}

// A batch of persons is collected in one transaction, and its warnings are passed on once it is
// committed. A batch in which someone fails is rolled back whole and collected again a person to a
// transaction: the others keep their rows, the failing person's roll back alone, and every warning
// and failure is told once.
int CollectionRun::collectInBatches(CollectionProgress& progress)
{
    // The choice of persons does not read the sheet rows, so the deletion before it does not
    // shorten the list.
    const QList<RunPerson> list = persons();
    const int total = static_cast<int>(list.size());
    progress.begin(total);
    const QDateTime start = platform::Clock::now();
    int failed = 0;
    // Highest running number announced so far, which keeps a repeated batch from announcing names
    // twice. If the person at index 70 fails, shown is 71; the repeat starts at index 50 and stays
    // silent until index 71.
    int shown = 0;
    for (int first = 0; first < total; first += kPersonsATransaction) {
        // 120 persons give the batches 0-49, 50-99 and 100-119.
        const int end = qMin(total, first + kPersonsATransaction);
        QStringList warnings;
        const auto keep = [&warnings](const QString& text) { warnings << text; };
        bool whole = false;
        {
            // The inner block ends the guard before the repeat below opens its own transactions.
            platform::TransactionGuard transaction(db_);
            try {
                for (int i = first; i < end; ++i) {
                    if (i >= shown)
                        progress.person(++shown, list.at(i).name);
                    collectPersonRows(list.at(i), keep);
                    progress.remaining(RemainingTimeText(total, i + 1, start));
                }
                // Inside the try, so a commit that throws one of the two caught errors also leads
                // to the repeat. Other exceptions end the run.
                transaction.commit();
                whole = true;
            } catch (const ReturnError&) {
            } catch (const platform::DbError&) {
            }
        }
        // The kept warnings of a failed batch are dropped here, because collectPerson() raises
        // them again through warn_.
        if (whole) {
            if (warn_) {
                for (const QString& text : std::as_const(warnings))
                    warn_(text);
            }
            continue;
        }
        for (int i = first; i < end; ++i) {
            const RunPerson& p = list.at(i);
            if (i >= shown)
                progress.person(++shown, p.name);
            if (const QString reason = failureOf([this, &p] { collectPerson(p); }); !reason.isNull()) {
                ++failed;
                progress.personFailed(failureText(1, p, reason));
            }
            progress.remaining(RemainingTimeText(total, i + 1, start));
        }
    }
    progress.finished();
    return failed;
}

// The work is empty, so no person can fail and the result is 0.
int CollectionRun::accumulate(CollectionProgress& progress)
{
    return walk(progress, 2, [](const RunPerson&) {});
}

// Why a person's step failed, in the clerk's words; a null text when it went through.
QString CollectionRun::failureOf(const std::function<void()>& work)
{
    QString reason;
    try {
        work();
    } catch (const ReturnError& e) {
        reason = e.message();
    } catch (const platform::DbError&) {
        // A fixed text stands in for the database's own message, which is not passed on.
        reason = QStringLiteral("az adatbázis a dolgozó sorainak írását visszautasította");
    }
    // failureText() puts its own full stop after the reason, so "abc.." is cut to "abc".
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return reason;
}

QString CollectionRun::failureText(int step, const RunPerson& p, const QString& reason)
{
    // The reason is filled in last, so a "%1" inside it is not taken for a place marker.
    return QStringLiteral("A(z) %1. lépés (%2) nem sikerült: ## %3 (szem_id: %4): %5. A dolgozó sorai nem "
                          "változtak, a futás a következő dolgozóval folytatódik.")
        .arg(step)
        .arg(stepName(step), p.name)
        .arg(p.id)
        .arg(reason);
}

// Opens no transaction: a step that writes has to bring its own. An empty list still gets begin(0)
// and finished().
int CollectionRun::walk(CollectionProgress& progress, int step,
                        const std::function<void(const RunPerson&)>& each)
{
    const QList<RunPerson> list = persons();
    const int total = static_cast<int>(list.size());
    progress.begin(total);
    const QDateTime start = platform::Clock::now();
    int failed = 0;
    for (int i = 0; i < total; ++i) {
        const RunPerson& p = list.at(i);
        progress.person(i + 1, p.name);
        // Success is a null text, not merely an empty one, hence isNull().
        if (const QString reason = failureOf([&each, &p] { each(p); }); !reason.isNull()) {
            ++failed;
            progress.personFailed(failureText(step, p, reason));
        }
        progress.remaining(RemainingTimeText(total, i + 1, start));
    }
    progress.finished();
    return failed;
}

} // namespace efiling

/*
 * Carries out one closing or list job, chosen by a letter, over a selection of persons. setUp must
 * come first: it fixes the selection, the period and the payment number that run then works with.
 * Jobs A and B take the payment path, which journals the payout, freezes its persons and closes
 * them one by one, so that a payout cut off can be continued. Other jobs walk the selection
 * directly, call their procedures for each person or batch, and end with steps done once per run.
 * Both paths share the list id and the progress counters, and succeeded_ turns true only at their
 * very end.
 */
#include "closing/run/BatchRun.h"

#include "closing/procedures/run/MonthClose.h"
#include "closing/procedures/run/PayoutJournal.h"
#include "closing/run/ClosingLock.h"
#include "closing/run/MainPaymentNumber.h"
#include "closing/run/RunJobs.h"
#include "core/session/SessionState.h"
#include "core/settings/InstanceSettings.h"
#include "core/text/DateRoutines.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <optional>
#include <stdexcept>

namespace closing {

using platform::Query;

namespace {

query::Select personsByName()
{
    // The alias k lets setUp add a condition on a person column to this query. Persons of the same
    // name are ordered by szem_id, so the order is the same on each run.
    query::Select s;
    s.columns({QStringLiteral("k.szem_id"), QStringLiteral("k.szemely"), QStringLiteral("k.nev")})
        .from(QStringLiteral("zrk_kszt k"))
        .personAlias(QStringLiteral("k"))
        .orderBy(QStringLiteral("k.nev"), false, query::Collation::Hungarian)
        .orderBy(QStringLiteral("k.szem_id"));
    return s;
}

// The rows of the frozen person list that one statement writes.
constexpr int kFrozenRowsPerStatement = 100;

// The insert of `rows` rows of the frozen person list, their parameters numbered.
QString frozenRowsInsert(int rows)
{
    // Two rows give "(:id, :id, :p0, :s0, :n0, :o0), (:id, :id, :p1, :s1, :n1, :o1)": the list id
    // is bound once for both id and n0, while freeze binds the numbered parameters row by row.
    QString sql = QStringLiteral("INSERT INTO zrk_wlist (id, n0, szem_id, szemely, nev, ssz) VALUES ");
    for (int n = 0; n < rows; ++n)
        sql += QStringLiteral("%1(:id, :id, :p%2, :s%2, :n%2, :o%2)")
                   .arg(n == 0 ? QString() : QStringLiteral(", "))
                   .arg(n);
    return sql;
}

// The two payment closings and the month's close. These letters take the closing lock in run, and
// an empty selection ends them without the general path's closing steps.
bool isClosing(QChar letter)
{
    return letter == u'A' || letter == u'B' || letter == u'H';
}

} // namespace

void BatchRun::setUp(const QString& jobText, const query::Select& selection, const QString& yearText)
{
    // The period is copied from the settings here and kept as text, so the log line still names
    // the closed month after closeMonth has moved the settings on.
    jobText_ = jobText;
    selection_ = selection;
    givenYearText_ = yearText;
    const InstanceSettings settings(instance_);
    yearText_ = settings.read(QStringLiteral("PWNAPEV"));
    monthText_ = settings.read(QStringLiteral("PWNAPHO"));
    listId_ = 0;
    done_ = 0;
    closed_ = 0;
    selected_ = 0;
    succeeded_ = false;
    analyticsPending_ = true;
    // A job with a selection of its own replaces the one passed in; otherwise the caller's stays.
    // LeaversAfter2010 keeps persons whose kilep is 2011-01-01 or later.
    if (const RunJob* job = FindRunJob(letter())) {
        if (job->selection == RunJob::Selection::AllPersonsByName) {
            selection_ = personsByName();
        } else if (job->selection == RunJob::Selection::LeaversAfter2010) {
            selection_ = personsByName().where(
                query::Condition::compare(query::Column::person(QStringLiteral("kilep")),
                                          query::Compare::GreaterOrEqual, QDate(2011, 1, 1)));
        }
    }
    // This number is provisional: runPayment either reserves one for a new payout or takes over
    // that of an unfinished one. For A and B an unfinished payout's number is already put here,
    // zero meaning that there is none.
    mainPaymentNumber_ = MainPaymentNumber(instance_).next(year());
    if (letter() == u'A' || letter() == u'B') {
        if (const int unfinished = PayoutJournal(instance_).unfinished(year(), month(), letter()))
            mainPaymentNumber_ = unfinished;
    }
}

QString BatchRun::caption() const
{
    // A letter without a job entry gives an empty caption.
    const RunJob* job = FindRunJob(letter());
    return job ? job->caption : QString();
}

int BatchRun::givenYear() const
{
    // Surrounding blanks are accepted, so " 2023 " gives 2023, but an empty or non-numeric text
    // throws. The text is parsed only when a job asks for the year, so the error comes during the
    // run and not in setUp.
    bool ok = false;
    const int value = givenYearText_.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument(
            QStringLiteral("\"%1\" nem érvényes évszám.").arg(givenYearText_).toStdString());
    return value;
}

void BatchRun::run(RunProgress& progress, const RunPrinters& printers,
                   const std::function<AnalyticsChoices()>& analytics)
{
    // The results of an earlier run are cleared before anything can throw, so a refused run shows
    // no persons done and no success.
    succeeded_ = false;
    done_ = 0;
    closed_ = 0;
    selected_ = 0;
    // Comes before the lock, so a job that cannot start never takes it.
    refuseWithoutProcedures();
    // One closing of a kind at a time: a second one would split the persons between two payouts or
    // close the month twice.
    std::optional<ClosingLock> hold;
    if (isClosing(letter())) {
        // The lock is entered under the user's name, or under the SQL login when that name is
        // empty. hold is declared outside this block so that it lives until run returns or throws.
        hold.emplace(instance_, letter(), UserName().isEmpty() ? SqlLogin() : UserName());
        hold->acquire();
    }
    if (letter() == u'A' || letter() == u'B')
        runPayment(progress);
    else
        runGeneral(progress, printers, analytics);
}

QStringList BatchRun::missingProcedures() const
{
    QStringList missing;
    const RunJob* job = FindRunJob(letter());
    // Without a registry every procedure of the job counts as missing. A letter without a job
    // entry has no procedures to miss, so it passes.
    const platform::ProcedureRegistry* registry = instance_.procedures();
    for (const QString& name : job ? job->procedures : QStringList()) {
        if (!registry || !registry->contains(name))
            missing << name;
    }
    return missing;
}

// A job that would stop at its first person because a procedure it calls is not in the database is
// refused before anything runs.
void BatchRun::refuseWithoutProcedures() const
{
    const QStringList missing = missingProcedures();
    if (missing.isEmpty())
        return;
    throw platform::DbError(
        QStringLiteral("A(z) \"%1\" futtatás nem indítható, mert hiányzik az adatbázisból a(z) %2 tárolt "
                       "eljárás. Nem történt változás.")
            .arg(caption().trimmed(), missing.join(QStringLiteral(", "))));
}

void BatchRun::runPayment(RunProgress& progress)
{
    // The selection is opened and counted before a number is reserved, so a run without persons
    // uses up no number and writes no journal row.
    platform::Connection& db = instance_;
    Query selected(db);
    selection_.render().applyTo(selected);
    selected.open();
    const int total = selected.recordCount();
    const PayoutJournal journal(db);
    // A closing of the kind that was cut off in this period is continued under its number: the persons
    // it closed are no longer calculated, so the selection holds the rest of them.
    const int unfinished = journal.unfinished(year(), month(), letter());
    // With nobody selected and no unfinished payout nothing is written and succeeded_ stays false.
    // With an unfinished one, finishPayment does the remaining bookkeeping and the run counts as
    // successful.
    if (total == 0) {
        progress.begin(0);
        progress.finished();
        if (unfinished > 0) {
            // Cut off after its last person: only its end is left.
            mainPaymentNumber_ = unfinished;
            finishPayment();
        }
        return;
    }
    if (unfinished > 0) {
        mainPaymentNumber_ = unfinished;
    } else {
        // The journal row goes in before the first person, so that a payout cut off part-way has one.
        platform::TransactionGuard transaction(db);
        // The number is reserved in the same transaction as its journal row, so neither is kept
        // without the other. unfinished() looks for this row when a later run has to continue the
        // payout.
        mainPaymentNumber_ = MainPaymentNumber(db).reserve(year());
        journal.open(nextId_(), year(), month(), letter(), mainPaymentNumber_);
        transaction.commit();
    }

    // The persons of the run are frozen in the work list: the closing calls cannot change them.
    listId_ = nextId_();
    {
        // The whole list is written in one transaction, so the loop below never works from half a
        // list.
        platform::TransactionGuard transaction(db);
        freeze(selected);
        transaction.commit();
    }
    // freeze writes the list id to both id and n0, and ssz brings back the selection's order.
    Query persons(db,
                  QStringLiteral("SELECT szem_id, szemely, nev FROM zrk_wlist WHERE id = :id AND n0 = :n0 "
                                 "ORDER BY ssz"));
    persons.bind(QStringLiteral("id"), listId_).bind(QStringLiteral("n0"), listId_).open();

    selected_ = persons.recordCount();
    progress.begin(selected_);
    const QDateTime start = platform::Clock::now();
    // One call set up for the run; each person's call fills in the person.
    platform::StoredProc closePerson(db, QStringLiteral("ZRK_kifzar"));
    closePerson.declareParameters();
    // The leading 0 only holds the person's place and is never set: the loop starts at index 1,
    // and value i goes to parameter i + 1. The job letter at index 1 thus lands in parameter 2,
    // and parameter 1 is filled for each person.
    const QVariantList values{0, jobText_.left(1), year(), month(), mainPaymentNumber_};
    for (int i = 1; i < values.size() && i + 1 < closePerson.paramCount(); ++i)
        closePerson.param(i + 1).setValue(values.at(i));
    try {
        for (persons.first(); !persons.eof(); persons.next()) {
            progress.person(done_ + 1, persons[QStringLiteral("szemely")].asString() + QLatin1Char(' ') +
                                           persons[QStringLiteral("nev")].asString());
            // done_ counts the person before the call and closed_ after it. If the third person's
            // call throws, done_ is 3 and closed_ is 2, and the catch block decides by closed_
            // what is kept.
            ++done_;
            closePerson.param(1).setValue(persons[QStringLiteral("szem_id")].asInt());
            closePerson.execProc();
            ++closed_;
            progress.remaining(RemainingTimeText(selected_, done_, start));
        }
    } catch (...) {
        // The persons closed before the failure form a payout of the month all the same: the month's
        // limit covers it, so that the next month's journal does not list it. No run log: the run
        // did not go through, and its journal row is finished: the next closing is a payout of its own.
        // A continued payout that closed nobody more waits to be continued again; a new payout of
        // nobody leaves no journal row behind.
        if (closed_ > 0 || unfinished > 0) {
            // Continuing payout 12 and failing at the first person gives closed_ 0 and unfinished
            // 12: the month's limit is set, but the journal row stays open. With one person closed
            // the row is finished too.
            platform::TransactionGuard transaction(db);
            setMonthLimit();
            if (closed_ > 0)
                journal.finish(year(), mainPaymentNumber_);
            transaction.commit();
        } else {
            platform::TransactionGuard transaction(db);
            // The condition on befejezetlen limits the delete to a row still marked unfinished, so
            // a finished payout's row cannot be removed here.
            Query drop(db, QStringLiteral("DELETE FROM zrk_naplo WHERE ev = :ev AND fokifsz = :f "
                                          "AND befejezetlen = 1"));
            drop.bind(QStringLiteral("ev"), year()).bind(QStringLiteral("f"), mainPaymentNumber_).execSql();
            transaction.commit();
        }
        // The failure goes on to the caller after the bookkeeping, and finishPayment is skipped,
        // so succeeded_ stays false.
        throw;
    }
    progress.finished();
    finishPayment();
}

// Writes the selection's persons under the list id, numbered from 0 in the selection's order, many rows a
// statement.
void BatchRun::freeze(Query& selected)
{
    // 250 persons are written by statements of 100, 100 and 50 rows. The full-size statement is
    // built once and bound again; a new one is made only for a shorter last batch. An empty
    // selection writes nothing.
    const int total = selected.recordCount();
    std::optional<Query> insert;
    int position = 0;
    selected.first();
    while (position < total) {
        const int rows = qMin(kFrozenRowsPerStatement, total - position);
        if (!insert || rows != kFrozenRowsPerStatement)
            insert.emplace(instance_, frozenRowsInsert(rows));
        insert->bind(QStringLiteral("id"), listId_);
        // The selection moves on together with n, and position runs on across statements, so the
        // second statement's first row gets ssz 100. Each numbered parameter is bound anew, so no
        // value of the previous batch remains.
        for (int n = 0; n < rows; ++n, selected.next()) {
            const QString number = QString::number(n);
            insert->bind(QStringLiteral("p") + number, selected[QStringLiteral("szem_id")].asInt())
                .bind(QStringLiteral("s") + number, selected[QStringLiteral("szemely")].asInt())
                .bind(QStringLiteral("n") + number, selected[QStringLiteral("nev")].asString())
                .bind(QStringLiteral("o") + number, position++);
        }
        insert->execSql();
    }
}

// The end of a payment closing: the month's limit, the journal row finished and the run log together.
void BatchRun::finishPayment()
{
    // succeeded_ is set only after the commit, so a failure in any of the three writes leaves the
    // run unsuccessful. mainPaymentNumber_ must already be the payout's final number.
    platform::TransactionGuard transaction(instance_);
    setMonthLimit();
    PayoutJournal(instance_).finish(year(), mainPaymentNumber_);
    writeLog();
    transaction.commit();
    succeeded_ = true;
}

void BatchRun::setMonthLimit()
{
    // A later payout of the same month overwrites the limit with its own number.
    Query limit(instance_, QStringLiteral("UPDATE zrk_pszak SET hohatar = :f WHERE ev = :ev AND ho = :ho"));
    limit.bind(QStringLiteral("f"), mainPaymentNumber_)
        .bind(QStringLiteral("ev"), year())
        .bind(QStringLiteral("ho"), month())
        .execSql();
}

void BatchRun::runGeneral(RunProgress& progress, const RunPrinters& printers,
                          const std::function<AnalyticsChoices()>& analytics)
{
    // No frozen list here: the loop reads the open selection itself. listId_ is a fresh id handed
    // to the list procedures and later to the printers, which ties the rows of this run together.
    Query rows(instance_);
    selection_.render().applyTo(rows);
    rows.open();
    const int total = rows.recordCount();
    listId_ = nextId_();
    progress.begin(total);
    const QDateTime start = platform::Clock::now();
    // The month's close takes its persons a batch at a time: a batch in one transaction and as many
    // statements as one person.
    QList<int> monthBatch;
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString label = jobText_ == QLatin1String("d")
                                  ? rows[QStringLiteral("szem_id")].asString()
                                  : rows[QStringLiteral("szemely")].asString() + QLatin1Char(' ') +
                                        rows[QStringLiteral("nev")].asString();
        progress.person(done_ + 1, label);
        ++done_;
        // Persons of the month's close are only collected here. They count as done for the
        // progress display before their batch has been closed.
        if (letter() == u'H') {
            monthBatch << rows[QStringLiteral("szem_id")].asInt();
            if (monthBatch.size() == kMonthCloseBatch) {
                closeMonthOf(monthBatch);
                monthBatch.clear();
            }
        } else {
            callForPerson(rows, done_, analytics);
        }
        progress.remaining(RemainingTimeText(total, done_, start));
    }
    // Closes the persons left over after the last full batch; an empty remainder returns at once.
    // It has to come before closingSteps, which moves the period on.
    closeMonthOf(monthBatch);
    progress.finished();
    // A month's close without persons must not move the period, so it ends here with succeeded_
    // false. Other jobs go through their closing steps even for an empty selection.
    if (total == 0 && isClosing(letter()))
        return;
    closingSteps(total, printers, analytics);
    succeeded_ = true;
}

void BatchRun::callForPerson(const Query& rows, int done, const std::function<AnalyticsChoices()>& analytics)
{
    // Letters are case-sensitive: K and k, or S and s, are different jobs. done is the person's
    // position in the run, counted from 1, and is passed on by the jobs that number their persons.
    const int person = rows[QStringLiteral("szem_id")].asInt();
    switch (letter().unicode()) {
    case u'E':
        // The year is a literal here, matched by the 2024 that prepareYear writes once the persons
        // are through; it does not follow year().
        call(QStringLiteral("ZRK_evzar"), {person, 2023});
        break;
    case u'F':
        call(QStringLiteral("ZRK_evzar"), {person, 2009});
        break;
    case u'G':
        call(QStringLiteral("ZRK_evpot"), {person, 2009});
        break;
    case u'I': {
        // The choices are asked for again at each person. The "F" call is made once per setUp,
        // before the first person's "G" calls, and closingSteps makes the "O" call after the last
        // person.
        const AnalyticsChoices c = analytics ? analytics() : AnalyticsChoices{};
        if (analyticsPending_) {
            call(QStringLiteral("ZRK_Idoanal2"),
                 {listId_, 0, QStringLiteral("F"), QString(c.kind), c.year, c.period, c.codes});
            analyticsPending_ = false;
        }
        // A code is found only with a comma on both sides: ",3,17," selects 3 and 17, while "3,17"
        // selects neither. The commas also keep 3 from matching inside 13. Codes above 100 are not
        // looked at.
        for (int code = 1; code <= 100; ++code) {
            if (c.codes.contains(QLatin1Char(',') + QString::number(code) + QLatin1Char(',')))
                call(QStringLiteral("ZRK_Idoanal2"), {listId_, person, QStringLiteral("G"), QString(c.kind),
                                                      c.year, c.period, QString::number(code)});
        }
        break;
    }
    case u'K':
    case u's':
        call(QStringLiteral("ZRK_bak5"), {listId_, givenYear(), person, done});
        break;
    case u'k':
        call(QStringLiteral("ZRK_bak4"), {listId_, givenYear(), person, done});
        break;
    case u'L': {
        call(QStringLiteral("ZRK_ghhalm00"), {person, selectedYear});
        // An earlier year is gone through in full, any other only up to the current month: in
        // period 2024.5, selecting 2023 gives months 1 to 12 and selecting 2024 gives 1 to 5.
        const int months = year() > selectedYear ? 12 : month();
        for (int m = 1; m <= months; ++m) {
            call(QStringLiteral("ZRK_ghhavitorlese"), {person, selectedYear, m});
            call(QStringLiteral("ZRK_gkhalm"), {person, selectedYear, m});
        }
        break;
    }
    case u'S':
        call(QStringLiteral("ZRK_lista_szabadsaganalitika1"), {listId_, givenYear(), person, done});
        break;
    case u'T':
        call(QStringLiteral("ZRK_lista_2013_tavolleti_dij"), {listId_, givenYear(), person, done});
        break;
    case u'U':
        call(QStringLiteral("ZRK_adatbazis_szt"), {person, selectedYear});
        break;
    case u'd':
        call(QStringLiteral("ZRK_diak_m30_feladas"), {selectedYear, person});
        break;
    case u'g':
        call(QStringLiteral("ZRK_www_2010_szab"), {person});
        break;
    case u'm':
        call(QStringLiteral("ZRK_lista_jarulek_igazolas"),
             {listId_, person, selectedYear, platform::Clock::now()});
        break;
    default:
        break;
    }
}

void BatchRun::closingSteps(int persons, const RunPrinters& printers,
                            const std::function<AnalyticsChoices()>& analytics)
{
    // Runs once, after the last person. Printers are optional callbacks: one that is not set is
    // skipped, but the database steps before it are still done.
    Q_UNUSED(persons)
    Q_UNUSED(analytics)
    switch (letter().unicode()) {
    case u'E':
        prepareYear();
        break;
    case u'H':
        closeMonth();
        break;
    case u'I':
        // Comes before the print, which is handed the same list id. Person 0 and the zero choices
        // show that the call is for the whole list.
        call(QStringLiteral("ZRK_Idoanal2"),
             {listId_, 0, QStringLiteral("O"), QStringLiteral("0"), 0, 0, QStringLiteral("0")});
        if (printers.workList)
            printers.workList(listId_, u'I');
        break;
    case u'K':
    case u'k':
    case u's': {
        // The pay card print gets the id of this header row, not the list's: n1 leads from the
        // header to the list and n2 holds the year. ch1 tells the jobs apart: "N" for K, "K" for s
        // and null for k.
        const int headerId = nextId_();
        Query header(instance_,
                     QStringLiteral("INSERT INTO zrk_wlist (id, n1, n2, ch1) VALUES (:id, :n1, :n2, :ch1)"));
        const QString kind = letter() == u'K'   ? QStringLiteral("N")
                             : letter() == u's' ? QStringLiteral("K")
                                                : QString();
        header.bind(QStringLiteral("id"), headerId)
            .bind(QStringLiteral("n1"), listId_)
            .bind(QStringLiteral("n2"), givenYear())
            .bind(QStringLiteral("ch1"), kind.isEmpty() ? QVariant() : QVariant(kind))
            .execSql();
        if (printers.payCard)
            printers.payCard(headerId);
        break;
    }
    case u'L':
    case u'U':
        writeLog();
        break;
    case u'S':
        if (printers.paymentList)
            printers.paymentList(listId_, u'S');
        if (printers.workList)
            printers.workList(listId_, u'1');
        break;
    case u'T':
    case u'm':
        if (printers.personDocuments)
            printers.personDocuments(listId_, 0, letter());
        break;
    default:
        break;
    }
}

void BatchRun::closeMonthOf(const QList<int>& persons)
{
    if (persons.isEmpty())
        return;
    // Each batch commits by itself, so a failure takes back only the current batch. Earlier
    // batches stay closed while the period has not moved, since closeMonth runs only after the
    // last one.
    platform::TransactionGuard transaction(instance_);
    MonthClose(instance_).closePersons(persons, year(), month());
    transaction.commit();
}

// The month's close: the once-per-run procedures, then the next period, the closed mark of the month's
// calendar rows and the run log in one transaction, so the period never moves without its mark and log.
// December moves on to January of the next year.
void BatchRun::closeMonth()
{
    // These two calls are made before the transaction opens, so a failure in the steps below does
    // not take them back with it.
    call(QStringLiteral("ZRK_lista_havistat_zaraskor"), {year(), month()});
    call(QStringLiteral("ZRK_www_tavollet"), {year()});
    platform::Connection& db = instance_;
    platform::TransactionGuard transaction(db);
    const InstanceSettings settings(db);
    // Period 2023.12 becomes 2024.1 and 2023.5 becomes 2023.6; the month is stored without a
    // leading zero.
    if (month() < 12) {
        settings.update(QStringLiteral("PWNAPHO"), QString::number(month() + 1));
    } else {
        settings.update(QStringLiteral("PWNAPHO"), QStringLiteral("1"));
        settings.update(QStringLiteral("PWNAPEV"), QString::number(year() + 1));
    }
    // The closed flag and the day of the closing, which the re-posting shows, go in together.
    Query closed(
        db, QStringLiteral("UPDATE zrk_pszak SET lezarva = 'I', lezarva_d = :d WHERE ev = :ev AND ho = :ho"));
    closed.bind(QStringLiteral("d"), platform::Clock::today())
        .bind(QStringLiteral("ev"), year())
        .bind(QStringLiteral("ho"), month())
        .execSql();
    // Within the transaction, so a log call that fails also takes back the new period and the
    // closed mark.
    writeLog();
    transaction.commit();
}

void BatchRun::prepareYear()
{
    platform::Connection& db = instance_;
    platform::TransactionGuard transaction(db);
    const InstanceSettings settings(db);
    // The new period is the literal 2024 and not year() + 1, and the two amounts stored below are
    // literals as well, so all of them belong to this one change of year. Period, amounts and log
    // entry are committed together.
    settings.update(QStringLiteral("PWNAPHO"), QStringLiteral("1"));
    settings.update(QStringLiteral("PWNAPEV"), QStringLiteral("2024"));
    settings.store(QStringLiteral("PWGARBER"), QStringLiteral("C"), QStringLiteral("296400"), 12, nextId_);
    settings.store(QStringLiteral("PWMINBER"), QStringLiteral("C"), QStringLiteral("232000"), 12, nextId_);
    writeLog();
    transaction.commit();
}

QString BatchRun::logText(const QString& version) const
{
    // The texts use the period as setUp read it. Payment 12 of month "5" in 2024 begins "2024.5:
    // 12 :  <Hóvégi>  Kifizetés lezárása".
    const QString y = yearText_;
    const QString m = monthText_;
    switch (letter().unicode()) {
    case u'A':
    case u'B': {
        // The whole job text must be "A" for the month-end wording; whatever else reaches this
        // case is logged as occasional.
        const QString kind =
            jobText_ == QLatin1String("A") ? QStringLiteral(" <Hóvégi> ") : QStringLiteral(" <Eseti> ");
        return y + QLatin1Char('.') + m + QStringLiteral(":  ") + QString::number(mainPaymentNumber_) +
               QStringLiteral(" : ") + kind +
               QStringLiteral(" Kifizetés lezárása  --  Üzemszerű menet. -- verzió: ") + version;
    }
    case u'H':
        return y + QLatin1Char('.') + m +
               QStringLiteral(" : Hónap zárása  --  Üzemszerű menet.  -- verzió: ") + version;
    case u'E':
        return y + QStringLiteral(" : Év zárása  --  Üzemszerű menet.  -- verzió: ") + version;
    case u'L':
        return y + QLatin1Char('.') + m + QStringLiteral(" választott év : ") +
               QString::number(selectedYear) + QStringLiteral(" : Újrahalmozás.  -- verzió: ") + version;
    case u'U':
        return y + QLatin1Char('.') + m + QStringLiteral(" választott év : ") +
               QString::number(selectedYear) +
               QStringLiteral(" : Adatbázis rekordok vizsgálata.  -- verzió: ") + version;
    default:
        return {};
    }
}

void BatchRun::writeLog()
{
    // Letters without a code return here and leave no log entry. A letter added to this switch
    // needs a case in logText too, or its entry would have an empty text.
    QString code;
    switch (letter().unicode()) {
    case u'A':
    case u'B':
        code = QStringLiteral("KZ");
        break;
    case u'H':
        code = QStringLiteral("HZ");
        break;
    case u'E':
        code = QStringLiteral("ÉZ");
        break;
    case u'L':
        code = QStringLiteral("UH");
        break;
    case u'U':
        code = QStringLiteral("UV");
        break;
    default:
        return;
    }
    // Goes through the same connection as the callers' own statements, so inside their transaction
    // the entry stands or falls with it.
    call(QStringLiteral("ZRK_naplo_monitor"), {code, logText(ProgramVersion()), SqlLogin()});
}

void BatchRun::call(const QString& procedure, const QVariantList& values)
{
    // Sets values by position from parameter 1 on: {person, 2023} fills parameters 1 and 2.
    // declareParameters must come first, because the loop stops at paramCount; values beyond the
    // declared parameters are dropped without an error.
    platform::StoredProc proc(instance_, procedure);
    proc.declareParameters();
    for (int i = 0; i < values.size() && i + 1 < proc.paramCount(); ++i)
        proc.param(i + 1).setValue(values.at(i));
    proc.execProc();
}

} // namespace closing

/*
 * Prepares the database rows from which leaver documents are printed and returns the ids that
 * identify them. selectionRun() makes a single parameter row for all persons, perPersonRuns() one
 * for each of them. Both write the persons as a list, refresh each person's average earnings with
 * storeAverageEarnings() before the parameter row that needs them, and finish in handOver(). New
 * ids come from the function given to the constructor.
 */
#include "returns/leaver/PrintRoutes.h"

#include "core/text/AmountInWords.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "returns/leaver/PrintSelection.h"

#include <stdexcept>

using platform::Query;

LeaverPrintRoutes::LeaverPrintRoutes(platform::Connection& instance, std::function<int()> nextId,
                                     QString user)
    : db_(instance), nextId_(std::move(nextId)), user_(std::move(user))
{
}

QChar LeaverPrintRoutes::contributionLetter(const QDate& listDate)
{
    return listDate.year() == 2011 ? QLatin1Char('B') : QLatin1Char('b');
}

qint64 LeaverPrintRoutes::storeAverageEarnings(int person, const QDate& listDate)
{
    platform::StoredProc proc(db_, QStringLiteral("ZRK_bf_atlkero"));
    proc.declareParameters();
    proc.param(QStringLiteral("@szem_id")).setValue(person);
    // Set to 0 for the call and read back afterwards: the procedure returns the amount through
    // this same parameter.
    proc.param(QStringLiteral("@atlkero")).setValue(0);
    proc.execProc();
    const qint64 amount = proc.param(QStringLiteral("@atlkero")).asInt();
    QString words;
    try {
        words = AmountInWords(amount) + QStringLiteral(" Ft.-");
    } catch (const std::out_of_range&) {
        // An amount outside the range that can be put into words is written in figures instead, so
        // the document can still be printed.
        words = QString::number(amount) + QStringLiteral(" Ft.-");
    }
    platform::TransactionGuard transaction(db_);
    // Deleting first keeps one marked row per person however often documents are printed. Delete,
    // insert and the date update share one transaction, so they take effect together.
    Query remove(db_, QStringLiteral("DELETE FROM zrk_wlist WHERE szem_id = :p AND nev = :mark"));
    remove.bind(QStringLiteral("p"), person).bind(QStringLiteral("mark"), averageEarningsMark).execSql();
    Query insert(db_,
                 QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id, nev, ch0, ch1) VALUES (:id, 1, :p, "
                                ":mark, :words, :figures)"));
    insert.bind(QStringLiteral("id"), nextId_())
        .bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("mark"), averageEarningsMark)
        .bind(QStringLiteral("words"), words)
        .bind(QStringLiteral("figures"), QString::number(amount))
        .execSql();
    Query date(db_, QStringLiteral(
                        "UPDATE zrk_kszt SET kilapdate = :d, lmu = :user, lmd = :now WHERE szem_id = :p"));
    date.bind(QStringLiteral("d"), listDate)
        .bind(QStringLiteral("user"), user_)
        .bind(QStringLiteral("now"), platform::Clock::now())
        .bind(QStringLiteral("p"), person)
        .execSql();
    transaction.commit();
    return amount;
}

// Gives 0 for a person without a record or without an exit date, and callers pass that 0 on as the
// year.
int LeaverPrintRoutes::exitYear(int person)
{
    Query q(db_, QStringLiteral("SELECT kilep FROM zrk_kszt WHERE szem_id = :p"));
    q.bind(QStringLiteral("p"), person).open();
    return q.isEmpty() || q.field(0).isNull() ? 0 : q.field(0).asDate().year();
}

// Draws the id itself and passes it in, so the caller knows which parameter row to print. An
// innerList of 0 says that no producer has prepared lines. The year is the list date's year for a
// shared document and the person's exit year for a single one.
int LeaverPrintRoutes::handOver(const QString& selection, QChar letter, bool direct, int innerList, int year)
{
    const int id = nextId_();
    platform::StoredProc proc(db_, QStringLiteral("ZRK_ures"));
    proc.declareParameters();
    proc.param(QStringLiteral("@xbid")).setValue(id);
    proc.param(QStringLiteral("@xbtol1")).setValue(selection);
    proc.param(QStringLiteral("@xbig1")).setValue(QString(letter));
    proc.param(QStringLiteral("@xbtol2")).setValue(direct ? QStringLiteral("I") : QStringLiteral("N"));
    for (const char* name : {"@xbig2", "@xbtol3", "@xbig3", "@xbtol4", "@xbig4", "@xbtol5", "@xbig5"})
        proc.param(QString::fromLatin1(name)).setValue(QStringLiteral("X"));
    proc.param(QStringLiteral("@xbrend")).setValue(innerList);
    proc.param(QStringLiteral("@n2")).setValue(year);
    proc.execProc();
    return id;
}

int LeaverPrintRoutes::selectionRun(QChar letter, const QList<int>& persons, bool direct,
                                    const QDate& listDate)
{
    for (int person : persons)
        storeAverageEarnings(person, listDate);
    const QString selection = PrintSelection::write(db_, nextId_, persons);
    return handOver(selection, letter, direct, 0, listDate.year());
}

QList<int> LeaverPrintRoutes::perPersonRuns(QChar letter, const QString& producer, const QList<int>& persons,
                                            bool direct, const QDate& listDate)
{
    // Written once for all runs, so every parameter row names the same selection; the documents
    // differ in the producer's list and the exit year.
    const QString selection = PrintSelection::write(db_, nextId_, persons);
    QList<int> ids;
    for (int person : persons) {
        storeAverageEarnings(person, listDate);
        const int inner = producer.isEmpty() ? 0 : producerRun(producer, person, listDate);
        // Appended in the order of the persons, so the id at position i belongs to the person at
        // position i.
        ids << handOver(selection, letter, direct, inner, exitYear(person));
    }
    return ids;
}

int LeaverPrintRoutes::producerRun(const QString& producer, int person, const QDate& listDate)
{
    const int id = nextId_();
    platform::StoredProc proc(db_, producer);
    proc.declareParameters();
    proc.param(QStringLiteral("@id")).setValue(id);
    proc.param(QStringLiteral("@szem_id")).setValue(person);
    platform::ProcParameter& year = proc.param(QStringLiteral("@ev"));
    const int exit = exitYear(person);
    // The declared type of @ev can differ between producers, so the year is sent as text or as a
    // number to match it.
    year.setValue(year.type == platform::ParamType::Text ? QVariant(QString::number(exit)) : QVariant(exit));
    proc.param(QStringLiteral("@mainap")).setValue(listDate.startOfDay());
    proc.execProc();
    return id;
}

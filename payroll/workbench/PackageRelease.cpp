/*
 * Undoes the closing of a person's package by setting fokifsz back to 0, and deletes items that
 * were never closed. A fokifsz of 0 marks a row as open, and a positive one ties it to a closing.
 * Both release methods do their work in one transaction and commit as the last statement, so a
 * failing step leaves by exception before the commit. Database errors reach the caller as
 * ReleaseError with a message naming the step. The two delete methods run a single statement each
 * and open no transaction themselves.
 */
#include "payroll/workbench/PackageRelease.h"

#include "core/events/EventLog.h"
#include "payroll/calculation/GarnishmentRepayments.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

namespace payroll {

using platform::Query;

namespace {

// Runs one step of a release; a database error becomes the step's coded message.
template <class Step> void step(const QString& message, Step&& run)
{
    // Only DbError is translated, and its own text is dropped in favour of the given message; any
    // other exception passes through unchanged.
    try {
        run();
    } catch (const platform::DbError&) {
        throw ReleaseError({message});
    }
}

// Sets the closing number of the person's rows of the month back to 0 in one table.
void reopen(platform::Connection& db, const QString& table, const Package& p, const QString& user)
{
    // A table name can't be bound as a parameter, so it is concatenated; callers here pass
    // literals. Matching on the closing number leaves the month's rows from other closings alone.
    // Afterwards these rows can no longer be found by that number.
    Query q(db, QStringLiteral("UPDATE ") + table +
                    QStringLiteral(" SET fokifsz = 0, lmd = :lmd, lmu = :lmu WHERE szem_id = :p AND ev = :ev "
                                   "AND honap = :ho AND fokifsz = :n"));
    q.bind(QStringLiteral("lmd"), platform::Clock::now())
        .bind(QStringLiteral("lmu"), user)
        .bind(QStringLiteral("p"), p.personId)
        .bind(QStringLiteral("ev"), p.year)
        .bind(QStringLiteral("ho"), p.month)
        .bind(QStringLiteral("n"), p.closing)
        .execSql();
}

QString eventKeys(const Package& p)
{
    return core::EventLog::keys(
        {QString::number(p.personId), QString::number(p.year), QString::number(p.closing)});
}

} // namespace

// The base class is initialised before the members, so join() reads the list before it is moved
// into messages_.
ReleaseError::ReleaseError(QStringList messages)
    : std::runtime_error(messages.join(QLatin1Char('\n')).toStdString()), messages_(std::move(messages))
{
}

PackageRelease::PackageRelease(platform::Connection& instance, QString user)
    : db_(instance), user_(std::move(user))
{
}

// Only a closed package of exactly the given month qualifies: with closing 5 in 2024/3, asking for
// 2024/4 gives false, and so does closing 0. The release methods don't run this test themselves.
bool PackageRelease::releasable(const Package& package, int year, int month)
{
    return package.personId > 0 && package.closing > 0 && package.year == year && package.month == month;
}

// The package's month and closing number select the rows; its run only decides which flag is
// reset, and its payment number is not used.
void PackageRelease::releasePayItems(const Package& p, const QString& reason)
{
    platform::TransactionGuard transaction(db_);
    step(QStringLiteral("S0061-es hiba."), [&] {
        reopen(db_, QStringLiteral("zrk_jogc"), p, user_);
        GarnishmentRepayments(db_).takeBack(p.year, p.month, p.closing, user_, p.personId);
    });
    // The person's calculated flag goes back to 'N': szamfb for run 'B', szamfa for any other run.
    // The update is keyed by person alone, not by month.
    step(QStringLiteral("S0062-es hiba."), [&] {
        const QString column =
            p.run == QLatin1String("B") ? QStringLiteral("szamfb") : QStringLiteral("szamfa");
        Query q(db_, QStringLiteral("UPDATE zrk_kszt SET ") + column +
                         QStringLiteral(" = 'N', lmd = :lmd, lmu = :lmu WHERE szem_id = :p"));
        q.bind(QStringLiteral("lmd"), platform::Clock::now())
            .bind(QStringLiteral("lmu"), user_)
            .bind(QStringLiteral("p"), p.personId)
            .execSql();
    });
    // The time rows closed under the same number are reopened along with the items, in both
    // tables.
    step(QStringLiteral("S0063-es hiba."), [&] {
        reopen(db_, QStringLiteral("zrk_tido"), p, user_);
        reopen(db_, QStringLiteral("zrk_tp_kiido"), p, user_);
    });
    step(QStringLiteral("S0064-es hiba."), [&] {
        core::EventLog(db_).record(
            {QStringLiteral("CsomagTörlése"), reason, eventKeys(p), QStringLiteral("ZRK_JOGC")});
    });
    // The journal row of the closing lives while any item of any person carries its number.
    step(QStringLiteral("S0065-es hiba."), [&] {
        Query left(db_, QStringLiteral("SELECT COUNT(*) AS n FROM zrk_jogc WHERE ev = :ev AND fokifsz = :n"));
        left.bind(QStringLiteral("ev"), p.year).bind(QStringLiteral("n"), p.closing).open();
        // The count works only after the first step has set this person's items to 0. If closing
        // 12 covers two people, releasing the first still finds the second's items and keeps the
        // journal row; releasing the second finds none and deletes it. The return leaves just the
        // lambda, so the commit still follows.
        if (left[QStringLiteral("n")].asInt() > 0)
            return;
        Query journal(db_,
                      QStringLiteral("DELETE FROM zrk_naplo WHERE ho = :ho AND ev = :ev AND fokifsz = :n"));
        journal.bind(QStringLiteral("ho"), p.month)
            .bind(QStringLiteral("ev"), p.year)
            .bind(QStringLiteral("n"), p.closing)
            .execSql();
    });
    transaction.commit();
}

// Reopens zrk_tido alone; pay items, calculated flags and the journal stay as they are.
void PackageRelease::releaseTimeRows(const Package& p, const QString& reason)
{
    platform::TransactionGuard transaction(db_);
    step(QStringLiteral("Megakadt a folyamat"), [&] { reopen(db_, QStringLiteral("zrk_tido"), p, user_); });
    try {
        core::EventLog(db_).record(
            {QStringLiteral("Időadat felszab"), reason, eventKeys(p), QStringLiteral("ZRK_TIDO")});
    } catch (const platform::DbError& e) {
        // This error carries two messages, the second being the failed statement, which step()
        // with its single message could not pass on.
        throw ReleaseError({QStringLiteral("Hiba"), e.statement()});
    }
    transaction.commit();
}

// COALESCE makes a null closing number count as open, so closed items are never deleted. The
// result is what execSql() reports, passed out of the lambda through the captured variable; 0 is
// not treated as an error.
int PackageRelease::deleteOpenRunItems(int personId, int year, int month, Run run)
{
    int deleted = 0;
    step(QStringLiteral("S0066-es hiba."), [&] {
        Query q(db_, QStringLiteral(
                         "DELETE FROM zrk_jogc WHERE szem_id = :p AND ev = :ev AND honap = :ho AND ab = :ab "
                         "AND COALESCE(fokifsz, 0) = 0"));
        deleted = q.bind(QStringLiteral("p"), personId)
                      .bind(QStringLiteral("ev"), year)
                      .bind(QStringLiteral("ho"), month)
                      .bind(QStringLiteral("ab"), RunLetter(run))
                      .execSql();
    });
    return deleted;
}

// Works like deleteOpenRunItems() but selects by payment number, so open items of both runs go if
// they share it.
int PackageRelease::deleteOpenPaymentItems(int personId, int year, int month, int payment)
{
    int deleted = 0;
    step(QStringLiteral("S0067-es hiba."), [&] {
        Query q(db_,
                QStringLiteral(
                    "DELETE FROM zrk_jogc WHERE szem_id = :p AND ev = :ev AND honap = :ho AND kifsz = :k "
                    "AND COALESCE(fokifsz, 0) = 0"));
        deleted = q.bind(QStringLiteral("p"), personId)
                      .bind(QStringLiteral("ev"), year)
                      .bind(QStringLiteral("ho"), month)
                      .bind(QStringLiteral("k"), payment)
                      .execSql();
    });
    return deleted;
}

} // namespace payroll

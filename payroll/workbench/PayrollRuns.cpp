/*
 * Calculates a person's run and records in the calculated mark whether the result may be used,
 * then totals and formats the amounts. A single person goes through the stored procedure, a list
 * through CalculationRun directly, which also reports whether the other run was affected. On both
 * ways the mark is written after the calculation and before the commit, so items and mark cannot
 * part.
 */
#include "payroll/workbench/PayrollRuns.h"

#include "payroll/calculation/CalculatedItem.h"
#include "payroll/calculation/CalculationRun.h"
#include "payroll/workbench/ProcedureCall.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace payroll {

PayrollRuns::PayrollRuns(platform::Connection& instance, QString user) : db_(instance), user_(std::move(user))
{
}

QString PayrollRuns::procedureName(Run run)
{
    return run == Run::MonthEnd ? QStringLiteral("ZRK_b_szamfejta;1") : QStringLiteral("ZRK_b_szamfejtb;1");
}

// COUNT gives a row even when nothing matches, so the value can be read without an isEmpty()
// check.
bool PayrollRuns::hasOpenItems(int personId, int year, int month, Run run)
{
    platform::Query q(db_,
                      QStringLiteral("SELECT COUNT(*) AS db FROM zrk_jogc WHERE szem_id = :s AND ev = :ev "
                                     "AND honap = :ho AND ab = :ab AND fokifsz = 0"));
    q.bind(QStringLiteral("s"), personId)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("ab"), RunLetter(run))
        .open();
    return q[QStringLiteral("db")].asInt() > 0;
}

bool PayrollRuns::calculate(int personId, int year, int month, Run run, bool trial)
{
    // Leaves before the transaction, so the person's mark stays as it was.
    if (!hasOpenItems(personId, year, month, run))
        return false;
    platform::TransactionGuard transaction(db_);
    ProcedureCall::personMonthRun(db_, procedureName(run)).run({personId, year, month});
    // A trial keeps its calculated items too, as the commit follows either way; just the mark
    // tells it from a real calculation.
    CalculatedMark(db_, user_).set(personId, run, !trial);
    transaction.commit();
    return true;
}

int PayrollRuns::calculateGroup(const QList<int>& personIds, int year, int month, Run run,
                                const Progress& progress)
{
    if (personIds.isEmpty())
        return 0; // nothing is read, and a year without figures is not refused
    // The calculation procedure's own class, run directly: the settings are read once for the list,
    // and each person's transaction here makes the person whole or nothing without a nested one.
    const CalculationRun calculation(db_, year, month, RunLetter(run));
    int done = 0;
    for (int personId : personIds) {
        platform::TransactionGuard transaction(db_);
        const CalculationRun::Outcome outcome = calculation.calculate(personId);
        // A person without items of the run has nothing for the payment closing to pick up.
        if (outcome.hasOpenItems) {
            // Once the other run has moved, its old mark no longer fits its items, so it is
            // cleared in the same step.
            if (outcome.otherRunMoved)
                CalculatedMark(db_, user_).setClearingOther(personId, run, true);
            else
                CalculatedMark(db_, user_).set(personId, run, true);
        } else if (outcome.otherRunMoved) {
            // With no open items in this run there is nothing to mark, but the other run must
            // still lose its mark.
            core::CalculatedMarks(db_, calculationUser).clear(personId, calculation.otherRun());
        }
        transaction.commit();
        // Persons without open items count as well. Progress is told after the commit, so stopping
        // keeps this person: false after the third of five returns 3.
        ++done;
        if (progress && !progress(done, static_cast<int>(personIds.size())))
            break;
    }
    return done;
}

qint64 NetPayable(const QList<PayItem>& items)
{
    qint64 net = 0;
    for (const PayItem& item : items) {
        if (!item.countsInPayable)
            continue;
        // Type 1 adds and other types subtract: 300000 of type 1 and 54000 of type 2 give 246000.
        // The result can be negative, and an empty list gives 0.
        net += item.elementType == 1 ? item.values.amount : -item.values.amount;
    }
    return net;
}

QString AmountText(qint64 amount)
{
    // The sign is set aside so that it is not counted as a digit; otherwise -123 would become "-
    // 123".
    QString digits = QString::number(amount < 0 ? -amount : amount);
    // Working from the right keeps the remaining positions valid: 1234567 becomes "1234 567" at 4,
    // then "1 234 567" at 1. Three digits or fewer get no blank.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(' '));
    return amount < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace payroll

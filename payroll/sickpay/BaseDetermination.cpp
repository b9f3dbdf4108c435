/*
 * Works out the base of a sick-pay case, stores it in the case row, and takes a month's case rows
 * into the time data or declines them. ZRK_tp_elsonap returns the base as one packed text, which
 * is cut into fields; determine then adds the cap, daily amount and rounded total, and recalculate
 * redoes the amounts from income and divisor. determinedId carries the row from determine to
 * store. Rows from pending go to transfer, which marks them, or to decline, which leaves them
 * pending.
 */
#include "payroll/sickpay/BaseDetermination.h"

#include "core/marks/CalculatedMarks.h"

#include "core/events/EventLog.h"
#include "core/settings/InstanceSettings.h"
#include "payroll/calculation/YearRules.h"
#include "payroll/time/ScheduleDays.h"
#include "payroll/workbench/ProcedureCall.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"

#include <algorithm>

namespace payroll::sickpay {

using platform::ParamType;
using platform::Query;

namespace {

// Field n (0-based) of the packed result: ten characters from position 4 + 10 n.
QString packedField(const QString& packed, int n)
{
    // Field 0 starts at index 3, field 2 at index 23. A text too short for the field gives an
    // empty string, which the readers below turn into an invalid date or 0.
    return packed.mid(3 + 10 * n, 10).trimmed();
}

QDate packedDate(const QString& packed, int n)
{
    return QDate::fromString(packedField(packed, n), QStringLiteral("yyyy.MM.dd"));
}

double packedNumber(const QString& packed, int n)
{
    return platform::NumberFromText(packedField(packed, n)).value_or(0.0);
}

qint64 packedWhole(const QString& packed, int n)
{
    return platform::WholeNumberFromText(packedField(packed, n)).value_or(0);
}

// Gives a day as one comparable number, 5 March 2024 as 20240305. The SQL in discard builds the
// same number from ev, honap and nap, so both formulas must stay alike.
int dayKey(const QDate& d)
{
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// Sets `column` of the row to a date field's value; an empty field keeps the row's value.
void storeDate(platform::Connection& db, int id, const QString& column, const QDate& value)
{
    if (!value.isValid())
        return;
    Query(db, QStringLiteral("UPDATE zrk_tp_kiido SET %1 = :v WHERE id = :id").arg(column))
        .bind(QStringLiteral("v"), value)
        .bind(QStringLiteral("id"), id)
        .execSql();
}

} // namespace

int BaseFigures::referenceDays() const
{
    // daysTo leaves out one end, hence the 1: 1 to 31 January is 30 + 1 = 31 days.
    return referenceFrom.isValid() && referenceTo.isValid()
               ? static_cast<int>(referenceFrom.daysTo(referenceTo)) + 1
               : 0;
}

double BaseFigures::cappedAmountPerDay() const
{
    // A base of 10000 at a rate of 60 gives 6000. A cap of 5000 lowers that to 5000; a cap of 0
    // means no limit and leaves 6000.
    const double amount = rate * dailyBase / 100.0;
    return dailyCap > 0 ? std::min(amount, dailyCap) : amount;
}

// The indexes follow the field order of the packed text. Paid days, cap, amounts and the
// incapacity's first day are not in it and keep their defaults until determine sets them.
BaseFigures BaseFigures::fromPacked(const QString& packed)
{
    BaseFigures f;
    f.referenceFrom = packedDate(packed, 0);
    f.referenceTo = packedDate(packed, 1);
    f.calculationFrom = packedDate(packed, 2);
    f.calculationTo = packedDate(packed, 3);
    f.lostDays = packedWhole(packed, 4);
    f.regularIncome = packedWhole(packed, 5);
    f.dailyAverage = packedNumber(packed, 6);
    f.divisorDays = packedNumber(packed, 7);
    f.rate = packedNumber(packed, 8);
    f.determinedId = static_cast<int>(packedWhole(packed, 9));
    f.dailyBase = f.dailyAverage;
    return f;
}

BaseDetermination::BaseDetermination(platform::Connection& instance, QString user,
                                     std::function<int()> nextId)
    : db_(instance), user_(std::move(user)), nextId_(std::move(nextId))
{
}

BaseFigures BaseDetermination::determine(int person, const QDate& sickPayFirstDay, int storedId,
                                         qint64 days) const
{
    ProcedureCall call(db_, QStringLiteral("ZRK_tp_elsonap;1"));
    call.input(QStringLiteral("@szem_id"))
        .input(QStringLiteral("@nap"), ParamType::DateTime)
        .inOut(QStringLiteral("@elsonap"), ParamType::DateTime)
        .inOut(QStringLiteral("@hiba"), ParamType::Text, 110)
        .input(QStringLiteral("@Id"));
    const QDateTime first = sickPayFirstDay.startOfDay();
    // The values follow the order of the declarations above. @hiba goes in empty and comes back
    // with the packed base, whose ten fields end at character 103, within the declared 110.
    call.run({person, first, first, QString(), storedId});
    BaseFigures f = BaseFigures::fromPacked(call.value(QStringLiteral("@hiba")).toString());
    f.incapacityFirstDay = platform::variantToDateTime(call.value(QStringLiteral("@elsonap"))).date();
    f.days = days;
    // The order matters: the cap is looked up by the determined row, the daily amount needs the
    // cap, and the total needs the amount.
    f.dailyCap = dailyCap(f.determinedId);
    f.amountPerDay = f.cappedAmountPerDay();
    f.total = roundTotal(static_cast<double>(f.days) * f.amountPerDay);
    return f;
}

// Works on a copy and assigns it last, so an exception during rounding also leaves the caller's
// figures alone. An income of 300000 over 30 days gives a base of 10000; at 60 percent without a
// cap, 10 days come to 60000 before rounding. The cap in the figures is reused, not read again.
bool BaseDetermination::recalculate(BaseFigures& figures) const
{
    if (figures.divisorDays == 0)
        return false;
    BaseFigures f = figures;
    f.dailyAverage = static_cast<double>(f.regularIncome) / f.divisorDays;
    f.dailyBase = f.dailyAverage;
    f.amountPerDay = f.cappedAmountPerDay();
    f.total = roundTotal(static_cast<double>(f.days) * f.amountPerDay);
    figures = f;
    return true;
}

double BaseDetermination::roundTotal(double total) const
{
    ProcedureCall call(db_, QStringLiteral("ZRK_bf_TpRound;1"));
    call.inOut(QStringLiteral("@xba"), ParamType::Float);
    call.run({total});
    return call.value(QStringLiteral("@xba")).toDouble();
}

double BaseDetermination::dailyCap(int caseId) const
{
    Query row(db_, QStringLiteral("SELECT kod, ev FROM zrk_tp_kiido WHERE id = :id"));
    row.bind(QStringLiteral("id"), caseId).open();
    if (row.isEmpty() || !payroll::timecode::isSickPay(row.field(0).asInt()))
        return 0;
    const QString cap =
        InstanceSettings(db_).read(payroll::PayrollSettings::yearKey(row.field(1).asInt(), "TPNAPMAX"));
    // A missing, unreadable or negative setting becomes 0, which cappedAmountPerDay takes as no
    // cap.
    return std::max(0.0, platform::NumberFromText(cap).value_or(0.0));
}

void BaseDetermination::store(const BaseFigures& f, int childId) const
{
    if (f.determinedId == 0)
        return;
    platform::TransactionGuard transaction(db_);
    storeDate(db_, f.determinedId, QStringLiteral("irtol"), f.referenceFrom);
    storeDate(db_, f.determinedId, QStringLiteral("irig"), f.referenceTo);
    storeDate(db_, f.determinedId, QStringLiteral("szamtol"), f.calculationFrom);
    storeDate(db_, f.determinedId, QStringLiteral("szamig"), f.calculationTo);
    // This update sets osszeg to 0 and the next one writes the total there; in reverse order the
    // row would end with 0.
    Query(db_,
          QStringLiteral("UPDATE zrk_tp_kiido SET rjov = :rjov, nrjov = 0, kiesoo = :kiesoo, osszeg = 0, "
                         "megallapitott = 'I' WHERE id = :id"))
        .bind(QStringLiteral("rjov"), f.regularIncome)
        .bind(QStringLiteral("kiesoo"), f.lostDays)
        .bind(QStringLiteral("id"), f.determinedId)
        .execSql();
    Query(db_, QStringLiteral("UPDATE zrk_tp_kiido SET szazalek = :rate, ratlag = :average, osszeg = :total, "
                              "osztonap = :divisor, csp_id = :child WHERE id = :id"))
        .bind(QStringLiteral("rate"), f.rate)
        .bind(QStringLiteral("average"), f.dailyAverage)
        .bind(QStringLiteral("total"), f.total)
        .bind(QStringLiteral("divisor"), f.divisorDays)
        .bind(QStringLiteral("child"), childId)
        .bind(QStringLiteral("id"), f.determinedId)
        .execSql();
    transaction.commit();
}

QList<PendingCaseRow> BaseDetermination::pending(int person, int year, int month) const
{
    // A NULL dio counts as 'N'. Without COALESCE the comparison would be NULL and the row would be
    // left out.
    Query q(db_, QStringLiteral("SELECT id, ev, honap, kod, nap, x FROM zrk_tp_kiido WHERE szem_id = :p "
                                "AND ev = :ev AND honap = :ho AND SUBSTR(COALESCE(dio, 'N'), 1, 1) <> 'I' "
                                "ORDER BY nap, id"));
    q.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .open();
    QList<PendingCaseRow> rows;
    // The fields fill PendingCaseRow in member order, so the column list and the struct must
    // change together.
    for (q.first(); !q.eof(); q.next())
        rows.append({q.field(0).asInt(), q.field(1).asInt(), q.field(2).asInt(), q.field(3).asInt(),
                     q.field(4).asInt(), q.field(5).asInt()});
    return rows;
}

QStringList BaseDetermination::transfer(int person, int year, int month,
                                        const QList<PendingCaseRow>& rows) const
{
    QStringList failures;
    for (const PendingCaseRow& row : rows) {
        // The time row and the row's mark go together, so a row is never taken over twice.
        QString step = QStringLiteral("TB011-es hiba.");
        try {
            platform::TransactionGuard transaction(db_);
            // A row with day 5 and x 3 is written with tol 5 and ig 7.
            Query(db_,
                  QStringLiteral("INSERT INTO zrk_tido (id, szem_id, ab, ev, honap, kod, tol, ig, ora, crd, "
                                 "cru) VALUES (:id, :p, 'C', :ev, :ho, :kod, :tol, :ig, 0, :crd, :cru)"))
                .bind(QStringLiteral("id"), nextId_())
                .bind(QStringLiteral("p"), person)
                .bind(QStringLiteral("ev"), row.year)
                .bind(QStringLiteral("ho"), row.month)
                .bind(QStringLiteral("kod"), row.code)
                .bind(QStringLiteral("tol"), row.day)
                .bind(QStringLiteral("ig"), row.lastDay())
                .bind(QStringLiteral("crd"), platform::Clock::now())
                .bind(QStringLiteral("cru"), user_)
                .execSql();
            // The catch reports whatever step holds, so from here on a failure, the commit's
            // included, is listed as TB012.
            step = QStringLiteral("TB012-es hiba.");
            Query(db_, QStringLiteral("UPDATE zrk_tp_kiido SET dio = 'I' WHERE id = :id"))
                .bind(QStringLiteral("id"), row.id)
                .execSql();
            transaction.commit();
        } catch (const platform::DbError&) {
            failures << step;
            continue;
        }
        // Runs after the commit in its own try: a failure here is reported but the row stays taken
        // over. A row that failed above never gets here.
        try {
            core::CalculatedMarks(db_, user_).clear(person, core::CalculatedMarks::Runs::MonthEnd);
        } catch (const platform::DbError&) {
            failures << QStringLiteral("TB013-as hiba.");
        }
    }
    // Runs once for the month after the loop, also when some rows failed, so that it finds the
    // time rows inserted above.
    ProcedureCall rebuild(db_, QStringLiteral("ZRK_W_TIDO;1"));
    rebuild.input(QStringLiteral("@xbszem_id"))
        .input(QStringLiteral("@xbev"))
        .input(QStringLiteral("@xbhonap"));
    rebuild.run({person, year, month});
    return failures;
}

// Leaves dio untouched, so pending will list the rows again. A person without a zrk_kszt row is
// still logged, with an empty number at the start of the text.
QStringList BaseDetermination::decline(int person, const QList<PendingCaseRow>& rows) const
{
    Query who(db_, QStringLiteral("SELECT szemely FROM zrk_kszt WHERE szem_id = :p"));
    who.bind(QStringLiteral("p"), person).open();
    const QString number = who.isEmpty() ? QString() : who.field(0).asString().trimmed();
    QStringList failures;
    core::EventLog log(db_);
    for (const PendingCaseRow& row : rows) {
        const QString text = number + QStringLiteral(" személy # ÉV:") + QString::number(row.year) +
                             QStringLiteral("# Hónap: ") + QString::number(row.month) +
                             QStringLiteral("#KÓD:") + QString::number(row.code) + QStringLiteral("#TÓL:") +
                             QString::number(row.day) + QStringLiteral("#IG:") +
                             QString::number(row.lastDay());
        try {
            log.record({declinedEvent, text, QStringLiteral(" rögzítését az idöadatok közé nem kérte "),
                        QStringLiteral("ZRK_TIDO")});
        } catch (const platform::DbError&) {
            failures << QStringLiteral("STB01-es hiba.");
        }
    }
    return failures;
}

// Without a stored row nothing is deleted, even if the dates are valid. A NULL fokifsz counts as
// 0, that is, as not closed.
void BaseDetermination::discard(int person, int storedId, int code, const QDate& from, const QDate& to) const
{
    if (storedId == 0)
        return;
    platform::TransactionGuard transaction(db_);
    Query(db_, QStringLiteral("DELETE FROM zrk_tp_kiido WHERE id = :id AND COALESCE(fokifsz, 0) <= 0"))
        .bind(QStringLiteral("id"), storedId)
        .execSql();
    // The range tests a row's first day across month and year borders. For 20 January to 5 March
    // 2024 it is 20240120 to 20240305, so a part starting on 1 February, 20240201, falls inside.
    // With an invalid date only the row storedId is deleted.
    if (from.isValid() && to.isValid()) {
        // The month parts after the first row: no stored row overlaps another, so the rows of the code
        // inside the period are the entry's own.
        Query(db_, QStringLiteral("DELETE FROM zrk_tp_kiido WHERE szem_id = :p AND kod = :kod "
                                  "AND ev * 10000 + honap * 100 + nap BETWEEN :a AND :b "
                                  "AND COALESCE(fokifsz, 0) <= 0"))
            .bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("kod"), code)
            .bind(QStringLiteral("a"), dayKey(from))
            .bind(QStringLiteral("b"), dayKey(to))
            .execSql();
    }
    transaction.commit();
}

} // namespace payroll::sickpay

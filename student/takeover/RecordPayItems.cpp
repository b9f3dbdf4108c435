/*
 * Turns a staged record into the worker's row in zrk_utalas and into open items in zrk_jogc. The
 * two paths are separate calls that share the connection, the settings, the user and the message
 * callback. addPayItems() sends each amount through addPayItem(), which either raises an open item
 * or adds a new one, and the ids it returns decide which rows are then linked to the record.
 */
#include "student/takeover/RecordPayItems.h"

#include "payroll/workbench/PayItems.h"
#include "platform/clock/Clock.h"
#include "platform/data/Query.h"
#include "student/wages/StudentFigures.h"

#include <QDateTime>

#include <stdexcept>

namespace student {

using platform::Query;

RecordPayItems::RecordPayItems(platform::Connection& instance, std::function<int()> nextId, QString user,
                               const TakeoverSettings& settings, TakeoverTrace& trace, Tell tell)
    : db_(instance), nextId_(std::move(nextId)), user_(std::move(user)), settings_(settings), trace_(trace),
      tell_(std::move(tell))
{
}

int RecordPayItems::hoursAccountCode(int number, const StagedRecord& r) const
{
    return settings_.accountCodeIsNumber ? number : PartnerCode(r.paymentMethod);
}

// Deletes all of the worker's targets before inserting one, so a comparison with the old target
// must come first. In the trace /1 stands before a statement and /2 after it; a /1 without its /2
// marks the statement that failed.
void RecordPayItems::replaceTransferRow(int personId, int accountCode, const StagedRecord& r)
{
    // Leaving before the delete keeps the existing targets when the method is 0.
    if (r.paymentMethod == 0)
        return;
    const QString key = QString::number(personId);
    const QString deleting = QStringLiteral("  delete from zrk_utalas where szem_id ...");
    trace_.step(QStringLiteral("Utalasfelvesz ## 01/1    ") + key + deleting);
    Query(db_, QStringLiteral("DELETE FROM zrk_utalas WHERE szem_id = :s"))
        .bind(QStringLiteral("s"), personId)
        .execSql();
    trace_.step(QStringLiteral("Utalasfelvesz ## 01/2    ") + key + deleting);

    const QString inserting = QStringLiteral("  insert into zrk_utalas ...");
    trace_.step(QStringLiteral("Utalasfelvesz ## 02/1    ") + key + inserting);
    const QString table = QStringLiteral("zrk_utalas");
    const int partner = PartnerCode(r.paymentMethod);
    Query q(db_,
            QStringLiteral("INSERT INTO zrk_utalas (szem_id, kod, nev, acimi, acimv, acimu, bszam, szoveg, "
                           "bank, id, crd, cru) VALUES (:s, :kod, :nev, :acimi, :acimv, :acimu, :bszam, "
                           "'munkabér', :bank, :id, :crd, :cru)"));
    q.bind(QStringLiteral("s"), personId)
        .bind(QStringLiteral("kod"), accountCode)
        .bind(QStringLiteral("nev"), Fitted(table, QStringLiteral("nev"), r.name))
        .bind(QStringLiteral("acimi"), Fitted(table, QStringLiteral("acimi"), r.postcode))
        .bind(QStringLiteral("acimv"), Fitted(table, QStringLiteral("acimv"), r.town, 20))
        .bind(QStringLiteral("acimu"), Fitted(table, QStringLiteral("acimu"), r.street))
        .bind(QStringLiteral("bszam"), Fitted(table, QStringLiteral("bszam"), r.account))
        .bind(QStringLiteral("bank"), partner)
        .bind(QStringLiteral("id"), personId)
        .bind(QStringLiteral("crd"), QDateTime(platform::Clock::today(), QTime(0, 0)))
        .bind(QStringLiteral("cru"), user_);
    try {
        RunTitled(q, QStringLiteral("Utalas hiba"), tell_);
    } catch (const TakeoverFailed&) {
        trace_.step(QStringLiteral("Utalasfelvesz ## 02/3    ") + key + QStringLiteral("  Utalas hiba") +
                    q.sql());
        throw;
    }
    trace_.step(QStringLiteral("Utalasfelvesz ## 02/2    ") + key + inserting);
}

void RecordPayItems::addPayItems(int personId, const StagedRecord& r)
{
    const QChar kind = r.kind();
    const bool deduction = r.deduction > 0;
    payroll::PayItems items(db_, user_, nextId_);
    std::optional<payroll::PersonInfo> person;
    int firstAdded = 0;
    // Element 0 switches an amount off. firstAdded keeps the id of the first new item only; an
    // amount accumulated into an open item returns 0 and leaves it unset.
    const auto add = [&](int element, bool condition, qint64 amount, int partner) {
        if (element > 0 && condition) {
            const int id = addPayItem(items, person, personId, element, amount, partner);
            if (firstAdded == 0)
                firstAdded = id;
        }
    };
    // The wage item is added even when its amount is 0. With 40 whole hours at 1500 the amount is
    // 60000.
    add(settings_.wageElement, true, WholeHours(r.hundredths) * r.hourlyWage, 0);
    // The kind is a single character, so the deduction lands under one element at most; kind '1'
    // matches none of these four.
    add(settings_.shareElement, kind == QLatin1Char('0') && deduction, r.deduction, 0);
    add(settings_.costElement, kind == QLatin1Char('2') && deduction, r.deduction, 0);
    add(settings_.leaveElement, kind == QLatin1Char('3') && deduction, r.deduction, 0);
    add(settings_.mealElement, kind == QLatin1Char('4') && deduction, r.deduction, 0);
    // The transfer item carries no amount, only the partner: method 2 gives 4 and other methods
    // stand for themselves, so 0 stays 0 and 3 stays 3, where PartnerCode would give 1.
    add(settings_.transferElement, true, 0, r.paymentMethod == 2 ? 4 : r.paymentMethod);
    // Without a new item there is no first id to link from, and a condition of id >= 0 would reach
    // the worker's older rows. The link below also relies on new ids being higher than earlier
    // ones.
    if (firstAdded == 0)
        return;
    payroll::CalculatedMark(db_, user_).changed(personId, payroll::Run::MonthEnd);
    // The new items and their companions name the staged record they came from.
    Query(db_, QStringLiteral("UPDATE zrk_jogc SET adok_kapok_id = :r WHERE szem_id = :s AND id >= :id AND "
                              "adok_kapok_id IS NULL AND fokifsz = 0"))
        .bind(QStringLiteral("r"), r.id)
        .bind(QStringLiteral("s"), personId)
        .bind(QStringLiteral("id"), firstAdded)
        .execSql();
}

// The person argument is the caller's cache: the first item that needs a new row fills it, and
// later items reuse it.
int RecordPayItems::addPayItem(payroll::PayItems& items, std::optional<payroll::PersonInfo>& person,
                               int personId, int element, qint64 amount, int partner)
{
    const payroll::Run run = payroll::Run::MonthEnd;
    try {
        if (const std::optional<int> open =
                items.openItemOf(personId, element, settings_.year, settings_.month, run)) {
            // An open item of 10000 with 2500 more becomes 12500; an amount of 0, as the transfer
            // item has, leaves the row untouched.
            if (amount != 0)
                items.changeAmount(*open, items.item(*open)->values.amount + amount);
            return 0;
        }
        payroll::PayItemValues values;
        values.amount = amount;
        values.partner = partner;
        if (!person)
            person = items.person(personId);
        const std::optional<payroll::PayElementInfo> what = person ? items.element(element) : std::nullopt;
        // A missing person or element: the pay items refuse it with their own message.
        if (!what)
            return items.add(personId, element, settings_.year, settings_.month, run, values);
        return items.addWithin(*person, *what, settings_.year, settings_.month, run, values);
    } catch (const std::invalid_argument& refused) {
        // A refusal by the pay items ends the takeover the same way as a failed statement: the
        // message is told first, then TakeoverFailed is thrown.
        tell_(QString::fromStdString(refused.what()));
        throw TakeoverFailed{};
    }
}

} // namespace student

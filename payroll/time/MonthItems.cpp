/*
 * Reads and writes time rows in zrk_tido, both those that stand for a whole month (tol = 0) and
 * those of single days. Each writing method opens a transaction, changes the rows, clears the
 * person's calculated flag and commits, so that the change and the flag belong to one unit. Some
 * writes address a single row by id and others address rows by person, month and code, which
 * matters when a code occurs more than once. The store supplies the connection, ids, user name and
 * month queries.
 */
#include "payroll/time/MonthItems.h"

#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace payroll {

using platform::Query;

// The table has eight numerals, so the ninth codes 69 and 79 are handled apart and have no colon.
// Code 64 gives index 3 and "Túlóra IV.:". Codes between the groups, such as 70 or 81, fall
// through to the last line.
QString CategoryCaption(int code)
{
    static const char* const roman[] = {"I.", "II.", "III.", "IV.", "V.", "VI.", "VII.", "VIII."};
    if (code >= 61 && code <= 68)
        return QStringLiteral("Túlóra %1:").arg(QString::fromLatin1(roman[code - 61]));
    if (code == 69)
        return QStringLiteral("Túlóra IX");
    if (code >= 71 && code <= 78)
        return QStringLiteral("Műszakpótlék %1:").arg(QString::fromLatin1(roman[code - 71]));
    if (code == 79)
        return QStringLiteral("Műszakpótlék IX");
    if (code == 80)
        return QStringLiteral("Müszakpótlék távolléti díjhoz:");
    if (code == 82)
        return QStringLiteral("Szabadságmegváltás:");
    if (code >= 91 && code <= 93)
        return QStringLiteral("Egyéb %1:").arg(QString::fromLatin1(roman[code - 91]));
    return QStringLiteral("Rendszerhiba");
}

// The first match in the store's order wins, and the caller gets a copy, so changing it does not
// touch the stored row.
std::optional<TimeRow> MonthItems::monthRow(int personId, int year, int month, int code) const
{
    for (const TimeRow& r : store_.rows(personId, year, month)) {
        if (r.from == 0 && r.code == code)
            return r;
    }
    return std::nullopt;
}

// The lookup only decides between insert and update; the statements then go by code and reach
// every month-level row of it, not just the one found. A value of 0 without a row still runs the
// DELETE, clears the flag and returns true.
bool MonthItems::setMonthOvertime(const TimePerson& who, int year, int month, int code, double value) const
{
    if (value < 0)
        return false;
    platform::TransactionGuard transaction(store_.connection());
    const std::optional<TimeRow> row = monthRow(who.id, year, month, code);
    if (value > 0 && !row) {
        TimeRow r;
        r.code = code;
        r.hours = value;
        r.origin = QStringLiteral("B");
        store_.insertRow(who, year, month, r);
    } else {
        Query q = store_.monthQuery(
            value > 0
                ? QStringLiteral("UPDATE zrk_tido SET ora = :v, lmd = :lmd, lmu = :lmu WHERE szem_id = :p "
                                 "AND ev = :ev AND honap = :ho AND tol = 0 AND kod = :kod")
                : QStringLiteral("DELETE FROM zrk_tido WHERE szem_id = :p AND ev = :ev AND honap = :ho AND "
                                 "tol = 0 AND kod = :kod"),
            who.id, year, month);
        // These three placeholders exist only in the UPDATE text, so they are bound only for it;
        // :kod occurs in both statements.
        if (value > 0)
            q.bind(QStringLiteral("v"), value)
                .bind(QStringLiteral("lmd"), platform::Clock::now())
                .bind(QStringLiteral("lmu"), store_.user());
        q.bind(QStringLiteral("kod"), code).execSql();
    }
    store_.clearCalculated(who.id);
    transaction.commit();
    return true;
}

// A given pay-off quantity takes precedence over the stored row, and without either the value is
// 0. For code 82 it stays in days; for other codes 2.5 days become 20 hours.
double MonthItems::itemStartValue(int personId, int year, int month, int code,
                                  const std::optional<double>& paidOff) const
{
    const std::optional<TimeRow> row = monthRow(personId, year, month, code);
    if (code == 82)
        return paidOff ? *paidOff : row ? row->workingDays : 0;
    return paidOff ? 8 * *paidOff : row ? row->hours : 0;
}

// Unlike setMonthOvertime(), this changes or deletes only the row that monthRow() found, by its
// id. A negative value for a code other than 82 writes no row, yet the calculated flag is still
// cleared.
void MonthItems::setMonthItem(const TimePerson& who, int year, int month, int code, double value) const
{
    platform::TransactionGuard transaction(store_.connection());
    const std::optional<TimeRow> row = monthRow(who.id, year, month, code);
    if (value > 0 || (value < 0 && code == 82)) {
        if (row) {
            store_.setQuantity(row->id, code, value);
        } else {
            TimeRow r;
            r.code = code;
            r.origin = QStringLiteral("B");
            // A new code 82 row holds whole days: the cast cuts 2.5 to 2 and -2.5 to -2.
            if (code == 82)
                r.workingDays = static_cast<int>(value);
            else
                r.hours = value;
            store_.insertRow(who, year, month, r);
        }
    } else if (value == 0 && row) {
        store_.deleteRow(row->id);
    }
    store_.clearCalculated(who.id);
    transaction.commit();
}

namespace {

// Rows are matched by code and first day, not by id, so rows of the person that share both are
// changed together. The passed row must carry its year, month and from.
Query sameDayRows(const TimeStore& store, const QString& sql, const TimePerson& who, const TimeRow& row)
{
    Query q = store.monthQuery(sql, who.id, row.year, row.month);
    q.bind(QStringLiteral("kod"), row.code).bind(QStringLiteral("tol"), row.from);
    return q;
}

// This range is narrower than the one in editable(): code 75 passes there but is refused by the
// two day-hours methods.
bool overtimeOrShift(int code)
{
    return code >= 61 && code <= 74;
}

} // namespace

bool MonthItems::changeDayHours(const TimePerson& who, const TimeRow& row, double value) const
{
    if (!overtimeOrShift(row.code))
        return false;
    // Handing over before the guard below is created keeps deleteDayHours() from opening a second
    // transaction inside this one.
    if (value <= 0)
        return deleteDayHours(who, row);
    platform::TransactionGuard transaction(store_.connection());
    store_.clearCalculated(who.id);
    Query q =
        sameDayRows(store_,
                    QStringLiteral("UPDATE zrk_tido SET ora = :v, lmd = :lmd, lmu = :lmu WHERE "
                                   "szem_id = :p AND ev = :ev AND honap = :ho AND kod = :kod AND tol = :tol"),
                    who, row);
    q.bind(QStringLiteral("v"), value)
        .bind(QStringLiteral("lmd"), platform::Clock::now())
        .bind(QStringLiteral("lmu"), store_.user())
        .execSql();
    // The result tells that the code was accepted; the number of rows the UPDATE reached is not
    // checked.
    transaction.commit();
    return true;
}

bool MonthItems::deleteDayHours(const TimePerson& who, const TimeRow& row) const
{
    if (!overtimeOrShift(row.code))
        return false;
    platform::TransactionGuard transaction(store_.connection());
    store_.clearCalculated(who.id);
    sameDayRows(
        store_,
        QStringLiteral("DELETE FROM zrk_tido WHERE szem_id = :p AND ev = :ev AND honap = :ho AND kod = :kod "
                       "AND tol = :tol"),
        who, row)
        .execSql();
    transaction.commit();
    return true;
}

bool MonthItems::editable(const TimeRow& row)
{
    return (row.code >= 61 && row.code <= 79) || row.code == 82 || (row.code >= 91 && row.code <= 93) ||
           row.origin == QStringLiteral("C");
}

// Takes the lowest id when several rows qualify. Only id, code, days, workingDays and hours are
// read, so the result does not suit changeDayHours() or deleteDayHours(), which need year, month
// and from.
std::optional<TimeRow> MonthItems::otherRow(int personId, int year, int month) const
{
    Query q = store_.monthQuery(
        QStringLiteral("SELECT id, kod, nap1, nap2, ora FROM zrk_tido WHERE szem_id = :p AND "
                       "ev = :ev AND honap = :ho AND tol = 0 AND (kod < 61 OR kod > 73) AND "
                       "kod <> 82 ORDER BY id"),
        personId, year, month);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    TimeRow r;
    r.id = q.field(QStringLiteral("id")).asInt();
    r.code = q.field(QStringLiteral("kod")).asInt();
    r.days = q.field(QStringLiteral("nap1")).asInt();
    r.workingDays = q.field(QStringLiteral("nap2")).asInt();
    r.hours = q.field(QStringLiteral("ora")).asFloat();
    return r;
}

// The filter has to agree with the one in the SQL of otherRow(); otherwise a row could be found
// whose code is not on offer, or the reverse.
QList<std::pair<int, QString>> MonthItems::otherCodes() const
{
    QList<std::pair<int, QString>> out;
    for (const auto& code : store_.codes()) {
        if ((code.first < 61 || code.first > 73) && code.first != 82)
            out << code;
    }
    return out;
}

int MonthItems::writeOther(const TimePerson& who, int year, int month, std::optional<int> rowId,
                           const OtherItem& item) const
{
    platform::TransactionGuard transaction(store_.connection());
    store_.clearCalculated(who.id);
    // An update rewrites quantities and code only. The item's mode, month, payment and closing are
    // not looked at here, so the row keeps its kind, month and day range. Fractions of first and
    // second are dropped.
    if (rowId) {
        Query q(store_.connection(),
                QStringLiteral("UPDATE zrk_tido SET nap1 = :n1, nap2 = :n2, ora = :ora, kod = :kod, "
                               "lmd = :lmd, lmu = :lmu WHERE id = :id"));
        q.bind(QStringLiteral("n1"), static_cast<int>(item.first))
            .bind(QStringLiteral("n2"), static_cast<int>(item.second))
            .bind(QStringLiteral("ora"), item.third)
            .bind(QStringLiteral("kod"), item.code)
            .bind(QStringLiteral("lmd"), platform::Clock::now())
            .bind(QStringLiteral("lmu"), store_.user())
            .bind(QStringLiteral("id"), *rowId)
            .execSql();
        transaction.commit();
        return *rowId;
    }
    // The mode decides what first and second mean. In mode "Y", 5 and 9 become tol = 5 and ig = 9,
    // with the quantities set to 0 and the item's own month, payment and closing. In the other
    // modes, 3, 2 and 16 become nap1 = 3, nap2 = 2 and ora = 16, with tol and ig at 0. The year
    // comes from the argument in both cases.
    const bool release = item.mode == QLatin1Char('Y');
    // The id is fetched before the INSERT because the new row stores it and the caller gets it
    // back.
    const int id = store_.nextId();
    Query q(store_.connection(),
            QStringLiteral("INSERT INTO zrk_tido (id, szem_id, szemely, ev, honap, kod, tol, ig, "
                           "nap1, nap2, ora, snap, sora, ab, kifsz, fokifsz, crd, cru) VALUES "
                           "(:id, :p, :n, :ev, :ho, :kod, :tol, :ig, :n1, :n2, :ora, 0, 0, :ab, "
                           ":kifsz, :fokifsz, :crd, :cru)"));
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("p"), who.id)
        .bind(QStringLiteral("n"), who.number)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), release ? item.month : month)
        .bind(QStringLiteral("kod"), item.code)
        .bind(QStringLiteral("tol"), release ? static_cast<int>(item.first) : 0)
        .bind(QStringLiteral("ig"), release ? static_cast<int>(item.second) : 0)
        .bind(QStringLiteral("n1"), release ? 0 : static_cast<int>(item.first))
        .bind(QStringLiteral("n2"), release ? 0 : static_cast<int>(item.second))
        .bind(QStringLiteral("ora"), release ? 0.0 : item.third)
        .bind(QStringLiteral("ab"), release                         ? QStringLiteral("K")
                                    : item.mode == QLatin1Char('M') ? QStringLiteral("M")
                                                                    : QStringLiteral("C"))
        .bind(QStringLiteral("kifsz"), release ? item.payment : who.payment)
        .bind(QStringLiteral("fokifsz"), release ? item.closing : 0)
        .bind(QStringLiteral("crd"), platform::Clock::now())
        .bind(QStringLiteral("cru"), store_.user())
        .execSql();
    transaction.commit();
    return id;
}

} // namespace payroll

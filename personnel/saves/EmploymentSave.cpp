/*
 * Writes one employment page to the database in a single outer transaction, with save() driving
 * the private steps in a fixed order. The stored entry and exit are read before anything is
 * changed, because comparing them with the new dates decides whether leave is recomputed and
 * whether the month is rebuilt. The history copy has to run before the person row is overwritten,
 * and the exit month's base row after it, since that step reads the exit back from the table. The
 * stored procedures run on the same connection, behind the updates that precede them. Failures of
 * the guarded rebuild statements are collected as texts; any other database error leaves save()
 * before its commit.
 */
#include "personnel/saves/EmploymentSave.h"

#include "database/SchemaModel.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QVariant>

using platform::Query;

namespace {

// A real date stands for "no exit", so the comparisons below need no separate case: the open end
// is later than the last day of an ordinary month and equals a stored open end.
const QDate openEnd(9999, 12, 31);
const QString person = QStringLiteral("zrk_kszt");

// A text cut to the width of its column of the person row; a null for an empty text.
QVariant cut(const QString& column, const QString& text)
{
    // A width of zero or less leaves the text whole; with a width of 10, a text of 14 characters
    // keeps its first 10.
    const int width = database::columnWidth(person, column);
    const QString value = width > 0 ? text.left(width) : text;
    return value.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(value);
}

// A decimal typed with a point or a comma, as the text the database reads; a null when empty.
QVariant decimalText(const QString& text)
{
    // "7,5" becomes "7.5". Text that does not parse gives a null too: "1.234,5" turns into
    // "1.234.5", which is no number. The checked text is passed on rather than the double, so the
    // digits reach the database as typed.
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    t.toDouble(&ok);
    return ok ? QVariant(t) : QVariant(QMetaType(QMetaType::QString));
}

// Counts from the first of the month, which makes leap years come out right: for February 2024 it
// adds 28 days to the 1st and gives the 29th.
QDate lastDayOf(int year, int month)
{
    const QDate first(year, month, 1);
    return first.addDays(first.daysInMonth() - 1);
}

// Takes a year but no month, and save() passes the window's year even when the entry or exit lies
// in another one. An error thrown here is not caught, so it ends the whole save.
void runLeave(platform::Connection& db, int personId, int year)
{
    platform::StoredProc leave(db, QStringLiteral("ZRK_bf_szabszam_2015"));
    leave.declareParameters();
    leave.param(QStringLiteral("@szem_id")).setValue(personId);
    leave.param(QStringLiteral("@ev")).setValue(year);
    leave.execProc();
}

} // namespace

EmploymentSave::EmploymentSave(platform::Connection& db, std::function<int()> nextId, QString userId,
                               QString userName, int year, int month)
    : db_(db), nextId_(std::move(nextId)), userId_(std::move(userId)), userName_(std::move(userName)),
      year_(year), month_(month)
{
}

QString EmploymentSave::leaverSheetProcedure(int exitYear)
{
    switch (exitYear) {
    case 2017:
        return QStringLiteral("ZRK_kilap17");
    case 2015:
        return QStringLiteral("ZRK_kilap15");
    case 2013:
        return QStringLiteral("ZRK_kilap13");
    // runLeaverSheet takes the empty name as "nothing to call", so an exit in 2016, for example,
    // gets no sheet. A further year needs its own case here.
    default:
        return {};
    }
}

QString EmploymentSave::partialMonthFlag(const QDate& exit)
{
    // An exit on 29 February 2024 gives "N", one on 28 February 2024 gives "I".
    return exit.day() == exit.daysInMonth() ? QStringLiteral("N") : QStringLiteral("I");
}

QStringList EmploymentSave::save(int personId, const EmploymentInput& input, bool newPerson)
{
    platform::TransactionGuard transaction(db_);
    // The person row is held first: two saves of one person number their history rows one after the
    // other, never both from the same count.
    Query hold(db_, QStringLiteral("UPDATE zrk_kszt SET szem_id = szem_id WHERE szem_id = :p"));
    hold.bind(QStringLiteral("p"), personId).execSql();
    Query stored(db_, QStringLiteral("SELECT belep, kilep FROM zrk_kszt WHERE szem_id = :p"));
    stored.bind(QStringLiteral("p"), personId).open();
    // When this is false both stored dates stay invalid, so a valid new entry counts as moved,
    // which starts the leave run and possibly the month rebuild.
    const bool known = !newPerson && !stored.isEmpty();
    const QDate storedEntry = known ? stored.field(0).asDate() : QDate();
    const QDate storedExit = known ? stored.field(1).asDate() : QDate();
    // From here on the exit is a valid date. It has to be replaced before the comparison with the
    // stored exit, otherwise a person who keeps the open end would look changed.
    const QDate exit = input.exit.isValid() ? input.exit : openEnd;

    // Whether the entry or the exit moved to a day of the window's month (its year and its month).
    const auto inWindowMonth = [this](const QDate& d) {
        return d.isValid() && d.year() == year_ && d.month() == month_;
    };
    // With the window at May 2024, an exit going from the open end to 20 May 2024 sets this. For a
    // new person without an exit the invalid stored date differs from the open end, but December
    // 9999 is not the window's month, so the entry alone decides.
    const bool monthTouched = (storedEntry != input.entry && inWindowMonth(input.entry)) ||
                              (storedExit != exit && inWindowMonth(exit));

    // Must stay ahead of updatePerson: the history row is copied from the person row, which still
    // holds the old values at this point.
    writeHistory(personId);
    updatePerson(personId, input, exit);
    updateMonth(personId, input);
    followTimeHeaders(personId, input.entry, exit);
    addExitMonthRow(personId);
    if (storedEntry != input.entry)
        runLeave(db_, personId, year_);
    // Dates in the year 9999 count as the open end. A real exit starts both procedures even when
    // it has not changed, so repeating the save refreshes the leave and the sheet.
    if (exit < QDate(9999, 1, 1)) {
        runLeave(db_, personId, year_);
        runLeaverSheet(personId, exit);
    }
    QStringList failures;
    if (monthTouched)
        failures = rebuildMonth(personId, input.entry, exit);
    // Reached with failures in the list as well: the guarded statements have been undone singly,
    // and the rest of the save is kept.
    transaction.commit();
    return failures;
}

void EmploymentSave::writeHistory(int personId)
{
    // The count supplies the next history number: with three rows stored, the new one gets 4. This
    // relies on the person row being held by save() and on history rows not being removed.
    Query count(db_, QStringLiteral("SELECT COUNT(*) FROM zrk__old_kszt WHERE szem_id = :p"));
    count.bind(QStringLiteral("p"), personId).open();
    Query q(db_, QStringLiteral(
                     "INSERT INTO zrk__old_kszt (ssz, szemely, nev, jogvi, allom, belep, kilep, anev, lnev, "
                     "adosz, tajsz, szuldat, szulh, neme, szem_id, crd, cru) "
                     "SELECT :ssz, szemely, nev, jogvi, allom, belep, kilep, anev, lnev, adosz, tajsz, "
                     "szuldat, szulh, neme, szem_id, :day, :user FROM zrk_kszt WHERE szem_id = :p"));
    // The history is stamped with the user's name, cut to its column, whereas the other updates
    // here stamp the user's id.
    q.bind(QStringLiteral("ssz"), count.field(0).asInt() + 1)
        .bind(QStringLiteral("day"), platform::Clock::today())
        .bind(QStringLiteral("user"),
              userName_.left(database::columnWidth(QStringLiteral("zrk__old_kszt"), QStringLiteral("cru"))))
        .bind(QStringLiteral("p"), personId);
    q.execSql();
}

void EmploymentSave::updatePerson(int personId, const EmploymentInput& in, const QDate& exit)
{
    // The order has to match EmploymentInput::address, since both are walked by the same index:
    // postcode, town and street line of the permanent, then the temporary, then the mailing
    // address. Index 3 is thus the temporary postcode and goes to `icimi`.
    static const char* const addressColumns[9] = {"acimi", "acimv", "acimu", "icimi", "icimv",
                                                  "icimu", "lcimi", "lcimv", "lcimu"};
    QString sql = QStringLiteral(
        "UPDATE zrk_kszt SET szulh = :szulh, szulhirsz = :szulhirsz, adosz = :adosz, nytszam = :nytszam, "
        "osterm_ig = :osterm_ig, tajsz = :tajsz, anev = :anev, anev_vez = :anev_vez, "
        "anev_ker1 = :anev_ker1, anev_ker2 = :anev_ker2, lnev_vez = :lnev_vez, lnev_ker1 = :lnev_ker1, "
        "lnev_ker2 = :lnev_ker2, lnev = :lnev, allamp = :allamp, mrendn = :mrendn, mrendr = :mrendr, "
        "munkarend = :munkarend, neme = :neme, jogvi = :jogvi, allom = :allom, belep = :belep, "
        "kilep = :kilep, szuldat = :szuldat, lmd = :now, lmu = :user");
    // Placeholders carry the name of their column, which lets the binding loop below derive them
    // from the same array. The names are fixed literals; the typed values go in through bind.
    for (const char* column : addressColumns)
        sql += QStringLiteral(", %1 = :%1").arg(QLatin1String(column));
    sql += QStringLiteral(" WHERE szem_id = :p");
    Query q(db_, sql);
    // One name serves as column, placeholder and key of the width lookup. A field added here also
    // needs its assignment in the statement above. The pointers refer to the caller's input, which
    // outlives the query.
    const std::pair<const char*, const QString*> texts[] = {
        {"szulh", &in.birthPlace},        {"szulhirsz", &in.birthPostcode}, {"adosz", &in.taxId},
        {"nytszam", &in.pensionerNumber}, {"osterm_ig", &in.producerCard},  {"tajsz", &in.taj},
        {"anev", &in.motherName},         {"anev_vez", &in.motherLast},     {"anev_ker1", &in.motherFirst1},
        {"anev_ker2", &in.motherFirst2},  {"lnev_vez", &in.birthLast},      {"lnev_ker1", &in.birthFirst1},
        {"lnev_ker2", &in.birthFirst2},   {"lnev", &in.birthName},          {"allamp", &in.citizenship}};
    for (const auto& [column, value] : texts)
        q.bind(QString::fromLatin1(column), cut(QString::fromLatin1(column), value->trimmed()));
    for (int i = 0; i < 9; ++i)
        q.bind(QString::fromLatin1(addressColumns[i]),
               cut(QString::fromLatin1(addressColumns[i]), in.address[i].trimmed()));
    // The sex and legal relation codes start at 1, so combo position 0 is stored as 1; the staff
    // category is stored as its position.
    q.bind(QStringLiteral("mrendn"), decimalText(in.dailyHours))
        .bind(QStringLiteral("mrendr"), decimalText(in.shortDayHours))
        .bind(QStringLiteral("munkarend"), in.workSchedule)
        .bind(QStringLiteral("neme"), in.sexIndex + 1)
        .bind(QStringLiteral("jogvi"), in.legalRelationIndex + 1)
        .bind(QStringLiteral("allom"), in.staffCategoryIndex)
        .bind(QStringLiteral("belep"), in.entry)
        .bind(QStringLiteral("kilep"), exit)
        .bind(QStringLiteral("szuldat"), in.birth)
        .bind(QStringLiteral("now"), platform::Clock::now())
        .bind(QStringLiteral("user"), userId_)
        .bind(QStringLiteral("p"), personId);
    q.execSql();
}

// Changes an existing row of the window's month and inserts none, so without such a row nothing is
// written. Hours, legal relation and staff category are converted exactly as in updatePerson,
// which keeps the month's row in step with the person row.
void EmploymentSave::updateMonth(int personId, const EmploymentInput& in)
{
    Query q(db_, QStringLiteral("UPDATE zrk_kszt2 SET besbero = :wage, besberj = :unit, mrendn = :mrendn, "
                                "mrendr = :mrendr, jogvi = :jogvi, allom = :allom, lmd = :now, lmu = :user "
                                "WHERE szem_id = :p AND ev = :ev AND honap = :ho"));
    q.bind(QStringLiteral("wage"), decimalText(in.wage))
        .bind(QStringLiteral("unit"), in.wageUnitIndex == 0 ? QStringLiteral("H") : QStringLiteral("O"))
        .bind(QStringLiteral("mrendn"), decimalText(in.dailyHours))
        .bind(QStringLiteral("mrendr"), decimalText(in.shortDayHours))
        .bind(QStringLiteral("jogvi"), in.legalRelationIndex + 1)
        .bind(QStringLiteral("allom"), in.staffCategoryIndex)
        .bind(QStringLiteral("now"), platform::Clock::now())
        .bind(QStringLiteral("user"), userId_)
        .bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("ev"), year_)
        .bind(QStringLiteral("ho"), month_);
    q.execSql();
}

void EmploymentSave::followTimeHeaders(int personId, const QDate& entry, const QDate& exit)
{
    // Each date addresses the header of its own month, not the window's: an entry of 11 March 2024
    // sets `datt` of the March 2024 header. If the window's month is rebuilt afterwards, its
    // header is deleted and written anew with the same limits.
    const std::pair<const char*, QDate> ends[] = {{"datt", entry}, {"dati", exit}};
    for (const auto& [column, day] : ends) {
        if (!day.isValid())
            continue;
        // A placeholder cannot stand for a column name, so the name is inserted from the fixed
        // pairs above.
        Query q(db_,
                QStringLiteral("UPDATE zrk_ido SET %1 = :d WHERE szem_id = :p AND ev = :ev AND honap = :ho")
                    .arg(QLatin1String(column)));
        q.bind(QStringLiteral("d"), day)
            .bind(QStringLiteral("p"), personId)
            .bind(QStringLiteral("ev"), day.year())
            .bind(QStringLiteral("ho"), day.month());
        q.execSql();
    }
}

// The base row of the exit month, once; a person without an exit date (the open end) gets none.
void EmploymentSave::addExitMonthRow(int personId)
{
    // Reads the exit from the table rather than taking it as a parameter, so it sees the new date
    // only because updatePerson ran earlier in the same transaction.
    Query stored(db_, QStringLiteral("SELECT kilep FROM zrk_kszt WHERE szem_id = :p"));
    stored.bind(QStringLiteral("p"), personId).open();
    const QDate exit = stored.isEmpty() ? QDate() : stored.field(0).asDate();
    if (!exit.isValid() || exit >= QDate(9999, 1, 1))
        return;
    Query have(
        db_, QStringLiteral("SELECT COUNT(*) FROM zrk_havi WHERE szem_id = :p AND ev = :ev AND honap = :ho"));
    have.bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("ev"), exit.year())
        .bind(QStringLiteral("ho"), exit.month())
        .open();
    // Repeated saves with the same exit month stop here, before an id is drawn, and leave the
    // existing row as it is.
    if (have.field(0).asInt() > 0)
        return;
    Query q(db_, QStringLiteral(
                     "INSERT INTO zrk_havi (szem_id, ev, honap, ver, id) VALUES (:p, :ev, :ho, 3, :id)"));
    q.bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("ev"), exit.year())
        .bind(QStringLiteral("ho"), exit.month())
        .bind(QStringLiteral("id"), nextId_());
    q.execSql();
}

// Called with a real exit, since save() filters out the open end first. The month and the
// whole-month flag are both taken from that one date.
void EmploymentSave::runLeaverSheet(int personId, const QDate& exit)
{
    const QString name = leaverSheetProcedure(exit.year());
    if (name.isEmpty())
        return;
    platform::StoredProc sheet(db_, name);
    sheet.declareParameters();
    sheet.param(QStringLiteral("@xbszem_id")).setValue(personId);
    sheet.param(QStringLiteral("@xbev")).setValue(exit.year());
    sheet.param(QStringLiteral("@xbkilepho")).setValue(exit.month());
    sheet.param(QStringLiteral("@xbtortho")).setValue(partialMonthFlag(exit));
    sheet.execProc();
}

// Deletes the window month's time rows and header, writes the header anew from the person's calendar
// and has the server rebuild the month's generated time data. The header's first and last day are
// those of the employment within the month (the entry and exit date where they fall into it), so that
// the rebuild generates rows only for the days employed. A guarded statement that fails is
// reported by its code and undone alone; the rebuild goes on.
QStringList EmploymentSave::rebuildMonth(int personId, const QDate& entry, const QDate& exit)
{
    QStringList failures;
    // Runs a step in a transaction nested in that of save(). When the step throws, the nested
    // guard is destroyed uncommitted before the handler adds the code to the list. Errors of other
    // types than DbError pass through and end the save.
    const auto guarded = [this, &failures](const QString& failure, const std::function<void()>& step) {
        try {
            platform::TransactionGuard savepoint(db_);
            step();
            savepoint.commit();
        } catch (const platform::DbError&) {
            failures << failure;
        }
    };
    guarded(timeRowsFailure, [this, personId] {
        Query q(db_, QStringLiteral("DELETE FROM zrk_tido WHERE szem_id = :p AND ev = :ev AND honap = :ho"));
        q.bind(QStringLiteral("p"), personId)
            .bind(QStringLiteral("ev"), year_)
            .bind(QStringLiteral("ho"), month_);
        q.execSql();
    });
    guarded(timeHeaderDeleteFailure, [this, personId] {
        Query q(db_, QStringLiteral("DELETE FROM zrk_ido WHERE szem_id = :p AND ev = :ev AND honap = :ho"));
        q.bind(QStringLiteral("p"), personId)
            .bind(QStringLiteral("ev"), year_)
            .bind(QStringLiteral("ho"), month_);
        q.execSql();
    });
    const QDate first(year_, month_, 1);
    // Limits the header to the days employed: in May 2024 an entry on the 13th with the open end
    // gives 13 to 31 May, while an entry in April gives the 1st as first day.
    const QDate from = entry.isValid() && entry > first ? entry : first;
    const QDate last = lastDayOf(year_, month_);
    const QDate to = exit.isValid() && exit < last ? exit : last;
    guarded(timeHeaderInsertFailure, [this, personId, from, to] {
        // The schedule is read from the person row, so the one just saved by updatePerson applies.
        // Without a `zrk_pszak` row for that schedule, year and month the join finds nothing and
        // no header is inserted, which is not an error and adds nothing to the failures.
        Query q(db_,
                QStringLiteral(
                    "INSERT INTO zrk_ido (szem_id, ev, honap, kifsz, fokifsz, datt, dati, munkarend, napnm, "
                    "naprm, napp, napu, id) "
                    "SELECT k.szem_id, :ev, :ho, 0, 0, :first, :last, c.munkarend, c.napnm, c.naprm, "
                    "c.napp, c.napu, :id FROM zrk_kszt k JOIN zrk_pszak c ON c.azonosito = k.munkarend "
                    "AND c.ev = :ev2 AND c.ho = :ho2 WHERE k.szem_id = :p"));
        q.bind(QStringLiteral("ev"), year_)
            .bind(QStringLiteral("ho"), month_)
            .bind(QStringLiteral("first"), from)
            .bind(QStringLiteral("last"), to)
            .bind(QStringLiteral("id"), nextId_())
            .bind(QStringLiteral("ev2"), year_)
            .bind(QStringLiteral("ho2"), month_)
            .bind(QStringLiteral("p"), personId);
        q.execSql();
    });
    // Runs outside the guards, after the header is in place: an error here is thrown to the caller
    // and undoes the whole save, unlike a failure of the three statements above.
    platform::StoredProc rebuild(db_, QStringLiteral("ZRK_W_TIDO"));
    rebuild.declareParameters();
    rebuild.param(QStringLiteral("@xbszem_id")).setValue(personId);
    rebuild.param(QStringLiteral("@xbev")).setValue(year_);
    rebuild.param(QStringLiteral("@xbhonap")).setValue(month_);
    rebuild.execProc();
    return failures;
}

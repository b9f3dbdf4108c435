/*
 * Writes a new person's rows for one year under one outer transaction. It first reads the default
 * payment place and unit, then inserts the person row with a number that is checked and, if drawn
 * automatically, drawn again after a clash. The year row, the leave procedure, the month rows and
 * the dated series follow, tied together by the caller's person id. Each step sets its code before
 * it runs, so that a database error can be turned into a coded CreationError. The commit comes
 * last, once every step has succeeded.
 */
#include "personnel/saves/PersonCreation.h"

#include "database/SchemaModel.h"
#include "personnel/saves/DatedSeries.h"
#include "personnel/saves/PersonnelNumber.h"
#include "personnel/saves/SaveFailure.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <optional>

using platform::Query;

namespace {

const QDate openEnd(9999, 12, 31);

// Cuts to the column's width before trimming, so a blank left at the cut is removed too: at width
// 5, "Anna Maria" is cut to "Anna " and stored as "Anna". A width of 0 or less leaves the text
// uncut, and a text with nothing left becomes NULL.
QVariant textOrNull(const QString& column, const QString& text)
{
    const int width = database::columnWidth(QStringLiteral("zrk_kszt"), column);
    const QString value = (width > 0 ? text.left(width) : text).trimmed();
    return value.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(value);
}

} // namespace

// The connection is kept by reference and must outlive this object. The id function is called many
// times in one creation, for the year row and for rows of each month.
PersonCreation::PersonCreation(platform::Connection& db, std::function<int()> nextId, QString userId,
                               int year, int month)
    : db_(db), nextId_(std::move(nextId)), userId_(std::move(userId)), year_(year), month_(month)
{
}

int PersonCreation::nextPersonnelNumber(platform::Connection& db, int from)
{
    // The start number needs its own test, because the query below looks only at numbers in use
    // and could never return a free start.
    Query first(db, QStringLiteral("SELECT COUNT(*) FROM zrk_kszt WHERE szemely = :n"));
    first.bind(QStringLiteral("n"), from).open();
    if (first.field(0).asInt() == 0)
        return from;
    // Finds the lowest used number whose successor is free and adds 1: with 100, 101 and 103 in
    // use and a start of 100, the result is 102. The start is in use at this point, so the highest
    // used number always qualifies and the minimum is not null.
    Query q(db,
            QStringLiteral("SELECT MIN(a.szemely) + 1 FROM zrk_kszt a WHERE a.szemely >= :n AND NOT EXISTS "
                           "(SELECT 1 FROM zrk_kszt b WHERE b.szemely = a.szemely + 1)"));
    q.bind(QStringLiteral("n"), from).open();
    return q.field(0).asInt();
}

QString PersonCreation::firstCodeOfType(platform::Connection& db, const QString& type)
{
    Query q(db, QStringLiteral("SELECT MIN(kod) FROM zrk_kod WHERE tipus = :t"));
    q.bind(QStringLiteral("t"), type).open();
    // MIN returns one row holding null when no code matches, so the null test is the one that
    // recognises a type without codes.
    return q.isEmpty() || q.field(0).isNull() ? QString() : QString::number(q.field(0).asInt());
}

int PersonCreation::dnapValue(int windowMonth, const QDate& today)
{
    // Window month 3 on 15 May gives 30515: the leading part comes from the window, the last four
    // digits from today's date.
    return windowMonth * 10000 + today.month() * 100 + today.day();
}

// Builds the text by step code, then adds the given statement and database error on lines of their
// own. Codes without a branch here, such as "A4#3", take the general form. For A5 the month falls
// back to January while failedMonth_ is still 0, since month 0 would make an invalid date.
QString PersonCreation::failureMessage(const QString& code, const QString& statement,
                                       const QString& error) const
{
    // The person row's and the working-time header's failures name two following messages: the
    // user and the moment, or the month's first day, then the statement.
    QString text;
    if (code == QLatin1String("A1"))
        text = savefailure::prefix + code + savefailure::twoMessages + QLatin1Char('\n') + userId_ +
               QLatin1Char('\n') + platform::Clock::now().toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    else if (code == QLatin1String("A5"))
        text = savefailure::prefix + code + savefailure::twoMessages + QLatin1Char('\n') +
               QDate(year_, failedMonth_ > 0 ? failedMonth_ : 1, 1).toString(QStringLiteral("yyyy.MM.dd"));
    else if (code == QLatin1String("A2"))
        text = QStringLiteral("Hiba lépett fel! A hiba kódja: A2") + savefailure::oneMessage;
    else
        text = savefailure::coded(code);
    return text + QLatin1Char('\n') + statement + QLatin1Char('\n') + error;
}

int PersonCreation::create(const NewPerson& p, int autoNumberFrom)
{
    // Declared outside the try, so it is still open while the catch builds its message and ends
    // uncommitted when the exception leaves the function.
    platform::TransactionGuard transaction(db_);
    // Each step's statement fails with its own code.
    QString code;
    Query q(db_);
    // Records the code before executing, so that the catch below finds the code of the step that
    // threw. Both variables are captured by reference; the caller must have set the SQL and its
    // binds on q.
    const auto run = [&code, &q](const QString& stepCode) {
        code = stepCode;
        q.execSql();
    };
    try {
        // Either code may come back empty. The person row then gets NULL in that column, and the
        // matching series is skipped at the end.
        const QString payPlace = firstCodeOfType(db_, QStringLiteral("K"));
        const QString unit = firstCodeOfType(db_, QStringLiteral("S"));
        int number = p.number;
        // Read once, so that the person row and the month base rows carry the same creation
        // moment, and dnap the same day.
        const QDateTime now = platform::Clock::now();
        const QDate exit = p.exit.isValid() ? p.exit : openEnd;

        // The person row with its number, checked inside this transaction. The unique index decides a
        // race with another clerk's creation: the insert then fails, and an automatic number is drawn
        // again (the other clerk's row is visible now), a typed one is refused with the clear message.
        for (int attempt = 1;; ++attempt) {
            if (autoNumberFrom > 0)
                number = nextPersonnelNumber(db_, autoNumberFrom);
            if (personnelnumber::isTaken(db_, number, p.personId))
                throw CreationError{personnelnumber::takenMessage(number)};
            std::optional<platform::DbError> failed;
            {
                // The inner guard encloses only this insert, so a failed attempt can be undone
                // while the outer transaction goes on to another try. The error is copied out to
                // be judged after this guard has closed.
                platform::TransactionGuard insert(db_);
                try {
                    q.setSql(QStringLiteral(
                        "INSERT INTO zrk_kszt (szemely, szem_id, nev, enev, ev, dnap, ver, kezelo, szerv, "
                        "kifh, crd, cru, belep, kilep, szuldat, nev_vez, nev_ker1, nev_ker2, szamfa, szamfb) "
                        "VALUES "
                        "(:szemely, :p, :nev, :enev, :ev, :dnap, 1, 1, :szerv, :kifh, :now, :user, :belep, "
                        ":kilep, :szuldat, :vez, :ker1, :ker2, 'N', 'N')"));
                    q.bind(QStringLiteral("szemely"), number)
                        .bind(QStringLiteral("p"), p.personId)
                        .bind(QStringLiteral("nev"), textOrNull(QStringLiteral("nev"), p.name))
                        .bind(QStringLiteral("enev"), textOrNull(QStringLiteral("enev"), p.prefix))
                        .bind(QStringLiteral("ev"), year_)
                        .bind(QStringLiteral("dnap"), dnapValue(month_, now.date()))
                        .bind(QStringLiteral("szerv"),
                              unit.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(unit.toInt()))
                        .bind(QStringLiteral("kifh"), payPlace.isEmpty() ? QVariant(QMetaType(QMetaType::Int))
                                                                         : QVariant(payPlace.toInt()))
                        .bind(QStringLiteral("now"), now)
                        .bind(QStringLiteral("user"), userId_)
                        .bind(QStringLiteral("belep"), p.entry)
                        .bind(QStringLiteral("kilep"), exit)
                        .bind(QStringLiteral("szuldat"), p.birth)
                        .bind(QStringLiteral("vez"), textOrNull(QStringLiteral("nev_vez"), p.nameLast))
                        .bind(QStringLiteral("ker1"), textOrNull(QStringLiteral("nev_ker1"), p.nameFirst1))
                        .bind(QStringLiteral("ker2"), textOrNull(QStringLiteral("nev_ker2"), p.nameFirst2));
                    code = QStringLiteral("A1");
                    q.execSql();
                    insert.commit();
                } catch (const platform::DbError& e) {
                    failed = e;
                }
            }
            if (!failed)
                break;
            // A number that is still free means the insert failed for some other reason, so the
            // error is passed to the outer catch and reported under A1.
            if (!personnelnumber::isTaken(db_, number, p.personId))
                throw *failed;
            // A typed number is refused at its first clash. An automatic one gets up to five
            // attempts, after which the last number drawn is named in the refusal.
            if (autoNumberFrom <= 0 || attempt >= 5)
                throw CreationError{personnelnumber::takenMessage(number)};
        }

        q.setSql(QStringLiteral("INSERT INTO zrk_havih (szem_id, id, ev, ver) VALUES (:p, :id, :ev, 1)"));
        q.bind(QStringLiteral("p"), p.personId)
            .bind(QStringLiteral("id"), nextId_())
            .bind(QStringLiteral("ev"), year_);
        run(QStringLiteral("A2"));

        // The procedure does not run through q, so the step code is set by hand instead of by run.
        code = QStringLiteral("A3");
        platform::StoredProc leave(db_, QStringLiteral("ZRK_bf_szabszam_2015"));
        leave.declareParameters();
        leave.param(QStringLiteral("@szem_id")).setValue(p.personId);
        leave.param(QStringLiteral("@ev")).setValue(year_);
        leave.execProc();

        for (int m = 1; m <= 12; ++m) {
            const QDate first(year_, m, 1);
            // The month's length less one day is added to the first: 1 February 2024 plus 28 days
            // gives 29 February.
            const QDate last = first.addDays(first.daysInMonth() - 1);
            q.setSql(QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, ver, crd, cru) "
                                    "VALUES (:p, :ev, :ho, 1, :now, :user)"));
            q.bind(QStringLiteral("p"), p.personId)
                .bind(QStringLiteral("ev"), year_)
                .bind(QStringLiteral("ho"), m)
                .bind(QStringLiteral("now"), now)
                .bind(QStringLiteral("user"), userId_);
            // The month is part of the code, so a failure in March reports "A4#3". The base row
            // and the zrk_havi row of a month share it.
            run(QStringLiteral("A4#%1").arg(m));

            q.setSql(QStringLiteral(
                "INSERT INTO zrk_havi (szem_id, id, ev, honap, ver) VALUES (:p, :id, :ev, :ho, 1)"));
            q.bind(QStringLiteral("p"), p.personId)
                .bind(QStringLiteral("id"), nextId_())
                .bind(QStringLiteral("ev"), year_)
                .bind(QStringLiteral("ho"), m);
            run(QStringLiteral("A4#%1").arg(m));

            // The working-time values are copied from calendar 0 for the same year and month. If
            // that calendar has no row for the month, the SELECT yields nothing and no header is
            // inserted, without an error.
            q.setSql(QStringLiteral(
                "INSERT INTO zrk_ido (szem_id, ev, honap, kifsz, fokifsz, munkarend, napnm, naprm, napp, "
                "napu, id, "
                "ver, datt, dati) SELECT :p, :ev, :ho, 0, 0, c.munkarend, c.napnm, c.naprm, c.napp, c.napu, "
                ":id, 0, "
                ":first, :last FROM zrk_pszak c WHERE c.azonosito = 0 AND c.ev = :ev2 AND c.ho = :ho2"));
            q.bind(QStringLiteral("p"), p.personId)
                .bind(QStringLiteral("ev"), year_)
                .bind(QStringLiteral("ho"), m)
                .bind(QStringLiteral("id"), nextId_())
                .bind(QStringLiteral("first"), first)
                .bind(QStringLiteral("last"), last)
                .bind(QStringLiteral("ev2"), year_)
                .bind(QStringLiteral("ho2"), m);
            // Must be set before the statement runs, because the A5 message is built from this
            // month: March of 2024 is named as 2024.03.01.
            failedMonth_ = m;
            run(QStringLiteral("A5"));

            // With window month 9 only October, November and December get a standard time row;
            // with 12, none does. The row spans day 1 to the month's last day. Null day counts are
            // taken as 0, so 20 and 1 from the calendar give 21 days and 21 × 8 = 168 hours.
            if (m > month_) {
                q.setSql(QStringLiteral(
                    "INSERT INTO zrk_tido (ab, szemely, szem_id, ev, honap, kod, tol, ig, nap1, nap2, ora, "
                    "id, crd, "
                    "cru) SELECT 'A', :szemely, :p, :ev, :ho, 10, 1, :days, :days2, "
                    "COALESCE(c.napnm, 0) + COALESCE(c.naprm, 0), "
                    "(COALESCE(c.napnm, 0) + COALESCE(c.naprm, 0)) * 8, :id, :day, :user FROM zrk_pszak c "
                    "WHERE c.azonosito = 0 AND c.ev = :ev2 AND c.ho = :ho2"));
                q.bind(QStringLiteral("szemely"), number)
                    .bind(QStringLiteral("p"), p.personId)
                    .bind(QStringLiteral("ev"), year_)
                    .bind(QStringLiteral("ho"), m)
                    .bind(QStringLiteral("days"), first.daysInMonth())
                    .bind(QStringLiteral("days2"), first.daysInMonth())
                    .bind(QStringLiteral("id"), nextId_())
                    .bind(QStringLiteral("day"), QDateTime(now.date(), QTime(0, 0)))
                    .bind(QStringLiteral("user"), userId_)
                    .bind(QStringLiteral("ev2"), year_)
                    .bind(QStringLiteral("ho2"), m);
                run(QStringLiteral("A6"));
            }
        }

        // The series start at the entry date, not at the window's month. store reports a refusal
        // as text, which is thrown as it stands, and recompute runs only after a successful store.
        DatedSeries series(db_, nextId_, userId_);
        for (const auto& [type, value] :
             {std::pair{QStringLiteral("K"), payPlace}, std::pair{QStringLiteral("S"), unit}}) {
            if (value.isEmpty())
                continue;
            code = QStringLiteral("A7");
            const QString failure = series.store(p.personId, type, 0, value.toInt(), p.entry);
            if (!failure.isEmpty())
                throw CreationError{failure};
            series.recompute(p.personId, type);
        }
        transaction.commit();
        return number;
    } catch (const platform::DbError& e) {
        // Only database errors are caught and given a coded message here. A CreationError thrown
        // above, such as a taken number or a series refusal, passes this handler and reaches the
        // caller unchanged.
        throw CreationError{failureMessage(code, q.sql(), e.message())};
    }
}

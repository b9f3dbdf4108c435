/*
 * Writes the taxation page to the month row, the person row and two kinds of typed rows of the
 * person. Everything runs in one outer transaction: an error in the month or person row ends the
 * whole save, while a database error in a typed row undoes only that row and comes back as a
 * message. The month's tax data is read before and after its update, and the calculated marks are
 * cleared only if the two differ.
 */
#include "personnel/saves/TaxSave.h"

#include "core/marks/CalculatedMarks.h"
#include "personnel/record/EditState.h"
#include "personnel/saves/ContributionSave.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

using platform::Query;

namespace {

const QString failurePrefix = QStringLiteral("Hiba lépett fel!  A hiba kódja: ");
const QString failureSuffix = QStringLiteral(". Kérem, hogy a következő üzenetet továbbítsa a fejlesztőnek!");

// The one-letter form in which the table keeps yes and no.
QString yesNo(bool on)
{
    return on ? QStringLiteral("I") : QStringLiteral("N");
}

QString amount(const QString& typed)
{
    return pagevalues::DecimalText(typed);
}

// Runs the statement inside a savepoint: a failure rolls back only this row and gives the coded
// message with the statement text.
QString runCoded(platform::Connection& db, Query& q, const QString& code)
{
    // When execSql throws, the savepoint is destroyed uncommitted before the handler runs, and the
    // outer transaction can go on. Only DbError becomes a message; any other exception leaves this
    // function and ends the save.
    try {
        platform::TransactionGuard savepoint(db);
        q.execSql();
        savepoint.commit();
    } catch (const platform::DbError&) {
        return failurePrefix + code + failureSuffix + QLatin1Char('\n') + q.sql();
    }
    return {};
}

// "yyyy.MM.dd" of three texts: the year and two-digit month and day.
QString dottedDate(const QString& year, const QString& month, const QString& day)
{
    // "2024", "3", "5" give "2024.03.05". Text that is not a number counts as 0.
    return QStringLiteral("%1.%2.%3")
        .arg(year.toInt(), 4, 10, QLatin1Char('0'))
        .arg(month.toInt(), 2, 10, QLatin1Char('0'))
        .arg(day.toInt(), 2, 10, QLatin1Char('0'));
}

} // namespace

TaxSave::TaxSave(platform::Connection& db, std::function<int()> nextId, QString user)
    : db_(db), nextId_(std::move(nextId)), user_(std::move(user))
{
}

qint64 TaxSave::freshMarriageTax(const QString& base)
{
    return allowance::Tax(amount(base));
}

QStringList TaxSave::save(int personId, int year, int month, const TaxPage& page)
{
    // An exception before the commit below destroys the guard uncommitted, so the month row, the
    // person row and the cleared marks stand or fall together.
    platform::TransactionGuard transaction(db_);
    // Has to be read before writeMonth, which overwrites these values.
    const QStringList before = monthTaxData(personId, year, month);
    writeMonth(personId, year, month, page);
    // Comparing stored values rather than typed text means that a page saved unchanged keeps the
    // marks. Without a month row both lists are empty and equal, so nothing is cleared.
    if (monthTaxData(personId, year, month) != before)
        core::CalculatedMarks(db_, user_).clear(personId, core::CalculatedMarks::Runs::Both);
    writePerson(personId, page);
    QStringList failures;
    // Both writes have finished before the loop body first runs, pregnancy first, so a failure of
    // one does not keep the other from being tried.
    for (const QString& failure : {writePregnancy(personId, page), writeFreshMarriage(personId, page)}) {
        if (!failure.isEmpty())
            failures << failure;
    }
    // Commits even with failures in the list, because each failed row was already undone or never
    // written.
    transaction.commit();
    return failures;
}

QStringList TaxSave::monthTaxData(int personId, int year, int month) const
{
    // The same columns that writeMonth sets, without the change stamp `lmd` and `lmu`: with the
    // stamp in the list each save would look like a change. A tax column added to writeMonth
    // belongs here too, otherwise a change to it leaves the marks standing.
    static const QStringList columns{
        QStringLiteral("adomod"),     QStringLiteral("utsor"),        QStringLiteral("akado"),
        QStringLiteral("akado2012"),  QStringLiteral("adojo5"),       QStringLiteral("adojo"),
        QStringLiteral("k_gyerek"),   QStringLiteral("dio"),          QStringLiteral("testi"),
        QStringLiteral("testi_alap"), QStringLiteral("k_frisshazas"), QStringLiteral("frisshazas_alap"),
        QStringLiteral("ak100ig")};
    Query q(db_, QStringLiteral("SELECT %1 FROM zrk_kszt2 WHERE szem_id = :p AND ev = :ev AND honap = :ho")
                     .arg(columns.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .open();
    QStringList values;
    if (q.isEmpty())
        return values;
    // Null gets a text of its own, so a change between null and an empty value still counts as a
    // change.
    for (int i = 0; i < columns.size(); ++i)
        values << (q.field(i).isNull() ? QStringLiteral("<null>") : q.field(i).asString().trimmed());
    return values;
}

void TaxSave::writeMonth(int personId, int year, int month, const TaxPage& page)
{
    // The three-level credit stays as stored while nothing is chosen.
    const QString credit3 = page.taxCredit3Index == 0   ? QStringLiteral("N")
                            : page.taxCredit3Index == 1 ? QStringLiteral("R")
                            : page.taxCredit3Index == 2 ? QStringLiteral("T")
                                                        : QString();
    QString sql = QStringLiteral(
        "UPDATE zrk_kszt2 SET adomod = :adomod, utsor = CAST(:utsor AS NUMERIC(15, 2)), "
        "akado = CAST(:akado AS NUMERIC(15, 2)), akado2012 = CAST(:akado2012 AS NUMERIC(15, 2)), ");
    // The column is in the statement under the same condition as its binding below; the two
    // conditions have to stay alike, or a parameter and its value would not match.
    if (!credit3.isEmpty())
        sql += QStringLiteral("adojo5 = :adojo5, ");
    sql += QStringLiteral(
        "adojo = :adojo, k_gyerek = CAST(:k_gyerek AS NUMERIC(15, 2)), dio = :dio, "
        "testi = CAST(:testi AS NUMERIC(15, 2)), testi_alap = CAST(:testi_alap AS NUMERIC(15, 2)), "
        "k_frisshazas = CAST(:k_frisshazas AS NUMERIC(15, 2)), "
        "frisshazas_alap = CAST(:frisshazas_alap AS NUMERIC(15, 2)), "
        "ak100ig = CAST(:ak100ig AS NUMERIC(15, 2)), lmd = :now, lmu = :user "
        "WHERE szem_id = :p AND ev = :ev AND honap = :ho");
    Query q(db_, sql);
    // Read before the update runs, because the new `dio` text is made from the flags stored so far
    // and the page's input.
    const QString storedFlags = StoredMonthFlags(db_, personId, year, month);
    if (!credit3.isEmpty())
        q.bind(QStringLiteral("adojo5"), credit3);
    // Index 0 stores "I"; any other index, nothing chosen (-1) among them, stores "N".
    q.bind(QStringLiteral("adomod"), page.taxAdvanceIndex == 0 ? QStringLiteral("I") : QStringLiteral("N"))
        .bind(QStringLiteral("utsor"), amount(page.lastRegularIncome))
        .bind(QStringLiteral("akado"), amount(page.outsideIncome))
        .bind(QStringLiteral("akado2012"), amount(page.outsideRate))
        .bind(QStringLiteral("adojo"), yesNo(page.taxCreditIndex == 0))
        .bind(QStringLiteral("k_gyerek"), amount(page.familyAllowance))
        .bind(QStringLiteral("dio"), pagevalues::MonthFlagText(storedFlags, page.flags))
        .bind(QStringLiteral("testi"), amount(page.disability))
        .bind(QStringLiteral("testi_alap"), amount(page.disabilityBase))
        .bind(QStringLiteral("k_frisshazas"), QString::number(freshMarriageTax(page.freshMarriageBase)))
        .bind(QStringLiteral("frisshazas_alap"), amount(page.freshMarriageBase))
        .bind(QStringLiteral("ak100ig"), amount(page.creditLimit))
        .bind(QStringLiteral("now"), platform::Clock::now())
        .bind(QStringLiteral("user"), user_)
        .bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month);
    // Only updates: when the person has no row for this month, nothing is written and no failure
    // is reported.
    q.execSql();
}

// The last regular income goes into the person row as well as the month row, from the same page
// field. The other three values are kept only per person here.
void TaxSave::writePerson(int personId, const TaxPage& page)
{
    Query q(db_,
            QStringLiteral("UPDATE zrk_kszt SET adosz = :adosz, nytszam = :nytszam, osterm_ig = :osterm, "
                           "utsor = CAST(:utsor AS NUMERIC(15, 2)), lmd = :now, lmu = :user "
                           "WHERE szem_id = :p"));
    q.bind(QStringLiteral("adosz"), page.taxId.trimmed())
        .bind(QStringLiteral("nytszam"), page.pensionNumber.trimmed())
        .bind(QStringLiteral("osterm"), page.producerNumber.trimmed())
        .bind(QStringLiteral("utsor"), amount(page.lastRegularIncome))
        .bind(QStringLiteral("now"), platform::Clock::now())
        .bind(QStringLiteral("user"), user_)
        .bind(QStringLiteral("p"), personId);
    q.execSql();
}

// The order by id makes the choice stable: with several rows of the type, the one with the lowest
// id is updated each time.
int TaxSave::typedRow(int personId, const QString& type) const
{
    Query q(db_, QStringLiteral("SELECT id FROM zrk_kszt3 WHERE szem_id = :p AND tipus = :t ORDER BY id"));
    q.bind(QStringLiteral("p"), personId).bind(QStringLiteral("t"), type).open();
    return q.isEmpty() ? 0 : q.field(0).asInt();
}

QString TaxSave::writePregnancy(int personId, const TaxPage& page)
{
    // Empty fields count as 0: the certificate is stored only when it is complete and starts and
    // ends after 2015.
    QList<int> n;
    // value gives an empty text past the end of the list, so a short list reads as zeros instead
    // of failing.
    for (int i = 0; i < 7; ++i)
        n << page.pregnancy.value(i).trimmed().toInt();
    const int foetuses = n[0];
    // A start or end year of 2015 is skipped without a message, 2016 is stored. As all seven
    // numbers have to be positive, passing this test also proves that the list has seven items,
    // which the direct indexing below relies on.
    if (!(n[1] > 2015 && n[4] > 2015 && foetuses > 0 && n[2] > 0 && n[3] > 0 && n[5] > 0 && n[6] > 0))
        return {};
    const QString from = dottedDate(page.pregnancy[1], page.pregnancy[2], page.pregnancy[3]);
    const QString to = dottedDate(page.pregnancy[4], page.pregnancy[5], page.pregnancy[6]);
    const QDate fromDate = QDate::fromString(from, QStringLiteral("yyyy.MM.dd"));
    const QDate toDate = QDate::fromString(to, QStringLiteral("yyyy.MM.dd"));
    const int rowId = typedRow(personId, QStringLiteral("VA"));
    Query q(db_);
    // An existing row is changed in place and gets the change stamp `lmd` and `lmu`; a new one
    // gets the creation stamp `crd` and `cru`. Both statements use the same names for the shared
    // parameters, so those are bound once below.
    if (rowId != 0) {
        q.setSql(QStringLiteral("UPDATE zrk_kszt3 SET kod = :kod, tol = :tol, ig = :ig, lmd = :now, "
                                "lmu = :user, kodch2 = :nev WHERE id = :id"));
        q.bind(QStringLiteral("id"), rowId);
    } else {
        q.setSql(QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, kod, tol, ig, crd, cru, kodch2) "
                                "VALUES (:id, :p, 'VA', :kod, :tol, :ig, :now, :user, :nev)"));
        q.bind(QStringLiteral("id"), nextId_()).bind(QStringLiteral("p"), personId);
    }
    // The code tells which statement failed: "A7_2" for the update, "A7" for the insert.
    const QString code = rowId != 0 ? QStringLiteral("A7_2") : QStringLiteral("A7");
    // A day the calendar does not have (a 31st of a short month) cannot be stored: the coded failure.
    if (!fromDate.isValid() || !toDate.isValid())
        return failurePrefix + code + failureSuffix + QLatin1Char('\n') + q.sql();
    q.bind(QStringLiteral("kod"), foetuses)
        .bind(QStringLiteral("tol"), fromDate)
        .bind(QStringLiteral("ig"), toDate)
        .bind(QStringLiteral("now"), platform::Clock::now())
        .bind(QStringLiteral("user"), user_)
        .bind(QStringLiteral("nev"), QStringLiteral("Várandóság"));
    // The bindings come first, since runCoded only executes the query it is given.
    return runCoded(db_, q, code);
}

QString TaxSave::writeFreshMarriage(int personId, const TaxPage& page)
{
    // Text comparisons, as the page has always made them.
    const QString base = page.freshMarriageBase.trimmed();
    const QString year = page.freshMarriageYear.trimmed();
    const QString month = page.freshMarriageMonth.trimmed();
    // QString compares character by character: "2024" passes against "100" on its first character,
    // and "05" passes against "0" because it is longer. An empty text is less than any other, so
    // one empty field skips the row without a message.
    if (!(base > QStringLiteral("0") && year > QStringLiteral("100") && month > QStringLiteral("0")))
        return {};
    const int rowId = typedRow(personId, QStringLiteral("FR"));
    Query q(db_);
    if (rowId != 0) {
        q.setSql(QStringLiteral("UPDATE zrk_kszt3 SET kod = :kod, lmd = :now, lmu = :user, kodch2 = :nev "
                                "WHERE id = :id"));
        q.bind(QStringLiteral("id"), rowId);
    } else {
        q.setSql(QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, kod, crd, cru, kodch2) "
                                "VALUES (:id, :p, 'FR', :kod, :now, :user, :nev)"));
        // A new id is drawn only for an insert.
        q.bind(QStringLiteral("id"), nextId_()).bind(QStringLiteral("p"), personId);
    }
    // Year and month are packed into one number: 2024 and 3 give 202403.
    q.bind(QStringLiteral("kod"), year.toInt() * 100 + month.toInt())
        .bind(QStringLiteral("now"), platform::Clock::now())
        .bind(QStringLiteral("user"), user_)
        .bind(QStringLiteral("nev"), QStringLiteral("Frissházas Év Hó -Ig"));
    return runCoded(db_, q, rowId != 0 ? QStringLiteral("A8_2") : QStringLiteral("A8"));
}

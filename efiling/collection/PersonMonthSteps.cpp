/*
 * Derives a person's period rows, allowance marks and simplified rows for the run's month from the
 * payroll tables, and files them through the row store. Several steps can draw on one joined
 * record, kept for the person last asked for, or else run a narrower query of their own with the
 * same outcome. The period step sets the employment window on the person first, since the benefit
 * periods are clipped to it. The simplified-employment step ends by deleting the rows up to 550,
 * so it has to come after any step whose rows in that range should go.
 */
#include "efiling/collection/PersonMonthSteps.h"

#include "core/settings/InstanceSettings.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QDate>

namespace efiling {

namespace {

using platform::Query;

// A time row with 0 in either day is not filed as a period, though its code still counts for the
// marks set in the period step.
struct TimeRow {
    int code = 0;
    int from = 0; // days of the month
    int to = 0;
};

// A date column read as a date; the person window also keeps some dates as "yyyy.mm.dd" text.
QDate dateOf(const platform::Field& field)
{
    const QDate date = field.asDate();
    // A null column returns at once as an invalid date; just a filled column that is no date goes
    // on to the text formats.
    if (date.isValid() || field.isNull())
        return date;
    const QString text = field.asString().trimmed();
    // The whole text has to match a format, so the form with a closing dot needs an entry of its
    // own.
    for (const char* format : {"yyyy.MM.dd", "yyyy.MM.dd.", "yyyyMMdd", "yyyy-MM-dd"}) {
        const QDate parsed = QDate::fromString(text, QString::fromLatin1(format));
        if (parsed.isValid())
            return parsed;
    }
    return {};
}

// Writes the date as yyyymmdd, so 5 March 2024 becomes 20240305. Such numbers sort in date order
// and can be compared directly with the window's ends.
qint64 dayNumber(const QDate& date)
{
    return qint64(date.year()) * 10000 + date.month() * 100 + date.day();
}

} // namespace

// Time codes and period kinds are separate numberings that overlap: time code 22 becomes kind 11,
// while kind 22 comes from time code 25 and kind 23 from time code 26. Code that compares with 22
// or 23 must know which of the two it holds.
int PeriodKindOfTimeCode(int timeCode)
{
    switch (timeCode) {
    case 19:
        return 71;
    case 22:
    case 37:
    case 45:
    case 49:
        return 11;
    case 23:
    case 86:
        return 12;
    case 24:
    case 35:
        return 21;
    case 25:
        return 22;
    case 26:
        return 23;
    case 28:
        return 24;
    case 38:
        return 84;
    case 42:
        return 46;
    case 43:
        return 73;
    case 83:
        return 30;
    case 84:
        return 41;
    default:
        return 0;
    }
}

// Keeps the record of one person at a time. Asking for another person replaces the query, so a
// pointer from an earlier call must not be used after that. A null result tells the caller to run
// its own query, whereas a person who isn't on record gives a query with no row.
const platform::Query* PersonMonthSteps::record(int person)
{
    if (!recordOnce_)
        return nullptr;
    if (record_ && recordPerson_ == person)
        return record_.get();
    const ReturnMonth& m = month();
    // The first month row by id, as the steps that read it on their own take it.
    record_ = std::make_unique<Query>(
        db_,
        QStringLiteral("SELECT k.belep, k.kilep, k.jogvi, k.alkmin1, k.jkorkedv_kod, k.szemely, k.allom, "
                       "k.feor, k.alkmin0, k.a08, k.startig, k.starttipus, k.startksz, s.szem_id AS "
                       "s_szem_id, s.jkorkedv AS s_jkorkedv, s.mrendn AS s_mrendn, s.mrendr AS s_mrendr, "
                       "s.k_gyerek AS s_k_gyerek, s.testi_alap AS s_testi_alap, s.testi AS s_testi, "
                       "s.k_frisshazas AS s_k_frisshazas, s.besbero AS s_besbero, s.besberj AS s_besberj, "
                       "s.dio AS s_dio, h.szem_id AS h_szem_id, h.startalap AS h_startalap, h.startlev AS "
                       "h_startlev, h.tbjalapkedv AS h_tbjalapkedv, h.ekhoalap AS h_ekhoalap, h.ekholev AS "
                       "h_ekholev, COALESCE(h.tbjalapn, 0) + COALESCE(h.startalap, 0) + "
                       "COALESCE(h.szochokedvalap, 0) AS h_alap, h.szochokedv AS h_szochokedv, h.dtbjalap "
                       "AS h_dtbjalap, h.ftbjalap AS h_ftbjalap, h.ftbjlev AS h_ftbjlev FROM zrk_kszt k "
                       "LEFT JOIN zrk_kszt2 s ON s.szem_id = k.szem_id AND s.ev = :ev AND s.honap = :ho "
                       "LEFT JOIN zrk_havi h ON h.szem_id = k.szem_id AND h.ev = :ev AND h.honap = :ho "
                       "WHERE k.szem_id = :p ORDER BY h.id LIMIT 1"));
    record_->bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), m.year)
        .bind(QStringLiteral("ho"), m.month)
        .open();
    recordPerson_ = person;
    return record_.get();
}

// Works in a fixed order: the window is computed, the window row is inserted, the time rows are
// filed, and benefit records then stand in for kinds that no time row covered. A person whose
// jogvi is not 1 leaves after the window row and gets no period rows.
void PersonMonthSteps::storePeriodRows(PersonMonth& person)
{
    const ReturnMonth& m = month();
    QDate entry;
    QDate leave;
    int jogvi = 0;
    QString quality;
    if (const Query* r = record(person.person)) {
        entry = dateOf(r->field(QStringLiteral("belep")));
        leave = dateOf(r->field(QStringLiteral("kilep")));
        jogvi = r->field(QStringLiteral("jogvi")).asInt();
        quality = r->field(QStringLiteral("alkmin1")).asString().trimmed();
    } else {
        Query q(db_, QStringLiteral("SELECT belep, kilep, jogvi, alkmin1 FROM zrk_kszt WHERE szem_id = :p"));
        q.bind(QStringLiteral("p"), person.person).open();
        entry = dateOf(q.field(0));
        leave = dateOf(q.field(1));
        jogvi = q.field(2).asInt();
        quality = q.field(3).asString().trimmed();
    }

    // A missing entry date counts as entered earlier. Someone who enters on 11 March 2024 has a
    // window from the 11th in March, because 202403 is not below 202403, and from the 1st in
    // April.
    const bool enteredBefore = !entry.isValid() || entry.year() * 100 + entry.month() < m.period();
    // The month is compared along with the year, so a leave date in any other month leaves the
    // window open to the last day.
    const bool leavesThisMonth = leave.isValid() && leave.year() == m.year && leave.month() == m.month;
    person.windowFirst = m.date(enteredBefore ? 1 : entry.day());
    person.windowLast = m.date(leavesThisMonth ? leave.day() : m.lastDay());

    QList<TimeRow> times;
    // The order by first day matters below, where the first time row alone decides the window of a
    // person whose jogvi is not 1.
    Query t(db_, QStringLiteral("SELECT kod, tol, ig FROM zrk_tido WHERE szem_id = :p AND ev = :ev AND "
                                "honap = :ho ORDER BY tol, id"));
    bindPersonMonth(t, person.person, m).open();
    for (t.first(); !t.eof(); t.next())
        times.append({t.field(0).asInt(), t.field(1).asInt(), t.field(2).asInt()});

    // 2010 uses another row number for the window, which is also why the renaming of row 550
    // further down leaves that year out.
    const int windowRow = m.year == 2010 ? 555 : 550;
    const auto insertWindowRow = [&] {
        store_.insertRow(person.person, windowRow, {{1, person.windowFirst}, {2, person.windowLast}});
    };
    if (jogvi != 1) {
        if (!times.isEmpty()) {
            // The days of this first row replace the entry and leave days as the person's window,
            // and they do so before the row is inserted, because the inserting lambda reads the
            // window from the person.
            const TimeRow& first = times.first();
            if (first.code == 89 || first.code == 10) {
                person.windowFirst = m.date(first.from);
                person.windowLast = m.date(first.to);
                insertWindowRow();
            }
        } else if (quality == QLatin1String("41")) {
            insertWindowRow();
        }
        return;
    }

    // Remembered for the loop, since a person of quality 60 or 41 has no window row that could be
    // renamed.
    const bool windowInserted = quality != QLatin1String("60") && quality != QLatin1String("41");
    if (windowInserted)
        insertWindowRow();
    bool sickPayPeriod = false;   // a time row of kind 22
    bool childCarePeriod = false; // of kind 23
    bool renamed = false;
    int stored = 0;
    for (const TimeRow& row : times) {
        const int kind = PeriodKindOfTimeCode(row.code);
        // The marks are set before the days and the row limit are checked, so a time row that
        // isn't filed still keeps the benefit record of its kind from being used.
        if (kind == 22) {
            person.code25 = true;
            sickPayPeriod = true;
        }
        if (kind == 23)
            childCarePeriod = true;
        // Moves the window row to 850 once, at the first time row reached with the code-25 mark
        // set; further rows of that kind must not rename it again.
        if (person.code25 && windowInserted && !renamed && m.year != 2010) {
            store_.renameRow(person.person, 550, 850);
            renamed = true;
        }
        // At most 14 periods fit, in rows 526 to 539. Rows that are skipped use up no number, so
        // the third period filed is in row 528 whatever came between.
        if (kind != 0 && row.from != 0 && row.to != 0 && stored < 14) {
            store_.storeRow(person, 526 + stored, {kind, row.from, row.to});
            ++stored;
        }
    }
    // The benefit record is a substitute: it is looked up when the time rows held no period of
    // this kind, so the same absence isn't filed twice.
    if (!sickPayPeriod)
        storeBenefitPeriod(person, QStringLiteral("22"), 542);
    if (!childCarePeriod)
        storeBenefitPeriod(person, QStringLiteral("23"), 543);
}

// The person's benefit record of the kind that overlaps the month, its dates clipped to the
// employment window; an open record runs to the window's end.
void PersonMonthSteps::storeBenefitPeriod(const PersonMonth& person, const QString& recordKind, int rowCode)
{
    const ReturnMonth& m = month();
    // A record overlaps when it starts by the month's last day and has no end or ends on or after
    // the first. Of several, the one that starts latest is taken, with the higher id deciding a
    // tie.
    Query q(db_,
            QStringLiteral("SELECT tol, ig FROM zrk_kszt3 WHERE szem_id = :p AND tipus = :t AND tol <= :last "
                           "AND (ig IS NULL OR ig >= :first) ORDER BY tol DESC, id DESC LIMIT 1"));
    q.bind(QStringLiteral("p"), person.person)
        .bind(QStringLiteral("t"), recordKind)
        .bind(QStringLiteral("first"), QDate(m.year, m.month, 1))
        .bind(QStringLiteral("last"), QDate(m.year, m.month, m.lastDay()))
        .open();
    if (q.isEmpty())
        return;
    const QDate fromDate = q.field(0).asDate();
    const QDate toDate = q.field(1).asDate();
    // A missing start becomes 0 and is then raised to the window's first day. With a window of
    // 20240311 to 20240331, an open record from 20 February 2024 is filed as 20240311 to 20240331.
    qint64 from = fromDate.isValid() ? dayNumber(fromDate) : 0;
    qint64 to = toDate.isValid() ? dayNumber(toDate) : person.windowLast;
    if (from < person.windowFirst)
        from = person.windowFirst;
    if (to > person.windowLast)
        to = person.windowLast;
    // Files the period when both ends fall in 2015 or later, since 20150101 is the first real day
    // above this limit.
    if (from > 20150000 && to > 20150000)
        store_.storeRow(person, rowCode, {0, from, to});
}

void PersonMonthSteps::readAllowanceKinds(PersonMonth& person)
{
    // Both results are reset before anything is read, so a person without a record ends up with no
    // kinds and no mark instead of those of an earlier call.
    person.startKinds.clear();
    person.simplifiedTax = false;
    const ReturnMonth& m = month();
    if (const Query* r = record(person.person)) {
        if (r->isEmpty())
            return;
        const auto f = [r](const char* name) { return r->field(QString::fromLatin1(name)); };
        allowanceKinds(person, dateOf(f("startig")), f("starttipus").asInt(), f("startksz").asString(),
                       f("h_startalap").asInt64(), f("h_startlev").asInt64(), f("h_tbjalapkedv").asInt64(),
                       f("h_ekhoalap").asInt64(), f("h_ekholev").asInt64());
        return;
    }
    Query q(db_, QStringLiteral(
                     "SELECT k.startig, k.starttipus, k.startksz, h.startalap, h.startlev, h.tbjalapkedv, "
                     "h.ekhoalap, h.ekholev FROM zrk_kszt k LEFT JOIN zrk_havi h ON h.szem_id = "
                     "k.szem_id AND h.ev = :ev AND h.honap = :ho WHERE k.szem_id = :p ORDER BY h.id "
                     "LIMIT 1"));
    bindPersonMonth(q, person.person, m).open();
    if (q.isEmpty())
        return;
    // The fields are passed by position and have to stay in the order of the select list; both
    // branches hand over the same eight values, so the rules sit in one place.
    allowanceKinds(person, dateOf(q.field(0)), q.field(1).asInt(), q.field(2).asString(),
                   q.field(3).asInt64(), q.field(4).asInt64(), q.field(5).asInt64(), q.field(6).asInt64(),
                   q.field(7).asInt64());
}

void PersonMonthSteps::allowanceKinds(PersonMonth& person, const QDate& startEnd, int startKind,
                                      const QString& startCard, qint64 startBase, qint64 startContribution,
                                      qint64 allowanceBase, qint64 simplifiedBase, qint64 simplifiedTax)
{
    const ReturnMonth& m = month();
    // A card without an end date gets a period later than any real month. The end month itself no
    // longer counts: a card that ends on 31 May 2024 is good for April, as 202405 is above 202404,
    // but not for May.
    const int endPeriod = startEnd.isValid() ? startEnd.year() * 100 + startEnd.month() : 999912;
    const QString card = startCard.trimmed();
    // Set ahead of the card checks, because this mark depends on the two EKHO amounts and not on a
    // start card.
    person.simplifiedTax = simplifiedBase > 0 && simplifiedTax > 0;
    if (card.isEmpty() || card == QLatin1String("0") || endPeriod <= m.period())
        return;
    // Each kind needs proof in the month's totals besides the card: kind 5 an amount in
    // tbjalapkedv, kinds 2 and 3 a startalap, kind 1 both startalap and startlev. As a person has
    // one start kind, at most one is inserted.
    if (startKind == 5 && allowanceBase > 0)
        person.startKinds.insert(5);
    if ((startKind == 2 || startKind == 3) && startBase > 0)
        person.startKinds.insert(startKind);
    if (startKind == 1 && startBase > 0 && startContribution > 0)
        person.startKinds.insert(1);
}

void PersonMonthSteps::readTaxAdvance(PersonMonth& person)
{
    person.taxAdvance = 0;
    // A setting that is empty or not a number gives 0, which ends the step below with the
    // deduction left at 0.
    const auto readElement = [this] {
        bool ok = false;
        const int element = InstanceSettings(db_).read(QStringLiteral("PWADORLE")).trimmed().toInt(&ok);
        return ok ? element : 0;
    };
    // With a memo the setting is read through it and can be reused for later persons; without one
    // it is read at each call.
    const int element = memo_ ? memo_->value<int>(QStringLiteral("PWADORLE"), readElement) : readElement();
    if (element <= 0)
        return;
    Query q(db_,
            QStringLiteral("SELECT SUM(csk_04) FROM zrk_jogc WHERE szem_id = :p AND ev = :ev AND honap = :ho "
                           "AND jogcim = :j"));
    bindPersonMonth(q, person.person, month()).bind(QStringLiteral("j"), element).open();
    person.taxAdvance = q.field(0).asInt64();
}

void PersonMonthSteps::storeCareerStarterRows(const PersonMonth& person)
{
    const ReturnMonth& m = month();
    QString claimed;
    QString code;
    // The joined record is there even when the month has no person data, so the null test on
    // s_szem_id does here what the inner join does in the other branch.
    if (const Query* r = record(person.person)) {
        // Only a person with the month's person data claims it.
        if (r->isEmpty() || r->field(QStringLiteral("s_szem_id")).isNull())
            return;
        claimed = r->field(QStringLiteral("s_jkorkedv")).asString();
        code = r->field(QStringLiteral("jkorkedv_kod")).asString();
    } else {
        Query q(db_, QStringLiteral(
                         "SELECT s.jkorkedv, k.jkorkedv_kod FROM zrk_kszt k JOIN zrk_kszt2 s ON s.szem_id = "
                         "k.szem_id AND s.ev = :ev AND s.honap = :ho WHERE k.szem_id = :p"));
        bindPersonMonth(q, person.person, m).open();
        if (q.isEmpty())
            return;
        claimed = q.field(0).asString();
        code = q.field(1).asString();
    }
    // Any value other than "I" leaves the sheet untouched, rows 822 and 823 included.
    if (claimed.trimmed() != QLatin1String("I"))
        return;
    store_.deleteRows(person.person, {822, 823});
    // A code that is not a whole number is filed as 0, which is what toLongLong returns when it
    // fails.
    store_.storeRow(person, 539, {code.trimmed().toLongLong()});
}

void PersonMonthSteps::checkPensionFund(const PersonMonth& person)
{
    // An open membership is recognised by a leave date in the year 9001 or later; a null leave
    // date fails the comparison and isn't found. If several are open, just the one entered last is
    // checked.
    Query q(db_, QStringLiteral(
                     "SELECT t.penztar, p.ankod FROM zrk_ptag t JOIN zrk_ptar p ON p.penztar = t.penztar "
                     "WHERE t.szem_id = :p AND t.tip = 1 AND t.kilep >= :open ORDER BY t.belep DESC, "
                     "t.id DESC LIMIT 1"));
    q.bind(QStringLiteral("p"), person.person).bind(QStringLiteral("open"), QDate(9001, 1, 1)).open();
    if (q.isEmpty() || !q.field(1).asString().trimmed().isEmpty())
        return;
    // The callback may be empty, and calling an empty std::function would throw.
    if (warn_)
        warn_(q.field(0).asString().trimmed() +
              QStringLiteral(" azonosítójú nyugdíjpénztár adónemkódja hiányzik!!"));
}

// The amount is read from `record` but filed under `person`, which is how a linked record's base
// reaches the main person's sheet. The parameter hides the method of the same name inside this
// step.
void PersonMonthSteps::storeSimplifiedTaxRows(const PersonMonth& person, int record)
{
    const ReturnMonth& m = month();
    Query q(db_,
            QStringLiteral("SELECT ekhoalap FROM zrk_havi WHERE szem_id = :p AND ev = :ev AND honap = :ho "
                           "ORDER BY id LIMIT 1"));
    bindPersonMonth(q, record, m).open();
    const qint64 base = q.isEmpty() ? 0 : q.field(0).asInt64();
    // The rate is 15.5 percent from 2020 and 17.5 before, held in thousandths so that the sum
    // stays in whole numbers. A base of 100000 gives 15500 in 2024 and 17500 in 2018.
    const qint64 share = DivideHalfEven(base * (m.year >= 2020 ? 155 : 175), 1000);
    if (m.year != 2023)
        store_.storeRow(person, 651, {base, 0, share});
    store_.storeRow(person, 653, {base});
    // For these months the base is also split into shares of 9.5, 5.5 and 1.6 percent: 100000
    // gives 9500, 5500 and 1600.
    if (m.year == 2020 && m.month <= 5) {
        store_.storeRow(person, 654, {DivideHalfEven(base * 95, 1000)});
        store_.storeRow(person, 655, {DivideHalfEven(base * 55, 1000)});
        store_.storeRow(person, 656, {0, 0, DivideHalfEven(base * 16, 1000)});
    }
}

void PersonMonthSteps::storeSimplifiedEmploymentRows(const PersonMonth& person)
{
    const ReturnMonth& m = month();
    Query flags(db_, QStringLiteral("SELECT a08 FROM zrk_kszt WHERE szem_id = :p"));
    flags.bind(QStringLiteral("p"), person.person).open();
    const QString a08 = flags.isEmpty() ? QString() : flags.field(0).asString();
    // The second character of a08 is the kind. The leading "0" makes a missing character read as
    // 0, while "A3N" gives "03" and so 3.
    const qint64 kindCode = (QStringLiteral("0") + a08.mid(1, 1)).trimmed().toLongLong();
    // The third character is the flag, and a shorter text counts as "N".
    const QString flag = a08.size() >= 3 ? a08.mid(2, 1) : QStringLiteral("N");

    Query closings(db_,
                   QStringLiteral("SELECT DISTINCT fokifsz FROM zrk_jogc WHERE szem_id = :p AND ev = :ev AND "
                                  "honap = :ho ORDER BY fokifsz"));
    bindPersonMonth(closings, person.person, m).open();
    QList<int> numbers;
    // Stops at 16 closing numbers, which keeps the rows within 700 to 715.
    for (closings.first(); !closings.eof() && numbers.size() < 16; closings.next())
        numbers << closings.field(0).asInt();

    // Both queries are built once and bound anew for each closing number. Each takes a single row,
    // so a closing is represented by its first earning of type 1 and its earliest time row.
    Query earning(db_,
                  QStringLiteral("SELECT j.osszeg FROM zrk_jogc j JOIN zrk_jt e ON e.jogcim = j.jogcim WHERE "
                                 "j.szem_id = :p AND j.ev = :ev AND j.honap = :ho AND j.fokifsz = :f AND "
                                 "e.tipus = 1 ORDER BY j.id LIMIT 1"));
    Query days(db_,
               QStringLiteral("SELECT tol, ig FROM zrk_tido WHERE szem_id = :p AND ev = :ev AND honap = :ho "
                              "AND fokifsz = :f ORDER BY tol, id LIMIT 1"));
    for (int n = 0; n < numbers.size(); ++n) {
        for (Query* query : {&earning, &days})
            query->bind(QStringLiteral("p"), person.person)
                .bind(QStringLiteral("ev"), m.year)
                .bind(QStringLiteral("ho"), m.month)
                .bind(QStringLiteral("f"), numbers.at(n));
        earning.open();
        days.open();
        const qint64 amount = earning.isEmpty() ? 0 : earning.field(0).asInt64();
        const int from = days.isEmpty() ? 0 : days.field(0).asInt();
        const int to = days.isEmpty() ? 0 : days.field(1).asInt();
        // Both ends count, so the 3rd to the 7th makes 5 days. The null tests keep a missing day
        // from being counted as day 0.
        const int dayCount =
            days.isEmpty() || days.field(0).isNull() || days.field(1).isNull() ? 0 : to - from + 1;
        // The days are filed as month and day in one number, 503 for 3 May; a closing without a
        // time row gives 500 in both columns and a day count of 0.
        store_.insertRow(person.person, 700 + n,
                         {{1, kindCode},
                          {2, m.month * 100 + from},
                          {3, m.month * 100 + to},
                          {4, dayCount},
                          {5, amount},
                          {7, flag}});
    }
    // Clears the window and period rows that may have been filed earlier for this person, while
    // the rows from 700 just inserted lie above the limit and stay.
    store_.deleteRowsUpTo(person.person, 550);
}

} // namespace efiling

/*
 * Procedures for the sick-pay statistics: they propose a quarter, build that quarter's cases from
 * the rows of zrk_tp_kiido, prepare a month's form figures and write three printouts as layout
 * rows. The monthly form is a chain through tables: collectMonth() fills zrk_tp_oep_havi_a per
 * person, sumMonth() adds that up into zrk_tp_oep_havi, and monthlyFormList() prints the result,
 * so they must run in this order. The other two printouts take their SQL from MonthlyStatistics
 * and return the id under which their rows stand. Parameters come and go through the procedure
 * context, by the names given at registration.
 */
#include "returns/procedures/HealthStatsProcedures.h"

#include "core/procedures/CoreProcedures.h"
#include "core/settings/InstanceSettings.h"
#include "core/text/DateRoutines.h"
#include "database/ProcParameters.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "returns/healthstats/MonthlyStatistics.h"

#include <QDate>
#include <QMap>

#include <cmath>

namespace database {

namespace {

using platform::Connection;
using platform::ParamType;
using platform::ProcedureContext;
using platform::Query;
using procparams::in;
using procparams::inOut;
using returns::healthstats::MonthlyStatistics;

// --- The quarter ---------------------------------------------------------------------------------

int quarterOf(int month)
{
    // Expects 1 to 12. The whole-number division puts months 1 to 3 in quarter 1 and months 10 to
    // 12 in quarter 4.
    return (month - 1) / 3 + 1;
}

// ZRK_tp_negyedev: the quarter after the latest quarter of closed cases (by their last day), else the
// quarter of the month before the payroll period (December of the year before in January).
void statisticsQuarter(ProcedureContext& ctx)
{
    Connection& db = ctx.connection();
    Query closed(db, QStringLiteral("SELECT MAX(kerveg) FROM zrk_tp_statjel WHERE lazarva = 'I'"));
    closed.open();
    // kerveg is text in the form yyyyMMdd, as collectQuarter() writes it, so the greatest text is
    // also the latest day.
    const QString last = closed.field(0).asString().trimmed();
    bool yearOk = false;
    bool monthOk = false;
    const int lastYear = last.left(4).toInt(&yearOk);
    const int lastMonth = last.mid(4, 2).toInt(&monthOk);
    int year = 0;
    int quarter = 0;
    // "20240930" gives quarter 4 of 2024, and "20241231" gives 5, which turns into quarter 1 of
    // 2025. A text that is too short or has no month from 01 to 12 leads to the payroll period
    // instead.
    if (last.size() >= 6 && yearOk && monthOk && lastMonth >= 1 && lastMonth <= 12) {
        quarter = quarterOf(lastMonth) + 1;
        year = lastYear;
        if (quarter > 4) {
            quarter = 1;
            ++year;
        }
    } else {
        const InstanceSettings settings(db);
        bool ok = false;
        // Year and month fall back to the clock separately, so one unreadable setting does not
        // discard the other.
        year = settings.read(QStringLiteral("PWNAPEV")).trimmed().toInt(&ok);
        if (!ok)
            year = platform::Clock::today().year();
        int month = settings.read(QStringLiteral("PWNAPHO")).trimmed().toInt(&ok);
        if (!ok || month < 1 || month > 12)
            month = platform::Clock::today().month();
        // The month before the period counts: a period of January 2025 gives December and so
        // quarter 4 of 2024, a period of April gives March and so quarter 1.
        if (month == 1) {
            month = 12;
            --year;
        } else {
            --month;
        }
        quarter = quarterOf(month);
    }
    ctx.setOut(QStringLiteral("@ev"), year);
    ctx.setOut(QStringLiteral("@negyedev"), quarter);
    ctx.setOut(QStringLiteral("@hiba"), QString());
}

// --- The quarter's cases -------------------------------------------------------------------------

const QList<int> sickLeaveCodes{21};
// These lists serve twice: joined together they select the rows in collectQuarter(), and one by
// one they decide in addStretch() which day counter a row feeds. A code added to one of them takes
// effect in both places.
const QList<int> sickPayCodes{22, 37, 45};
const QList<int> hospitalCodes{49};
const QList<int> accidentCodes{47, 48, 85, 86};
// Kept out of the lists because its days go into no day counter; only its amount is added.
const int csedCode = 35;

// A case being built from consecutive stretches of one person.
struct CollectedCase {
    int personId = 0;
    QString taj, sex, birthYear, occupation;
    // Both days belong to the case, so a case of one day has first equal to last.
    QDate first, last;
    bool csed = false;
    int sickLeaveDays = 0, days50 = 0, days60 = 0, hospitalDays = 0, accidentDays = 0;
    // Amounts stay unrounded while stretches are added; rounding happens once, when the row is
    // written.
    double sickLeaveAmount = 0, sickPay = 0;

    // The order of the tests decides: one accident day makes the case "4" whatever else it holds.
    // 15 sick leave days with 10 days at 60 percent give "3", the sick leave days alone "1". A
    // case without any counted days ends as "2".
    QString category() const
    {
        if (csed)
            return QStringLiteral("CS");
        if (accidentDays > 0)
            return QStringLiteral("4");
        const bool other = days50 + days60 + hospitalDays > 0;
        if (sickLeaveDays > 0 && other)
            return QStringLiteral("3");
        return sickLeaveDays > 0 ? QStringLiteral("1") : QStringLiteral("2");
    }
};

// The amount is added on every call, the days only when newDays is set, so several rows paying for
// the same days do not count those days twice.
void addStretch(CollectedCase& c, int code, int days, double percent, double amount, bool newDays)
{
    // Everything that is not sick leave goes to sickPay, the CSED code and the hospital and
    // accident codes included.
    if (code == csedCode || !sickLeaveCodes.contains(code))
        c.sickPay += amount;
    else
        c.sickLeaveAmount += amount;
    if (!newDays)
        return;
    // For the sick pay codes the percent chooses the counter: 50, with a tolerance of 0.005 for
    // the floating-point value, goes to days50 and every other percent to days60.
    if (sickLeaveCodes.contains(code))
        c.sickLeaveDays += days;
    else if (sickPayCodes.contains(code))
        (std::abs(percent - 50.0) < 0.005 ? c.days50 : c.days60) += days;
    else if (hospitalCodes.contains(code))
        c.hospitalDays += days;
    else if (accidentCodes.contains(code))
        c.accidentDays += days;
}

// The codes are constants of the program, so they can stand in the SQL text without being bound.
QString codeList(const QList<int>& codes)
{
    QStringList texts;
    for (int code : codes)
        texts << QString::number(code);
    return texts.join(QStringLiteral(", "));
}

// ZRK_tp_statgyujt: adds the quarter's cases from the stretches of the sick-pay rows as open cases. The
// stretches of a person that follow each other day by day (across month ends) form one case, a CSED
// stretch a case of its own kind; a case whose TAJ number and first day stand in the table already is
// skipped, and so is a person without a TAJ number (counted in @hiba).
void collectQuarter(ProcedureContext& ctx)
{
    Connection& db = ctx.connection();
    const int year = ctx.inInt(QStringLiteral("@ev"));
    const int quarter = ctx.inInt(QStringLiteral("@negyedev"));
    // With a wrong quarter the procedure ends here, before anything is read or written, and the
    // message is its only result.
    if (quarter < 1 || quarter > 4) {
        ctx.setOut(QStringLiteral("@hiba"), QStringLiteral("Hibás negyedév: %1").arg(quarter));
        return;
    }
    QList<int> codes = sickLeaveCodes + sickPayCodes + hospitalCodes + accidentCodes;
    codes << csedCode;
    // The order by person and day is needed by the loop below: a stretch is compared only with the
    // latest case of its person and kind, so an earlier stretch arriving late could not be joined
    // correctly.
    Query rows(db, QStringLiteral(
                       "SELECT t.szem_id, t.ev, t.honap, t.nap, t.x, t.kod, t.szazalek, t.osszeg, k.tajsz, "
                       "k.neme, k.szuldat, k.feor FROM zrk_tp_kiido t JOIN zrk_kszt k ON k.szem_id = "
                       "t.szem_id WHERE t.ev = :ev AND t.honap BETWEEN :tol AND :ig AND t.kod IN (%1) "
                       "ORDER BY t.szem_id, t.ev, t.honap, t.nap, t.id")
                       .arg(codeList(codes)));
    // Quarter 2 gives months 4 to 6.
    rows.bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("tol"), (quarter - 1) * 3 + 1)
        .bind(QStringLiteral("ig"), quarter * 3)
        .open();

    QList<CollectedCase> cases;
    // Holds positions in the list and not pointers, because the list may move its elements when it
    // grows. With the kind in the key, a CSED case and a sick pay case of one person can be
    // extended side by side.
    QMap<std::pair<int, bool>, qsizetype> current; // the case of a person and kind being extended
    int withoutTaj = 0;
    // Remembers the persons already counted, so a person with many rows raises withoutTaj once.
    QSet<int> personsWithoutTaj;
    for (rows.first(); !rows.eof(); rows.next()) {
        const int person = rows.field(0).asInt();
        const QString taj = rows.field(8).asString().trimmed();
        if (taj.isEmpty()) {
            if (!personsWithoutTaj.contains(person))
                ++withoutTaj;
            personsWithoutTaj.insert(person);
            continue;
        }
        const QDate first(rows.field(1).asInt(), rows.field(2).asInt(), rows.field(3).asInt());
        // A stretch has at least one day, even when x is 0.
        const int days = std::max(1, rows.field(4).asInt());
        // A row whose year, month and day form no real date is left out with its amount.
        if (!first.isValid())
            continue;
        // The first day counts too: 10 March with 5 days ends on 14 March.
        const QDate last = first.addDays(days - 1);
        const int code = rows.field(5).asInt();
        const bool csed = code == csedCode;
        const auto key = std::make_pair(person, csed);
        const auto open = current.constFind(key);
        CollectedCase* c = nullptr;
        // A stretch continues the case when it begins no later than the day after the case's last
        // day. After a case ending on 31 January, 1 February continues it and 2 February starts a
        // new one; overlapping stretches are joined too.
        if (open != current.cend() && cases[*open].last.addDays(1) >= first)
            c = &cases[*open];
        if (!c) {
            CollectedCase fresh;
            fresh.personId = person;
            fresh.taj = taj;
            fresh.sex = rows.field(9).asString().trimmed().left(1);
            const QDate birth = rows.field(10).asDate();
            // Without a valid birth date the year stays an empty text.
            fresh.birthYear = birth.isValid() ? QString::number(birth.year()) : QString();
            fresh.occupation = rows.field(11).asString().trimmed().left(8);
            fresh.first = first;
            fresh.last = last;
            fresh.csed = csed;
            cases << fresh;
            // Replaces the position of the person's previous case of this kind, which is thereby
            // finished and gets no further stretches.
            current.insert(key, cases.size() - 1);
            c = &cases.last();
            // For a new case all days of the stretch are new, so they are counted in full.
            addStretch(*c, code, days, rows.field(6).asFloat(), rows.field(7).asFloat(), true);
            continue;
        }
        // A row of a stretch already counted adds its amount only.
        const bool newDays = last > c->last;
        // Only the days after the case's present end are counted: a case ending on the 10th and a
        // row from the 8th to the 14th add 4 days. A row wholly inside the case passes 0 days.
        addStretch(*c, code, newDays ? static_cast<int>(c->last.daysTo(last)) : 0, rows.field(6).asFloat(),
                   rows.field(7).asFloat(), newDays);
        if (newDays)
            c->last = last;
    }

    // Runs for each case just before its insert, so it also sees the rows inserted earlier in this
    // loop. It is what lets the collection run again for a quarter without entering the same cases
    // twice.
    Query known(
        db, QStringLiteral("SELECT COUNT(*) FROM zrk_tp_statjel WHERE tajsz = :taj AND kerkez = :kerkez"));
    // Read once and then counted on in memory; an empty table gives 0, so the first case becomes
    // number 1.
    Query last(db, QStringLiteral("SELECT COALESCE(MAX(ssz), 0) FROM zrk_tp_statjel"));
    last.open();
    int runningNumber = last.field(0).asInt();
    // The running number is bound once and fills both ssz and sorsz. New rows get lazarva 'N', so
    // statisticsQuarter(), which looks at 'I' only, does not move on because of them.
    Query insert(
        db, QStringLiteral(
                "INSERT INTO zrk_tp_statjel (id, ssz, sorsz, tajsz, neme, szulev, biztip, kerkat, feor, "
                "kerkez, kerveg, betnap, otven, hatvan, kornap, balnap, betosz, aktpasz, pasznap, tapjel, "
                "gyertaj, gyszul, jogvisz, napalap, jovtip, taposz, cru, crd, negyed, lazarva) VALUES (:id, "
                ":ssz, :ssz, :taj, :neme, :szulev, 1, :kerkat, :feor, :kerkez, :kerveg, :betnap, :otven, "
                ":hatvan, :kornap, :balnap, :betosz, '1', 0, '0', '', '', '1', :napalap, '1', :taposz, "
                "'ZRK_tp_statgyujt', :crd, 0, 'N')"));
    for (const CollectedCase& c : std::as_const(cases)) {
        // The same form as in the table: the comparison with kerkez is one of texts, and
        // statisticsQuarter() cuts year and month out of such a text by position.
        const QString firstDay = c.first.toString(QStringLiteral("yyyyMMdd"));
        known.bind(QStringLiteral("taj"), c.taj).bind(QStringLiteral("kerkez"), firstDay).open();
        if (known.field(0).asInt() > 0)
            continue;
        // The two amounts are rounded differently: sick leave to the nearest whole number, sick
        // pay upwards. The 0.005 keeps tiny remainders from adding one: 1000.004 stays 1000, while
        // 1000.40 becomes 1001.
        const qint64 sickLeave = std::llround(c.sickLeaveAmount);
        const qint64 sickPay = static_cast<qint64>(std::ceil(c.sickPay - 0.005));
        // Calendar days from first to last, not the sum of the day counters, which is 0 for a CSED
        // case. It is at least 1, so the division below cannot be by zero.
        const qint64 days = c.first.daysTo(c.last) + 1;
        // Both unrounded amounts together, per day and to two decimals: 100000 over 7 days gives
        // 14285.71.
        const double dailyBase =
            std::round((c.sickLeaveAmount + c.sickPay) * 100.0 / static_cast<double>(days)) / 100.0;
        // The id and the running number are drawn only here, after the check for a known case, so
        // skipped cases leave no gaps.
        insert.bind(QStringLiteral("id"), drawNextId(db))
            .bind(QStringLiteral("ssz"), ++runningNumber)
            .bind(QStringLiteral("taj"), c.taj)
            .bind(QStringLiteral("neme"), c.sex)
            .bind(QStringLiteral("szulev"), c.birthYear)
            .bind(QStringLiteral("kerkat"), c.category())
            .bind(QStringLiteral("feor"), c.occupation)
            .bind(QStringLiteral("kerkez"), firstDay)
            .bind(QStringLiteral("kerveg"), c.last.toString(QStringLiteral("yyyyMMdd")))
            .bind(QStringLiteral("betnap"), c.sickLeaveDays)
            .bind(QStringLiteral("otven"), c.days50)
            .bind(QStringLiteral("hatvan"), c.days60)
            .bind(QStringLiteral("kornap"), c.hospitalDays)
            .bind(QStringLiteral("balnap"), c.accidentDays)
            .bind(QStringLiteral("betosz"), sickLeave)
            .bind(QStringLiteral("napalap"), dailyBase)
            .bind(QStringLiteral("taposz"), sickPay)
            .bind(QStringLiteral("crd"), platform::Clock::now())
            .execSql();
    }
    // Here @hiba is a note and not a failure: the cases of the other persons have been written.
    // With nobody left out it is cleared.
    ctx.setOut(QStringLiteral("@hiba"),
               withoutTaj > 0 ? QStringLiteral("TAJ nélkül kimaradt: %1").arg(withoutTaj) : QString());
}

// --- The month -----------------------------------------------------------------------------------

// ZRK_tp_oep_havi_gyujt: the month's rows per person and form line from the stretches of the sick-pay
// rows (grouped as the benefit payment list groups them): the stretches in a, the days in b, the amount
// in e.
void collectMonth(ProcedureContext& ctx)
{
    Connection& db = ctx.connection();
    const int year = ctx.inInt(QStringLiteral("@ev"));
    const int month = ctx.inInt(QStringLiteral("@ho"));
    // Clearing the month first lets the collection be repeated; the new rows replace the old ones
    // instead of adding to them.
    Query(db, QStringLiteral("DELETE FROM zrk_tp_oep_havi_a WHERE ev = :ev AND ho = :ho"))
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .execSql();
    // The innermost query merges rows that agree in person, code, percent, day and length, so a
    // stretch paid in parts counts once: two rows of the same 5 days with 3000 and 2000 give a =
    // 1, b = 5, e = 5000. The next level assigns the form line, and stretches without one are
    // dropped. The outermost groups by person and line; c and d are always written as 0.
    Query q(db, QStringLiteral(
                    "INSERT INTO zrk_tp_oep_havi_a (ev, ho, sor, nev, szem_id, a, b, c, d, e) SELECT "
                    "g.ev, g.honap, g.sor, MAX(k.nev), g.szem_id, COUNT(*), SUM(g.x), 0, 0, "
                    "CAST(ROUND(SUM(g.osszeg)) AS BIGINT) FROM (SELECT s.ev, s.honap, s.szem_id, s.x, "
                    "s.osszeg, %1 AS sor FROM (SELECT t.ev, t.honap, t.szem_id, t.kod, t.szazalek, t.nap, "
                    "t.x, SUM(COALESCE(t.osszeg, 0)) AS osszeg FROM zrk_tp_kiido t WHERE t.ev = :ev AND "
                    "t.honap = :ho GROUP BY t.ev, t.honap, t.szem_id, t.kod, t.szazalek, t.nap, t.x) s) g "
                    "JOIN zrk_kszt k ON k.szem_id = g.szem_id WHERE g.sor IS NOT NULL GROUP BY g.ev, "
                    "g.honap, g.szem_id, g.sor")
                    .arg(returns::healthstats::FormLineExpression(QStringLiteral("s"))));
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month).execSql();
}

// ZRK_tp_oep_osszesit_a: the month's form lines, the sums of the persons' rows per line.
void sumMonth(ProcedureContext& ctx)
{
    Connection& db = ctx.connection();
    const int year = ctx.inInt(QStringLiteral("@ev"));
    const int month = ctx.inInt(QStringLiteral("@ho"));
    // As in collectMonth(), the old lines go first so that a repeated run does not double them.
    Query(db, QStringLiteral("DELETE FROM zrk_tp_oep_havi WHERE ev = :ev AND ho = :ho"))
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .execSql();
    // Reads only what collectMonth() left in zrk_tp_oep_havi_a, so that must be up to date for the
    // month. A form line nobody has a row for gets no line here, not one of zeros.
    Query q(db, QStringLiteral(
                    "INSERT INTO zrk_tp_oep_havi (ev, ho, sor, nev, a, b, c, d, e) SELECT p.ev, p.ho, "
                    "p.sor, %1, SUM(p.a), SUM(p.b), SUM(p.c), SUM(p.d), SUM(p.e) FROM zrk_tp_oep_havi_a p "
                    "WHERE p.ev = :ev AND p.ho = :ho GROUP BY p.ev, p.ho, p.sor")
                    .arg(returns::healthstats::FormLineTextExpression(QStringLiteral("p"))));
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month).execSql();
}

// --- The printouts -------------------------------------------------------------------------------

// SQL of a text left-aligned in `width` characters, and of a whole number right-aligned in `width`.
QString leftText(const QString& expr, int width)
{
    // Blanks are appended first and the result is cut to the width: 'Ab' in 5 becomes 'Ab' and
    // three blanks, a longer text loses its end. COALESCE is needed because one NULL would make
    // the whole joined line NULL.
    return QStringLiteral("SUBSTR(COALESCE(%1, '') || '%2', 1, %3)")
        .arg(expr, QString(width, QLatin1Char(' ')))
        .arg(width);
}

QString rightNumber(const QString& expr, int width)
{
    // NULL is printed as 0. The digits are used twice below, once as text and once for their
    // length.
    const QString digits = QStringLiteral("CAST(CAST(COALESCE(%1, 0) AS BIGINT) AS VARCHAR(20))").arg(expr);
    // Puts width blanks before the digits and drops as many characters from the front as there are
    // digits: 123 in 5 becomes two blanks and 123. The width must cover the longest number
    // expected, since the result never grows beyond it.
    return QStringLiteral("SUBSTR('%1' || %2, LENGTH(%2) + 1)").arg(QString(width, QLatin1Char(' ')), digits);
}

QString periodTitle(const QString& title, int year, int month)
{
    return QStringLiteral("%1 %2. %3").arg(title).arg(year).arg(MonthName(month));
}

// A layout row of a work-list print with its text bound.
void layoutRow(Connection& db, int id, int ssz, int block, const QString& text, int style)
{
    // The text is bound, so quotes in it need no escaping. style goes to fontstyle1 only; the
    // other font fields stay 0.
    Query q(db, QStringLiteral(
                    "INSERT INTO zrk_wlista1 (id, apa_id, ssz, lista, blokk1, blokk2, oszlop1, oszlop2, "
                    "fontstyle1, fontsize1, fontstyle2, fontsize2) VALUES (:id, 1, :ssz, :lista, :blokk, "
                    "0, '', '', :stilus, 0, 0, 0)"));
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("ssz"), ssz)
        .bind(QStringLiteral("lista"), text)
        .bind(QStringLiteral("blokk"), block)
        .bind(QStringLiteral("stilus"), style)
        .execSql();
}

// The rows of a query as layout rows under `id`, block `block`, numbered after `after`: one
// INSERT ... SELECT whose text `line` is built in SQL over the query's columns (alias r).
void queryRows(Connection& db, int id, int block, int after, const QString& line, const QString& source,
               const QString& order, const QList<std::pair<QString, QVariant>>& binds)
{
    // ROW_NUMBER starts at 1, so the first row gets after + 1. The order, the line and the source
    // become part of the statement and must be SQL written by the program; order and line name
    // their columns through r.
    Query q(db, QStringLiteral(
                    "INSERT INTO zrk_wlista1 (id, apa_id, ssz, lista, blokk1, blokk2, oszlop1, oszlop2, "
                    "fontstyle1, fontsize1, fontstyle2, fontsize2) SELECT :id, 1, %4 + ROW_NUMBER() "
                    "OVER (ORDER BY %1), %2, :blokk, 0, '', '', 0, 0, 0, 0 FROM (%3) r")
                    .arg(order, line, source)
                    .arg(after));
    q.bind(QStringLiteral("id"), id).bind(QStringLiteral("blokk"), block);
    // The names must be those of the placeholders inside source; id and blokk are already taken by
    // this statement.
    for (const auto& [name, value] : binds)
        q.bind(name, value);
    q.execSql();
}

// ZRK_Lista_Tb_havistat: the monthly form's lines for the list printer (layout '1') under @xbid.
void monthlyFormList(ProcedureContext& ctx)
{
    Connection& db = ctx.connection();
    const int id = ctx.inInt(QStringLiteral("@xbid"));
    const int year = ctx.inInt(QStringLiteral("@ev"));
    const int month = ctx.inInt(QStringLiteral("@ho"));
    // The id comes from the caller and may have been used before, so its old rows are removed. The
    // two 'h' lists draw a new id instead and need no such step.
    Query(db, QStringLiteral("DELETE FROM zrk_wlista1 WHERE id = :id"))
        .bind(QStringLiteral("id"), id)
        .execSql();
    layoutRow(db, id, 1, 0, periodTitle(QStringLiteral("OEP havi statisztika"), year, month), 1);
    // The widths must match those of the line built below: 4 for the number and a blank, 36 for
    // the name, four times 11 and once 13, together 97 characters.
    layoutRow(db, id, 2, 1,
              QStringLiteral("Sor ") + QStringLiteral("Megnevezés").leftJustified(36) +
                  QStringLiteral("          A") + QStringLiteral("          B") +
                  QStringLiteral("          C") + QStringLiteral("          D") +
                  QStringLiteral("            E"),
              1);
    const QString line = rightNumber(QStringLiteral("r.sor"), 3) + QStringLiteral(" || ' ' || ") +
                         leftText(QStringLiteral("r.nev"), 36) + QStringLiteral(" || ") +
                         rightNumber(QStringLiteral("r.a"), 11) + QStringLiteral(" || ") +
                         rightNumber(QStringLiteral("r.b"), 11) + QStringLiteral(" || ") +
                         rightNumber(QStringLiteral("r.c"), 11) + QStringLiteral(" || ") +
                         rightNumber(QStringLiteral("r.d"), 11) + QStringLiteral(" || ") +
                         rightNumber(QStringLiteral("r.e"), 13);
    // Numbering continues after the title and the heading, so the first form line is row 3.
    queryRows(
        db, id, 10, 2, line,
        QStringLiteral("SELECT sor, nev, a, b, c, d, e FROM zrk_tp_oep_havi WHERE ev = :ev AND ho = :ho"),
        QStringLiteral("r.sor"), {{QStringLiteral("ev"), year}, {QStringLiteral("ho"), month}});
}

// The parameter row of the leaver documents' printer for a list of the 'h' layout; its id. The row names
// itself as its inner list, so that the printer clears the layout rows once it has printed them.
int landscapeListRow(Connection& db)
{
    const int id = drawNextId(db);
    // The drawn id is bound once and fills both id and n1, which is how the row comes to name
    // itself.
    Query q(db, QStringLiteral(
                    "INSERT INTO zrk_wlist (id, ssz, ch1, ch2, ch3, n1) VALUES (:id, 0, '', 'h', '', :id)"));
    q.bind(QStringLiteral("id"), id).execSql();
    return id;
}

// ZRK_tp_lista_fizetesi_jegyzek: the benefit payment list of the month as a 'h' list; @id its
// parameter row.
void paymentListPrint(ProcedureContext& ctx)
{
    Connection& db = ctx.connection();
    const int year = ctx.inInt(QStringLiteral("@ev"));
    const int month = ctx.inInt(QStringLiteral("@ho"));
    // One id serves the parameter row and all layout rows, so it has to be drawn before the first
    // layoutRow() call.
    const int id = landscapeListRow(db);
    layoutRow(db, id, 1, 0, periodTitle(QStringLiteral("Fizetési jegyzék"), year, month), 1);
    // Heading and line grow in step from here on. Both begin with 49 characters: 31 for the name
    // and its blank, 10 for the TAJ number, and 4 each for the first and last day.
    QString heading = QStringLiteral("Név").leftJustified(31) + QStringLiteral("TAJ szám   tól  ig");
    QString line = leftText(QStringLiteral("r.nev"), 30) + QStringLiteral(" || ' ' || ") +
                   leftText(QStringLiteral("r.tajsz"), 10) + QStringLiteral(" || ") +
                   rightNumber(QStringLiteral("r.tol"), 4) + QStringLiteral(" || ") +
                   rightNumber(QStringLiteral("r.ig"), 4);
    // Each kind with a title adds 14 characters to both texts, 10 for the amount and 4 for the
    // days; a kind without a title gets no columns. A title longer than 10 characters would push
    // the following headings out of line, as rightJustified() does not cut.
    for (const MonthlyStatistics::PaymentKind& k : MonthlyStatistics::paymentKinds()) {
        if (k.title.isEmpty())
            continue;
        heading += k.title.rightJustified(10) + QStringLiteral(" nap");
        line += QStringLiteral(" || ") + rightNumber(QStringLiteral("r.") + k.amount, 10) +
                QStringLiteral(" || ") + rightNumber(QStringLiteral("r.") + k.days, 4);
    }
    heading += QStringLiteral("   Összesen");
    line += QStringLiteral(" || ") + rightNumber(QStringLiteral("r.sosszeg"), 11);
    layoutRow(db, id, 2, 1, heading, 1);
    // The order is passed to queryRows() separately, where it decides the numbering, so the one at
    // the end of the source is cut off. Cutting at the last ORDER BY leaves earlier ones inside
    // the query alone.
    QString source = MonthlyStatistics::paymentListSql();
    source = source.left(source.lastIndexOf(QStringLiteral(" ORDER BY ")));
    queryRows(db, id, 1, 2, line, source, QStringLiteral("r.nev COLLATE hu, r.tol, r.tajsz"),
              {{QStringLiteral("ev"), year}, {QStringLiteral("ho"), month}});
    // The caller needs this id to find the list.
    ctx.setOut(QStringLiteral("@id"), id);
}

// ZRK_tp_lista_segelyezesi: the aid cash book of the month as a 'h' list: the later payment dates, the
// persons paid on them and the month's total; @id its parameter row.
void cashBookPrint(ProcedureContext& ctx)
{
    Connection& db = ctx.connection();
    const int year = ctx.inInt(QStringLiteral("@ev"));
    const int month = ctx.inInt(QStringLiteral("@ho"));
    const int id = landscapeListRow(db);
    layoutRow(db, id, 1, 0, periodTitle(QStringLiteral(" SEGÉLYEZÉSI PÉNZTÁRNAPLÓ "), year, month), 1);
    // Titles and sums are built in the same loop, 12 characters per column, so all three parts of
    // the list share the same columns.
    QString titles;
    QString sums;
    for (const MonthlyStatistics::CashColumn& c : MonthlyStatistics::cashColumns()) {
        titles += c.title.rightJustified(12);
        sums += QStringLiteral(" || ") + rightNumber(QStringLiteral("r.") + c.column, 12);
    }
    // evho joins year and month into one number: March 2024 gives 202403.
    const QList<std::pair<QString, QVariant>> binds{{QStringLiteral("ev"), year},
                                                    {QStringLiteral("ho"), month},
                                                    {QStringLiteral("evho"), year * 100 + month}};
    // A source without ORDER BY is returned whole, because left() with a negative length gives the
    // entire text.
    const auto withoutOrder = [](QString sql) {
        return sql.left(sql.lastIndexOf(QStringLiteral(" ORDER BY ")));
    };
    // Every part starts with a first field of 42 characters, so the amount columns stand below
    // each other throughout the list.
    layoutRow(db, id, 2, 1, QStringLiteral("Dátum").leftJustified(42) + titles, 1);
    // How many rows a query writes is not known here, so each part gets a number range of its own:
    // the dates start at 100001 and have room for 99999 rows before the blank row 200000.
    queryRows(db, id, 1, 100000, leftText(QStringLiteral("r.datum"), 42) + sums,
              withoutOrder(MonthlyStatistics::cashBookByDateSql()), QStringLiteral("r.datum"), binds);
    layoutRow(db, id, 200000, 1, QString(), 0);
    layoutRow(db, id, 200001, 1, QStringLiteral("Bérfizetési naptól eltérő napon kifizetett ellátások "), 1);
    // 21, 11 and 10 characters make up the 42 of the first field; the rows below reach the same
    // with 20, 10 and 10 and two blanks between them.
    layoutRow(db, id, 200002, 1,
              QStringLiteral("Név").leftJustified(21) + QStringLiteral("TAJ szám").leftJustified(11) +
                  QStringLiteral("Dátum").leftJustified(10) + titles,
              1);
    // The persons start at 200003, after the part's own title and heading, and must end before
    // 300000.
    queryRows(db, id, 1, 200002,
              leftText(QStringLiteral("r.nev"), 20) + QStringLiteral(" || ' ' || ") +
                  leftText(QStringLiteral("r.tajsz"), 10) + QStringLiteral(" || ' ' || ") +
                  leftText(QStringLiteral("r.datum"), 10) + sums,
              withoutOrder(MonthlyStatistics::cashBookByPersonSql()),
              QStringLiteral("r.nev COLLATE hu, r.datum"), binds);
    layoutRow(db, id, 300000, 1, QString(), 0);
    // The total is handed over as it stands, without cutting an order, and is given only ev and
    // ho, not the evho of the two other queries.
    queryRows(db, id, 1, 300000, leftText(QStringLiteral("r.nev"), 42) + sums,
              MonthlyStatistics::cashBookTotalSql(), QStringLiteral("r.nev"),
              {{QStringLiteral("ev"), year}, {QStringLiteral("ho"), month}});
    ctx.setOut(QStringLiteral("@id"), id);
}

} // namespace

// Ties each procedure name to its function. The parameter names must be exactly those the
// functions read and set through the context, since nothing but the text connects them.
void registerHealthStatsProcedures(platform::ProcedureRegistry& registry)
{
    // Year and quarter are declared inOut because they are results; the function does not read
    // what the caller passes in them.
    registry.add({QStringLiteral("ZRK_tp_negyedev"),
                  {inOut(QStringLiteral("@ev"), ParamType::Integer),
                   inOut(QStringLiteral("@negyedev"), ParamType::Integer),
                   inOut(QStringLiteral("@hiba"), ParamType::Text, 80)},
                  &statisticsQuarter});
    // Here year and quarter are input only. The note about missing TAJ numbers has 21 characters
    // before the count, which leaves 9 digits within the 30 declared.
    registry.add({QStringLiteral("ZRK_tp_statgyujt"),
                  {in(QStringLiteral("@ev")), in(QStringLiteral("@negyedev")),
                   inOut(QStringLiteral("@hiba"), ParamType::Text, 30)},
                  &collectQuarter});
    registry.add({QStringLiteral("ZRK_tp_oep_havi_gyujt"),
                  {in(QStringLiteral("@ev")), in(QStringLiteral("@ho"))},
                  &collectMonth});
    registry.add({QStringLiteral("ZRK_tp_oep_osszesit_a"),
                  {in(QStringLiteral("@ev")), in(QStringLiteral("@ho"))},
                  &sumMonth});
    registry.add({QStringLiteral("ZRK_Lista_Tb_havistat"),
                  {in(QStringLiteral("@xbid")), in(QStringLiteral("@ev")), in(QStringLiteral("@ho"))},
                  &monthlyFormList});
    // @id is a pure result here, unlike @xbid of the form list above, which the caller supplies.
    registry.add({QStringLiteral("ZRK_tp_lista_fizetesi_jegyzek"),
                  {in(QStringLiteral("@ev")), in(QStringLiteral("@ho")),
                   inOut(QStringLiteral("@id"), ParamType::Integer)},
                  &paymentListPrint});
    registry.add({QStringLiteral("ZRK_tp_lista_segelyezesi"),
                  {in(QStringLiteral("@ev")), in(QStringLiteral("@ho")),
                   inOut(QStringLiteral("@id"), ParamType::Integer)},
                  &cashBookPrint});
}

} // namespace database

/*
 * Fills the reference tables of a demo database with fixed rows: company settings, codes, a year's
 * calendar, pay elements and a weekly schedule with a working-time frame. The functions share no
 * variables but are tied together by literal values in the rows, such as the frame kind and the
 * code of the bank-transfer element. seedCodesDemo therefore has to run before seedSchedulesDemo,
 * which looks up a frame kind. Ids are given by hand in separate ranges: 1 to 10 and 30 for
 * settings, 101 to 115 for codes and the fund, 201 to 239 for pay elements and accounts, and from
 * 451 for schedules. The calendar's ids come from its caller.
 */
#include "core/demo/DemoSeeds.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "reference/demo/ReferenceDemoRows.h"
#include "reference/schedules/TimeFrames.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>

using platform::Query;

namespace demo::seeds {

namespace {

// Easter Sunday of a year (Gregorian calendar).
QDate easterSunday(int year)
{
    // The year's place in the 19-year cycle after which the moon's phases return to the same
    // dates. All divisions in this method are integer divisions and rely on dropping the
    // remainder.
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    // d to g correct for whole centuries: the leap days left out in most century years and the
    // slow drift of the moon cycle. For 2024, b is 20, so d is 5, e is 0, f is 1 and g is 6.
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    // Days from 21 March to the spring full moon. For 2024, a is 10 and the sum is 190 + 20 - 5 -
    // 6 + 15 = 214, so h is 4 and the full moon falls on 25 March.
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    // Days to go on from the day after the full moon to reach a Sunday, from 0 to 6. For 2024 it
    // is (32 + 0 + 12 - 4 - 0) % 7 = 5.
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    // Is 1 for the few latest dates, which have to move a week earlier, and 0 otherwise. For 1981,
    // a is 5, h is 29 and l is 6, so 456 / 451 gives 1 and Easter becomes 19 April instead of 26
    // April.
    const int m = (a + 11 * h + 22 * l) / 451;
    // 114 is 3 * 31 + 21, so the quotient is the month and the remainder the day less one. For
    // 2024, 4 + 5 + 114 = 123 gives month 3 and remainder 30, which is 31 March.
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return {year, month, day};
}

} // namespace

// The company's settings and its current period. Ids stay below the id sequence's first value.
void seedCompanyDemo(platform::Connection& db)
{
    // Each entry holds key, type, value and length. Values are kept as text even for type N,
    // because they all go into the one column kod. The period comes from the shared constants, so
    // these two settings agree with the calendar and the schedule.
    const QList<Setting> settings{
        {"PWNAPEV", "N", QString::number(PeriodYear), 4},
        {"PWNAPHO", "N", QString::number(PeriodMonth), 2},
        {"PWHN", "C", InstanceName, 80},
        {"PWCIMI", "C", QStringLiteral("1051"), 4},
        {"PWCCIMI", "C", QStringLiteral("1051"), 4},
        {"PWCIMV", "C", QStringLiteral("Budapest"), 20},
        {"PWCCIMV", "C", QStringLiteral("Budapest"), 20},
        {"PWCIMU", "C", QStringLiteral("Nádor utca 7."), 30},
        {"PWCCIMU", "C", QStringLiteral("Nádor utca 7."), 30},
        {"PWADO", "C", QStringLiteral("12345676241"), 14},
    };
    QList<QVariantList> settingRows;
    // The ten settings take ids 1 to 10. seedPayElements adds another row to this table with the
    // fixed id 30, so the list can grow by 19 entries before the two meet.
    int id = 1;
    // The values must stand in the order of the parameter names passed to insertRows, which are
    // listed apart from the SQL text.
    for (const Setting& s : settings)
        settingRows.append(
            {id++, QString::fromLatin1(s.key), QString::fromLatin1(s.type), s.value, s.length});
    insertRows(
        db,
        QStringLiteral(
            "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (:id, :nev, :tipus, :kod, :hossz)"),
        settingRows,
        {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("tipus"), QStringLiteral("kod"),
         QStringLiteral("hossz")});
}

// Codes: paying places, organisational units, occupations, a bank with its account row, the
// working-time frame kinds with their months, country codes and a pension fund.
void seedCodesDemo(platform::Connection& db)
{
    // Codes: paying places, organisational units, occupations, a bank with its account row.
    insertRows(db,
               QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (:id, :tipus, :kod, :nev)"),
               {{101, QStringLiteral("K"), 1, QStringLiteral("Központ")},
                {102, QStringLiteral("K"), 2, QStringLiteral("Győri telephely")},
                {103, QStringLiteral("S"), 1, QStringLiteral("Bérügy")},
                {104, QStringLiteral("S"), 2, QStringLiteral("Gyártás")},
                {105, QStringLiteral("S"), 3, QStringLiteral("Értékesítés")},
                {106, QStringLiteral("F"), 3611, QStringLiteral("Könyvelő")},
                {107, QStringLiteral("F"), 4122, QStringLiteral("Bérelszámoló")},
                {108, QStringLiteral("F"), 8211, QStringLiteral("Gépi forgácsoló")},
                {109, QStringLiteral("BA"), 1, QStringLiteral("OTP Bank Nyrt.")},
                {109, QStringLiteral("BB"), 1, QStringLiteral("11773016-00000000-00000000")}},
               {QStringLiteral("id"), QStringLiteral("tipus"), QStringLiteral("kod"), QStringLiteral("nev")});
    // Working-time frame kinds with their months, country codes and a pension fund.
    insertRows(
        db,
        QStringLiteral(
            "INSERT INTO zrk_kod (id, tipus, kod, kodch, nev) VALUES (:id, :tipus, :kod, :kodch, :nev)"),
        {{110, QStringLiteral("IK"), 1, QStringLiteral("1"), QStringLiteral("Havi keret")},
         {111, QStringLiteral("IK"), 2, QStringLiteral("4"), QStringLiteral("Négyhavi keret")},
         {112, QStringLiteral("OR"), QVariant(), QStringLiteral("HU"), QStringLiteral("Magyarország")},
         {113, QStringLiteral("OR"), QVariant(), QStringLiteral("AT"), QStringLiteral("Ausztria")},
         {114, QStringLiteral("OR"), QVariant(), QStringLiteral("SK"), QStringLiteral("Szlovákia")}},
        {QStringLiteral("id"), QStringLiteral("tipus"), QStringLiteral("kod"), QStringLiteral("kodch"),
         QStringLiteral("nev")});
    // The fund code is text, so its leading zeros are kept. The account number is written without
    // hyphens, in the form the code window asks for, while the bank's account row above has them.
    // Id 115 continues the numbering of the code rows.
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_ptar (penztar, nev, bszam, szla, ankod, id, ver, kezelo) "
                       "VALUES (:penztar, :nev, :bszam, :szla, :ankod, :id, '0', '99')"),
        {{QStringLiteral("0012"), QStringLiteral("Demo Önkéntes Nyugdíjpénztár"),
          QStringLiteral("117730160000000000000000"), QStringLiteral("123456"), QStringLiteral("146"), 115}},
        {QStringLiteral("penztar"), QStringLiteral("nev"), QStringLiteral("bszam"), QStringLiteral("szla"),
         QStringLiteral("ankod"), QStringLiteral("id")});
}

// The general calendar of a year: weekends are rest days, the public holidays holidays, every other day
// a normal working day; the current year carries its minimum wages.
void seedCalendar(platform::Connection& db, int year, int firstId)
{
    const QDate easter = easterSunday(year);
    // The holidays that move with Easter: Good Friday, Easter Monday and Whit Monday. With Easter
    // on 31 March 2024 they are 29 March, 1 April and 20 May. The fixed dates are added below.
    QList<QDate> holidays{easter.addDays(-2), easter.addDays(1), easter.addDays(50)};
    for (const auto& [month, day] :
         {std::pair{1, 1}, {3, 15}, {5, 1}, {8, 20}, {10, 23}, {11, 1}, {12, 25}, {12, 26}})
        holidays.append(QDate(year, month, day));
    const QStringList monthNames{
        QStringLiteral("Január"),  QStringLiteral("Február"),   QStringLiteral("Március"),
        QStringLiteral("Április"), QStringLiteral("Május"),     QStringLiteral("Június"),
        QStringLiteral("Július"),  QStringLiteral("Augusztus"), QStringLiteral("Szeptember"),
        QStringLiteral("Október"), QStringLiteral("November"),  QStringLiteral("December")};
    // One query serves all twelve months, so every parameter has to be bound again in each pass,
    // the two wages included, even when they are null.
    Query q(
        db,
        QStringLiteral(
            "INSERT INTO zrk_pszak (id, azonosito, azonosito_nev, ev, ho, honev, munkarend, napnm, naprm, "
            "napp, napu, hohatar, lezarva, feladva, minber, garber) VALUES (:id, 0, :nev, :ev, :ho, :honev, "
            ":m, :nm, 0, :p, :u, 0, 'N', 'N', :minber, :garber)"));
    for (int month = 1; month <= 12; ++month) {
        QString munkarend;
        int normal = 0;
        int rest = 0;
        int holiday = 0;
        // Ends on the first day of the next month, which gives the right length for February in
        // leap years too. After 31 December the month becomes 1, so that loop also stops.
        for (QDate day(year, month, 1); day.month() == month; day = day.addDays(1)) {
            // Tested before the weekend, so a holiday on a Saturday or Sunday counts as a holiday
            // and not as a rest day. Each day adds one letter and raises one counter, so the
            // string is as long as the month and the counters add up to that length. January 2024
            // gives 22 working days, 8 rest days and 1 holiday.
            if (holidays.contains(day)) {
                munkarend += QLatin1Char('U');
                ++holiday;
            } else if (day.dayOfWeek() >= 6) {
                munkarend += QLatin1Char('P');
                ++rest;
            } else {
                munkarend += QLatin1Char('M');
                ++normal;
            }
        }
        // The wages belong to the period year only; for another year both columns stay null and do
        // not show a wage that was not valid then.
        const bool current = year == PeriodYear;
        // The ids run from firstId + 1 to firstId + 12 and firstId itself is not used. Calls for
        // several years need starting values at least 12 apart.
        q.bind(QStringLiteral("id"), firstId + month)
            .bind(QStringLiteral("nev"), QStringLiteral("Naptár szerinti munkarend"))
            .bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("ho"), month)
            .bind(QStringLiteral("honev"), monthNames.at(month - 1))
            .bind(QStringLiteral("m"), munkarend)
            .bind(QStringLiteral("nm"), normal)
            .bind(QStringLiteral("p"), rest)
            .bind(QStringLiteral("u"), holiday)
            .bind(QStringLiteral("minber"), current ? QVariant(266800) : QVariant())
            .bind(QStringLiteral("garber"), current ? QVariant(326000) : QVariant())
            .execSql();
    }
}

namespace {

// Positions marked 'I' in a flag string of the given length filled with '_'; the listed positions
// outside the marks become 'N' (as the time-factor dialog writes the time codes it shows).
QString marks(int length, const QList<int>& yes, const QList<int>& no = {})
{
    // Positions count from 1 and string indexes from 0, hence p - 1 below. Every position must lie
    // between 1 and length. For example, marks(5, {2}, {2, 4}) gives "_I_N_".
    QString s(length, QLatin1Char('_'));
    for (int p : no)
        s[p - 1] = QLatin1Char('N');
    // Written after the N marks so that a position found in both lists ends as I. The callers rely
    // on this, since they pass the full list of shown codes as the second one.
    for (int p : yes)
        s[p - 1] = QLatin1Char('I');
    return s;
}

} // namespace

// A pay-element master a payroll office expects to find: earnings, absence pay, taxes, contributions,
// deductions and the bank transfer, each with its calculation, grouping, posting and reporting flags,
// and the setting that names the bank-transfer element.
void seedPayElements(platform::Connection& db)
{
    // The time codes that get an explicit N when an element does not use them; other positions
    // keep '_'. A time code added to an element below belongs in this list too, so that the other
    // elements show N for it.
    const QList<int> shownTimeCodes{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28,
                                    31, 32, 35, 41, 42, 43, 51, 52, 53, 56, 61, 62, 63, 64, 65, 66, 67, 68,
                                    71, 72, 73, 74, 75, 76, 77, 78, 79, 81, 82, 83, 84, 89, 91, 92, 93};
    const auto time = [&shownTimeCodes](const QList<int>& yes) { return marks(100, yes, shownTimeCodes); };
    // The elements that make up the base of element 500. Elements 510 and 520 spell out their own
    // lists, which leave out 160, so a new earning has to be considered in all three places.
    const QList<int> earnings{100, 110, 120, 150, 160, 200, 220};
    // A `dio` as a calculation-tab save writes it: 'I', positions 2..17, two reserved, the posting flags
    // (itemised no, distributed and ledger yes), no tax flags, one reserved.
    const auto dio = [](const char* positions2to17) {
        // The argument must have exactly 16 characters: 1 + 16 + 13 gives the 30 positions of the
        // column. A shorter or longer one would shift the posting and tax flags that follow.
        return QStringLiteral("I") + QString::fromLatin1(positions2to17) + QStringLiteral("__NIINNNNNNN_");
    };
    // The rows below are filled in by position, so a member added or moved here changes the
    // meaning of the values after it in every row.
    struct Element {
        int code;
        // Read as UTF-8 when bound, because the names have accented letters; the other character
        // members are plain ASCII and are read as Latin-1.
        const char* name;
        // order goes into the column kezeles. It rises from 10 to 80 for earnings and absence pay,
        // is 500 to 520 for taxes and contributions, and is highest for the bank transfer at 950.
        int order, tipus, forras, szmod, szalap;
        // A decimal text that the SQL casts to NUMERIC(7, 2), so 18.50 arrives exactly and not
        // through a binary fraction.
        const char* szszaz;
        qint64 szossz;
        // Both are flag strings made by marks: idoadat has a position for each time code up to
        // 100, and jogcok one for each element code up to 530. An element that uses neither leaves
        // them empty.
        QString idoadat, jogcok;
        QString dio;
        int admod, adalap;
        int ki1, g081;
        const char* hs16;
        const char* nyejut;
        int felveszvele;
        const char* dio2;
        // szla and eszla name ledger accounts. Each account used in the rows has an entry in the
        // chart inserted below, so an element with a new account needs a new row there as well.
        const char* szla;
        const char* eszla;
    };
    // dio: 1 saved, 2-17 contributions and grouping, 18-19 reserved, 20-22 posting, 23-29 tax, 30 reserved.
    const QList<Element> elements{
        {100,   "Alapbér",
         10,    1,
         0,     2,
         4,     "100.00",
         0,     time({10, 11, 12, 13, 14, 15, 16, 17, 18, 31, 41}),
         {},    dio("IIIINIININNINIII"),
         1,     2,
         1,     1,
         "B",   "N",
         0,     "N0NNINN",
         "541", "471"},
        {110,   "Túlóra pótlék",
         20,    1,
         0,     2,
         4,     "50.00",
         0,     time({61, 62, 63, 64}),
         {},    dio("IIIINIININNINIII"),
         1,     2,
         1,     1,
         "B",   "N",
         0,     "N0NNNNN",
         "541", "471"},
        {120,   "Műszakpótlék",
         30,    1,
         0,     2,
         4,     "30.00",
         0,     time({71, 72, 73, 74}),
         {},    dio("IIIINIININNINIII"),
         1,     2,
         1,     1,
         "B",   "N",
         0,     "N0NNNNN",
         "541", "471"},
        {150, "Jutalom", 40, 1, 0,   1,   4, "0.00",    0,     QString(), {}, dio("IIIINIININNININN"),
         2,   2,         2,  1, "B", "J", 0, "I0INNNN", "541", "471"},
        {160,   "Munkába járás költségtérítése",
         50,    1,
         1,     1,
         4,     "0.00",
         12000, QString(),
         {},    dio("NNNNNNNNNNNNNINN"),
         0,     1,
         0,     0,
         "N",   "N",
         0,     "N0INNNI",
         "549", "471"},
        {200,   "Betegszabadság",
         60,    1,
         0,     2,
         5,     "70.00",
         0,     time({21}),
         {},    dio("IIIINIININNININN"),
         1,     2,
         1,     1,
         "B",   "N",
         0,     "N0NNNNN",
         "541", "471"},
        {210, "Táppénz", 70, 1, 4,   7,   5, "60.00",   0,     time({22, 23}), {}, dio("NINNNNNNNNNNNINN"),
         1,   2,         3,  1, "N", "N", 0, "N0NNNNN", "471", "471"},
        {220,   "Szabadságmegváltás",
         80,    1,
         0,     2,
         5,     "100.00",
         0,     time({82}),
         {},    dio("IIIINIININNININN"),
         2,     2,
         2,     1,
         "B",   "N",
         0,     "I0NNNNN",
         "541", "471"},
        {500,
         "Személyi jövedelemadó",
         500,
         2,
         5,
         4,
         23,
         "15.00",
         0,
         QString(),
         marks(530, earnings),
         dio("NNNNNNNNNNNNNINN"),
         1,
         2,
         0,
         0,
         "N",
         "N",
         0,
         "N0NNNNN",
         "471",
         "462"},
        {510,
         "Társadalombiztosítási járulék",
         510,
         3,
         4,
         4,
         23,
         "18.50",
         0,
         QString(),
         marks(530, {100, 110, 120, 150, 200, 220}),
         dio("NNNNNNNNNNNNNINN"),
         0,
         1,
         0,
         0,
         "N",
         "N",
         0,
         "N0NNNNN",
         "471",
         "4731"},
        {520,
         "Szociális hozzájárulási adó",
         520,
         2,
         5,
         4,
         23,
         "13.00",
         0,
         QString(),
         marks(530, {100, 110, 120, 150, 200, 220}),
         dio("NNNNNNNNNNNNNNNN"),
         0,
         1,
         0,
         0,
         "N",
         "N",
         0,
         "N0NNNNN",
         "561",
         "4732"},
        {600,   "Szakszervezeti tagdíj",
         600,   6,
         3,     1,
         4,     "0.00",
         2500,  QString(),
         {},    dio("NNNNNNNNNNNNNINN"),
         0,     1,
         0,     0,
         "N",   "N",
         0,     "N0NNNNN",
         "471", "479"},
        {610,   "Letiltás (végrehajtás)",
         610,   5,
         3,     4,
         2,     "33.00",
         0,     QString(),
         {},    dio("NNNNNNNNNNNNNINN"),
         0,     1,
         0,     0,
         "N",   "N",
         0,     "N0NNNNN",
         "471", "479"},
        {950,   "Bankba utalás",
         950,   6,
         3,     4,
         2,     "100.00",
         0,     QString(),
         {},    dio("NNNNNNNNNNNNNINN"),
         0,     1,
         0,     0,
         "N",   "N",
         0,     "N0NNNNN",
         "471", "384"},
    };
    // The tax types the month's taxes and contributions are paid under: the tax advance, the insured's
    // social security contribution and the social contribution tax.
    const auto taxTypeCode = [](int element) {
        switch (element) {
        case 500:
            return 103;
        case 510:
            return 407;
        case 520:
            return 258;
        default:
            // Elements that are not one of these three taxes carry 0 in adonemkod.
            return 0;
        }
    };
    // A fixed moment in the period year and not the current time, so that seeding again gives the
    // same rows. The one value :crd fills both crd and lmd.
    const QDateTime stamp(QDate(PeriodYear, 1, 2), QTime(8, 0));
    // The fourteen elements take ids 201 to 214. The ledger accounts start at 231, so 16 more
    // elements fit before the two ranges meet.
    int id = 201;
    for (const Element& e : elements) {
        Query q(
            db,
            QStringLiteral(
                "INSERT INTO zrk_jt (jogcim, nev, kezeles, tipus, forras, szmod, szalap, szszaz, szossz, "
                "idoadat, jogcok, dio, admod, adalap, adcsok, adocsok, stat, ki1, ki2, ki3, ki4, n11, n12, "
                "n13, n14, szla, eszla, id, ev, hs16, hs9, g081, g082, g083, g084, adonemkod, crd, cru, "
                "lmd, lmu, nyejut, felveszvele, dio2) VALUES (:jogcim, :nev, :kezeles, :tipus, :forras, "
                ":szmod, :szalap, CAST(:szszaz AS NUMERIC(7, 2)), :szossz, :idoadat, :jogcok, :dio, "
                ":admod, :adalap, 0, 0, ' ', :ki1, 0, 0, 0, 0, 0, 0, 0, :szla, :eszla, :id, :ev, :hs16, "
                "'N', :g081, 0, 0, 0, :adonemkod, :crd, '1', :crd, '1', :nyejut, :felveszvele, :dio2)"));
        // Stores a single blank in place of an empty flag string, so idoadat and jogcok always
        // hold at least one character.
        const auto blankIfEmpty = [](const QString& s) { return s.isEmpty() ? QStringLiteral(" ") : s; };
        q.bind(QStringLiteral("jogcim"), e.code)
            .bind(QStringLiteral("nev"), QString::fromUtf8(e.name))
            .bind(QStringLiteral("kezeles"), e.order)
            .bind(QStringLiteral("tipus"), e.tipus)
            .bind(QStringLiteral("forras"), e.forras)
            .bind(QStringLiteral("szmod"), e.szmod)
            .bind(QStringLiteral("szalap"), e.szalap)
            .bind(QStringLiteral("szszaz"), QString::fromLatin1(e.szszaz))
            .bind(QStringLiteral("szossz"), e.szossz)
            .bind(QStringLiteral("idoadat"), blankIfEmpty(e.idoadat))
            .bind(QStringLiteral("jogcok"), blankIfEmpty(e.jogcok))
            .bind(QStringLiteral("dio"), e.dio)
            .bind(QStringLiteral("admod"), e.admod)
            .bind(QStringLiteral("adalap"), e.adalap)
            .bind(QStringLiteral("ki1"), e.ki1)
            .bind(QStringLiteral("szla"), QString::fromLatin1(e.szla))
            .bind(QStringLiteral("eszla"), QString::fromLatin1(e.eszla))
            .bind(QStringLiteral("id"), id++)
            .bind(QStringLiteral("ev"), PeriodYear)
            .bind(QStringLiteral("hs16"), QString::fromLatin1(e.hs16))
            .bind(QStringLiteral("g081"), e.g081)
            .bind(QStringLiteral("adonemkod"), taxTypeCode(e.code))
            .bind(QStringLiteral("crd"), stamp)
            .bind(QStringLiteral("nyejut"), QString::fromLatin1(e.nyejut))
            .bind(QStringLiteral("felveszvele"), e.felveszvele)
            .bind(QStringLiteral("dio2"), QString::fromLatin1(e.dio2))
            .execSql();
    }
    // The chart of ledger accounts that the elements post to.
    insertRows(
        db, QStringLiteral("INSERT INTO zrk_pszlatuk (id, szlaszam, szoveg) VALUES (:id, :sz, :szoveg)"),
        {{231, QStringLiteral("384"), QStringLiteral("Elszámolási betétszámla")},
         {232, QStringLiteral("462"), QStringLiteral("Személyi jövedelemadó elszámolása")},
         {233, QStringLiteral("471"), QStringLiteral("Jövedelemelszámolási számla")},
         {234, QStringLiteral("4731"), QStringLiteral("Társadalombiztosítási járulék elszámolása")},
         {235, QStringLiteral("4732"), QStringLiteral("Szociális hozzájárulási adó elszámolása")},
         {236, QStringLiteral("479"), QStringLiteral("Különféle egyéb rövid lejáratú kötelezettségek")},
         {237, QStringLiteral("541"), QStringLiteral("Bérköltség")},
         {238, QStringLiteral("549"), QStringLiteral("Egyéb személyi jellegű kifizetések")},
         {239, QStringLiteral("561"), QStringLiteral("Szociális hozzájárulási adó")}},
        {QStringLiteral("id"), QStringLiteral("sz"), QStringLiteral("szoveg")});
    // The value must equal the code of the bank-transfer element in the list above. If that
    // element gets another code, this setting has to change with it.
    insertRows(db,
               QStringLiteral(
                   "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (30, 'PWBANKIUT', 'N', :kod, 4)"),
               {{QStringLiteral("950")}}, {QStringLiteral("kod")});
}

// A work schedule of one week (five working days of 8 hours, a weekend) and a four-month working-time
// frame of Nagy Péter from the current period on, laid out by the frame's stand-in procedure.
void seedSchedulesDemo(platform::Connection& db)
{
    insertRows(
        db,
        QStringLiteral(
            "INSERT INTO zrk_ik_apa (id, azonosito, azonosito_nev, hasznalt) VALUES (:id, :szam, :nev, 'I')"),
        {{451, 1, QStringLiteral("Általános munkarend (hétfőtől péntekig)")}},
        {QStringLiteral("id"), QStringLiteral("szam"), QStringLiteral("nev")});
    // The day 4 is fixed, so it is a Monday only for a suitable period; when the period constants
    // change, choose the day again. Otherwise the week would start on another day, although
    // working days would still be recognised by their weekday.
    const QDate monday(PeriodYear, PeriodMonth, 4);
    QList<QVariantList> days;
    for (int i = 0; i < 7; ++i) {
        const QDate day = monday.addDays(i);
        // Qt counts weekdays from 1 for Monday to 7 for Sunday, so 1 to 5 are the working days.
        const bool working = day.dayOfWeek() <= 5;
        // The seven days take ids 452 to 458, right after the schedule's own 451. Only the first
        // row carries the mark X and the totals of the week, 5 * 8 = 40 hours and 7 days; in the
        // other rows these three columns are null.
        days.append({452 + i, day.year(), day.month(), day.day(),
                     working ? QStringLiteral("1") : QStringLiteral("3"), working ? 8 : 0,
                     i == 0 ? QVariant(QStringLiteral("X")) : QVariant(), i == 0 ? QVariant(40) : QVariant(),
                     i == 0 ? QVariant(7) : QVariant()});
    }
    insertRows(db,
               QStringLiteral(
                   "INSERT INTO zrk_ik_fiu (id, ik_apa_id, ev, ho, nap, jelleg, ora, elsonap, keret, napok) "
                   "VALUES (:id, 451, :ev, :ho, :nap, :jelleg, :ora, :elso, :keret, :napok)"),
               days,
               {QStringLiteral("id"), QStringLiteral("ev"), QStringLiteral("ho"), QStringLiteral("nap"),
                QStringLiteral("jelleg"), QStringLiteral("ora"), QStringLiteral("elso"),
                QStringLiteral("keret"), QStringLiteral("napok")});

    // The frame's rows draw their ids from this local counter, which starts beyond the last
    // schedule id, 458. The lambda refers to it, so it has to live as long as frames is used.
    int nextId = 470;
    const TimeFrames frames(db, [&nextId] { return nextId++; });
    // Kind 2 is the four-month frame among the codes inserted by seedCodesDemo, which is why that
    // seed has to come first.
    const TimeFrames::Kind kind = frames.kind(2);
    const QDate start(PeriodYear, PeriodMonth, 1);
    // The last day of the frame: the first day moved on by the number of months, less one day.
    // Four months from 1 March lead to 1 July and so to 30 June. A text that is not a number would
    // count as 0 months and put the end before the start.
    const QDate end = start.addMonths(kind.months.toInt()).addDays(-1);
    frames.create(2, kind, start, end, frames.plan(2, start, end));
}

} // namespace demo::seeds

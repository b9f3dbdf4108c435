/*
 * Builds the return rows of one person for one month. The collector makes a short-lived run object
 * that reads the settings and the person, clears the month and then stores rows step by step,
 * partly from pay items and partly from month totals. The steps share the person's month object
 * with the common steps, so their order matters: the tax advance must be settled before the family
 * rows. Steps that query or update the stored rows flush the store first. The differences between
 * 2020 and later years come from the year description, as row numbers, thresholds and a flag.
 */
#include "efiling/collection/CurrentYearCollector.h"

#include "efiling/collection/CollectorReads.h"
#include "efiling/collection/KindRows.h"
#include "efiling/returns/ReturnError.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

namespace efiling {

namespace {

using namespace currentyear;
using platform::Query;

// One collection of one person: the steps in the order the sheet needs them.
class PersonRun {
public:
    // Only references are kept, so the collection and the year must outlive the run; collect()
    // uses the object within a single statement.
    PersonRun(PersonCollection& c, const CollectorYear& year)
        : c_(c), db_(c.db), m_(c.month), p_(c.person), year_(year)
    {
    }

    void run();

private:
    PersonCollection& c_;
    platform::Connection& db_;
    const ReturnMonth& m_;
    PersonMonth& p_;
    const CollectorYear& year_;
    CollectionSettings settings_;
    PersonData d_;
    QList<LinkedRecord> linked_;
    // Set in run() before the pay items and read by allowanceKinds(), which then leaves out the
    // 385 rows for a small-business taxpayer.
    bool simplifiedEmployment_ = false;

    void row(int code, const RowValues& values) { c_.store.storeRow(p_, code, values); }
    // The row always goes to p_, while source names the record whose month totals are read. That
    // is how a linked record reports on this person's sheet.
    void total(int code, int column, const MonthTotal& t, int source)
    {
        c_.store.storeFromMonthTotals(p_, source, code, column, t);
    }
    void totals(const KindRows& kind)
    {
        row(kind.row, {0, kind.code});
        for (const TotalRow& t : kind.rows)
            total(t.row, t.column, t.total, p_.person);
    }

    bool reliefMonth() const
    {
        // The setting holds one character per month, and the length test protects the at() call.
        // With "00XXXX" month 3 looks at index 2 and is a relief month; month 7 lies past the end
        // and is not.
        return year_.year2020 && settings_.covidMonths.size() >= m_.month &&
               settings_.covidMonths.at(m_.month - 1).toUpper() == QLatin1Char('X');
    }
    bool otherWithoutReturn() const { return d_.relationship == 2 && d_.staff == 11; }
    bool leavesThisMonth() const
    {
        return d_.leave.isValid() && d_.leave.year() == m_.year && d_.leave.month() == m_.month;
    }
    bool entersThisMonth() const
    {
        return !year_.year2020 && d_.entry.isValid() && d_.entry.year() == m_.year &&
               d_.entry.month() == m_.month;
    }

    void wageThresholds(qint64& monthly, qint64& hourly) const;
    void employmentRows();
    void otherRelationshipRows();
    void contributionRows();
    void contributionRowsOf2020FirstHalf();
    void payItems();
    void under25();
    void allowanceKinds();
    void bases385();
    void familyAndNewlywed();
    void secondQualityCleanUp();
    // 36 hours and more go to row 524, 35 and fewer to row 523.
    int weeklyHoursRow() const { return d_.weeklyHours > 35 ? 524 : 523; }
};

// A year with fixed thresholds uses them as they are; otherwise both come from the year's minimum
// wage setting. A monthly 266800 gives an hourly 1534.
void PersonRun::wageThresholds(qint64& monthly, qint64& hourly) const
{
    if (year_.monthlyWageThreshold > 0) {
        monthly = year_.monthlyWageThreshold;
        hourly = year_.hourlyWageThreshold;
        return;
    }
    // This catches a missing setting, a text that is not a number, and a zero or negative amount.
    // Going on with 0 would let every monthly or hourly wage pass as high enough.
    if (settings_.yearMinimumWage <= 0)
        throw ReturnError(QStringLiteral("A(z) %1. év minimálbére (PWBR%1_MINBER beállítás) hiányzik vagy "
                                         "nem szám; a dolgozó 08-as sorai nem készültek el")
                              .arg(m_.year));
    monthly = settings_.yearMinimumWage;
    hourly = CurrentYearCollector::HourlyThreshold(monthly);
}

void PersonRun::run()
{
    // 1-2: settings, the person's month cleared, the shared steps and the person's data.
    settings_ = c_.memo.value<CollectionSettings>(QStringLiteral("collection settings"),
                                                  [this] { return readSettings(db_, m_.year); });
    qint64 monthlyThreshold = 0;
    qint64 hourlyThreshold = 0;
    // This stands before deletePersonMonth because it can throw: a missing minimum wage then stops
    // the run while the person's earlier rows are still there.
    wageThresholds(monthlyThreshold, hourlyThreshold);
    c_.store.deletePersonMonth(p_.person);
    p_.code25 = false;
    c_.steps.storePeriodRows(p_);
    c_.steps.storeCareerStarterRows(p_);
    c_.steps.readAllowanceKinds(p_);
    // A row already held by the steps saves a query; without one the person is read from the
    // database. In 2020 the disability base comes from s_testi, in later years from s_testi_alap.
    if (const platform::Query* record = c_.steps.record(p_.person))
        d_ = readPerson(*record, year_.year2020);
    else
        d_ = readPerson(db_, m_, p_.person, year_.year2020);
    // Needs the personnel number, so it must follow readPerson.
    linked_ = readLinkedSet(db_, p_.person, d_.personnelNumber);
    const QString& quality = p_.quality;

    // 3-5: occupation, working time, the low-wage flag, the leave date.
    if (d_.relationship == 1 && d_.staff != 4) {
        if (!isOneOf(quality, {"41", "60", "76"}))
            row(520, {d_.feor});
        if (!isOneOf(quality, {"30", "34", "35", "41", "53", "60", "76"}))
            row(weeklyHoursRow(), {d_.weeklyHours});
        // The three quality lists differ on purpose of the rows they guard: quality 60, for
        // example, gets no occupation or hours row here but does get the low-wage row.
        if (!isOneOf(quality, {"30", "34", "35", "37", "39", "53"})) {
            const bool monthly = d_.wageKind == QLatin1String("H");
            const bool hourly = d_.wageKind == QLatin1String("O");
            // The wage is compared with the threshold of its own kind, H monthly and O hourly. Any
            // other wage kind leaves this false, so the row below gets 1, as it does for a wage
            // under the threshold.
            const bool atLeast =
                (monthly && d_.baseWage >= monthlyThreshold) || (hourly && d_.baseWage >= hourlyThreshold);
            row(year_.lowWageRow, {0, atLeast ? 0 : 1});
        }
    }
    // The date is stored as one number: 15 March 2024 becomes 20240315. Unlike the rows above,
    // this one does not depend on staff.
    if (d_.relationship == 1 && leavesThisMonth())
        row(year_.leaveRow, {0, qint64(d_.leave.year()) * 10000 + d_.leave.month() * 100 + d_.leave.day()});
    // 6: the month row holds no EUH4 amount (it is a flag of the person's month data), so row 555
    // gets nothing from it.
    if (quality == QLatin1String("53")) {
        row(574, {0});
        row(577, {0});
    }
    otherRelationshipRows();
    if (p_.simplifiedTax)
        row(520, {d_.feor});
    c_.steps.checkPensionFund(p_);
    if (quality == QLatin1String("46"))
        total(386, 1, column("TBJLEVN"), p_.person);

    // 10-11: simplified employment, or the contribution rows.
    simplifiedEmployment_ = quality == QLatin1String("60");
    if (simplifiedEmployment_) {
        // In this branch contributionRows() is not called, so the simplified employment rows that
        // it stores at its end for such persons have to be stored here.
        if (!otherWithoutReturn()) {
            row(700, {5});
            c_.steps.checkPensionFund(p_);
        } else {
            c_.steps.storeSimplifiedEmploymentRows(p_);
        }
        // The tax advance is not read in this branch. Zero makes familyAndNewlywed() take the case
        // that also fills the fourth value.
        p_.taxAdvance = 0;
    } else {
        contributionRows();
    }

    // 12-19.
    payItems();
    // Must follow payItems(), since it copies values within the rows 300 to 315 that pay items can
    // write.
    if (!year_.year2020)
        under25();
    allowanceKinds();
    familyAndNewlywed();
    secondQualityCleanUp();
}

void PersonRun::otherRelationshipRows()
{
    if (d_.returnFlag == QLatin1Char('N') || d_.relationship != 2 || d_.staff == 4)
        return;
    if (d_.feor > 0)
        row(520, {d_.feor});
    if (d_.weeklyHours > 0)
        row(weeklyHoursRow(), {d_.weeklyHours});
    // A month row whose base is above 30 % of the minimum wage.
    const QString base = year_.year2020 ? QStringLiteral("tbjalapn") : QStringLiteral("dtbjalap");
    // Both sides are multiplied so that the 30 % test stays in whole numbers. With a minimum wage
    // of 266800 the limit is 8004000, so a base of 80040 fails and 80041 passes. The same column
    // name fills both places of %1.
    Query q(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_havi WHERE szem_id = :p AND ev = :ev AND honap = "
                                ":ho AND %1 >= 0 AND %1 * 100 > :limit")
                     .arg(base));
    bindPersonMonth(q, p_.person, m_).bind(QStringLiteral("limit"), settings_.minimumWage * 30).open();
    // False also covers a person without a month row and one whose base is null, as a null fails
    // the comparisons.
    const bool above = q.field(0).asInt() > 0;
    if (year_.year2020)
        row(year_.lowWageRow, {0, above ? 1 : 0});
    else
        row(year_.lowWageRow, {0, above ? 0 : 1});
}

// January to June 2020 has its own set of rows; July to December 2020 shares this path with the
// later years. The tax advance, disability and simplified rows at the end are common to both.
void PersonRun::contributionRows()
{
    const int person = p_.person;
    if (year_.year2020 && m_.month <= 6) {
        contributionRowsOf2020FirstHalf();
    } else {
        // 11.1: the employer's tax items; 11.2: the other contribution-base items (not in 2020).
        const ContributionItems items = contributionItems(db_, m_, person);
        // Kept outside the test below because in 2020 the loop over the linked set uses it again
        // for row 630, even when it is 0.
        const qint64 j = items.employerTax;
        if (j > 0) {
            if (year_.year2020) {
                // The base is worked back from the tax at 15 %, with half a unit added to the tax
                // first: (j + 0.5) / 0.15 equals (2j + 1) * 10 / 3. A tax of 15000 gives 300010 /
                // 3, stored as 100003.
                row(620, {0, 0, DivideHalfEven((2 * j + 1) * 10, 3)});
                row(621, {0, 0, j});
                row(623, {0, 0, j});
            } else {
                // Here the base is worked back without the half unit: 15000 gives 1500000 / 15 =
                // 100000.
                row(620, {0, 0, DivideHalfEven(j * 100, 15)});
                row(621, {0, 0, j});
                row(623, {0, 0, j});
                row(630, {0, 0, j});
            }
        }
        qint64 other = 0;
        if (!year_.year2020) {
            other = items.other;
            // A positive sum fills these three rows. A negative one is left for row 630 in the
            // loop below, and zero writes nothing.
            if (other > 0) {
                row(598, {0, 0, DivideHalfEven(other * 100, 15)});
                row(599, {0, 0, other});
                row(604, {0, 0, other});
            }
        }
        // 11.3: each record of the linked set adds its own health-contribution base once.
        const MonthTotal health = column("DTBJALAP");
        const MonthTotal healthTax = MonthTotal::rate({QStringLiteral("DTBJALAP")}, QStringLiteral("18.5"));
        for (const LinkedRecord& r : linked_) {
            // These second qualities report the base and its contribution whatever the
            // relationship and return flag. For the others, relationship 2 with flag 'N' reports
            // no base, and a second quality other than 0 or 4 moves the base from row 626 to 628.
            const bool ownRecordOnly = isOneOf(r.secondQuality, {34, 37, 39});
            bool wrote629 = false;
            if (ownRecordOnly) {
                total(626, 3, health, r.id);
                total(629, 3, healthTax, r.id);
                wrote629 = true;
            } else if (!(r.relationship == 2 && r.returnFlag == QLatin1Char('N'))) {
                if (r.secondQuality != 0 && r.secondQuality != 4) {
                    total(628, 3, health, r.id);
                } else {
                    total(626, 3, health, r.id);
                    total(629, 3, healthTax, r.id);
                    wrote629 = true;
                }
            }
            if (year_.year2020) {
                // In 2020 each linked record gets row 629, including those whose base went to row
                // 628 or nowhere. The flag keeps it from being stored twice for the same record.
                if (!wrote629)
                    total(629, 3, healthTax, r.id);
                total(630, 3, MonthTotal::constant(j), r.id);
            } else if (other < 0) {
                total(630, 3, MonthTotal::constant(other), r.id);
            }
        }
    }
    // 11.4-11.7.
    c_.steps.readTaxAdvance(p_);
    // The same condition has two forms: 2020 stores only a 1 in row 333, while later years store
    // the amount itself in row 320. Values up to 100 count as none.
    if (year_.year2020) {
        if (d_.disabilityBase > 100)
            total(333, 1, MonthTotal::constant(1), person);
    } else if (d_.disabilityBase > 100) {
        row(320, {d_.disabilityBase});
    }
    if (p_.simplifiedTax) {
        for (const LinkedRecord& r : linked_)
            c_.steps.storeSimplifiedTaxRows(p_, r.id);
    }
    if (otherWithoutReturn())
        c_.steps.storeSimplifiedEmploymentRows(p_);
}

// Stores the linked records' rows from the month totals first, then sums the configured pay
// elements and works the 560 group back from their total. Relief months repeat part of the rows in
// the fourth value or under numbers from 3560 on.
void PersonRun::contributionRowsOf2020FirstHalf()
{
    const int person = p_.person;
    const bool relief = reliefMonth();
    qint64 health = 0;
    qint64 healthAmount = 0;
    // An element of 0 means that the setting is missing; both sums then stay 0 and add nothing to
    // the total below.
    if (settings_.healthElement > 0) {
        health = elementSum(db_, m_, person, settings_.healthElement, "csk_14");
        healthAmount = elementSum(db_, m_, person, settings_.healthElement, "osszeg");
        if (health > 0) {
            row(566, {0, 0, health});
            row(3566, {0, 0, 0, health});
        }
    }
    const MonthTotal pensionBase = column("NYJALAPN");
    for (const LinkedRecord& r : linked_) {
        // Only the pension base is held back for relationship 2 with flag 'N'; the remaining rows
        // of the loop are stored for each linked record. Row 576 also matters later, as
        // secondQualityCleanUp() looks for an amount in it.
        if (!(r.relationship == 2 && r.returnFlag == QLatin1Char('N')))
            total(r.secondQuality != 0 && r.secondQuality != 4 ? 576 : 574, 3, pensionBase, r.id);
        total(577, 3, MonthTotal::rate({QStringLiteral("NYJALAPN")}, QStringLiteral("10")), r.id);
        total(578, 3, zero(), r.id);
        total(564, 3, column("NYJALAPE"), r.id);
        total(565, 3, MonthTotal::rate({QStringLiteral("NYJALAPE")}, QStringLiteral("4")), r.id);
        total(568, 3, column("NYJALAPP"), r.id);
        total(569, 3, MonthTotal::rate({QStringLiteral("NYJALAPP")}, QStringLiteral("3")), r.id);
        total(570, 3, zero(), r.id);
        total(572, 3, column("MVJALAP"), r.id);
        total(573, 3, column("MVJLEV"), r.id);
        // The fourth column of a relief month keeps the bases in 564, 568, 572 and 574 but sets
        // the contributions in 577, 569 and 573 to zero.
        if (relief) {
            total(577, 4, zero(), r.id);
            total(564, 4, column("NYJALAPE"), r.id);
            total(568, 4, column("NYJALAPP"), r.id);
            total(569, 4, zero(), r.id);
            total(572, 4, column("MVJALAP"), r.id);
            total(573, 4, zero(), r.id);
            total(574, 4, pensionBase, r.id);
            row(3565, {0, 0, 0, healthAmount + health});
        }
    }
    const qint64 cash = settings_.cashHealthElement > 0
                            ? elementSum(db_, m_, person, settings_.cashHealthElement, "csk_14")
                            : 0;
    const qint64 pension =
        settings_.pensionElement > 0 ? elementSum(db_, m_, person, settings_.pensionElement, "csk_14") : 0;
    if (cash > 0)
        row(570, {0, 0, cash});
    if (pension > 0)
        row(578, {0, 0, pension});
    const qint64 all = health + cash + pension;
    if (all > 0) {
        // The same half-unit calculation as for row 620 in the second half of the year. Sums of
        // 20000, 6000 and 4000 make 30000, and 600010 / 3 is stored as 200003.
        const qint64 base = DivideHalfEven((2 * all + 1) * 10, 3);
        row(560, {0, 0, base});
        row(561, {0, 0, all});
        row(563, {0, 0, all});
        if (p_.quality == QLatin1String("30"))
            total(562, 3, column("NYJALAPE"), person);
        if (relief) {
            row(3560, {0, 0, 0, base});
            row(3561, {0, 0, 0, all});
            row(3563, {0, 0, 0, all});
        }
    }
}

// Works in two passes: the pay items of the whole linked set are read into a list, then each item
// is stored under up to four row codes. No row is stored while the query is still being stepped
// through.
void PersonRun::payItems()
{
    row(330, {0});
    row(331, {0});
    QStringList ids;
    for (const LinkedRecord& r : linked_)
        ids << QString::number(r.id);
    // An empty list would produce "IN ()", which is not valid SQL, so the person stands in alone.
    if (ids.isEmpty())
        ids << QString::number(p_.person);
    // The ids are the program's own numbers read above; a person alone (the common case) is bound, so
    // that the statement is prepared once for the run.
    const QString persons = ids.size() == 1 ? QStringLiteral("= :p")
                                            : QStringLiteral("IN (%1)").arg(ids.join(QStringLiteral(", ")));
    Query q(db_, QStringLiteral("SELECT j.osszeg, j.keret, e.tipus, j.szazalek, e.dio2, e.g081, e.g082, "
                                "e.g083, e.g084, e.adalap FROM zrk_jogc j JOIN zrk_jt e ON e.jogcim = "
                                "j.jogcim WHERE j.szem_id %1 AND j.ev = :ev AND j.honap = :ho ORDER BY "
                                "j.szem_id, j.id")
                     .arg(persons));
    if (ids.size() == 1)
        q.bind(QStringLiteral("p"), ids.first().toInt());
    q.bind(QStringLiteral("ev"), m_.year).bind(QStringLiteral("ho"), m_.month).open();
    const QString configured = digitsOf(settings_.employerTaxNumber);
    // Only digits are compared, so hyphens make no difference. The empty test keeps two missing
    // tax numbers from counting as a match.
    const bool configuredEmployer =
        !configured.isEmpty() && digitsOf(settings_.companyTaxNumber) == configured;
    // One pay item with the values it stores and its four row codes from g081 to g084. A code of 0
    // means no row, and a negative code means that the item is subtracted from that row.
    struct Item {
        RowValues values;
        int codes[4];
        bool allowanceBase;
    };
    QList<Item> items;
    for (q.first(); !q.eof(); q.next()) {
        Item item{};
        item.values.amount = q.field(0).asInt64();
        item.values.second = q.field(1).asInt64();
        item.values.third = q.field(2).asInt64();
        item.values.fourth = q.field(3).asInt64();
        const QString dio2 = q.field(4).asString();
        // The second character of dio2 is used as a digit: "15" gives 5. A shorter text or another
        // character gives 0.
        const QChar code08 = dio2.size() >= 2 ? dio2.at(1) : QLatin1Char('0');
        item.values.fifth = code08.isDigit() ? code08.digitValue() : 0;
        for (int i = 0; i < 4; ++i)
            item.codes[i] = q.field(5 + i).asInt();
        item.allowanceBase = q.field(9).asInt() == 1;
        items.append(item);
    }
    // Whether an item touches row 301, 305 or 306 has to be known before any of its codes is
    // stored, because the change below applies to all four rows of the item.
    for (Item& item : items) {
        bool baseRow = false;
        for (int code : item.codes)
            baseRow = baseRow || isOneOf(qAbs(code), {301, 305, 306});
        // The amount moves to the fourth value, and stays in the first only for the configured
        // employer. An item of 100000 is stored as 100000 and 100000 there, and as 0 and 100000
        // elsewhere.
        if (baseRow && item.allowanceBase) {
            item.values.fourth = item.values.amount;
            if (!configuredEmployer)
                item.values.amount = 0;
        }
        for (int code : item.codes) {
            if (code > 0) {
                row(code, item.values);
            } else if (code < 0) {
                // A copy is negated so that the item's other codes still see the original signs.
                // Code -305 with 20000 puts -20000 into row 305; the fourth and fifth values keep
                // their sign.
                RowValues negated = item.values;
                negated.amount = -negated.amount;
                negated.second = -negated.second;
                negated.third = -negated.third;
                row(-code, negated);
            }
        }
    }
}

void PersonRun::under25()
{
    // The seventh character of the month flags switches this step on. The length test must come
    // first, as at(6) needs seven characters.
    if (d_.monthFlags.size() < 7 || d_.monthFlags.at(6) != QLatin1Char('I'))
        return;
    // The update works on the rows in the database: the store writes the rows it keeps first.
    c_.store.flush();
    Query q(db_, QStringLiteral("UPDATE zrk_0608_j SET ertek_6 = ertek_4 WHERE szem_id = :p AND ev = :ev AND "
                                "ho = :ho AND sor >= 300 AND sor <= 315"));
    bindPersonMonth(q, p_.person, m_);
    q.execSql();
}

// Finds the start allowance that still applies in the month and stores its rows. The 385 rows are
// the fallback when no allowance rows were stored and none of the start kinds 1, 2, 3 or 5 is
// present.
void PersonRun::allowanceKinds()
{
    if (settings_.smallBusinessTax) {
        // 16: each record of the linked set adds its own bases once (none after simplified employment).
        if (!simplifiedEmployment_)
            bases385();
        return;
    }
    const platform::Query* record = c_.steps.record(p_.person);
    const MonthFigures f = record ? readFigures(*record) : readFigures(db_, m_, p_.person);
    // Year and month as one number, so periods compare as integers. Without an end date 999912
    // keeps the allowance from ever ending.
    const int endPeriod = d_.startEnd.isValid() ? d_.startEnd.year() * 100 + d_.startEnd.month() : 999912;
    // The month of the end date still counts: an end in March 2024 keeps the kind for period
    // 202403 and gives 0 from 202404 on.
    const int kind = endPeriod < m_.period() ? 0 : d_.startKind;
    // Adding 100 moves the period on by one year. In period 202403 an end in 202502 lies within
    // the year, and one in 202503 does not. An allowance that has already ended also gives true.
    const bool endsWithinYear = endPeriod < m_.period() + 100;
    const bool allowance = f.employerAllowance != 0;

    if (!year_.year2020) {
        // 15.1: the flat-rate health contribution of a small base.
        if (f.healthBase < 69600) {
            row(640, {f.flatBase});
            // The contribution goes into the third value only for a month without entry or
            // leaving; otherwise the row gets a 1 in its first value.
            if (!leavesThisMonth() && !entersThisMonth())
                row(643, {0, 0, f.flatContribution});
            else
                row(643, {1});
            if (f.healthBase == 0 && isOneOf(d_.secondQuality, {34, 35, 37, 39})) {
                row(640, {f.flatBase});
                row(643, {f.flatBase});
            }
        }
    }
    bool applied = false;
    // In 2020 the kind is looked up even when the month's base is 0; later years need a base.
    if (year_.year2020 || f.base != 0) {
        const std::optional<KindRows> rows =
            year_.year2020 ? kinds672Of2020(kind, endsWithinYear, m_.month, reliefMonth())
                           : kinds672(kind, allowance, endsWithinYear);
        if (rows) {
            totals(*rows);
            applied = true;
        }
    }
    // Looked up whether or not the first lookup found rows, so a month can store both groups.
    const std::optional<KindRows> rows690 =
        kinds690(kind, allowance, endsWithinYear, year_.year2020 ? rates690Of2020 : rates690, reliefMonth());
    if (rows690) {
        totals(*rows690);
        applied = true;
    }
    const bool startCard = p_.startKinds.contains(1) || p_.startKinds.contains(2) ||
                           p_.startKinds.contains(3) || p_.startKinds.contains(5);
    if (!startCard && !applied)
        bases385();
}

// A relief month takes its base from NYJALAPE, applies the 17.5 rate and adds a zero row 387;
// other months use the stored TBJALAPN and TBJLEVN. allowanceKinds() returns after its first call,
// so this runs at most once and no record is added twice.
void PersonRun::bases385()
{
    for (const LinkedRecord& r : linked_) {
        if (reliefMonth()) {
            total(385, 3, column("NYJALAPE"), r.id);
            total(386, 3, MonthTotal::rate({QStringLiteral("NYJALAPE")}, QStringLiteral("17.5")), r.id);
            total(387, 3, zero(), r.id);
        } else {
            total(385, 3, column("TBJALAPN"), r.id);
            total(386, 3, column("TBJLEVN"), r.id);
        }
    }
}

// Runs after the pay items because the family allowance is limited by the bases they stored.
// Amounts of 100 or less write no row.
void PersonRun::familyAndNewlywed()
{
    const int person = p_.person;
    if (d_.familyAllowance > 100) {
        // The query below sums rows in the database, so rows still held by the store would be
        // missing from the bases.
        c_.store.flush();
        Query q(db_,
                QStringLiteral("SELECT SUM(CASE WHEN sor < 316 THEN ertek_4 ELSE 0 END), SUM(CASE WHEN "
                               "sor = :n THEN ertek_4 ELSE 0 END) FROM zrk_0608_j WHERE szem_id = :p AND "
                               "ev = :ev AND ho = :ho AND lap = 1"));
        bindPersonMonth(q, person, m_).bind(QStringLiteral("n"), year_.newlywedRow).open();
        const qint64 bases = q.field(0).asInt64();
        const qint64 newlywed = q.field(1).asInt64();
        const qint64 family = d_.familyAllowance;
        // The fourth value is the part the bases can carry. With bases of 300000, 33335 for
        // newlyweds and a family allowance of 400000 it is 300000 - 33335 = 266665; with bases of
        // 500000 it is the full 400000. A tax advance of 1 or more leaves that value out.
        if (p_.taxAdvance < 1)
            row(year_.familyRow, {family, 0, 0, bases < newlywed + family ? bases - newlywed : family});
        else
            row(year_.familyRow, {family});
    }
    const qint64 newlywedBase = CurrentYearCollector::NewlywedBase(d_.newlywedAllowance);
    if (newlywedBase > 100) {
        if (p_.taxAdvance < 1)
            row(year_.newlywedRow, {newlywedBase, 0, 0, newlywedBase});
        else
            row(year_.newlywedRow, {newlywedBase});
    }
}

// Has to be the last step, since it removes rows that the earlier steps stored. It applies only to
// second qualities 7 and 8.
void PersonRun::secondQualityCleanUp()
{
    if (d_.secondQuality != 7 && d_.secondQuality != 8)
        return;
    c_.store.flush();
    // One non-zero third value in row 555 or 576 keeps the whole range; a null counts as zero. The
    // flush before it makes the count see this run's rows.
    Query kept(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_0608_j WHERE szem_id = :p AND ev = :ev AND ho = "
                                   ":ho AND sor IN (555, 576) AND COALESCE(ertek_3, 0) <> 0"));
    bindPersonMonth(kept, p_.person, m_).open();
    if (kept.field(0).asInt() > 0)
        return;
    c_.store.deleteRowsBetween(p_.person, 542, 612);
}

} // namespace

CollectorYear CollectorYear::of2020()
{
    CollectorYear y;
    y.year = 2020;
    // No settings of 2020 exist: the year's minimum wage and its hourly part stand here.
    y.monthlyWageThreshold = 149000;
    y.hourlyWageThreshold = 857;
    y.lowWageRow = 542;
    y.leaveRow = 543;
    y.familyRow = 319;
    y.newlywedRow = 318;
    y.year2020 = true;
    return y;
}

qint64 CurrentYearCollector::HourlyThreshold(qint64 monthlyMinimumWage)
{
    // Adding 173 before the division by 174 rounds up for positive amounts: 149000 / 174 is 856.3
    // and gives 857, while 174000 gives exactly 1000.
    return (monthlyMinimumWage + 173) / 174;
}

qint64 CurrentYearCollector::NewlywedBase(qint64 allowance)
{
    // Without this test a person with no allowance would get a base of 2 from the addition below.
    if (allowance == 0)
        return 0;
    // The base is worked back from the allowance at 15 %, then raised by 2: 5000 gives 33333 + 2 =
    // 33335.
    return DivideHalfEven(allowance * 100, 15) + 2;
}

void CurrentYearCollector::collect(PersonCollection& c) const
{
    // Each call gets a new run, so nothing of one person carries over to the next through it. A
    // ReturnError passes through to the caller.
    PersonRun(c, year_).run();
}

} // namespace efiling

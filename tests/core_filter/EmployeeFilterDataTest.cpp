/*
 * Runs the employee filter against a database holding six known persons and compares the personnel
 * numbers it leaves with literal lists. Filter values go through BuildEmployeeCondition, the
 * resulting condition is rendered into a select with a person alias, and the bound statement runs
 * on the same connection that received the rows. A second group of tests calls the lookups that
 * fill and label the filter fields. Expected lists follow from the rows in FilterRows.h, so a
 * change to a person, code or firm there has to be carried over here.
 */
#include "FilterRows.h"

#include "core/filter/EmployeeCondition.h"
#include "core/filter/EmployeeFilterData.h"
#include "core/query/Select.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

using query::Column;
using query::Condition;
using query::Select;

namespace {

// Starts each test with the persons, codes and firms inserted after the base fixture has set up
// its session, because the inserts need the connection that dm() holds.
class EmployeeFilterOnDatabase : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        filterrows::insertPersons(dm().adoPeldany);
        filterrows::insertCodes(dm().adoPeldany);
        filterrows::insertFirms(dm().adoPeldany);
    }

    // Builds a new object per call, so a test's consecutive lookups share no state through this
    // helper.
    EmployeeFilterData data() { return EmployeeFilterData(dm().adoPeldany); }

    // Personnel numbers of the persons the filter leaves, in a caller's query that names the person
    // table "k" and joins a table with columns of the same names.
    QList<int> personsOf(const EmployeeFilterValues& values, bool companyMode = true)
    {
        // Both zrk_kszt and zrk_kod have a column nev, so a name condition without the alias would
        // be ambiguous in this query. The left join keeps a person whose kifh has no code of type
        // K, and with one code per number it adds no duplicate rows.
        const Condition filter = BuildEmployeeCondition(values, companyMode, dm().adoPeldany);
        platform::Query q(dm().adoPeldany);
        Select()
            .column(QStringLiteral("k.szemely"))
            .from(QStringLiteral("zrk_kszt k LEFT JOIN zrk_kod kod ON kod.tipus = 'K' AND kod.kod = k.kifh"))
            .personAlias(QStringLiteral("k"))
            .where(filter)
            .orderBy(QStringLiteral("k.szemely"))
            .render()
            .applyTo(q);
        q.open();
        QList<int> numbers;
        for (q.first(); !q.eof(); q.next())
            numbers << q.field(0).asInt();
        // In ascending order because of the orderBy, so tests can compare whole lists and not just
        // their contents.
        return numbers;
    }

    static EmployeeFilterValues names(const QString& from, const QString& to)
    {
        // The leading true checks the row. An empty text leaves that end of the range open, as
        // with "Zs" to "", which keeps everything from "Zs" on.
        EmployeeFilterValues v;
        v.name = {true, from, to};
        return v;
    }
};

// Ascending like the result of personsOf, since QList equality compares position by position.
const QList<int> everyone{101, 102, 103, 104, 105, 106};

} // namespace

TEST_F(EmployeeFilterOnDatabase, NameRangeFromTheFirstToTheLastNameHoldsEveryPerson)
{
    // The fields are filled with the first and the last name in Hungarian order.
    EXPECT_EQ(data().firstName(), QStringLiteral("Ábel Ádám"));
    EXPECT_EQ(data().lastName(), QStringLiteral("Zsiga Péter"));
    EXPECT_EQ(personsOf(names(data().firstName(), data().lastName())), everyone);
}

// With "Cs" to "Zs", Czakó (102) falls below the lower end and Zsiga (106) above the upper one,
// because a longer name sorts after its own prefix. Csányi, O'Brien and Zoltai remain.
TEST_F(EmployeeFilterOnDatabase, NameRangeEdgesFollowTheHungarianAlphabet)
{
    // "Cs" comes after every other "C", "Zs" after every other "Z".
    EXPECT_EQ(personsOf(names(QStringLiteral("Cs"), QStringLiteral("Zs"))), (QList<int>{103, 104, 105}));
    // A plain byte order would put Csányi before "Czz" and let 103 in; as a word of the letter
    // "Cs" it lies beyond the range.
    EXPECT_EQ(personsOf(names(QStringLiteral("C"), QStringLiteral("Czz"))), (QList<int>{102}));
    // Zoltai begins with a plain "Z" and so stays below the lower end.
    EXPECT_EQ(personsOf(names(QStringLiteral("Zs"), QString())), (QList<int>{106}));
    // Ábel sorts with the letter A, although the code point of "Á" is higher than that of "B".
    EXPECT_EQ(personsOf(names(QString(), QStringLiteral("B"))), (QList<int>{101}));
}

TEST_F(EmployeeFilterOnDatabase, AHostileNameStaysAValue)
{
    // The apostrophe has to reach the database as part of the name; pasted into the SQL text it
    // would end the literal.
    EXPECT_EQ(personsOf(names(QStringLiteral("O'Brien Patrik"), QStringLiteral("O'Brien Patrik"))),
              (QList<int>{104}));
    // Both ends are merely compared as names: Zoltai lies between them, while Zsiga belongs to the
    // later letter "Zs".
    EXPECT_EQ(
        personsOf(names(QStringLiteral("Z' OR '1'='1"), QStringLiteral("Zz'; DROP TABLE zrk_kszt; --"))),
        (QList<int>{105}));
    // All six persons are still there after the DROP TABLE text above, and default values leave
    // nobody out.
    EXPECT_EQ(personsOf(EmployeeFilterValues()), everyone);
}

TEST_F(EmployeeFilterOnDatabase, NumberRangesCodesAndExitDate)
{
    EmployeeFilterValues v;
    v.person = {true, QStringLiteral("102"), QStringLiteral("105")};
    v.payPlace = {true, QStringLiteral("2"), QString()};
    // Checked rows are joined with AND: 103 is within the number range but has kifh 1, below the
    // lower end 2.
    EXPECT_EQ(personsOf(v), (QList<int>{102, 104, 105}));

    EmployeeFilterValues units;
    // A lower end that is not a number cuts nobody off, so just the upper end 10 counts: units 20
    // and 30 go.
    units.unit = {true, QStringLiteral("x"), QStringLiteral("10")};
    EXPECT_EQ(personsOf(units), (QList<int>{101, 103}));

    // The reset day's exit date leaves out whoever left before it.
    EXPECT_EQ(personsOf(EmployeeFilterValues::initial(QDate(2024, 1, 1))),
              (QList<int>{101, 102, 104, 105, 106}));
    // The limit is inclusive: 103 left on exactly this day and stays in.
    EXPECT_EQ(personsOf(EmployeeFilterValues::initial(QDate(2023, 6, 30))), everyone);
}

TEST_F(EmployeeFilterOnDatabase, CalculationStatesAndPersonsWithOpenItems)
{
    EmployeeFilterValues v;
    v.calcStateChecked = true;
    v.calcState = CalcStateChoice::Calculated;
    // Persons 101 and 104 carry szamfa "I"; the other four carry "N" and come back for
    // NotCalculated.
    EXPECT_EQ(personsOf(v), (QList<int>{101, 104}));
    v.calcState = CalcStateChoice::NotCalculated;
    EXPECT_EQ(personsOf(v), (QList<int>{102, 103, 105, 106}));
    // Not calculated and an open item: Zoltai's only item is closed, O'Brien is calculated.
    v.calcState = CalcStateChoice::OpenItems;
    EXPECT_EQ(personsOf(v), (QList<int>{102}));
}

TEST_F(EmployeeFilterOnDatabase, CompanyCountsOnlyInCompanyModeAndForAKnownFirm)
{
    EmployeeFilterValues v;
    v.companyChecked = true;
    v.companyName = QStringLiteral("Alfa Kft.");
    EXPECT_EQ(personsOf(v), (QList<int>{105, 106}));
    // Outside company mode the checked company row is ignored, even with a known firm.
    EXPECT_EQ(personsOf(v, false), everyone);
    v.companyName = QStringLiteral("Béta Bt.");
    // A known firm without students must give an empty list, unlike an unknown name, which drops
    // the condition altogether.
    EXPECT_TRUE(personsOf(v).isEmpty());
    v.companyName = QStringLiteral("Alfa Kft.' OR 'x'='x");
    EXPECT_EQ(personsOf(v), everyone); // no such firm: no company part
    v.companyChecked = false;
    v.companyName = QStringLiteral("Alfa Kft.");
    EXPECT_EQ(personsOf(v), everyone);
}

// The eleven are one exit date, two ends for each of the four ranges, the company and the
// calculation state. Replacing the placeholder f1 as plain text would also hit f10 and f11 and put
// a wrong value there.
TEST_F(EmployeeFilterOnDatabase, EveryRowCheckedTogetherBindsEachValueToItsOwnPlace)
{
    // Eleven bound values: the names of the tenth and eleventh begin with the name of the first.
    EmployeeFilterValues v = EmployeeFilterValues::initial(QDate(2024, 1, 1));
    v.person = {true, QStringLiteral("106"), QStringLiteral("106")};
    v.name = {true, QStringLiteral("C"), QStringLiteral("Zsz")};
    v.unit = {true, QStringLiteral("20"), QStringLiteral("30")};
    v.payPlace = {true, QStringLiteral("2"), QStringLiteral("3")};
    v.companyChecked = true;
    v.companyName = QStringLiteral("Alfa Kft.");
    v.calcStateChecked = true;
    v.calcState = CalcStateChoice::NotCalculated;
    EXPECT_EQ(personsOf(v), (QList<int>{106}));
    v.person = {true, QStringLiteral("102"), QStringLiteral("106")};
    // The wider number range admits Zoltai (105), who meets the other rows too. Czakó (102) also
    // fits by name, unit, pay place and state, but is a student of Gamma Zrt., so the company
    // value alone keeps 102 out.
    EXPECT_EQ(personsOf(v), (QList<int>{105, 106}));
}

TEST_F(EmployeeFilterOnDatabase, LookupsOfTheFieldsAndTheirLabels)
{
    EXPECT_EQ(data().lowestPersonNumber(), QStringLiteral("101"));
    EXPECT_EQ(data().highestPersonNumber(), QStringLiteral("106"));
    EXPECT_EQ(data().lowestCode(QStringLiteral("K")), QStringLiteral("1"));
    EXPECT_EQ(data().highestCode(QStringLiteral("S")), QStringLiteral("30"));
    // A code type without rows gives an empty text, not an error.
    EXPECT_EQ(data().lowestCode(QStringLiteral("F")), QString());

    EXPECT_EQ(data().personName(QStringLiteral("104")), QStringLiteral("O'Brien Patrik"));
    // Text that is no number and a number that belongs to nobody, as in the next line, both end in
    // an empty name.
    EXPECT_EQ(data().personName(QStringLiteral("1x")), QString());
    EXPECT_EQ(data().personName(QStringLiteral("999")), QString());
    // The first person whose name starts with the text, case and accents ignored.
    EXPECT_EQ(data().personNumberByName(QStringLiteral("csanyi")), QStringLiteral("103"));
    // Zoltai and Zsiga both start with "Z"; the first in Hungarian order is taken.
    EXPECT_EQ(data().personNumberByName(QStringLiteral("Z")), QStringLiteral("105"));
    EXPECT_EQ(data().personNumberByName(QStringLiteral("O'B")), QStringLiteral("104"));
    // The percent sign is searched for literally. As a LIKE wildcard it would match everybody and
    // return the first person.
    EXPECT_EQ(data().personNumberByName(QStringLiteral("%")), QString());
    EXPECT_EQ(data().codeName(QStringLiteral("S"), QStringLiteral("20")), QStringLiteral("Pénzügy"));
    // Code 20 exists under type S, so the type has to take part in the lookup.
    EXPECT_EQ(data().codeName(QStringLiteral("K"), QStringLiteral("20")), QString());

    EXPECT_EQ(data().companyId(QStringLiteral("Gamma Zrt.")), 3);
    // Unlike the search by person name, the firm name must match in case; a blank name finds no
    // firm either.
    EXPECT_EQ(data().companyId(QStringLiteral("gamma zrt.")), std::nullopt);
    EXPECT_EQ(data().companyId(QStringLiteral("  ")), std::nullopt);
}

TEST_F(EmployeeFilterOnDatabase, FirmsWithStudentsAndAnyPerson)
{
    platform::Query q(dm().adoPeldany);
    // The select is handed out unrendered, so the caller can render and run it on its own
    // connection.
    EmployeeFilterData::companiesWithStudents().render().applyTo(q);
    q.open();
    QStringList firms;
    for (q.first(); !q.eof(); q.next())
        firms << q.field(QStringLiteral("megnevezes")).asString();
    // Béta Bt. has no wage row and is missing; the rest come in name order.
    EXPECT_EQ(firms, (QStringList{QStringLiteral("Alfa Kft."), QStringLiteral("Gamma Zrt.")}));

    // An empty condition restricts nothing, so one person in the table is enough.
    EXPECT_TRUE(data().anyPerson(Condition()));
    // "Zz" still sorts before "Zsiga" ("Zs" is a letter after "Z"); "Zsz" after it.
    EXPECT_TRUE(
        data().anyPerson(BuildEmployeeCondition(names(QStringLiteral("Zz"), QString()), std::nullopt)));
    EXPECT_FALSE(
        data().anyPerson(BuildEmployeeCondition(names(QStringLiteral("Zsz"), QString()), std::nullopt)));
}

// Creating a new person: the first free personnel number, the rows of the year, the dnap value and a
// failure half-way that leaves nothing of the person, on both engines.
#include "personnel/saves/PersonCreation.h"
#include "personnel/saves/NewPersonAccept.h"
#include "personnel/saves/PersonnelNumber.h"

#include "../personnel_record/PersonRows.h"
#include "personnel/procedures/PersonnelProcedures.h"
#include "platform/clock/Clock.h"
#include "platform/data/DbError.h"
#include "platform/data/StoredProc.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// Sets up codes and calendars for 2024 and creates persons as if today were 9 May 2024 in a window
// standing on May. The tests count rows of person 50 in the tables that a creation fills, after a
// success and after a failure.
class PersonCreationTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerPersonnelProcedures(procedures);
        // There are two 'K' codes, so the test can see which one a new person gets: the expected
        // row carries 0, not 2. The single 'S' code 3 is expected both in szerv and in a typed
        // row.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (901, 'K', 0, 'Központ'), "
                           "(902, 'K', 2, 'Telephely'), (903, 'S', 3, 'Bérosztály')"));
        // Calendar 0 for every month of 2024; another calendar that the creation must not copy.
        for (int m = 1; m <= 12; ++m)
            instanceSql(QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho, napnm, naprm, napp, napu) "
                                       "VALUES (0, 2024, %1, 20, 1, 8, 2), (5, 2024, %1, 1, 1, 1, 1)")
                            .arg(m));
    }

    // The entry date of 6 May lies in the window's month, which decides whether the time data is
    // rebuilt on acceptance. The number is the caller's choice; the acceptance test passes 0 to
    // have one found automatically.
    NewPerson person(int id, int number) const
    {
        NewPerson p;
        p.personId = id;
        p.number = number;
        p.name = QStringLiteral("Szőke Ödön");
        p.nameLast = QStringLiteral("Szőke");
        p.nameFirst1 = QStringLiteral("Ödön");
        p.entry = QDate(2024, 5, 6);
        p.birth = QDate(1990, 3, 1);
        return p;
    }

    // Returns the personnel number that was used. With autoFrom at 0 the number in p is taken as
    // it is; with a start value the first free number from there on is used instead, so 77 becomes
    // 78 when 77 is taken.
    int create(const NewPerson& p, int autoFrom = 0)
    {
        // The clock stays fixed until this function returns, so it covers the whole creation. The
        // dnap value and the moment in the A1 message depend on it.
        platform::ScopedClock clock(QDateTime(QDate(2024, 5, 9), QTime(10, 0)));
        PersonCreation c(
            dm().adoPeldany, [this] { return nextId_++; }, QStringLiteral("7"), 2024, 5);
        return c.create(p, autoFrom);
    }

    int count(const QString& table, const QString& where = QStringLiteral("szem_id = 50"))
    {
        return instanceCount(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where));
    }

    // The first id drawn is 1000. The A2 case puts a row with this id in the way, so the two
    // belong together.
    int nextId_ = 1000;
};

TEST_F(PersonCreationTest, WritesTheRowsOfTheYear)
{
    EXPECT_EQ(create(person(50, 77)), 77);
    EXPECT_EQ(count(QStringLiteral("zrk_kszt"), QStringLiteral("szem_id = 50 AND szemely = 77 AND kifh = 0 "
                                                               "AND szerv = 3 AND kilep = '9999-12-31'")),
              1);
    // Window month 5, today May 9: 5 x 10000 + 5 x 100 + 9.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT dnap FROM zrk_kszt WHERE szem_id = 50")), 50509);
    EXPECT_EQ(count(QStringLiteral("zrk_havih")), 1);
    EXPECT_EQ(count(QStringLiteral("zrk_kszt2")), 12);
    EXPECT_EQ(count(QStringLiteral("zrk_havi")), 12);
    EXPECT_EQ(count(QStringLiteral("zrk_ido")), 12);
    EXPECT_EQ(count(QStringLiteral("zrk_ido"), QStringLiteral("szem_id = 50 AND napnm = 20")), 12);
    EXPECT_EQ(count(QStringLiteral("zrk_tido")), 7); // months 6 to 12
    // The window stands on month 5, so these rows begin with the month after it: 12 - 5 = 7 rows,
    // the first for June.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT MIN(honap) FROM zrk_tido WHERE szem_id = 50")), 6);
    // The hours agree with calendar 0, where (20 + 1) x 8 = 168. Calendar 5 would give (1 + 1) x 1
    // = 2.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT ora FROM zrk_tido WHERE szem_id = 50 AND honap = 6")).toDouble(),
        168.0);
    // 2024 is a leap year: February ends on day 29.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT dati FROM zrk_ido WHERE szem_id = 50 AND honap = 2")).toDate(),
        QDate(2024, 2, 29));
    // The assignment runs from the entry date, not from today or the first of the month, and
    // 9999-12-31 stands for an open end.
    EXPECT_EQ(
        count(QStringLiteral("zrk_kszt3"), QStringLiteral("szem_id = 50 AND tipus = 'K' AND kod = 0 AND "
                                                          "tol = '2024-05-06' AND ig = '9999-12-31'")),
        1);
    EXPECT_EQ(count(QStringLiteral("zrk_kszt3"), QStringLiteral("szem_id = 50 AND tipus = 'S' AND kod = 3")),
              1);
    EXPECT_EQ(count(QStringLiteral("zrk_pszab")), 1);
}

TEST_F(PersonCreationTest, AFailureHalfWayLeavesNothingAndNamesTheStep)
{
    // This row blocks the insert for March, so the rows for January and February are already
    // written when the creation fails. The step number 3 in the expected code A4#3 is that month.
    instanceSql(QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap) VALUES (50, 2024, 3)"));
    try {
        create(person(50, 77));
        FAIL() << "the creation went through";
    } catch (const PersonCreation::CreationError& e) {
        EXPECT_TRUE(e.message.startsWith(QStringLiteral("Hiba lépett fel!  A hiba kódja: A4#3. Kérem")))
            << e.message.toStdString();
        EXPECT_TRUE(e.message.contains(QStringLiteral("INSERT INTO zrk_kszt2")));
    }
    for (const char* table : {"zrk_kszt", "zrk_havih", "zrk_havi", "zrk_ido", "zrk_pszab", "zrk_kszt3"})
        EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;
    // The one row left is the blocking row inserted above; the rows for January and February were
    // taken back.
    EXPECT_EQ(count(QStringLiteral("zrk_kszt2")), 1);
}

// The person row's failure names two following messages (the user and the moment), the year row's
// one; each message ends with the statement that failed.
TEST_F(PersonCreationTest, TheCodedFailuresNameTheMessagesThatFollow)
{
    struct Case {
        const char* code;
        const char* setUp; // the row in the way
        QString start;
        QString statement;
    };
    // In the first case the row has the same person id but number 99, so 77 counts as free and the
    // insert itself fails. In the second the row belongs to person 51 but has id 1000, the first
    // id drawn, so the person row goes in and the year row fails.
    const Case cases[] = {
        {"A1", "INSERT INTO zrk_kszt (szem_id, szemely, nev) VALUES (50, 99, 'Más Dolgozó')",
         QStringLiteral("Hiba lépett fel!  A hiba kódja: A1. Kérem, hogy a következő két üzenetet továbbítsa "
                        "a fejlesztőnek!\n7\n2024.05.09 10:00:00\n"),
         QStringLiteral("INSERT INTO zrk_kszt ")},
        {"A2", "INSERT INTO zrk_havih (szem_id, id, ev) VALUES (51, 1000, 2024)",
         QStringLiteral("Hiba lépett fel! A hiba kódja: A2. Kérem, hogy a következő üzenetet továbbítsa a "
                        "fejlesztőnek!\n"),
         QStringLiteral("INSERT INTO zrk_havih ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The cases run in one test on the same tables. The row left from A1 would make the next
        // creation fail with A1 again, so the tables are emptied before the next row is put in.
        instanceSql(QStringLiteral("DELETE FROM zrk_kszt"));
        instanceSql(QStringLiteral("DELETE FROM zrk_havih"));
        instanceSql(QString::fromUtf8(c.setUp));
        // The counter is set back because the A2 row collides with id 1000 and with no other.
        nextId_ = 1000;
        try {
            create(person(50, 77));
            // ADD_FAILURE notes the error and lets the loop go on to the next case, where FAIL
            // would leave the test.
            ADD_FAILURE() << "the creation went through";
        } catch (const PersonCreation::CreationError& e) {
            EXPECT_TRUE(e.message.startsWith(c.start + c.statement)) << e.message.toStdString();
        }
    }
}

TEST_F(PersonCreationTest, ATakenPersonnelNumberIsRefusedWithItsOwnMessageAndWritesNothing)
{
    // Person 1 holds number 77, so the refusal comes from the number and not from the person id.
    // The message is the plain one for a taken number, without an error code or a statement.
    personrows::insertPerson(dm().adoPeldany, {1, 77, QStringLiteral("Első"), QStringLiteral("x"),
                                               QStringLiteral("y"), QDate(9999, 12, 31)});
    try {
        create(person(50, 77));
        FAIL() << "the creation went through";
    } catch (const PersonCreation::CreationError& e) {
        EXPECT_EQ(e.message, personnelnumber::takenMessage(77));
    }
    for (const char* table : {"zrk_kszt", "zrk_havih", "zrk_kszt2", "zrk_pszab", "zrk_kszt3"})
        EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;
    // Automatic numbering passes over the taken number.
    EXPECT_EQ(create(person(50, 77), 77), 78);
}

// The name becomes part of the test's name. The stored numbers are those in use before the search,
// and from is the lowest number that may be returned.
struct NumberCase {
    const char* name;
    QList<int> stored;
    int from;
    int expected;
};

class NextNumberTest : public PersonCreationTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NextNumberTest, FirstFreeFromTheRangeStart)
{
    int id = 1;
    for (int number : GetParam().stored)
        personrows::insertPerson(dm().adoPeldany,
                                 {id++, number, QStringLiteral("Dolgozó"), QStringLiteral("x"),
                                  QStringLiteral("y"), QDate(9999, 12, 31)});
    EXPECT_EQ(PersonCreation::nextPersonnelNumber(dm().adoPeldany, GetParam().from), GetParam().expected);
}

// The search takes the lowest gap: with 1, 2, 3 and 5 in use it is 4. The start itself counts as a
// candidate, even when the number after it is used, and a run without gaps goes on past its end,
// from 104 to 105.
INSTANTIATE_TEST_SUITE_P(Numbers, NextNumberTest,
                         ::testing::Values(NumberCase{"GapAfterThree", {1, 2, 3, 5}, 1, 4},
                                           NumberCase{"FirstFree", {2, 3}, 1, 1},
                                           NumberCase{"RangeFull", {100, 101, 102, 103, 104}, 100, 105},
                                           NumberCase{"StartFreeEvenWithNextUsed", {101}, 100, 100}),
                         [](const auto& param) { return std::string(param.param.name); });

// The time rebuild of the window's month, recorded (or failing) in place of the time data's own.
QStringList timeRebuilds;

void registerTimeRebuild(platform::ProcedureRegistry& procedures, bool fail)
{
    // The list is global and outlives a test, so it is emptied before it is used again.
    timeRebuilds.clear();
    QList<platform::ProcParameter> params;
    // The names have to match those read with inInt in the body below.
    for (const char* name : {"@xbszem_id", "@xbev", "@xbhonap"}) {
        platform::ProcParameter p;
        p.name = QString::fromLatin1(name);
        params << p;
    }
    // The flag fail is captured by value because the procedure is called after this function has
    // returned.
    procedures.add({QStringLiteral("ZRK_W_TIDO"), params, [fail](platform::ProcedureContext& ctx) {
                        if (fail)
                            throw platform::DbError(QStringLiteral("time rebuild failed"));
                        timeRebuilds << QStringLiteral("%1 %2 %3")
                                            .arg(ctx.inInt(QStringLiteral("@xbszem_id")))
                                            .arg(ctx.inInt(QStringLiteral("@xbev")))
                                            .arg(ctx.inInt(QStringLiteral("@xbhonap")));
                    }});
}

class NewPersonAcceptTest : public PersonCreationTest {
protected:
    // Runs the creation and the employment save in one go under the fixed clock. Entry and birth
    // dates are copied from the person so that both parts work with the same dates. The last
    // argument is the number from which automatic numbering starts.
    NewPersonAccept::Result accept(const NewPerson& p)
    {
        platform::ScopedClock clock(QDateTime(QDate(2024, 5, 9), QTime(10, 0)));
        EmploymentInput employment;
        employment.entry = p.entry;
        employment.birth = p.birth;
        employment.birthPlace = QStringLiteral("Győr");
        return NewPersonAccept(
                   dm().adoPeldany, [this] { return nextId_++; }, QStringLiteral("7"),
                   QStringLiteral("Teszt"), 2024, 5)
            .run(p, employment, Occupation{QStringLiteral("20"), QStringLiteral("1101"), 4122}, 1);
    }
};

TEST_F(NewPersonAcceptTest, AnEntryInTheWindowMonthRebuildsItsTimeDataAndTheOccupationIsWritten)
{
    registerTimeRebuild(procedures, false);
    // Number 1 is taken by this person, so the automatic numbering has to arrive at 2.
    personrows::insertPerson(dm().adoPeldany, {1, 1, QStringLiteral("Első"), QStringLiteral("x"),
                                               QStringLiteral("y"), QDate(9999, 12, 31)});
    EXPECT_EQ(accept(person(50, 0)).number, 2); // automatic numbering from 1
    // Comparing the whole list also proves that the rebuild ran exactly once, for this person and
    // the window's month.
    EXPECT_EQ(timeRebuilds, QStringList{QStringLiteral("50 2024 5")});
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT feor FROM zrk_kszt WHERE szem_id = 50")).toString(),
              QStringLiteral("4122"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szulh FROM zrk_kszt WHERE szem_id = 50")).toString(),
              QStringLiteral("Győr"));
    // The occupation is stored twice, as feor in the person row and as a typed 'F' row.
    EXPECT_EQ(count(QStringLiteral("zrk_kszt3"), QStringLiteral("szem_id = 50 AND tipus = 'F' AND kod = 4122 "
                                                                "AND kodch2 = 'FEOR'")),
              1);
    EXPECT_EQ(count(QStringLiteral("zrk__old_kszt")), 1);
}

TEST_F(NewPersonAcceptTest, AFailingEmploymentSaveLeavesNothingOfThePerson)
{
    // The failure comes from the rebuild, which belongs to the employment part. The rows of the
    // creation must disappear with it, so both parts have to stand or fall together.
    registerTimeRebuild(procedures, true);
    EXPECT_THROW(accept(person(50, 77)), platform::DbError);
    for (const char* table :
         {"zrk_kszt", "zrk_kszt2", "zrk_havi", "zrk_ido", "zrk_tido", "zrk_kszt3", "zrk_pszab"})
        EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;
}

} // namespace

// The dependants' rows, the month codes and the month count ZRK_cspszam, on a real database.
#include "personnel/dependants/Dependants.h"
#include "personnel/procedures/PersonnelProcedures.h"
#include "platform/data/StoredProc.h"
#include "tests/personnel_record/PersonRows.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The stored text has 24 characters, one per month in two halves: quality codes at 0 to 11,
// entitlement codes at 12 to 23. March, for example, is at 2 and 14.
TEST(MonthCodes, EachFieldGivesOneCharacterAndAnEmptyOneABlank)
{
    EXPECT_EQ(monthcodes::initial(), QStringLiteral("000000000000000000000000"));
    QStringList quality(12, QStringLiteral("1"));
    QStringList entitlement(12, QStringLiteral("a"));
    quality[2].clear();      // March's quality code emptied
    entitlement[11].clear(); // December's entitlement code emptied
    const QString stored = monthcodes::join(quality, entitlement);
    // The emptied codes stand as blanks at 2 and 23. Without them the later months would move
    // forward and be read as the wrong month.
    EXPECT_EQ(stored, QStringLiteral("11 111111111aaaaaaaaaaa "));
    // Positions count from zero, and a stored blank comes back as an empty text, the reverse of
    // what join does.
    EXPECT_EQ(monthcodes::at(stored, 2), QString());
    EXPECT_EQ(monthcodes::at(stored, 3), QStringLiteral("1"));
    // The first position of the second half, January's entitlement.
    EXPECT_EQ(monthcodes::at(stored, 12), QStringLiteral("a"));
    // A short stored text (written elsewhere) leaves the missing months empty.
    EXPECT_EQ(monthcodes::at(QStringLiteral("12"), 5), QString());
}

// Supplies the staff rows and the registered procedures that the store tests need, a builder for
// dependants of person 1, and a way to run the month count.
class DependantStoreTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // Needs the open instance connection, so it follows the base SetUp.
        personrows::insertStaff(dm().adoPeldany);
        database::registerPersonnelProcedures(procedures);
    }

    // Builds the dependant in memory only; a test has to insert it. Without a birth date the QDate
    // is invalid, which the store writes as null.
    Dependant child(const QString& name, const QString& months, const QDate& born = {})
    {
        Dependant d;
        d.personId = 1;
        d.name = name;
        d.birthDate = born;
        d.months = months;
        return d;
    }

    // The procedure leaves its result in csp1 of the month row, so the count is read back from
    // there. That row has to exist beforehand for the returned number to mean anything.
    int recount(int year, int month, int person)
    {
        platform::StoredProc p(dm().adoPeldany, QStringLiteral("ZRK_cspszam"));
        // The parameters are declared before they are set by name.
        p.declareParameters();
        p.param(QStringLiteral("@xbev")).setValue(year);
        p.param(QStringLiteral("@xbho")).setValue(month);
        p.param(QStringLiteral("@xbszem_id")).setValue(person);
        p.execProc();
        return instanceValue(QStringLiteral("SELECT csp1 FROM zrk_havi WHERE szem_id = %1 AND ev = %2 AND "
                                            "honap = %3")
                                 .arg(person)
                                 .arg(year)
                                 .arg(month))
            .toInt();
    }
};

TEST_F(DependantStoreTest, StoresReadsUpdatesAndDeletesADependant)
{
    DependantStore store(dm().adoPeldany, QStringLiteral("7"));
    const QDateTime now(QDate(2024, 3, 5), QTime(10, 0));
    // The accented letters in the name and the city show whether texts come back from the database
    // unchanged.
    Dependant d = child(QStringLiteral("Zöld Árpád Őrs"), monthcodes::initial());
    d.taxId = QStringLiteral("8123456789");
    d.city = QStringLiteral("Hódmezővásárhely");
    store.insert(d, 501, now);
    store.insert(child(QStringLiteral("Zöld Éva"), monthcodes::initial(), QDate(2010, 6, 1)), 502, now);

    // An empty birth date is stored as none, not as a made-up date.
    EXPECT_TRUE(instanceValue(QStringLiteral("SELECT szuldat FROM zrk_csp WHERE id = 501")).isNull());
    // No allowance code was set on the dependant, and it reads back as 0.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT kod FROM zrk_csp WHERE id = 501")), 0);

    QList<Dependant> rows = store.list(1);
    ASSERT_EQ(rows.size(), 2);
    // Finds the row by its id, as one birth date is null and the test does not rely on where nulls
    // sort.
    const Dependant& stored = rows.at(rows.at(0).id == 501 ? 0 : 1);
    EXPECT_EQ(stored.name, QStringLiteral("Zöld Árpád Őrs"));
    EXPECT_EQ(stored.city, QStringLiteral("Hódmezővásárhely"));
    EXPECT_FALSE(stored.birthDate.isValid());
    EXPECT_EQ(stored.months, monthcodes::initial());

    Dependant changed = stored;
    // Later than the other child's 2010.06.01, so this row has to move to the second place.
    changed.birthDate = QDate(2012, 2, 29);
    // The blank is at 22, November's entitlement; the text must come back with all 24 characters
    // and the blank in its place.
    changed.months = QStringLiteral("2222222222220000000000 0");
    store.update(changed, now.addDays(1));
    rows = store.list(1);
    EXPECT_EQ(rows.at(1).id, 501); // ordered by birth date
    EXPECT_EQ(rows.at(1).birthDate, QDate(2012, 2, 29));
    EXPECT_EQ(rows.at(1).months.size(), 24);
    EXPECT_EQ(rows.at(1).months.at(22), QLatin1Char(' '));
    EXPECT_FALSE(instanceValue(QStringLiteral("SELECT lmd FROM zrk_csp WHERE id = 501")).isNull());

    store.remove(501);
    EXPECT_EQ(store.list(1).size(), 1);
    EXPECT_TRUE(store.list(2).isEmpty());
}

TEST_F(DependantStoreTest, JointClaimRewritesOnlyTheFirstCharacter)
{
    DependantStore store(dm().adoPeldany, QStringLiteral("7"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, dio) VALUES (1, 2024, 3, 'NNNI')"));
    // The dio column is left out and so null, for the second call below.
    instanceSql(QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap) VALUES (2, 2024, 3)"));
    // 'NNNI' has to become 'INNI': the last 'I' shows that the other characters are kept.
    store.setJointClaim(1, 2024, 3, true);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT dio FROM zrk_kszt2 WHERE szem_id = 1")).toString(),
              QStringLiteral("INNI"));
    EXPECT_TRUE(store.monthFlags(1, 2024, 3).jointClaim);
    store.setJointClaim(2, 2024, 3, false); // a null flag becomes 'N'
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT dio FROM zrk_kszt2 WHERE szem_id = 2")).toString(),
              QStringLiteral("N"));
    EXPECT_FALSE(store.monthFlags(3, 2024, 3).jointClaim); // no month row
}

TEST_F(DependantStoreTest, RecountCountsTheDependantsOfTheMonth)
{
    DependantStore store(dm().adoPeldany, QStringLiteral("7"));
    const QDateTime now(QDate(2024, 3, 5), QTime(10, 0));
    // Month 3 codes: '1', '2', '5' count; '0' and a blank do not; another person's child neither.
    store.insert(child(QStringLiteral("A"), QStringLiteral("111111111111aaaaaaaaaaaa")), 601, now);
    // Month 3 is at position 2, so B counts in March but not in January, where its code is '0'.
    // The same holds for C.
    store.insert(child(QStringLiteral("B"), QStringLiteral("002000000000000000000000")), 602, now);
    store.insert(child(QStringLiteral("C"), QStringLiteral("005000000000000000000000")), 603, now);
    store.insert(child(QStringLiteral("D"), QStringLiteral("11 111111111000000000000")), 604, now);
    store.insert(child(QStringLiteral("E"), monthcodes::initial()), 605, now);
    // Its codes would count in every month, so only the person keeps it out of the result.
    Dependant other = child(QStringLiteral("F"), QStringLiteral("111111111111000000000000"));
    other.personId = 2;
    store.insert(other, 606, now);
    // The 9 is no possible result here, so the counts below must have been written by the
    // procedure.
    for (int m : {1, 3})
        instanceSql(
            QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap, csp1) VALUES (1, 2024, %1, 9)").arg(m));

    // A, B and C; D has a blank in March and E has '0'.
    EXPECT_EQ(recount(2024, 3, 1), 3);
    EXPECT_EQ(recount(2024, 1, 1), 2); // A and D
    // A month without its row changes nothing.
    recount(2024, 4, 1);
    // Only the rows of January and March are there, so the recount for April added none.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havi WHERE szem_id = 1")), 2);
}

// The benefit base data window keeps a dependant's allowance code and no month codes: such a dependant
// counts in each month from its birth on, unless its code is "Nem számít be" (9).
TEST_F(DependantStoreTest, RecountCountsTheBenefitBaseDependantsWithoutMonthCodes)
{
    instanceSql(QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap, csp1) VALUES (1, 2024, 3, 0), "
                               "(1, 2024, 6, 0)"));
    // id, allowance code, birth date, month codes
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_csp (id, szem_id, nev, kod, szuldat, honapok) VALUES "
        "(801, 1, 'Családi pótlék', 1, '2015-04-02', NULL), "
        "(802, 1, 'Nem jár, de beszámít', 0, NULL, NULL), "
        "(803, 1, 'Nem számít be', 9, '2012-01-01', NULL), "
        "(804, 1, 'Májusban született', 1, '2024-05-20', NULL), "
        "(805, 1, 'A nyilvántartás kódjai szerint nem', 1, '2016-01-01', '000000000000000000000000')"));
    // 803 is out by its code 9 and 804 is not yet born. 805 has code 1 and a birth date in the
    // past, but it also has month codes, and their '0' decides. 802 shows that code 0 and a
    // missing birth date still count.
    EXPECT_EQ(recount(2024, 3, 1), 2); // 801 and 802
    EXPECT_EQ(recount(2024, 6, 1), 3); // and 804, born in May
}

// Both payroll runs read the dependants and the month row: every write of the register makes the
// employee's calculated runs not calculated, and leaves another employee's marks alone.
struct MarkCase {
    // Also becomes the last part of the test's name, so it has to be unique and without spaces or
    // punctuation.
    const char* name;
    // Does a single write through the store; the rows it works on are prepared by the test body.
    std::function<void(DependantStore&)> write;
};

// Joins the database fixture with the parameter, so each case runs on the staff rows set up there.
class DependantWriteMarkTest : public DependantStoreTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(DependantWriteMarkTest, ClearsBothCalculatedMarksOfTheEmployee)
{
    DependantStore store(dm().adoPeldany, QStringLiteral("7"));
    const QDateTime now(QDate(2024, 3, 5), QTime(10, 0));
    // The month row is for the cases that write a flag of the month, and dependant 701 is for the
    // update and the removal.
    instanceSql(QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, dio) VALUES (1, 2024, 3, 'N')"));
    store.insert(child(QStringLiteral("Zöld Éva"), monthcodes::initial()), 701, now);
    // Has to follow the insert, which clears the marks itself; set earlier, they would already be
    // 'N' and the case would prove nothing.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET szamfa = 'I', szamfb = 'I'"));

    GetParam().write(store);
    // The 7 is the text given to the store, so the clearing also records it in lmu.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szamfa || szamfb || lmu FROM zrk_kszt WHERE szem_id = 1"))
                  .toString(),
              QStringLiteral("NN7"));
    // The update above has no WHERE, so person 2 was marked as well and has to stay so.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT szamfa || szamfb FROM zrk_kszt WHERE szem_id = 2")).toString(),
        QStringLiteral("II"));
}

// Each case goes through a different writing method of the store; a new method that writes belongs
// here too.
INSTANTIATE_TEST_SUITE_P(
    Writes, DependantWriteMarkTest,
    ::testing::Values(MarkCase{"Insert",
                               [](DependantStore& s) {
                                   // Filled by hand, since child is a member of the fixture and
                                   // out of this lambda's reach.
                                   Dependant d;
                                   d.personId = 1;
                                   d.name = QStringLiteral("Zöld Ádám");
                                   d.months = monthcodes::initial();
                                   s.insert(d, 702, QDateTime(QDate(2024, 3, 6), QTime(9, 0)));
                               }},
                      MarkCase{"Update",
                               [](DependantStore& s) {
                                   // Person 1 has only dependant 701 at this point, so the first
                                   // row is the right one.
                                   Dependant d = s.list(1).at(0);
                                   d.months = QStringLiteral("111111111111000000000000");
                                   s.update(d, QDateTime(QDate(2024, 3, 6), QTime(9, 0)));
                               }},
                      MarkCase{"Remove", [](DependantStore& s) { s.remove(701); }},
                      MarkCase{"JointClaim", [](DependantStore& s) { s.setJointClaim(1, 2024, 3, true); }},
                      MarkCase{"SingleParent",
                               [](DependantStore& s) {
                                   // Time and user are passed as texts here; the user is the same
                                   // "7" as the store's, since one expected lmu serves all the
                                   // cases.
                                   s.setSingleParent(1, 2024, 3, true, QStringLiteral("2024.03.06 09:00:00"),
                                                     QStringLiteral("7"));
                               }},
                      MarkCase{"Contribution",
                               [](DependantStore& s) {
                                   DependantStore::Contribution c;
                                   c.year = 2024;
                                   c.month = 3;
                                   // The amounts are texts, and all of them zero: saving even an
                                   // empty contribution has to clear the marks.
                                   c.dej = c.dep = c.dnj = c.mvj = c.mnj = c.msh = QStringLiteral("0.00");
                                   s.saveContribution(1, c);
                               }}),
    [](const ::testing::TestParamInfo<MarkCase>& testCase) { return std::string(testCase.param.name); });

} // namespace

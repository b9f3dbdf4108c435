// Loading a person with every table of the record's pages, on both engines.
#include "PersonRows.h"

#include "personnel/record/PersonRepository.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// Gives person 1 rows in the record's side tables, while the others keep little more than their
// staff row. Tests of missing data therefore load persons 2 to 4 and tests of full data load
// person 1.
class PersonRepositoryTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        // The override replaces the base SetUp, so it is called by hand, and before the inserts
        // that go through dm().
        SessionFixture::SetUp();
        personrows::insertStaff(dm().adoPeldany);
        // The values sit on the limits the record reacts to: a null a08, 98 for a08ba, 99 for
        // bszamf and 21 for starttipus. The dio is the short form of five characters.
        instanceSql(
            QStringLiteral("UPDATE zrk_kszt SET dio = '1NI2R', a08 = NULL, a08ba = 98, bszamf = 99, "
                           "starttipus = 21, allom = 8, jogvi = 2, neme = 2, munkarend = 7, kifh = 2, "
                           "szulh = 'Hódmezővásárhely', anev_ker1 = 'Erzsébet' WHERE szem_id = 1"));
        // The blanks around the unit's name are deliberate: the expected text "1 Bérügy" shows
        // that the name is trimmed.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (901, 'S', 1, ' Bérügy '), "
                           "(902, 'K', 2, 'Győri telephely'), (903, 'M2', 3, 'Szakképzetlen')"));
        // Rate columns left out here, such as mvj_s, stay without a value and must read as "0".
        instanceSql(QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, besbero, besberj, dej_s, "
                                   "dnj_s, dio, adomod, adojo, adojo5, "
                                   "k_frisshazas, szochotipus) VALUES (1, 2024, 3, 612000, 'H', 7, 10, "
                                   "'NINNNIIN', 'I', 'N', 'R', 5000, 3)"));
        // A second month with another dej_s makes a load that ignores the period visible: March
        // must give 7, not 4.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, dej_s) VALUES (1, 2024, 4, 4)"));
        // The rows cover the year before, the year itself and one year too early. The row of
        // 2024.03 also carries the pension that the month's data shows.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_havi (id, szem_id, ev, honap, tavbao, tavbai, nyugdij) VALUES "
                           "(1, 1, 2023, 1, 1000.50, 160, 0), (2, 1, 2024, 1, 1200, 168, 0), (3, 1, 2024, 3, "
                           "1300, 176, 52000), "
                           "(4, 1, 2022, 1, 999, 1, 0)"));
        // One table holds several kinds of rows told apart by tipus, and the meaning of kod, kodch
        // and kodch2 changes with it. The person's 'F' row comes from insertStaff, not from here.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kszt3 (id, szem_id, tipus, kod, kodch, kodch2, kodhc2, tol, ig) VALUES "
            "(201, 1, 'TV', NULL, '11773016', 'Bérszámla', NULL, NULL, NULL), "
            "(202, 1, 'VA', 2, NULL, 'Várandóság', NULL, '2024-01-05', '2024-09-30'), "
            "(203, 1, '08', NULL, '2024.04', NULL, NULL, NULL, NULL), "
            "(204, 1, 'CT', NULL, '+36 30 123 4567', 'Telefonszám', NULL, NULL, NULL), "
            "(205, 1, 'VK', NULL, 'OKJ-1', 'Bérszámfejtő', 'Számalk', NULL, NULL), "
            "(206, 1, 'K', 1, NULL, 'Kifizető hely', NULL, '2015-01-01', '2019-12-31'), "
            "(207, 1, 'K', 2, NULL, 'Kifizető hely', NULL, '2020-01-01', '9999-12-31')"));
        instanceSql(QStringLiteral("INSERT INTO zrk_utalas (id, szem_id, kod, nev, bszam, bank) VALUES "
                                   "(301, 1, 1, 'Zöld Ágnes', '117730160000000000000006', 1), "
                                   "(302, 1, 2, 'Gyámhivatal', '100320000000000000000000', 1)"));
        // The order stores no beneficiary name, just utalas_id 302, so the name has to be fetched
        // from the transfer row.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_bvmtk (id, szem_id, hat_szam, hat_kiado, osszeg, utalas_id, ab) "
                           "VALUES (401, 1, '12/2024', 'Budai Járásbíróság', 150000, 302, 1)"));
    }

    // Builds a new repository for every call, so two loads in a test share no repository object.
    PersonRepository repository() { return PersonRepository(dm().adoPeldany); }
};

TEST_F(PersonRepositoryTest, LoadsEveryPageOfAPersonAndDecodesIt)
{
    const PersonRecord r = repository().load(1, 2024, 3);
    EXPECT_EQ(r.person.text(QStringLiteral("szulh")), QStringLiteral("Hódmezővásárhely"));
    // List indexes are not formed alike: code 2 of jogvi and neme gives index 1, but allom 8 gives
    // index 8, as its codes start at 0.
    EXPECT_EQ(r.legalRelationIndex, 1);
    EXPECT_EQ(r.staffCategoryIndex, 8);
    EXPECT_EQ(r.sexIndex, 1);
    EXPECT_EQ(r.workSchedule, 7);
    // The text joins the code and the name with a blank. Unit 1 comes from the default in Person,
    // pay place 2 from the update in SetUp.
    EXPECT_EQ(r.unitText, QStringLiteral("1 Bérügy"));
    EXPECT_EQ(r.payPlaceText, QStringLiteral("2 Győri telephely"));
    EXPECT_TRUE(r.flags.guaranteedMinimum);
    EXPECT_EQ(r.flags.adHocFamilyChoice, 2);
    // A null a08 gives the defaults, the codes at their limits give the leaving hints.
    EXPECT_EQ(r.a08_10 + r.simplifiedKind + r.simplifiedColumnG, QStringLiteral("I0N"));
    // 98 is the first value that leaves the person out of the return; 97 still counts as included.
    EXPECT_EQ(r.a08baHint, QStringLiteral("A dolgozó a 08-as bevallásból kimarad!"));
    EXPECT_EQ(r.bszamfHint, QStringLiteral("A dolgozó a számfejtés menüben nem látszik!"));
    EXPECT_TRUE(r.startTypeMarked);
    EXPECT_TRUE(r.euh4Shown);
    // The exit date of 9999-12-31 lies after the first day of the period, which makes the person
    // active.
    EXPECT_TRUE(r.shownActive);

    // The month row of the period: rates, empty ones as "0", the flags and the pension of zrk_havi.
    EXPECT_EQ(r.month.text(QStringLiteral("besbero")), QStringLiteral("612000"));
    // 'H' in besberj gives index 0, while a person without a month row gets index 1.
    EXPECT_EQ(r.wageUnitIndex, 0);
    EXPECT_EQ(r.rate(QStringLiteral("dej_s")), QStringLiteral("7"));
    EXPECT_EQ(r.rate(QStringLiteral("mvj_s")), QStringLiteral("0"));
    EXPECT_EQ(r.month.text(QStringLiteral("nyugdij")), QStringLiteral("52000"));
    // The name is looked up by szochotipus 3 among the codes of type 'M2'.
    EXPECT_EQ(r.month.text(QStringLiteral("szochonev")), QStringLiteral("Szakképzetlen"));
    EXPECT_TRUE(r.monthFlags.kata);
    EXPECT_TRUE(r.monthFlags.under25);
    // The stored letters 'I', 'N' and 'R' come back as list indexes 0, 1 and 1.
    EXPECT_EQ(r.taxAdvanceIndex, 0);
    EXPECT_EQ(r.taxCreditIndex, 1);
    EXPECT_EQ(r.taxCredit3Index, 1);
    // The stored 5000 is shown as it is; taking 15 percent of it would give 750.
    EXPECT_EQ(r.freshMarriageLabel, QStringLiteral("(5000 Ft szja)"));

    // Typed rows.
    EXPECT_EQ(r.postingAccount, QStringLiteral("11773016"));
    EXPECT_EQ(r.postingName, QStringLiteral("Bérszámla"));
    // The number of foetuses is the kod of the 'VA' row, and its tol and ig are split into year,
    // month and day with their leading zeros.
    EXPECT_EQ(r.foetuses, QStringLiteral("2"));
    EXPECT_EQ(r.pregnancyFrom,
              (QStringList{QStringLiteral("2024"), QStringLiteral("01"), QStringLiteral("05")}));
    EXPECT_EQ(r.pregnancyTo,
              (QStringList{QStringLiteral("2024"), QStringLiteral("09"), QStringLiteral("30")}));
    EXPECT_EQ(r.requestNote, QStringLiteral("A kérelem feladása a 2024.04 havi 08-as bevallással"));
    EXPECT_EQ(r.phone, QStringLiteral("+36 30 123 4567"));
    // Person 1 has no 'CE' row, so the address is empty and not the single blank of a row without
    // text.
    EXPECT_TRUE(r.email.isEmpty());

    // Lists.
    // The occupation row, then the payment-place rows by start.
    ASSERT_EQ(r.series.size(), 3);
    EXPECT_EQ(r.series.at(0).type, QStringLiteral("F"));
    // The two payment-place rows follow in the order of their start, so the one with code 2 and
    // the open end stands last.
    EXPECT_EQ(r.series.at(2).code, 2);
    EXPECT_EQ(r.series.at(2).to, QDate(9999, 12, 31));
    ASSERT_EQ(r.transfers.size(), 2);
    EXPECT_EQ(r.transfers.at(1).text(QStringLiteral("nev")), QStringLiteral("Gyámhivatal"));
    ASSERT_EQ(r.courtOrders.size(), 1);
    // The beneficiary is the name of transfer 302, reached through the order's utalas_id.
    EXPECT_EQ(r.courtOrders.at(0).text(QStringLiteral("kedvezmenyezett")), QStringLiteral("Gyámhivatal"));
    EXPECT_EQ(r.courtOrders.at(0).text(QStringLiteral("osszeg")), QStringLiteral("150000"));
    ASSERT_EQ(r.qualifications.size(), 1);
    EXPECT_EQ(r.qualifications.at(0).text(QStringLiteral("kodhc2")), QStringLiteral("Számalk"));
    // The list holds March and April, so unlike the month's own data it is not cut to the period.
    EXPECT_EQ(r.monthData.size(), 2);

    // The absence-fee base of 2023 and 2024 by month; 2022 stays out.
    ASSERT_EQ(r.absenceFee.size(), 2);
    // Rows of both years are paired by month: January has 1000.50 for 2023 and 1200 for 2024 in
    // one entry. March exists in 2024 alone, so its previous amount is "0", and the trailing zero
    // of 1000.50 is dropped.
    EXPECT_EQ(r.absenceFee.at(0).month, 1);
    EXPECT_EQ(r.absenceFee.at(0).previousAmount, QStringLiteral("1000.5"));
    EXPECT_EQ(r.absenceFee.at(0).previousHours, QStringLiteral("160"));
    EXPECT_EQ(r.absenceFee.at(0).amount, QStringLiteral("1200"));
    EXPECT_EQ(r.absenceFee.at(1).month, 3);
    EXPECT_EQ(r.absenceFee.at(1).previousAmount, QStringLiteral("0"));
}

TEST_F(PersonRepositoryTest, APersonWithoutMonthRowShowsZeroRates)
{
    // Person 2 has no row in zrk_kszt2 or zrk_havi. A rate then reads "0" but the raw text stays
    // empty, so the two ways of reading a column must not be swapped.
    const PersonRecord r = repository().load(2, 2024, 3);
    EXPECT_TRUE(r.month.isEmpty());
    EXPECT_EQ(r.rate(QStringLiteral("dej_s")), QStringLiteral("0"));
    EXPECT_TRUE(r.month.text(QStringLiteral("besbero")).isEmpty());
    EXPECT_EQ(r.wageUnitIndex, 1);
    EXPECT_FALSE(r.monthFlags.kata);
    // A dio of nine positions' worth missing: fixed term, relationship, no time frame.
    EXPECT_TRUE(r.flags.fixedTerm);
    // insertPerson sets no a08ba, and without a leaving code the person counts as included.
    EXPECT_EQ(r.a08baHint, QStringLiteral("A dolgozó a 08-as bevallásba kerül"));
    EXPECT_TRUE(r.requestNote.isEmpty());
    EXPECT_TRUE(r.absenceFee.isEmpty());
}

TEST(PersonRepositoryRulesTest, DerivedValuesAtTheirLimits)
{
    // The rules are static and need no database. Both sides of a limit are tested where a
    // neighbour exists: 97 and 98 for a08ba, 20 and 21 for the start type; for bszamf 98 is still
    // below its limit of 99.
    EXPECT_EQ(PersonRepository::a08baHint(97), QStringLiteral("A dolgozó a 08-as bevallásba kerül"));
    EXPECT_EQ(PersonRepository::a08baHint(98), QStringLiteral("A dolgozó a 08-as bevallásból kimarad!"));
    EXPECT_EQ(PersonRepository::bszamfHint(98),
              QStringLiteral("A dolgozó jogcímei számfejtésben kezelhetők"));
    EXPECT_TRUE(PersonRepository::isMarkedStartType(21));
    EXPECT_FALSE(PersonRepository::isMarkedStartType(20));
    EXPECT_TRUE(PersonRepository::isActiveInPeriod(QDate(9999, 12, 31), 2024, 3));
    EXPECT_FALSE(PersonRepository::isActiveInPeriod(QDate(2024, 2, 29), 2024, 3));
    EXPECT_FALSE(PersonRepository::isActiveInPeriod(QDate(2024, 3, 1), 2024, 3)); // not after the first day
    // A missing exit date counts as inactive, so an open employment needs the date 9999-12-31.
    EXPECT_FALSE(PersonRepository::isActiveInPeriod(QDate(), 2024, 3));
}

// The typed rows of all five types come in one statement: of each type the first row by id, and
// only the person's own.
TEST_F(PersonRepositoryTest, TheFirstTypedRowOfEachTypeIsThePersons)
{
    // The ids are inserted out of order, 212 before 211 and 215 before 214, so taking the first
    // row as stored would give the wrong phone and dates. The 'TE' row has a type the record does
    // not read.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kszt3 (id, szem_id, tipus, kod, kodch, kodch2, kodhc2, tol, ig) VALUES "
        "(212, 2, 'CT', NULL, '+36 1 111 1111', 'Telefonszám', NULL, NULL, NULL), "
        "(211, 2, 'CT', NULL, '+36 20 999 9999', 'Telefonszám', NULL, NULL, NULL), "
        "(213, 2, 'CE', NULL, NULL, 'E-mail', NULL, NULL, NULL), "
        "(215, 2, 'VA', 1, NULL, 'Várandóság', NULL, '2023-03-01', '2023-11-30'), "
        "(214, 2, 'VA', 3, NULL, 'Várandóság', NULL, '2024-02-01', '2024-10-31'), "
        "(216, 2, 'TE', NULL, 'más típus', NULL, NULL, NULL, NULL)"));
    const PersonRecord second = repository().load(2, 2024, 3);
    EXPECT_EQ(second.phone, QStringLiteral("+36 20 999 9999"));
    EXPECT_EQ(second.email, QStringLiteral(" ")); // a contact without its text
    EXPECT_EQ(second.foetuses, QStringLiteral("3"));
    EXPECT_EQ(second.pregnancyFrom,
              (QStringList{QStringLiteral("2024"), QStringLiteral("02"), QStringLiteral("01")}));
    EXPECT_TRUE(second.postingAccount.isEmpty());
    EXPECT_TRUE(second.requestNote.isEmpty());

    // Person 1 is loaded after the new rows to show that rows of person 2 do not reach another
    // record.
    const PersonRecord first = repository().load(1, 2024, 3);
    EXPECT_EQ(first.phone, QStringLiteral("+36 30 123 4567"));
    EXPECT_EQ(first.foetuses, QStringLiteral("2"));
    EXPECT_EQ(first.postingAccount, QStringLiteral("11773016"));

    // Person 3 has an occupation row but none of the typed rows, so the fields stay empty and keep
    // nothing of the earlier loads.
    const PersonRecord third = repository().load(3, 2024, 3);
    EXPECT_TRUE(third.phone.isEmpty());
    EXPECT_TRUE(third.email.isEmpty());
    EXPECT_TRUE(third.foetuses.isEmpty());
    EXPECT_TRUE(third.requestNote.isEmpty());
}

// The unit, pay place and occupation names come in one statement, each by its own code type.
TEST_F(PersonRepositoryTest, TheCodeNamesComeEachFromItsOwnType)
{
    // Code 1 now exists as unit, pay place and occupation with three different names, so a lookup
    // that ignores the type shows a wrong one.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (910, 'K', 1, 'Központi iroda'), "
                       "(911, 'F', 4122, 'Bérszámfejtő'), (912, 'F', 1, 'Egyes FEOR')"));
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET feor = '4122' WHERE szem_id = 2"));
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET feor = '1' WHERE szem_id = 3"));
    // A feor that is not a number must give an empty name and let the load go on.
    instanceSql(
        QStringLiteral("UPDATE zrk_kszt SET szerv = NULL, kifh = NULL, feor = 'nincs' WHERE szem_id = 4"));
    // A code without a name still shows, as "2 " with its blank, while a null code gives an empty
    // text. Person 1 has no feor, so that name is empty as well.
    const struct {
        int person;
        const char* unit;
        const char* payPlace;
        const char* feor;
    } cases[] = {{1, "1 Bérügy", "2 Győri telephely", ""},
                 {2, "2 ", "1 Központi iroda", "Bérszámfejtő"}, // unit 2 has no name
                 {3, "1 Bérügy", "1 Központi iroda", "Egyes FEOR"},
                 {4, "", "", ""}};
    for (const auto& c : cases) {
        // The trace adds the person's id to a failure, since the checks share their lines across
        // the loop.
        SCOPED_TRACE(c.person);
        const PersonRecord r = repository().load(c.person, 2024, 3);
        EXPECT_EQ(r.unitText, QString::fromUtf8(c.unit));
        EXPECT_EQ(r.payPlaceText, QString::fromUtf8(c.payPlace));
        EXPECT_EQ(r.feorName, QString::fromUtf8(c.feor));
    }
}

} // namespace

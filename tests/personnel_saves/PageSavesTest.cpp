// The saves of the address, contribution and taxation pages, the contacts and the qualification rows,
// called without the window, on both engines.
#include "personnel/saves/AddressSave.h"
#include "personnel/saves/ContributionSave.h"
#include "personnel/saves/PersonContacts.h"
#include "personnel/saves/TaxSave.h"

#include "../personnel_record/PersonRows.h"
#include "platform/data/NumberText.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// Person 1, with number 101 and month rows for March and April 2024, is the common ground of these
// tests. A test fills a page struct by hand, passes it to a save object built on the session's
// connection, an id source and the user text "7", and then reads the tables back with SQL.
class PageSavesTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        personrows::insertPerson(dm().adoPeldany,
                                 {1, 101, QStringLiteral("Kovács Éva"), QStringLiteral("8123456789"),
                                  QStringLiteral("123456789"), QDate(9999, 12, 31)});
        // The name parts and the start date are set on the row that insertPerson has just written,
        // so this update has to come after it. The date is there for the contribution test, which
        // checks that an empty start leaves it alone.
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET nev_vez = 'Kovács', nev_ker1 = 'Éva', "
                                   "starttol = '2023.01.01' WHERE szem_id = 1"));
        // March carries an 'X' as the first character of dio and an 'R' in adojo5, values that the
        // saves must carry over. April has NULL in both, the case where there is nothing to carry
        // over. The rate of 7 in April shows whether a save of March strays into another month.
        instanceSql(QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, dio, adojo5, dej_s) "
                                   "VALUES (1, 2024, 3, 'XNNNNNNN', 'R', 7), (1, 2024, 4, NULL, NULL, 7)"));
    }

    std::function<int()> ids()
    {
        // Functions returned by separate calls share the one counter, so a second save object goes
        // on with the next id instead of repeating one. The lambda holds a pointer to the fixture
        // and must not outlive it.
        return [this] { return nextId_++; };
    }
    QString text(const QString& sql) { return instanceValue(sql).toString().trimmed(); }
    // Turns a numeric column into plain text, so the expectations can be written as "12.5" or
    // "5000" whatever type the engine's driver returns for the column.
    QString number(const QString& sql) { return platform::PlainNumberText(instanceValue(sql)); }

    // The header name equals the name here, so an unmodified page means no name change. A test
    // that wants the warning changes name and leaves headerName as it is.
    AddressPage addressPage()
    {
        AddressPage page;
        page.headerName = QStringLiteral("Kovács Éva");
        page.name = QStringLiteral("Kovács Éva");
        page.familyName = QStringLiteral("Kovács");
        page.givenName1 = QStringLiteral("Éva");
        return page;
    }

    void addQualification(int id, const QString& qualification)
    {
        // QString::arg replaces each occurrence of the lowest marker, so the first call fills both
        // the id and the document number: id 14 gives 'OK-14'. The second call then fills %2 with
        // the qualification.
        instanceSql(QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, kodch, kodch2, kodhc2) "
                                   "VALUES (%1, 1, 'VK', 'OK-%1', '%2', 'Iskola')")
                        .arg(id)
                        .arg(qualification));
    }

    // The first id drawn is 500, above the ids 11 to 14, 80 and 90 that tests insert themselves.
    // The test of a failing typed row puts a row with id 500 in the way, so the two numbers must
    // change together.
    int nextId_ = 500;
};

TEST_F(PageSavesTest, AddressSaveWritesShortNamePartsButTheFullNameFromFourCharacters)
{
    AddressPage page = addressPage();
    // "Kis" has three characters, one short of the four that the full name needs. The stored full
    // name therefore stays "Kovács Éva", while the name parts are written at any length, "Bo" with
    // its two characters included.
    page.name = QStringLiteral("Kis");
    // The blanks around the family name are trimmed before it is stored: the joined parts read
    // "Kis/Ida/Bo".
    page.familyName = QStringLiteral(" Kis ");
    page.givenName1 = QStringLiteral("Ida");
    page.givenName2 = QStringLiteral("Bo");
    EXPECT_EQ(AddressSave::nameChangeMessage(page),
              QStringLiteral("Figyelem név változás: >>Kovács Éva<<   -->   >>Kis<<"));
    AddressSave(dm().adoPeldany, ids(), QStringLiteral("7")).save(1, page);
    EXPECT_EQ(text(QStringLiteral("SELECT nev FROM zrk_kszt WHERE szem_id = 1")),
              QStringLiteral("Kovács Éva"));
    EXPECT_EQ(text(QStringLiteral("SELECT nev_vez || '/' || nev_ker1 || '/' || nev_ker2 FROM zrk_kszt")),
              QStringLiteral("Kis/Ida/Bo"));

    // Without the outer blanks the name has ten characters, enough to be written, and it is stored
    // trimmed.
    page.name = QStringLiteral("  Kis Ida Bo ");
    page.givenName2.clear();
    EXPECT_TRUE(AddressSave::nameChangeMessage(addressPage()).isEmpty());
    AddressSave(dm().adoPeldany, ids(), QStringLiteral("7")).save(1, page);
    EXPECT_EQ(text(QStringLiteral("SELECT nev FROM zrk_kszt WHERE szem_id = 1")),
              QStringLiteral("Kis Ida Bo"));
    // A cleared name part goes into the column as NULL, not as empty text, so queries have to test
    // it with IS NULL.
    EXPECT_TRUE(instanceValue(QStringLiteral("SELECT nev_ker2 FROM zrk_kszt WHERE szem_id = 1")).isNull());
    // The user text given to the constructor ends up in lmu of the person row.
    EXPECT_EQ(text(QStringLiteral("SELECT lmu FROM zrk_kszt WHERE szem_id = 1")), QStringLiteral("7"));
}

TEST_F(PageSavesTest, AddressSaveCutsTheSummariesAndKeepsTheContactsInTypedRows)
{
    AddressPage page = addressPage();
    // The summary is nine texts in three groups of postcode, city and street. The first group goes
    // to the acim columns and the last, at indexes 6 to 8, to the lcim columns. Empty texts hold
    // the place of the middle group, since the position decides the column.
    page.summary = {QStringLiteral("67201"),
                    QStringLiteral("Hódmezővásárhely-Kútvölgy"),
                    QStringLiteral("Kossuth Lajos sugárút 123. II. emelet 4."),
                    QString(),
                    QString(),
                    QString(),
                    QStringLiteral("1051"),
                    QStringLiteral("Budapest"),
                    QStringLiteral("Nádor utca 7.")};
    page.phone = QStringLiteral("+36 30 123 4567");
    AddressSave(dm().adoPeldany, ids(), QStringLiteral("7")).save(1, page);
    EXPECT_EQ(text(QStringLiteral("SELECT acimi FROM zrk_kszt")), QStringLiteral("67201"));
    // The city is cut to 20 characters: "Hódmezővásárhely" is 16, and "-Kút" makes it 20.
    EXPECT_EQ(text(QStringLiteral("SELECT acimv FROM zrk_kszt")), QStringLiteral("Hódmezővásárhely-Kút"));
    // The street is cut to 30 characters, which ends right after "II." and drops the floor text.
    EXPECT_EQ(text(QStringLiteral("SELECT acimu FROM zrk_kszt")),
              QStringLiteral("Kossuth Lajos sugárút 123. II."));
    EXPECT_EQ(text(QStringLiteral("SELECT lcimu FROM zrk_kszt")), QStringLiteral("Nádor utca 7."));
    // An empty e-mail address makes no row; the telephone number is a 'CT' row with its label.
    EXPECT_EQ(text(QStringLiteral("SELECT kodch || '|' || kodch2 FROM zrk_kszt3 WHERE tipus = 'CT'")),
              QStringLiteral("+36 30 123 4567|Telefonszám"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt3 WHERE tipus = 'CE'")), 0);

    page.phone = QStringLiteral("06 1 234 5678");
    page.email = QStringLiteral("kovacs.eva@pelda.hu");
    // The second save finds the 'CT' row of the first and updates it, so the count stays at 1,
    // while the e-mail address, empty until now, gets its first 'CE' row.
    AddressSave(dm().adoPeldany, ids(), QStringLiteral("7")).save(1, page);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt3 WHERE tipus = 'CT'")), 1);
    PersonContacts contacts(dm().adoPeldany, ids(), QStringLiteral("7"));
    EXPECT_EQ(contacts.readTypedText(1, PersonContacts::phoneType), QStringLiteral("06 1 234 5678"));
    EXPECT_EQ(contacts.readTypedText(1, PersonContacts::emailType), QStringLiteral("kovacs.eva@pelda.hu"));
    EXPECT_EQ(text(QStringLiteral("SELECT kodch2 FROM zrk_kszt3 WHERE tipus = 'CE'")),
              QStringLiteral("Email cím"));
}

TEST_F(PageSavesTest, TypedTextReadsNullAsOneBlankAndANullRowGetsAFilledOneBeside)
{
    PersonContacts contacts(dm().adoPeldany, ids(), QStringLiteral("7"));
    // No row at all reads as empty text. The blank returned further down for a row with a NULL
    // text lets a caller tell the two cases apart.
    EXPECT_EQ(contacts.readTypedText(1, PersonContacts::phoneType), QString());
    instanceSql(QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus) VALUES (90, 1, 'CT')"));
    EXPECT_EQ(contacts.readTypedText(1, PersonContacts::phoneType), QStringLiteral(" "));
    // The NULL row is not filled in: a second row is inserted with the drawn id 500, which sorts
    // after 90. A later read therefore still meets the NULL row first.
    contacts.storeTypedText(1, QStringLiteral("0630"), PersonContacts::phoneLabel, PersonContacts::phoneType);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt3 WHERE tipus = 'CT'")), 2);
    // The first row in id order is still the null one.
    EXPECT_EQ(contacts.readTypedText(1, PersonContacts::phoneType), QStringLiteral(" "));
}

TEST_F(PageSavesTest, QualificationSlotsUpdateTheirRowsAndInsertOnlyWithADocumentNumber)
{
    // Four rows against three slots: row 14 lies beyond the slots and shows whether saving them
    // touches rows that they do not cover.
    for (int id : {11, 12, 13, 14})
        addQualification(id, QStringLiteral("Szakma %1").arg(id));
    PersonContacts contacts(dm().adoPeldany, ids(), QStringLiteral("7"));
    QList<Qualification> slots = contacts.qualifications(1).mid(0, PersonContacts::slotCount);
    ASSERT_EQ(slots.size(), 3);
    slots[1].qualification = QStringLiteral("Mérlegképes könyvelő");
    // An emptied slot that still has its row id blanks the fields of row 13. The row itself stays,
    // which is why four rows are expected afterwards.
    slots[2] = Qualification{13, QString(), QString(), QString()};
    contacts.saveSlots(1, slots);
    const QList<Qualification> after = contacts.qualifications(1);
    ASSERT_EQ(after.size(), 4);
    EXPECT_EQ(after[1].qualification, QStringLiteral("Mérlegképes könyvelő"));
    EXPECT_EQ(after[2], (Qualification{13, QString(), QString(), QString()}));
    EXPECT_EQ(after[3], (Qualification{14, QStringLiteral("Szakma 14"), QStringLiteral("Iskola"),
                                       QStringLiteral("OK-14")}));

    // A slot without a row inserts one only with its document number.
    contacts.saveSlots(
        1, {Qualification{0, QStringLiteral("Ács"), QStringLiteral("Iskola"), QString()},
            Qualification{0, QStringLiteral("Kőműves"), QStringLiteral("Iskola"), QStringLiteral("KM-1")}});
    // Four rows plus one: "Ács" has no document number and is dropped without an error, and
    // "Kőműves" with KM-1 is inserted.
    EXPECT_EQ(contacts.qualifications(1).size(), 5);
    EXPECT_EQ(contacts.qualifications(1).last().qualification, QStringLiteral("Kőműves"));
}

TEST_F(PageSavesTest, AQualificationEntryNeedsAllThreeFields)
{
    // The result is the index of the first missing field, counted from 0 for the qualification,
    // then the institution, then the document number; -1 means complete. A single blank counts as
    // missing, so this entry gives 1 although its document number is empty too.
    EXPECT_EQ(PersonContacts::firstMissing({0, QStringLiteral("Ács"), QStringLiteral(" "), QString()}), 1);
    EXPECT_EQ(PersonContacts::firstMissing({0, QString(), QStringLiteral("Iskola"), QStringLiteral("1")}), 0);
    EXPECT_EQ(PersonContacts::firstMissing(
                  {0, QStringLiteral("Ács"), QStringLiteral("Iskola"), QStringLiteral("1")}),
              -1);
}

TEST_F(PageSavesTest, ContributionSaveCutsRatesKeepsAnEmptyStartAndRebuildsTheFlags)
{
    ContributionPage page;
    // Rates are cut to two decimals, not rounded: 18.555 becomes 18.55, where rounding up would
    // give 18.56.
    page.rates.insert(QStringLiteral("dej_s"), QStringLiteral("18.555"));
    // A decimal comma is accepted as well as a point and is stored as the same number, 12.5.
    page.rates.insert(QStringLiteral("mnj_s"), QStringLiteral("12,5"));
    page.flags.kata = true;
    page.flags.familyChoice = 2;
    page.flags.rehab = true;
    page.flags.mothersUnder30 = true;
    page.minimumWageBase = true;
    page.healthContribution = QStringLiteral("1950");
    page.allowanceType = 26;
    // This is a date mask with nothing typed in it. It counts as no date, and the stored start of
    // 2023.01.01 is kept, while the filled end date is written.
    page.allowanceFrom = QStringLiteral("    .  .  ");
    page.allowanceTo = QStringLiteral("2025.12.31");
    page.ekho = QStringLiteral("1");
    page.taj = QStringLiteral("987654321");
    ContributionSave(dm().adoPeldany, QStringLiteral("7")).save(1, 2024, 3, page);

    EXPECT_EQ(number(QStringLiteral("SELECT dej_s FROM zrk_kszt2 WHERE honap = 3")), QStringLiteral("18.55"));
    EXPECT_EQ(number(QStringLiteral("SELECT mnj_s FROM zrk_kszt2 WHERE honap = 3")), QStringLiteral("12.5"));
    // A rate missing from the page's map is written as 0; the column does not keep its earlier
    // value.
    EXPECT_EQ(number(QStringLiteral("SELECT mvj_s FROM zrk_kszt2 WHERE honap = 3")), QStringLiteral("0"));
    // The flag string is rebuilt around its first character: the 'X' comes from the stored row,
    // the fourth character is the family choice 2, and the three flags set above give the three
    // 'I' characters. The other places are 'N'.
    EXPECT_EQ(text(QStringLiteral("SELECT dio FROM zrk_kszt2 WHERE honap = 3")), QStringLiteral("XIN2INNI"));
    EXPECT_EQ(text(QStringLiteral("SELECT jfizmin || jkorkedv || euh4 FROM zrk_kszt2 WHERE honap = 3")),
              QStringLiteral("INN"));
    EXPECT_EQ(number(QStringLiteral("SELECT euh FROM zrk_kszt2 WHERE honap = 3")), QStringLiteral("1950"));
    // instanceCount serves here to read one integer column, not to count rows. The allowance type
    // goes to the month row and, as checked below, to the person row as starttipus.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT szochotipus FROM zrk_kszt2 WHERE honap = 3")), 26);
    // The other month stays as it was.
    EXPECT_EQ(number(QStringLiteral("SELECT dej_s FROM zrk_kszt2 WHERE honap = 4")), QStringLiteral("7"));

    EXPECT_EQ(text(QStringLiteral("SELECT starttol FROM zrk_kszt")), QStringLiteral("2023.01.01"));
    EXPECT_EQ(text(QStringLiteral("SELECT startig FROM zrk_kszt")), QStringLiteral("2025.12.31"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT starttipus FROM zrk_kszt")), 26);
    EXPECT_EQ(text(QStringLiteral("SELECT ekho || tajsz FROM zrk_kszt")), QStringLiteral("1987654321"));

    // A month row without flags starts its string with 'N'.
    ContributionSave(dm().adoPeldany, QStringLiteral("7")).save(1, 2024, 4, ContributionPage{});
    EXPECT_EQ(text(QStringLiteral("SELECT dio FROM zrk_kszt2 WHERE honap = 4")), QStringLiteral("NNN0NNNN"));
    // A page without an ekho value writes '0' to the person row, replacing the '1' of the first
    // save.
    EXPECT_EQ(text(QStringLiteral("SELECT ekho FROM zrk_kszt")), QStringLiteral("0"));
}

// Adds a valid tax page and a save that is fixed to person 1 and March 2024. Its tests change
// single fields of the page, so a difference in the tables can be traced to the field that
// changed.
class TaxSaveTest : public PageSavesTest {
protected:
    TaxPage taxPage()
    {
        TaxPage page;
        // Index 0 is stored as 'I' and index 1 as 'N'. The three-level credit index is left unset
        // on purpose, which means that the stored letter is to be kept.
        page.taxAdvanceIndex = 0;
        page.taxCreditIndex = 1;
        page.lastRegularIncome = QStringLiteral("612000");
        page.taxId = QStringLiteral("8123456780");
        return page;
    }
    // Returns the messages of the typed rows that could not be written. An empty list means that
    // none of them failed, so a caller has to look at the result and cannot rely on an exception.
    QStringList save(const TaxPage& page)
    {
        return TaxSave(dm().adoPeldany, ids(), QStringLiteral("7")).save(1, 2024, 3, page);
    }
    int typedRows(const char* type)
    {
        // Counts the rows of a type for all persons, so a test that adds rows for another person
        // has to give them a different type.
        return instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt3 WHERE tipus = '%1'")
                                 .arg(QString::fromLatin1(type)));
    }
};

TEST_F(TaxSaveTest, AChangedMonthClearsBothCalculatedMarksAnUnchangedOneKeepsThem)
{
    const auto marks = [this] {
        return text(QStringLiteral("SELECT szamfa || szamfb FROM zrk_kszt WHERE szem_id = 1"));
    };
    TaxPage page = taxPage();
    page.disabilityBase = QStringLiteral("0");
    page.freshMarriageBase = QStringLiteral("0");
    // The first save brings the month row in line with the page. Without it the save after the
    // marks are set would itself be a change and would clear them.
    save(page);
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET szamfa = 'I', szamfb = 'I'"));
    save(page); // saved again as it stands: the results still follow from it
    EXPECT_EQ(marks(), QStringLiteral("II"));
    // One changed base is enough to clear both marks, although the other base is still 0.
    page.freshMarriageBase = QStringLiteral("5000");
    save(page);
    EXPECT_EQ(marks(), QStringLiteral("NN"));
}

TEST_F(TaxSaveTest, WritesTheMonthAndPersonRowsAndKeepsAnUnchosenThreeLevelCredit)
{
    TaxPage page = taxPage();
    page.flags.under25 = true;
    page.disabilityBase = QStringLiteral("1000");
    page.freshMarriageBase = QStringLiteral("0");
    page.freshMarriageYear = QStringLiteral("2025");
    page.freshMarriageMonth = QStringLiteral("6");
    EXPECT_TRUE(save(page).isEmpty());
    // Read in pieces, this is 'I' and 'N' for the two indexes, the kept 'R' of adojo5, and
    // "XNN0NNIN" for dio. In dio the 'X' is the stored first character, the fourth place holds
    // family choice 0, and the 'I' in the seventh is the under-25 flag.
    EXPECT_EQ(text(QStringLiteral("SELECT adomod || adojo || adojo5 || dio FROM zrk_kszt2 WHERE honap = 3")),
              QStringLiteral("INRXNN0NNIN"));
    EXPECT_EQ(number(QStringLiteral("SELECT utsor FROM zrk_kszt2 WHERE honap = 3")),
              QStringLiteral("612000"));
    // The last regular income is stored twice, in the month row and in the person row, and both
    // must agree after a save.
    EXPECT_EQ(number(QStringLiteral("SELECT utsor FROM zrk_kszt")), QStringLiteral("612000"));
    EXPECT_EQ(text(QStringLiteral("SELECT adosz FROM zrk_kszt")), QStringLiteral("8123456780"));
    // A base of 0 writes no 'FR' row but still its base and allowance of 0.
    EXPECT_EQ(typedRows("FR"), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT frisshazas_alap FROM zrk_kszt2 WHERE honap = 3")),
              QStringLiteral("0"));
    EXPECT_EQ(number(QStringLiteral("SELECT k_frisshazas FROM zrk_kszt2 WHERE honap = 3")),
              QStringLiteral("0"));

    // Once an index is chosen the stored letter gives way: index 2 replaces the 'R' with 'T'.
    page.taxCredit3Index = 2;
    save(page);
    EXPECT_EQ(text(QStringLiteral("SELECT adojo5 FROM zrk_kszt2 WHERE honap = 3")), QStringLiteral("T"));
}

TEST_F(TaxSaveTest, FreshMarriageRowIsWrittenOnceAndThenUpdated)
{
    TaxPage page = taxPage();
    page.freshMarriageBase = QStringLiteral("33333");
    page.freshMarriageYear = QStringLiteral("2025");
    page.freshMarriageMonth = QString();
    save(page);
    EXPECT_EQ(typedRows("FR"), 0); // an empty last month stores nothing
    page.freshMarriageMonth = QStringLiteral("6");
    save(page);
    // The row inserted by the save before is now updated in place. Its kod is the year times 100
    // plus the month, so 2026 and 1 give 202601, with the month filled to two digits.
    page.freshMarriageYear = QStringLiteral("2026");
    page.freshMarriageMonth = QStringLiteral("1");
    save(page);
    EXPECT_EQ(typedRows("FR"), 1);
    EXPECT_EQ(
        text(QStringLiteral("SELECT CAST(kod AS VARCHAR(10)) || kodch2 FROM zrk_kszt3 WHERE tipus = 'FR'")),
        QStringLiteral("202601Frissházas Év Hó -Ig"));
    // 15 % of 33,333 is 4,999.95.
    EXPECT_EQ(number(QStringLiteral("SELECT k_frisshazas FROM zrk_kszt2 WHERE honap = 3")),
              QStringLiteral("5000"));
}

// The name becomes part of the generated test's name, so it must be unique and may hold nothing
// but letters, digits and underscores. The flag stored says whether the existing row takes over
// the values of the case.
struct PregnancyCase {
    const char* name;
    QStringList fields; // foetuses, start year, month, day, end year, month, day
    bool stored;
};

class PregnancyTest : public TaxSaveTest, public ::testing::WithParamInterface<PregnancyCase> {};

TEST_P(PregnancyTest, ACertificateIsStoredOnlyWhenCompleteAndAfter2015)
{
    // The row that is already there has one foetus and dates in 2016. A refused certificate thus
    // shows as unchanged values and an accepted one as new values, with the row count at 1 either
    // way.
    instanceSql(QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, kod, tol, ig) VALUES "
                               "(80, 1, 'VA', 1, '2016-02-01', '2016-10-31')"));
    TaxPage page = taxPage();
    page.pregnancy = GetParam().fields;
    // An incomplete or too early certificate is passed over in silence: the list of failures is
    // empty for the refused cases as well.
    EXPECT_TRUE(save(page).isEmpty());
    EXPECT_EQ(typedRows("VA"), 1); // never deleted, never a second row
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT kod FROM zrk_kszt3 WHERE id = 80")),
              GetParam().stored ? 2 : 1);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT tol FROM zrk_kszt3 WHERE id = 80")).toDate(),
              GetParam().stored ? QDate(2024, 3, 5) : QDate(2016, 2, 1));
}

// The refused cases fail for separate reasons: seven empty texts, a start on 1 December 2015
// although the end lies in 2016, and a single missing end day. The first case uses two foetuses
// because a 1 could not be told from the row already stored.
INSTANTIATE_TEST_SUITE_P(
    Certificates, PregnancyTest,
    ::testing::Values(
        PregnancyCase{"Complete",
                      {QStringLiteral("2"), QStringLiteral("2024"), QStringLiteral("3"), QStringLiteral("5"),
                       QStringLiteral("2024"), QStringLiteral("11"), QStringLiteral("30")},
                      true},
        PregnancyCase{"Emptied", QStringList(7), false},
        PregnancyCase{"StartsIn2015",
                      {QStringLiteral("1"), QStringLiteral("2015"), QStringLiteral("12"), QStringLiteral("1"),
                       QStringLiteral("2016"), QStringLiteral("8"), QStringLiteral("30")},
                      false},
        PregnancyCase{"NoEndDay",
                      {QStringLiteral("1"), QStringLiteral("2024"), QStringLiteral("3"), QStringLiteral("5"),
                       QStringLiteral("2024"), QStringLiteral("11"), QString()},
                      false}),
    [](const ::testing::TestParamInfo<PregnancyCase>& param) { return std::string(param.param.name); });

TEST_F(TaxSaveTest, AFailingTypedRowIsReportedByCodeAndTheRestIsSaved)
{
    // The id that the insert draws is taken: the 'VA' row fails, the 'FR' row and the month row stay.
    instanceSql(QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, kod) VALUES (500, 2, 'XX', 0)"));
    TaxPage page = taxPage();
    // The certificate is saved before the fresh marriage row, so it draws the taken id 500. The
    // next draw gives 501, which is free, and the 'FR' row goes in.
    page.pregnancy = {QStringLiteral("1"), QStringLiteral("2024"), QStringLiteral("3"),
                      QStringLiteral("5"), QStringLiteral("2024"), QStringLiteral("11"),
                      QStringLiteral("30")};
    page.freshMarriageBase = QStringLiteral("100000");
    page.freshMarriageYear = QStringLiteral("2025");
    page.freshMarriageMonth = QStringLiteral("6");
    const QStringList failures = save(page);
    ASSERT_EQ(failures.size(), 1);
    // The message ends with the failing statement, so the prefix is checked up to the table name
    // and the rest is left open. The full text is printed if the check fails.
    EXPECT_TRUE(failures.first().startsWith(
        QStringLiteral("Hiba lépett fel!  A hiba kódja: A7. Kérem, hogy a következő üzenetet továbbítsa a "
                       "fejlesztőnek!\nINSERT INTO zrk_kszt3")))
        << failures.first().toStdString();
    EXPECT_EQ(typedRows("VA"), 0);
    EXPECT_EQ(typedRows("FR"), 1);
    // 15 % of 100,000 is 15,000. The value in the month row shows that the save went on after the
    // failed insert.
    EXPECT_EQ(number(QStringLiteral("SELECT k_frisshazas FROM zrk_kszt2 WHERE honap = 3")),
              QStringLiteral("15000"));
}

} // namespace

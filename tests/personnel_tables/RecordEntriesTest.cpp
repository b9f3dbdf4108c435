// The posting page save, notes, benefit periods, name change, range filter and document rows of the
// person record on both engines.
#include "personnel/tables/RecordEntries.h"
#include "../personnel_record/PersonRows.h"
#include "personnel/procedures/PersonnelProcedures.h"
#include "personnel/tables/NameChange.h"
#include "personnel/tables/RangeFilter.h"
#include "personnel/tables/RecordDocuments.h"
#include "platform/clock/Clock.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks the classes that write a person's record directly against the database, without a window.
// SetUp stores two persons, 1 and 2, so that a test can change the first and see that the second
// keeps its own data. The objects under test are built with a connection, a source of new ids and
// a fixed text, and results are read back through their own readers or by plain SQL.
class RecordEntriesTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerPersonnelProcedures(procedures);
        personrows::insertPerson(dm().adoPeldany,
                                 {1, 101, QStringLiteral("Kovács Éva"), QStringLiteral("8123456789"),
                                  QStringLiteral("123456789"), QDate(9999, 12, 31)});
        personrows::insertPerson(dm().adoPeldany,
                                 {2, 205, QStringLiteral("Nagy Ödön"), QStringLiteral("8123456780"),
                                  QStringLiteral("123456780"), QDate(9999, 12, 31), 3});
    }

    // Builds a new object for each call, so nothing is carried from one call to the next except
    // the database and nextId_. A value that a test reads back therefore comes from a stored row
    // and not from memory.
    RecordEntries entries()
    {
        return RecordEntries(
            dm().adoPeldany, [this] { return nextId_++; }, QStringLiteral("7"));
    }

    // "tipus tol ig kodch2" of the person's rows of the benefit types, by type.
    QStringList benefitRows()
    {
        // Sorting by type and then by id gives a fixed order, so the expected lists can be
        // compared whole. A row with NULL in kodch2 comes out with an empty last part, which
        // leaves a blank at the end of its line.
        platform::Query q(dm().adoPeldany,
                          QStringLiteral("SELECT tipus, tol, ig, kodch2 FROM zrk_kszt3 WHERE szem_id = 1 "
                                         "AND tipus IN ('21', '22', '23') ORDER BY tipus, id"));
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(q.field(0).asString(), q.field(1).asDate().toString(Qt::ISODate),
                            q.field(2).asDate().toString(Qt::ISODate), q.field(3).asString());
        return out;
    }

    // Starts far above the ids that the tests insert by hand, so a generated id does not meet one
    // of them. It belongs to the fixture and not to the objects, because entries() makes a new
    // object each time and the numbering has to go on.
    int nextId_ = 5000;
};

TEST_F(RecordEntriesTest, PostingStoresBlankDimensionsAsNullAndKeepsOneCompanyRow)
{
    RecordEntries::Posting p;
    p.costCentre = QStringLiteral("  ");
    p.d3 = QStringLiteral("D3");
    p.varial = QStringLiteral("12");
    p.taxNumber = QStringLiteral("12345678211");
    p.companyName = QStringLiteral("Példa Bt.");
    // One store reaches two tables: the dimensions go to the person's row in zrk_kszt, the tax
    // number and company name to a row of type TV in zrk_kszt3.
    entries().storePosting(1, p);
    // A field of blanks only counts as empty and is stored as NULL, not as two spaces.
    EXPECT_TRUE(instanceValue(QStringLiteral("SELECT kolts FROM zrk_kszt WHERE szem_id = 1")).isNull());
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT d3 FROM zrk_kszt WHERE szem_id = 1")).toString(),
              QStringLiteral("D3"));
    // The text "12" is read back as the number 12; instanceCount returns the column's value here,
    // not a number of rows.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT varial FROM zrk_kszt WHERE szem_id = 1")), 12);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT kodhc2 FROM zrk_kszt3 WHERE tipus = 'TV'")).toString(),
              RecordEntries::companyRowCaption);

    // Only the tax number changes before the second store. The TV row must take the new number
    // rather than gain a second row beside it, so the count stays 1.
    p.taxNumber = QStringLiteral("87654321242");
    entries().storePosting(1, p);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt3 WHERE tipus = 'TV'")), 1);
    EXPECT_EQ(entries().companyRow(1),
              std::make_pair(QStringLiteral("87654321242"), QStringLiteral("Példa Bt.")));
    // A person without a TV row gives a pair of empty strings, not an error.
    EXPECT_EQ(entries().companyRow(2), std::make_pair(QString(), QString()));
}

TEST_F(RecordEntriesTest, NotesKeepTheirOrderStateAndWholeText)
{
    // Fixes today for the whole test; the creation date of the notes is taken from it and is
    // expected as 2024.03.15.
    platform::ScopedClock clock(QDate(2024, 3, 15));
    const int first =
        entries().addNote(1, QDate(2024, 4, 1), QStringLiteral("Orvosi alkalmassági vizsgálat"));
    const int second = entries().addNote(1, QDate(2024, 5, 1), QStringLiteral("Szerződés lejár"));
    // The text has 404 characters, 400 times x and four more. Read back below it has 400, so the
    // last four are cut off.
    const int third =
        entries().addNote(1, QDate(2024, 6, 1), QString(400, QLatin1Char('x')) + QStringLiteral("több"));
    entries().addNote(2, QDate(2024, 6, 1), QStringLiteral("Másik dolgozó"));
    entries().modifyNote(first, QDate(2024, 4, 2), QStringLiteral("Orvosi vizsgálat"), true);
    // Date and text are the same as before; the call itself is what moves the note from the empty
    // state to N. With true, as for the first note, the state becomes I.
    entries().modifyNote(second, QDate(2024, 5, 1), QStringLiteral("Szerződés lejár"), false);

    const QList<RecordEntries::Note> notes = entries().notes(1);
    // Fatal, because the lines below index three notes. The order is by state and not by date: the
    // June note comes first as it was not modified, then the April note with I, then the May note
    // with N.
    ASSERT_EQ(notes.size(), 3);
    // Never modified first, then active, then inactive.
    EXPECT_EQ(notes.at(0).id, third);
    EXPECT_EQ(notes.at(0).active, QString());
    EXPECT_EQ(notes.at(0).text.size(), 400);
    EXPECT_EQ(notes.at(0).created, QStringLiteral("2024.03.15"));
    EXPECT_EQ(notes.at(1).id, first);
    EXPECT_EQ(notes.at(1).active, QStringLiteral("I"));
    EXPECT_EQ(notes.at(1).date, QDate(2024, 4, 2));
    EXPECT_EQ(notes.at(2).active, QStringLiteral("N"));

    // The id alone picks the note. Person 1 goes from three notes to two, and the note of person 2
    // stays.
    entries().removeNote(second);
    EXPECT_EQ(entries().notes(1).size(), 2);
    EXPECT_EQ(entries().notes(2).size(), 1);
}

// One case of the store: what is typed for the first benefit type, the rows expected afterwards
// and the error codes expected. The name becomes the end of the test's name, so it has to be
// unique and may hold only letters, digits and underscores.
struct BenefitCase {
    const char* name;
    // Six texts: year, month and day of the start, then the same for the end. Parts left out of a
    // case's braces are empty strings.
    RecordEntries::PeriodEdits csed;
    QStringList rows;     // after the store
    QStringList failures; // error codes
};

class BenefitPeriodsTest : public RecordEntriesTest, public ::testing::WithParamInterface<BenefitCase> {};

TEST_P(BenefitPeriodsTest, Stores)
{
    // A stored CSED period to start from, and a GYED one that the other parts leave alone.
    entries().storeBenefitPeriods(
        1, {RecordEntries::PeriodEdits{QStringLiteral("2020"), QStringLiteral("1"), QStringLiteral("1"),
                                       QStringLiteral("2020"), QStringLiteral("6"), QStringLiteral("30")},
            RecordEntries::PeriodEdits{QStringLiteral("2021"), QStringLiteral("2"), QStringLiteral("3"),
                                       QStringLiteral("2022"), QStringLiteral("4"), QStringLiteral("5")},
            RecordEntries::PeriodEdits{}});
    const BenefitCase& c = GetParam();
    // The store takes all three types at once and deletes a type whose fields are empty. The
    // second and third are therefore passed back just as they were read, so that only the first
    // type changes.
    const auto stored = entries().benefitPeriods(1);
    const QList<RecordEntries::Failure> failures =
        entries().storeBenefitPeriods(1, {c.csed, stored[1], stored[2]});
    // The codes are kept in the order in which the failures were reported. An empty list means
    // that no type failed.
    QStringList codes;
    for (const RecordEntries::Failure& f : failures)
        codes << f.code;
    EXPECT_EQ(codes, c.failures);
    // Compared for failing cases too: a refused period must leave the earlier row of its type as
    // it was, and the row of type 22 beside it.
    EXPECT_EQ(benefitRows(), c.rows);
}

// The row of type 22 that every case expects, since the store passes it back unchanged. The single
// digits typed for it, such as 2 and 3, are stored as the date 2021-02-03.
const QString gyed = QStringLiteral("22 2021-02-03 2022-04-05 GYED");

// A start year of 0 or wholly empty fields delete the row. A full start with 0 as the end year
// deletes nothing, changes nothing and reports nothing. Month 13 is a number but gives no date, so
// it fails with a code, while the letter x fails with an empty code. In both failing cases the row
// from 2020-01-01 to 2020-06-30 is still there.
INSTANTIATE_TEST_SUITE_P(
    Cases, BenefitPeriodsTest,
    ::testing::Values(BenefitCase{"CompletePeriodUpdatesTheRowWithTwoDigitParts",
                                  {QStringLiteral("2023"), QStringLiteral("3"), QStringLiteral("1"),
                                   QStringLiteral("2023"), QStringLiteral("8"), QStringLiteral("31")},
                                  {QStringLiteral("21 2023-03-01 2023-08-31 CSED"), gyed},
                                  {}},
                      BenefitCase{"StartYearZeroDeletes", {QStringLiteral("0")}, {gyed}, {}},
                      BenefitCase{"EmptyEditsDelete", {}, {gyed}, {}},
                      BenefitCase{"MissingEndLeavesTheRow",
                                  {QStringLiteral("2016"), QStringLiteral("3"), QStringLiteral("1"),
                                   QStringLiteral("0")},
                                  {QStringLiteral("21 2020-01-01 2020-06-30 CSED"), gyed},
                                  {}},
                      BenefitCase{"ImpossibleDateFailsThatTypeOnly",
                                  {QStringLiteral("2023"), QStringLiteral("13"), QStringLiteral("1"),
                                   QStringLiteral("2023"), QStringLiteral("8"), QStringLiteral("31")},
                                  {QStringLiteral("21 2020-01-01 2020-06-30 CSED"), gyed},
                                  {QStringLiteral("A217_2")}},
                      BenefitCase{"NonNumericStops",
                                  {QStringLiteral("2023"), QStringLiteral("x"), QStringLiteral("1"),
                                   QStringLiteral("2023"), QStringLiteral("8"), QStringLiteral("31")},
                                  {QStringLiteral("21 2020-01-01 2020-06-30 CSED"), gyed},
                                  {QString()}}),
    [](const ::testing::TestParamInfo<BenefitCase>& c) { return std::string(c.param.name); });

TEST_F(RecordEntriesTest, BenefitPeriodsDeleteEveryRowOfTheTypeButUpdateOne)
{
    // Two rows of one type for the same person. The one with the lower id has the later dates,
    // which shows that the update below goes by id order and not by start date.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kszt3 (id, szem_id, tipus, kod, tol, ig) VALUES "
        "(1, 1, '23', 0, '2019-01-01', '2019-12-31'), (2, 1, '23', 0, '2018-01-01', '2018-12-31')"));
    const RecordEntries::PeriodEdits gyes{QStringLiteral("2024"), QStringLiteral("1"), QStringLiteral("2"),
                                          QStringLiteral("2024"), QStringLiteral("3"), QStringLiteral("4")};
    // Only row 1 takes the new period and the text GYES. Row 2 keeps its dates and its empty text,
    // hence the blank at the end of the second expected line. The empty fields of the first two
    // types find no rows to delete.
    entries().storeBenefitPeriods(1, {RecordEntries::PeriodEdits{}, RecordEntries::PeriodEdits{}, gyes});
    EXPECT_EQ(benefitRows(), (QStringList{QStringLiteral("23 2024-01-02 2024-03-04 GYES"),
                                          QStringLiteral("23 2018-01-01 2018-12-31 ")}));
    // The third type's start month was given as 1 and comes back with two digits, as does any part
    // rebuilt from a stored date below ten.
    EXPECT_EQ(entries().benefitPeriods(1)[2][1], QStringLiteral("01"));
    // Three empty periods. Unlike the update, the delete takes both rows of type 23.
    entries().storeBenefitPeriods(1, {});
    EXPECT_TRUE(benefitRows().isEmpty());
}

TEST_F(RecordEntriesTest, NameChangeWritesTheHistoryOnlyForAChangeOfName)
{
    NameChange change(
        dm().adoPeldany, [this] { return nextId_++; }, QStringLiteral("7"));
    NameChange::Names n = change.load(1);
    EXPECT_EQ(n.number, QStringLiteral("101"));
    n.family = QStringLiteral("Szabó");
    n.given1 = QStringLiteral("Éva");
    // composedName leaves a blank at the end when the second given name is empty, so the result is
    // trimmed to "Szabó Éva" before it is stored as the full name.
    n.name = NameChange::composedName(n.family, n.given1, QString()).trimmed();
    n.prefix = QStringLiteral("dr.");
    // With false the person's row is written but no row of type EN is added. The same names are
    // saved again below with true, so the flag alone makes the difference.
    change.save(1, n, false, QDate(2024, 3, 1));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt3 WHERE tipus = 'EN'")), 0);
    EXPECT_EQ(change.load(1).family, QStringLiteral("Szabó"));
    // An empty second given name is stored as NULL.
    EXPECT_TRUE(instanceValue(QStringLiteral("SELECT nev_ker2 FROM zrk_kszt WHERE szem_id = 1")).isNull());

    change.save(1, n, true, QDate(2024, 3, 1));
    // Name and prefix are joined without a blank between them: "Szabó Éva" and "dr." give "Szabó
    // Évadr.".
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT kodch FROM zrk_kszt3 WHERE tipus = 'EN'")).toString(),
              QStringLiteral("Szabó Évadr."));
    // Reads kod of the single history row, which holds the person's number 101; it is not a count
    // of rows.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT kod FROM zrk_kszt3 WHERE tipus = 'EN'")), 101);
    // Three characters are too few and four are enough. The blank inside "Ki s" counts as one of
    // the four.
    EXPECT_FALSE(NameChange::nameLongEnough(QStringLiteral("Kis")));
    EXPECT_TRUE(NameChange::nameLongEnough(QStringLiteral("Ki s")));
}

TEST_F(RecordEntriesTest, AFailedNameChangeChangesNothing)
{
    // This source gives the same id each time, so the insert of the history row can be made to
    // fail on purpose.
    NameChange change(
        dm().adoPeldany, [] { return 1; }, QStringLiteral("7"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus) VALUES (1, 2, 'X')")); // id 1 taken
    NameChange::Names n = change.load(1);
    n.name = QStringLiteral("Új Név");
    // The history row needs id 1, which the row above already holds, so the database refuses it.
    // The flag must be true here, as without a history row no id conflict would arise.
    EXPECT_THROW(change.save(1, n, true, QDate(2024, 3, 1)), platform::DbError);
    // The old name is still there: the person's row and the history row are stored together or not
    // at all.
    EXPECT_EQ(change.load(1).name, QStringLiteral("Kovács Éva"));
}

TEST_F(RecordEntriesTest, RangeFilterBoundsNamesAndAcceptance)
{
    // The codes overlap on 1 with different names, and 3 and 7 each exist in one type only. A
    // lookup in the wrong type would therefore return a wrong name or find one where none is
    // expected.
    instanceSql(QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (901, 'S', 1, 'Központ'), "
                               "(902, 'S', 3, 'Üzem'), (903, 'K', 1, 'Budapest'), (904, 'K', 7, 'Győr')"));
    RangeFilter filter(dm().adoPeldany);
    // Each end of a range holds a value as text and the name that belongs to it. The persons run
    // from 101 to 205, the units from 1 to 3.
    const RangeFilter::Bounds b = filter.bounds();
    EXPECT_EQ(b.low[RangeFilter::Person].value, QStringLiteral("101"));
    EXPECT_EQ(b.high[RangeFilter::Person].name, QStringLiteral("Nagy Ödön"));
    EXPECT_EQ(b.high[RangeFilter::Unit].value, QStringLiteral("3"));
    EXPECT_EQ(b.high[RangeFilter::Unit].name, QStringLiteral("Üzem"));
    EXPECT_EQ(b.low[RangeFilter::PayPlace].name, QStringLiteral("Budapest"));
    // 7 is a payment place, not a unit.
    EXPECT_FALSE(filter.nameOf(RangeFilter::Unit, QStringLiteral("7")).has_value());
    EXPECT_EQ(filter.nameOf(RangeFilter::PayPlace, QStringLiteral("7")), QStringLiteral("Győr"));
    // An empty text gives no name, just as an unknown code does.
    EXPECT_FALSE(filter.nameOf(RangeFilter::Person, QString()).has_value());

    // Six flags, as many as there are ends: three lower and three upper ones.
    const bool valid[6] = {true, true, true, true, true, true};
    const QString low[3] = {QStringLiteral("101"), QStringLiteral("1"), QStringLiteral("1")};
    QString high[3] = {QStringLiteral("205"), QStringLiteral("3"), QStringLiteral("7")};
    EXPECT_TRUE(RangeFilter::acceptable(low, high, valid));
    high[0] = QStringLiteral("99"); // below the lower end (as numbers, not as texts)
    EXPECT_FALSE(RangeFilter::acceptable(low, high, valid));
    const bool oneInvalid[6] = {true, true, true, false, true, true};
    // The upper end is valid again, so the single false flag is the only reason left for the
    // refusal.
    high[0] = QStringLiteral("205");
    EXPECT_FALSE(RangeFilter::acceptable(low, high, oneInvalid));
}

TEST_F(RecordEntriesTest, DocumentRowsAndTheMonthlyReturnRequest)
{
    RecordDocuments docs(
        dm().adoPeldany, [this] { return nextId_++; }, QStringLiteral("7"));
    EXPECT_EQ(docs.payItemCount(1), 0);
    // Adds a row to zrk_wlist and returns its id. The date text is stored with a blank on both
    // sides, and the person's id goes into ch1 as text.
    const int listId = docs.certificateRow(1, QStringLiteral("2024.03.15"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT ch2 FROM zrk_wlist WHERE id = %1").arg(listId)).toString(),
              QStringLiteral(" 2024.03.15 "));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT ch1 FROM zrk_wlist WHERE id = %1").arg(listId)).toString(),
              QStringLiteral("1"));
    EXPECT_EQ(docs.requestCount(1), 0);
    // Year and month are joined into one text with a two-digit month: 2024 and 5 give 2024.05.
    docs.addRequest(1, 2024, 5);
    EXPECT_EQ(docs.requestCount(1), 1);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT kodch FROM zrk_kszt3 WHERE tipus = '08'")).toString(),
              QStringLiteral("2024.05"));
}

TEST_F(RecordEntriesTest, DeclarationsListThePersonAndTheDependants)
{
    // Person 1 has two dependants and person 2 has one, so a list that ignored the person would
    // show three.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_csp (szem_id, nev, adosz) VALUES (1, 'Kovács Bence', '8412345678'), "
                       "(1, 'Kovács Anna', '8412345679'), (2, 'Más Gyerek', '8412345670')"));
    RecordDocuments docs(
        dm().adoPeldany, [this] { return nextId_++; }, QStringLiteral("7"));
    // The name passed in chooses which declaration is written. The rows go to zrk_wlist, and the
    // returned id finds them again.
    const int family = docs.declarationList(QStringLiteral("ZRK_lista_csaladikedv_2020"), 1, 2024);
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("SELECT n0, n13, ch0 FROM zrk_wlist WHERE id = :id ORDER BY ssz"));
    // Sorted by ssz, the order of the printed lines, so the first line read is the heading.
    q.bind(QStringLiteral("id"), family).open();
    QStringList lines;
    for (q.first(); !q.eof(); q.next()) {
        // Every row carries the list's id in n13. In n0 only the heading has that id, while the
        // body lines checked below have 1, so the two kinds can be told apart.
        EXPECT_EQ(q.field(1).asInt(), family);
        lines << QStringLiteral("%1 %2").arg(q.field(0).asInt()).arg(q.field(2).asString());
    }
    // Fatal, because the heading is then taken by its index.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.at(0), QStringLiteral("%1 Családi kedvezmény nyilatkozat").arg(family));
    EXPECT_TRUE(lines.contains(QStringLiteral("1 Név: Kovács Éva")));
    EXPECT_TRUE(lines.contains(QStringLiteral("1 Eltartott: Kovács Anna, adóazonosító jel: 8412345679")));
    EXPECT_TRUE(lines.contains(QStringLiteral("1 Eltartottak száma: 2")));
    EXPECT_FALSE(lines.join(QLatin1Char('|')).contains(QStringLiteral("Más Gyerek")));

    const int marriage = docs.declarationList(QStringLiteral("ZRK_lista_elsohazas_2020"), 1, 2024);
    EXPECT_GT(instanceCount(
                  QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = %1 AND n0 = 1").arg(marriage)),
              0);
}

// The leave notice prints the year's leave row with what is left; a year without a row says so.
TEST_F(RecordEntriesTest, LeaveNoticeListsTheYearsLeaveAndWhatIsLeft)
{
    // Of 27 days of paid leave 9 are used, which leaves 18; of 15 days of sick leave 3 are used,
    // which leaves 12. The notice has to print these differences, as neither is stored in the row.
    instanceSql(QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev, max11, potszab, max14, maxfisz, edkfisz, "
                               "maxbetn, edkbetn) VALUES (1, 2024, 25, 0, 2, 27, 9, 15, 3)"));
    RecordDocuments docs(
        dm().adoPeldany, [this] { return nextId_++; }, QStringLiteral("7"));
    // Returns the body lines of a list in printing order. The condition n0 = 1 leaves out the
    // heading, and it holds for person 2 as well, so here the 1 does not stand for the person.
    const auto lines = [this](int listId) {
        platform::Query q(dm().adoPeldany,
                          QStringLiteral("SELECT ch0 FROM zrk_wlist WHERE id = :id AND n0 = 1 ORDER BY ssz"));
        q.bind(QStringLiteral("id"), listId).open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.field(0).asString();
        return out;
    };
    const QStringList withRow = lines(docs.leaveNoticeList(1, 2024));
    EXPECT_TRUE(withRow.contains(QStringLiteral("Név: Kovács Éva")));
    EXPECT_TRUE(withRow.contains(QStringLiteral("Fizetett szabadság összesen (nap): 27")));
    EXPECT_TRUE(withRow.contains(QStringLiteral("Felhasználható fizetett szabadság (nap): 18")));
    EXPECT_TRUE(withRow.contains(QStringLiteral("Felhasználható betegszabadság (nap): 12")));

    // Person 2 has no row in zrk_pszab for 2024. The notice is still made and states this in a
    // line instead of failing.
    const QStringList withoutRow = lines(docs.leaveNoticeList(2, 2024));
    EXPECT_TRUE(withoutRow.contains(QStringLiteral("Szabadság: az évre nincs szabadság adat")));
}

} // namespace

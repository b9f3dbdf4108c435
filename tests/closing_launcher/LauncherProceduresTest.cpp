// The launcher's list procedures: the statements they leave in the work list, the expected pay rise
// table and the student M30 lines.
#include "closing/procedures/launcher/LauncherProcedures.h"
#include "personnel/procedures/RecordTableProcedures.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "tests/closing_run/ClosingFixture.h"

#include <gtest/gtest.h>

namespace {

// Calls the procedures by name, as their callers do, and reads back the rows they leave in
// zrk_wlist.
class LauncherProcedures : public testsupport::ClosingFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the registration and the update below work on
        // what it provides.
        ClosingFixture::SetUp();
        database::registerLauncherProcedures(procedures);
        // These two values appear in the expected statement and in the student line, so changing
        // them here changes the expectations of several tests.
        instanceSql(QStringLiteral(
            "UPDATE zrk_kszt SET adosz = '8123456789', szuldat = '1980-05-06' WHERE szem_id = 1"));
    }
    // Runs a procedure with its values given by position. The parameters are declared first so
    // that they can be addressed, and they count from 1 while the list counts from 0.
    void call(const QString& name, const QVariantList& values)
    {
        platform::StoredProc proc(dm().adoPeldany, name);
        proc.declareParameters();
        for (int i = 0; i < values.size(); ++i)
            proc.param(i + 1).setValue(values.at(i));
        proc.execProc();
    }
    // Returns the text column of one list in the order of `ssz`. The condition is pasted into the
    // statement and only the list number is bound, so `where` must be complete SQL. By default it
    // picks the rows with n0 = 1, which hold the fact lines.
    QStringList lines(int listId, const QString& where = QStringLiteral("n0 = 1"))
    {
        platform::Query q(
            dm().adoPeldany,
            QStringLiteral("SELECT ch0 FROM zrk_wlist WHERE id = :id AND %1 ORDER BY ssz").arg(where));
        q.bind(QStringLiteral("id"), listId).open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.field(0).asString();
        return out;
    }
    // A fixed moment keeps the results independent of the day the tests run.
    const QDateTime now{QDate(2024, 3, 28), QTime(10, 0)};
};

TEST_F(LauncherProcedures, AStatementHoldsItsTitleThePersonsFactsAndFollowsTheRowsAlreadyThere)
{
    // One dependant for each of the two persons, so a statement that mixed up the persons would
    // show the wrong name or a count of 2.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_csp (szem_id, nev, adosz) VALUES (1, 'Kovács Bence', '8999999999'), "
                       "(2, 'Nagy Anna', '8111111111')"));
    // Both calls write to list 500, the second after the first has left its rows there.
    call(QStringLiteral("ZRK_lista_csaladikedv_nyilat"), {500, 1, 2024, now});
    call(QStringLiteral("ZRK_lista_csaladikedv_nyilat"), {500, 2, 2024, now});
    // A title row carries the list number itself in `n0`, so two calls leave two titles.
    EXPECT_EQ(lines(500, QStringLiteral("n0 = 500")),
              QStringList({QStringLiteral("Nyilatkozat családi kedvezmény érvényesítéséről"),
                           QStringLiteral("Nyilatkozat családi kedvezmény érvényesítéséről")}));
    // The facts of person 1 alone. A missing value keeps its label with nothing after it, as the
    // TAJ line shows, and the number of dependants closes the statement.
    const QStringList kovacs = lines(500, QStringLiteral("n0 = 1 AND szem_id = 1"));
    EXPECT_EQ(kovacs,
              QStringList({QStringLiteral("Név: Kovács Éva"), QStringLiteral("Törzsszám: 101"),
                           QStringLiteral("Adóazonosító jel: 8123456789"), QStringLiteral("TAJ szám: "),
                           QStringLiteral("Születési idő: 1980.05.06"), QStringLiteral("Év: 2024"),
                           QStringLiteral("Eltartott: Kovács Bence, adóazonosító jel: 8999999999"),
                           QStringLiteral("Eltartottak száma: 1")}));
    // If the second call began its numbering at the start again, some `ssz` values would occur
    // twice and the distinct count would fall below the row count.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(DISTINCT ssz) FROM zrk_wlist WHERE id = 500")),
              instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = 500")))
        << "the second person's rows follow the first one's";
    // The key is in `n13`. Exactly one person may stand behind key 1.
    EXPECT_EQ(instanceCount(
                  QStringLiteral("SELECT COUNT(DISTINCT szem_id) FROM zrk_wlist WHERE id = 500 AND n13 = 1")),
              1)
        << "each person's statement has its own key, so the printer keeps them apart";
    // Person 99 does not exist. The call uses a list number of its own, so the count of 0 is not
    // disturbed by the rows written above.
    call(QStringLiteral("ZRK_lista_szemelyikedv_nyilat"), {501, 99, 2024, now});
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = 501")), 0)
        << "no statement of a person that does not exist";
}

TEST_F(LauncherProcedures, TheLeaveNoticesOfOneListAreKeyedByTheirPersons)
{
    // The set-up registers the launcher's procedures only, so the document procedures are added
    // here before the leave notice is called.
    database::registerDocumentProcedures(procedures);
    call(QStringLiteral("ZRK_lista_szab_igazolas"), {700, 1, 2024, now});
    call(QStringLiteral("ZRK_lista_szab_igazolas"), {700, 2, 2024, now});
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(DISTINCT n13) FROM zrk_wlist WHERE id = 700")), 2);
    // Rows without a person, where `szem_id` is not positive, are left out of the comparison. For
    // the others the key must equal the person's number.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = 700 AND n13 <> szem_id "
                                           "AND szem_id > 0")),
              0)
        << "each person's lines carry that person's key, so the printer keeps the notices apart";
}

TEST_F(LauncherProcedures, TheCertificateSumsTheYearsItemsOfTheGivenElementsAndEachCopyHasItsKey)
{
    // Two items of 2024 under different elements and one of 2023. If the year were ignored, the 99
    // would turn 250000 into 250099.
    addItem(1, 1, 101, 2024, 1, QStringLiteral("A"), 1, 200000);
    addItem(2, 1, 305, 2024, 2, QStringLiteral("A"), 1, 50000);
    addItem(3, 1, 101, 2023, 12, QStringLiteral("A"), 1, 99);
    // The values after the time are element numbers. Elements 101 and 305 together give 200000 +
    // 50000 = 250000, an element of 0 adds nothing, 305 alone gives 50000 and the closing 101
    // gives 200000.
    call(QStringLiteral("ZRK_lista_jarulek_igazolas"), {600, 1, 2024, now, 101, 305, 0, 305, 0, 101});
    // The first six fact lines are skipped, which leaves the four amounts.
    const QStringList facts = lines(600).mid(6);
    EXPECT_EQ(facts, QStringList({QStringLiteral("4%-os eü hozzájárulás alapja (Ft): 250000"),
                                  QStringLiteral("4%-os eü járulék (Ft): 0"),
                                  QStringLiteral("14%-os eü hozzájárulás alapja (Ft): 50000"),
                                  QStringLiteral("14%-os eü járulék (Ft): 200000")}));

    // The last two values are the copy number and the key of that copy. The same person is called
    // twice in one list, so the person's number could not tell the copies apart, and the caller
    // has to supply a new key each time.
    call(QStringLiteral("ZRK_lista_2012_M30_M29"), {601, 1, 2013, now, 1, 7001});
    call(QStringLiteral("ZRK_lista_2012_M30_M29"), {601, 1, 2013, now, 2, 7002});
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(DISTINCT n13) FROM zrk_wlist WHERE id = 601")), 2);
    // Descending order with a limit of one takes the last fact line of the second copy, which
    // states the copy number.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT ch0 FROM zrk_wlist WHERE id = 601 AND n13 = 7002 AND n0 = 1 "
                                     "ORDER BY ssz DESC LIMIT 1"))
            .toString(),
        QStringLiteral("Példány: 2"));
}

TEST_F(LauncherProcedures, TheExpectedRiseListAndTheStudentLinesComeFromTheData)
{
    // Person 1 has items in both years and person 2 only in 2012, so a person needs just one of
    // the two years to be listed. The third person has none and gets no row.
    addItem(1, 1, 101, 2011, 5, QStringLiteral("A"), 1, 1500);
    addItem(2, 1, 101, 2012, 5, QStringLiteral("A"), 1, 1700);
    addItem(3, 2, 101, 2012, 5, QStringLiteral("A"), 1, 800);
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET belep = '2010-02-01' WHERE szem_id = 1"));
    call(QStringLiteral("ZRK_lista_elvart_emeles_2012"), {700});
    // The table rows are those with n0 = 2. `szemely` holds the personnel number 101, not the
    // internal number 1.
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("SELECT szemely, ch1, ch2, ch3 FROM zrk_wlist WHERE id = 700 "
                                     "AND n0 = 2 ORDER BY ssz"));
    q.open();
    ASSERT_EQ(q.recordCount(), 2) << "Szabó has no items of those years";
    EXPECT_EQ(q.field(0).asInt(), 101);
    EXPECT_EQ(q.field(1).asString(), QStringLiteral("2010.02.01"));
    EXPECT_EQ(q.field(2).asString(), QStringLiteral("1500"));
    EXPECT_EQ(q.field(3).asString(), QStringLiteral("1700"));

    // Two certificate rows of one person become one line: the count is 2 and the first amount is
    // 100000 + 50000 = 150000. The closing 1 comes from `o4`, set in only one of the rows.
    instanceSql(QStringLiteral("INSERT INTO zrk_ado_tetel (id, gyf_id, szem_id, ho, o1, o2, o3, o4) VALUES "
                               "(1, 10, 1, 0, 100000, 0, 0, 1), (2, 11, 1, 0, 50000, 0, 0, 0)"));
    // Person 2 has no certificate rows, so the second call must add nothing.
    call(QStringLiteral("ZRK_diak_m30_feladas"), {2023, 1});
    call(QStringLiteral("ZRK_diak_m30_feladas"), {2023, 2});
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT sor FROM zrk_ww_diak_m30")).toString(),
              QStringLiteral("M30;2023;8123456789;Kovács Éva;2;150000;0;0;1"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_ww_diak_m30")), 1)
        << "no line for a person without certificate rows";
}

} // namespace

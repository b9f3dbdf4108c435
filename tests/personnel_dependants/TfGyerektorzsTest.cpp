// The dependants register driven through its named controls on a real database.
#include "personnel/dependants/TfGyerektorzs.h"
#include "core/ui/OpenForms.h"
#include "personnel/procedures/PersonnelProcedures.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/personnel_record/PersonRows.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

// Each test builds its own rows, then calls open(), works the window through the driver by control
// name, and checks the result in the database as well as on the screen. The window is not opened
// in SetUp() because several tests must insert dependants or month rows before it loads. Questions
// go to the scripted dialogs, which answer no until a test calls answerYes().
class TfGyerektorzsTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the lines after it work on the session's dm()
        // and procedures.
        SessionFixture::SetUp();
        // Tests compare OpenFormCount() with exact numbers, 1 after opening and 0 after closing,
        // so the count must start from zero in each of them.
        ResetOpenForms();
        database::registerPersonnelProcedures(procedures);
        personrows::insertStaff(dm().adoPeldany);
        // The year 2024 and the month 3 set here are the ones the month rows of the tests are
        // written for; with another period the check box and the contribution grid would find
        // other rows.
        dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("N"), QStringLiteral("2024"), 4);
        dm().StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("N"), QStringLiteral("3"), 2);
    }
    void TearDown() override
    {
        // The driver was built on the window, so it goes first, and both go before the base class
        // takes down the session the window was opened on.
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    // Rows the window should show at once must be in the database before this call. Init() runs
    // before the driver is attached and the window is shown.
    void open()
    {
        window = std::make_unique<TfGyerektorzs>(windowContext());
        window->Init();
        driver = std::make_unique<WindowDriver>(*window);
        driver->show();
    }

    // Reads one column of a person's dependant as text. The query has no order, so it suits a
    // person with a single dependant. A null comes back as an empty string, so a test that must
    // tell null from empty reads the variant itself. The column name is pasted into the statement,
    // so pass only a plain column name.
    QString stored(const QString& column, int person = 1)
    {
        return instanceValue(
                   QStringLiteral("SELECT %1 FROM zrk_csp WHERE szem_id = %2").arg(column).arg(person))
            .toString();
    }

    // The row is the position in the grid, counted from zero, not a person id: row 1 is person 2
    // with these staff rows. Going through the selection model lets the window see an ordinary
    // change of the current row.
    void selectPerson(int row)
    {
        auto& grid = driver->get<QTableView>(QStringLiteral("DBGrid1"));
        grid.selectionModel()->setCurrentIndex(
            grid.model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    platform::ScriptedDialogs dialogs;
    // It refers to dialogs, so it must stay declared after it: members are destroyed in reverse
    // order, and the override then ends while the dialogs still exist.
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfGyerektorzs> window;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(TfGyerektorzsTest, ANewDependantKeepsTheMonthCodesAndNoBirthDate)
{
    open();
    EXPECT_EQ(OpenFormCount(), 1);
    EXPECT_EQ(window->currentPersonId(), 1);
    driver->press(QStringLiteral("bFelvitel"));
    EXPECT_EQ(window->mode(), QLatin1Char('I'));
    // The exit button is locked during the edit, so the entry has to be finished some other way.
    EXPECT_FALSE(driver->get<QWidget>(QStringLiteral("bVege")).isEnabled());
    driver->type(QStringLiteral("eNevCsp"), QStringLiteral("Zöld Őrs Árpád"));
    driver->press(QStringLiteral("bRendben"));
    EXPECT_EQ(window->mode(), QLatin1Char('Q'));
    EXPECT_EQ(stored(QStringLiteral("nev")), QStringLiteral("Zöld Őrs Árpád"));
    // No month code was touched, so each of the 24 positions holds a 0 rather than the string
    // being empty or short.
    EXPECT_EQ(stored(QStringLiteral("honapok")), QStringLiteral("000000000000000000000000"));
    // Read as a variant, because stored() would show a missing date and an empty text alike.
    EXPECT_TRUE(instanceValue(QStringLiteral("SELECT szuldat FROM zrk_csp")).isNull());
    EXPECT_EQ(window->dependantCount(), 1);
    EXPECT_EQ(driver->text(QStringLiteral("lGyerekszam")), QStringLiteral("Gyerekszám : 1"));

    // Modifying: "Mind 1", then March's quality code cleared; the codes stay 24 characters long.
    driver->press(QStringLiteral("bModositas"));
    // This sets the first twelve codes to 1 and leaves the last twelve at 0.
    driver->press(QStringLiteral("bMind1"));
    driver->type(QStringLiteral("eMin3"), QString());
    driver->get<QDateEdit>(QStringLiteral("eSzuldatCsp")).setDate(QDate(2015, 7, 14));
    driver->press(QStringLiteral("bRendben"));
    // Twelve ones from the button, the third replaced by a blank for the emptied field, then
    // twelve untouched zeros. The blank holds the place: without it April's code would slide into
    // March and every later month would shift too.
    EXPECT_EQ(stored(QStringLiteral("honapok")), QStringLiteral("11 111111111000000000000"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szuldat FROM zrk_csp")).toDate(), QDate(2015, 7, 14));
    // The blank stored for March has to come back as an empty field, not as a space.
    EXPECT_EQ(driver->text(QStringLiteral("eMin3")), QString());

    // Long accented values, for a look at the window.
    driver->press(QStringLiteral("bModositas"));
    driver->type(QStringLiteral("eNevCsp"),
                 QStringLiteral("Őrszentmiklósi-Hódmezővásárhelyi Árvíztűrő Ödön"));
    driver->type(QStringLiteral("eVarosCsp"), QStringLiteral("Hódmezővásárhely-Kútvölgy"));
    driver->type(QStringLiteral("eUtcaCsp"), QStringLiteral("Szentháromság-Öreghegyi"));
    driver->type(QStringLiteral("eAnevCsp"), QStringLiteral("Zöldné Kovács-Szőllősi Éva Erzsébet Ágnes"));
    driver->press(QStringLiteral("bRendben"));
    testsupport::saveWindowSample(*window, QStringLiteral("TfGyerektorzs"));
}

TEST_F(TfGyerektorzsTest, TaxIdCheckMarksTheFieldAndTakesTheBirthDateOfAValidId)
{
    open();
    driver->press(QStringLiteral("bFelvitel"));
    auto& born = driver->get<QDateEdit>(QStringLiteral("eSzuldatCsp"));
    auto& taxId = driver->get<QLineEdit>(QStringLiteral("eAdoszCsp"));
    // A date that does not belong to the id typed below, so that a change made by the check can be
    // seen.
    born.setDate(QDate(2011, 1, 1));
    // Seven characters are too few for a tax id. The field is marked, and its tooltip gives the
    // reason in place of the usual hint.
    driver->type(QStringLiteral("eAdoszCsp"), QStringLiteral("8542500"));
    EXPECT_TRUE(window->isMarkedInvalid(&taxId));
    EXPECT_EQ(taxId.toolTip(), QStringLiteral("Az adóazonosító jel rövid"));
    // Valid, but not of the birth date: the birth date follows the id, and the field is not marked.
    driver->type(QStringLiteral("eAdoszCsp"), QStringLiteral("8542500008"));
    // In a Hungarian tax id the five digits after the leading 8 count the days from 1 January
    // 1867, and 54250 days lead to 14 July 2015. The last digit is the sum of the first nine, each
    // multiplied by its position, modulo 11: 8+10+12+8+25 is 63, which leaves 8, so this id is
    // valid.
    EXPECT_EQ(born.date(), QDate(2015, 7, 14));
    EXPECT_FALSE(window->isMarkedInvalid(&taxId));
    // The reason for the earlier refusal is gone as well: the tooltip is back to the field's
    // ordinary hint.
    EXPECT_EQ(taxId.toolTip(), QStringLiteral("Az ellátott adóazonosító jele"));
}

// A shown dependant's tax id is checked against that dependant's own birth date, not the one shown
// before: the second id matches its birth date but not its check digit (code 2, not 1).
TEST_F(TfGyerektorzsTest, AShownDependantsTaxIdIsCheckedAgainstItsOwnBirthDate)
{
    // The first id is right in both respects: 52230 days lead to 1 January 2010, and its weighted
    // sum 97 leaves 9. The second carries the right day count for 14 July 2015, but its sum 63
    // leaves 8 while the id ends in 1.
    instanceSql(QStringLiteral("INSERT INTO zrk_csp (id, szem_id, nev, adosz, szuldat, honapok) VALUES "
                               "(7, 1, 'Kis Ábel', '8522301239', '2010-01-01', '000000000000000000000000'), "
                               "(8, 1, 'Kis Örs', '8542500001', '2015-07-14', '000000000000000000000000')"));
    open();
    auto& dependants = driver->get<QTableWidget>(QStringLiteral("DBGrid2"));
    auto& taxId = driver->get<QLineEdit>(QStringLiteral("eAdoszCsp"));
    dependants.setCurrentCell(0, 0);
    EXPECT_FALSE(window->isMarkedInvalid(&taxId));
    dependants.setCurrentCell(1, 0);
    EXPECT_EQ(driver->get<QDateEdit>(QStringLiteral("eSzuldatCsp")).date(), QDate(2015, 7, 14));
    EXPECT_TRUE(window->isMarkedInvalid(&taxId));
    // This message proves which date was used. It says that the id matches the birth date, which
    // is true for 2015-07-14 but not for the 2010-01-01 of the row shown before.
    EXPECT_EQ(taxId.toolTip(),
              QStringLiteral("Az adóazonosító jel a születési dátumnak megfelel de kontrollszám hibás"));
}

TEST_F(TfGyerektorzsTest, DeletingAsksAndNoKeepsTheDependant)
{
    instanceSql(QStringLiteral("INSERT INTO zrk_csp (id, szem_id, nev, honapok) VALUES (7, 1, 'Kis Ábel', "
                               "'000000000000000000000000')"));
    open();
    driver->press(QStringLiteral("bTorles"));
    // Exactly one question has been asked so far, and the scripted answer to it was no.
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Confirm),
              QStringList{QStringLiteral("Valóban töröljem ?")});
    EXPECT_EQ(window->mode(), QLatin1Char('Q'));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_csp")), 1);
    // From here on the same button press is confirmed, so the second attempt removes the row.
    dialogs.answerYes();
    driver->press(QStringLiteral("bTorles"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_csp")), 0);
    EXPECT_EQ(window->mode(), QLatin1Char('Q'));
}

TEST_F(TfGyerektorzsTest, BrowsingWritesNoMonthFlagAndAClickWritesIt)
{
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, dio) VALUES (1, 2024, 3, 'INNN')"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, dio) VALUES (2, 2024, 3, 'NNNN')"));
    open();
    EXPECT_TRUE(driver->get<QCheckBox>(QStringLiteral("cb_k_gyerek_megoszt")).isChecked());
    selectPerson(1);
    EXPECT_EQ(window->currentPersonId(), 2);
    EXPECT_FALSE(driver->get<QCheckBox>(QStringLiteral("cb_k_gyerek_megoszt")).isChecked());
    // Moving to person 2 cleared the box from code. If that change were handled like a click, a
    // flag would be stored merely by browsing, so the string of person 1 must still begin with I.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT dio FROM zrk_kszt2 WHERE szem_id = 1")).toString(),
              QStringLiteral("INNN"));
    // A real click turns the box on and rewrites only the first position for the person now
    // selected: NNNN becomes INNN.
    driver->press(QStringLiteral("cb_k_gyerek_megoszt"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT dio FROM zrk_kszt2 WHERE szem_id = 2")).toString(),
              QStringLiteral("INNN"));
    // The click stores the flag at once, without asking anything.
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(TfGyerektorzsTest, TheCloseBoxHonoursTheAnswerOutsideBrowsing)
{
    open();
    driver->press(QStringLiteral("bFelvitel"));
    window->close(); // answered "Nem": stays open, still editing
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Confirm),
              QStringList{QStringLiteral("Valóban ki akar lépni ?")});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->mode(), QLatin1Char('I'));
    dialogs.answerYes();
    window->close(); // "Igen": closes and drops the edit
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->mode(), QLatin1Char('Q'));
    // The count drops when the window closes, although the object itself is still held by the
    // fixture.
    EXPECT_EQ(OpenFormCount(), 0);
    // The dependant that was being entered is dropped with the edit, so no row has reached the
    // table.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_csp")), 0);

    // Browsing, the close box closes without a question.
    open();
    window->close();
    EXPECT_FALSE(window->isVisible());
    // The two questions come from the first window; closing the second one added none.
    EXPECT_EQ(dialogs.shown().size(), 2);
}

TEST_F(TfGyerektorzsTest, NameTitleSortsAscendingDescendingAscending)
{
    open();
    auto& grid = driver->get<QTableView>(QStringLiteral("DBGrid1"));
    // The name is read afresh from the model at each call, because every click on the title
    // reorders the rows.
    const auto firstName = [&grid] { return grid.model()->index(0, 1).data().toString(); };
    // Calling the signal stands in for a click on the name title, so the test does not depend on
    // where the header is drawn.
    grid.horizontalHeader()->sectionClicked(1);
    // Á sorts with A here. Plain character codes would place it after Z and put Ábel at the wrong
    // end of the list.
    EXPECT_EQ(firstName(), QStringLiteral("Ábel Éva"));
    grid.horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(firstName(), QStringLiteral("Zöld Ágnes"));
    grid.horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(firstName(), QStringLiteral("Ábel Éva"));
}

TEST_F(TfGyerektorzsTest, ContributionTabSavesTheMonthRowWithTheWholeTypeList)
{
    // This code row supplies the name expected in column 9 of the grid for the stored type 28.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (990, 'M2', 28, 'Közfoglalkoztatott')"));
    // January and February start with the same values, so a save that reached the wrong month
    // would show up in the comparisons below.
    for (int m : {1, 2})
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, dej_s, mnj_s, testi, szochotipus) "
                           "VALUES (1, 2024, %1, 4, 13, 0, 28)")
                .arg(m));
    instanceSql(QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap) VALUES (1, 2023, 12)"));
    open();
    auto& grid = driver->get<QTableWidget>(QStringLiteral("dbgJarulek"));
    ASSERT_EQ(grid.rowCount(), 2); // the current year only
    EXPECT_EQ(grid.item(0, 9)->text(), QStringLiteral("Közfoglalkoztatott"));
    auto& types = driver->get<QComboBox>(QStringLiteral("cbSzochotipus"));
    // The 31 entries are positions 0 to 30, and the position is the stored type; the test later
    // picks the last one.
    EXPECT_EQ(types.count(), 31);
    EXPECT_EQ(types.currentIndex(), 28); // a position above 20 is kept
    EXPECT_EQ(driver->text(QStringLiteral("eDej_s")), QStringLiteral("4.00"));

    // Rows follow the months, so row 1 is February, and the fields filled next belong to that
    // month.
    grid.setCurrentCell(1, 0);
    driver->get<QLineEdit>(QStringLiteral("eMnj_s")).setText(QStringLiteral("13.50"));
    driver->get<QLineEdit>(QStringLiteral("eTesti")).setText(QStringLiteral("15000"));
    types.setCurrentIndex(30);
    driver->get<QPushButton>(QStringLiteral("btnOk868")).click();
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT szochotipus FROM zrk_kszt2 WHERE szem_id = 1 AND ev = 2024 AND "
                                     "honap = 2"))
            .toInt(),
        30);
    // The cast gives a whole number to compare, whatever decimals the column is read back with.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT CAST(testi AS INTEGER) FROM zrk_kszt2 WHERE szem_id = 1 AND "
                                     "ev = 2024 AND honap = 2"))
            .toInt(),
        15000);
    // Multiplying by 100 keeps both decimals within a whole number: 13.50 is compared as 1350.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT CAST(mnj_s * 100 AS INTEGER) FROM zrk_kszt2 WHERE szem_id = 1 "
                                     "AND ev = 2024 AND honap = 2"))
            .toInt(),
        1350);
    // Saving must leave February selected, so that the user can go on from the same month.
    EXPECT_EQ(grid.currentRow(), 1);
    // January untouched.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT szochotipus FROM zrk_kszt2 WHERE szem_id = 1 AND ev = 2024 AND "
                                     "honap = 1"))
            .toInt(),
        28);

    driver->get<QTabWidget>(QStringLiteral("pcLapok")).setCurrentIndex(1);
    testsupport::saveWindowSample(*window, QStringLiteral("TfGyerektorzs_Jarulek"));

    // An employee without month rows of the year: an empty grid, and "Rendben" writes nothing.
    selectPerson(1);
    EXPECT_EQ(grid.rowCount(), 0);
    driver->get<QPushButton>(QStringLiteral("btnOk868")).click();
}

} // namespace

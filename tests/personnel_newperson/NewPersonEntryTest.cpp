// "Felvitel" of the person record: the dialog's result fills the record, "Rendben" steps through the
// pages and the taxation page creates the person with every page in one transaction; a cancelled
// dialog leaves the shown person as it was.
#include "RecordFixture.h"

#include "personnel/saves/PersonnelNumber.h"

#include <QLineEdit>
#include <QTest>

namespace {

using newpersontest::RecordFixture;

// Follows a new person from the dialog through the record pages to the stored rows. The dialog
// reserves an id and fills the window, the pages are confirmed one after another, and nothing is
// stored until the taxation page is confirmed. Until then the window's own person id is 0 and the
// reserved id is read from a label, which the tests use to find rows. The other tests cover the
// ways out of that path: a missing setting, a cancelled dialog, a number taken in between and the
// editing of a stored person.
class NewPersonEntryTest : public RecordFixture {};

TEST_F(NewPersonEntryTest, WithoutTheRelationCodeNoDialogOpens)
{
    // The setting is emptied before the window opens, and the button is pressed directly because
    // no dialog is expected that a callback could drive.
    setting(QStringLiteral("PW1ALKMIN2"), QString());
    open();
    driver->press(QStringLiteral("btnFelvitel"));
    EXPECT_EQ(dialogs.messages(), QStringList{NewPersonEntry::noRelationCodeMessage});
    EXPECT_FALSE(window->editState().isEditing());
    // Person 1, shown on opening, is still the current one.
    EXPECT_EQ(window->personId(), 1);
}

TEST_F(NewPersonEntryTest, ACancelledDialogLeavesTheShownPersonAsItWas)
{
    // The columns get recognisable values first, so that a field emptied or overwritten by the
    // cancelled entry would show up in the checks.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET anev = 'Nagy Mária', szulh = 'Pécs', allamp = 'HUN', "
                               "alkmin2 = '33' WHERE szem_id = 1"));
    open();
    felvitel([](testsupport::WindowDriver& d) {
        // Something is typed before the cancel, so the dialog is not left untouched.
        d.type(QStringLiteral("eVez"), QStringLiteral("Szőke"));
        d.press(QStringLiteral("btnNem1"));
    });
    EXPECT_FALSE(window->editState().isEditing());
    EXPECT_EQ(window->personId(), 1);
    EXPECT_EQ(text(QStringLiteral("eAnev")), QStringLiteral("Nagy Mária"));
    EXPECT_EQ(text(QStringLiteral("dtSzuldat")), QStringLiteral("1980.01.02"));
    EXPECT_EQ(text(QStringLiteral("eAlkmin2")), QStringLiteral("33"));

    // A later save of the employment page stores the person's own values, nothing emptied.
    driver->type(QStringLiteral("eSzulh"), QStringLiteral("Győr"));
    driver->press(QStringLiteral("btnOk0"));
    // Only the birth place was typed. The page save also covers fields nobody touched, so the
    // mother's name, citizenship and birth date must come back unchanged.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT anev FROM zrk_kszt WHERE szem_id = 1")).toString(),
              QStringLiteral("Nagy Mária"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT allamp FROM zrk_kszt WHERE szem_id = 1")).toString(),
              QStringLiteral("HUN"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szuldat FROM zrk_kszt WHERE szem_id = 1")).toDate(),
              QDate(1980, 1, 2));
}

// The addresses entered in the address dialog under the reserved id reach the new person's row.
TEST_F(NewPersonEntryTest, TheEnteredAddressesReachTheCreatedPerson)
{
    open();
    felvitel(filled(QStringLiteral("77"), QStringLiteral("8449841003")));
    // The reserved id exists before the person's row does, so address rows can already refer to
    // it.
    const QString person = text(QStringLiteral("lFoglalt"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_cim (szem_id, tipus, irsz, varos, utca, jelleg, hazszam, emelet, "
                       "ajto) VALUES (%1, 'AL', '6800', 'Hódmezővásárhely', 'Szőnyi Ödön', 'utca', '12.', "
                       "'III.', '7')")
            .arg(person));
    // The entry date is the only page value typed here; the three pages are then confirmed in
    // order, and the last one creates the row.
    driver->type(QStringLiteral("dtBelep"), QStringLiteral("2024.02.01"));
    driver->press(QStringLiteral("btnOk0"));
    driver->press(QStringLiteral("btnOk2"));
    driver->press(QStringLiteral("btnOk3"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('\n')).toStdString();
    // The street column is put together from street, kind, house number, floor and door, separated
    // by blanks: "Szőnyi Ödön" + "utca" + "12." + "III." + "7".
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT acimi || '/' || acimv || '/' || acimu FROM zrk_kszt WHERE "
                                           "szem_id = ") +
                            person)
                  .toString(),
              QStringLiteral("6800/Hódmezővásárhely/Szőnyi Ödön utca 12. III. 7"));
    // Only an 'AL' address was entered, so the icimi column must stay empty. COALESCE and trimming
    // make NULL, empty text and blanks count alike.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT COALESCE(icimi, '') FROM zrk_kszt WHERE szem_id = ") + person)
            .toString()
            .trimmed(),
        QString());
}

TEST_F(NewPersonEntryTest, ThePagesStepAndTheTaxPageCreatesThePersonWithEveryPage)
{
    open();
    // The list shows nobody: after the creation it shows everybody, positioned on the new person.
    window->applyFilterCondition(query::Condition::never());
    felvitel(filled(QStringLiteral("77"), QStringLiteral("8449841003")));
    // The id is kept now, because the rows and the final position of the list are compared with it
    // after the creation.
    const int reserved = text(QStringLiteral("lFoglalt")).toInt();
    EXPECT_GT(reserved, 0);
    // The reserved id is not yet the window's person: that stays 0 until the row is created.
    EXPECT_EQ(window->personId(), 0);
    EXPECT_EQ(text(QStringLiteral("lKod")), QStringLiteral("77"));
    // The trailing blank comes from joining an empty second given name; the stored name checked
    // below has none.
    EXPECT_EQ(text(QStringLiteral("lNev")), QStringLiteral("Szőke Ödön "));
    EXPECT_TRUE(window->editState().isEditing());
    // The birth date follows the ten-digit tax id; the kind's defaults are in the pages.
    EXPECT_EQ(text(QStringLiteral("dtSzuldat")), QStringLiteral("1990.03.01"));
    // The date was derived from the tax id, so it cannot be edited during the entry. It is
    // released again once the person is created, as the last check shows.
    EXPECT_FALSE(driver->get<QLineEdit>(QStringLiteral("dtSzuldat")).isEnabled());
    EXPECT_EQ(text(QStringLiteral("eDnj_s")), QStringLiteral("10"));
    EXPECT_EQ(text(QStringLiteral("eAlkmin2")), QStringLiteral("20"));
    EXPECT_EQ(text(QStringLiteral("dtBelep")), QStringLiteral("1919.01.01"));
    // Page 1 is hidden during the entry, which is why confirming page 0 leads straight to page 2.
    EXPECT_FALSE(driver->get<QTabWidget>(QStringLiteral("PageControl1")).isTabVisible(1));

    driver->type(QStringLiteral("dtBelep"), QStringLiteral("2024.02.01"));
    driver->press(QStringLiteral("btnOk0"));
    EXPECT_EQ(page(), 2);
    // Confirming a page of a new person only steps on: number 77 is not in the table yet and the
    // entry is still open.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt WHERE szemely = 77")), 0);
    EXPECT_TRUE(window->editState().isEditing());
    // Replaces the default of 10, so the 9.5 found later proves that the page's value was stored
    // and not the default.
    driver->type(QStringLiteral("eDnj_s"), QStringLiteral("9.5"));
    driver->press(QStringLiteral("btnOk2"));
    EXPECT_EQ(page(), 3);
    driver->type(QStringLiteral("eUtsor"), QStringLiteral("250000"));
    // The last page stores the values of the earlier pages along with its own.
    driver->press(QStringLiteral("btnOk3"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('\n')).toStdString();

    const QString person = QString::number(reserved);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szemely FROM zrk_kszt WHERE szem_id = ") + person).toInt(),
              77);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT nev FROM zrk_kszt WHERE szem_id = ") + person).toString(),
              QStringLiteral("Szőke Ödön"));
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT adosz FROM zrk_kszt WHERE szem_id = ") + person).toString(),
        QStringLiteral("8449841003"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT belep FROM zrk_kszt WHERE szem_id = ") + person).toDate(),
              QDate(2024, 2, 1));
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT szuldat FROM zrk_kszt WHERE szem_id = ") + person).toDate(),
        QDate(1990, 3, 1));
    // The feor and alkmin2 values were not typed on the pages in this test, so they show that
    // values already in the record are stored as well.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT feor FROM zrk_kszt WHERE szem_id = ") + person).toString(),
              QStringLiteral("4122"));
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT alkmin2 FROM zrk_kszt WHERE szem_id = ") + person).toString(),
        QStringLiteral("20"));
    // The contribution and the taxation page wrote the window month's row.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT dnj_s FROM zrk_kszt2 WHERE ev = 2024 AND honap = 3 AND "
                                           "szem_id = ") +
                            person)
                  .toDouble(),
              9.5);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT utsor FROM zrk_kszt2 WHERE ev = 2024 AND honap = 3 AND "
                                           "szem_id = ") +
                            person)
                  .toDouble(),
              250000.0);

    EXPECT_FALSE(window->editState().isEditing());
    EXPECT_FALSE(window->editState().isNewPerson());
    // The filter set at the start matched nobody, so a count of 7 means it was lifted and the new
    // person is listed.
    EXPECT_EQ(window->listRowCount(), 7);
    EXPECT_EQ(QString::number(window->personId()), person);
    EXPECT_EQ(text(QStringLiteral("lKod")), QStringLiteral("77"));
    EXPECT_TRUE(driver->get<QLineEdit>(QStringLiteral("dtSzuldat")).isEnabled());
}

TEST_F(NewPersonEntryTest, AClickOnAContributionFieldOpensItsPanelAndLeavesTheListUsable)
{
    open();
    showPage(2);
    // The panel's button is hidden at first, so its appearance below is due to the click.
    EXPECT_FALSE(driver->isShown(QStringLiteral("btnOk2")));
    QTest::mouseClick(&driver->get<QLineEdit>(QStringLiteral("eDnj_s")), Qt::LeftButton);
    EXPECT_TRUE(window->editState().isEditing());
    EXPECT_TRUE(driver->isShown(QStringLiteral("btnOk2")));
    // Editing a stored person's page this way does not lock the list.
    EXPECT_TRUE(driver->get<QWidget>(QStringLiteral("DBGrid1")).isEnabled());
    // Rendben saves the stored person's page.
    driver->press(QStringLiteral("btnOk2"));
    EXPECT_FALSE(window->editState().isEditing());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(NewPersonEntryTest, ANumberTakenMeanwhileIsRefusedAndTheEntryStaysOpen)
{
    open();
    // The number is still free when the dialog checks it, so the entry begins normally.
    felvitel(filled(QStringLiteral("77"), QString()));
    // Another clerk stores number 77 while this one fills the pages.
    personrows::insertPerson(dm().adoPeldany, {40, 77, QStringLiteral("Más Valaki"), QStringLiteral("x"),
                                               QStringLiteral("y"), QDate(9999, 12, 31)});
    // Goes straight to the taxation page without confirming the pages before it, since that page
    // is the one that creates the person.
    driver->get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(3);
    driver->press(QStringLiteral("btnOk3"));
    // Only the error dialogs are compared, because the empty tax id has already produced an advice
    // message of another kind.
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Error), QStringList{personnelnumber::takenMessage(77)});
    EXPECT_TRUE(window->editState().isEditing());
    EXPECT_TRUE(window->editState().isNewPerson());
    EXPECT_EQ(window->personId(), 0);
    // The refusal must leave no partial person: neither the main row nor a monthly row may exist
    // under the reserved id, which the label still shows.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt WHERE szem_id = ") +
                            text(QStringLiteral("lFoglalt"))),
              0);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt2 WHERE szem_id = ") +
                            text(QStringLiteral("lFoglalt"))),
              0);
}

} // namespace

// The person record's "Utalás" page and "Végzés" sub-page, driven through their named controls.
#include "../personnel_record/RecordWindowFixture.h"

#include "core/ui/OpenForms.h"
#include "personnel/payees/CourtOrders.h"
#include "personnel/payees/TransferTargets.h"
#include "personnel/procedures/PersonnelProcedures.h"
#include "personnel/record/TfSzt1.h"
#include "personnel/record/pages/TransferPage.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/TaskWindow.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// Thirty characters, exactly the maxLength that the last test expects of eNevUtalas, so storing
// and showing it unchanged proves that nothing is cut at the limit or lost from the accents.
const QString longName = QStringLiteral("Szentgyörgyvölgyi-Kovácsházi Ő");

// Works on person 1, whose row the base set-up has already inserted. Tests put targets and orders
// straight into the tables, then read the result both from the controls and from the database.
class PayeePagesTest : public personrows::RecordWindowFixture {
protected:
    void SetUp() override
    {
        RecordWindowFixture::SetUp();
        // The country code is text, so it goes into kodch instead of the numeric kod.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kod (id, tipus, kodch, nev) VALUES (910, 'OR', 'HU', 'Magyarország')"));
        instanceSql(QStringLiteral("INSERT INTO zrk_pirsz (irsz, varos) VALUES ('6720', 'Szeged'), "
                                   "('7400', 'Kaposvár')"));
        // Gives person 1 a permanent address (acim...) and a temporary one (icim...). The mailing
        // address is left alone, and the address button test relies on it being empty.
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET acimi = '7400', acimv = 'Kaposvár', "
                                   "acimu = 'Fő utca 12. II. 3.', icimi = '6720', icimv = 'Szeged', "
                                   "icimu = 'Kárász utca 8.' WHERE szem_id = 1"));
    }
    // Rows inserted before this call are loaded with the person. Rows inserted later stay unknown
    // to the window until ReloadPerson().
    void open()
    {
        openWindow();
        window->selectListRow(0);
    }
    // The index is the tab's position, so moving or adding a tab before it sends the tests to the
    // wrong page.
    void transferPage() { driver->get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(6); }
    void orderPage()
    {
        // The court orders sit on a tab within a tab: the outer page is chosen first, then its
        // sub-page.
        driver->get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(7);
        driver->get<QTabWidget>(QStringLiteral("PageControl2")).setCurrentIndex(3);
    }
    QString ok(TfSzt1::SavePage p) const
    {
        // The object name ends in the number of the enum value, so a value of 6 gives "btnOk6".
        // Renumbering SavePage without renaming the buttons breaks the lookup; the btnMegsem
        // buttons follow the same pattern.
        return QStringLiteral("btnOk") + QString::number(static_cast<int>(p));
    }
    bool acceptEnabled() { return driver->get<QPushButton>(ok(TfSzt1::SavePage::Transfer)).isEnabled(); }
    QLineEdit& account() { return driver->get<QLineEdit>(QStringLiteral("eBszamUtalas")); }

    // Writes the row directly, past the duplicate check and the window. The bank is put in without
    // quotes so that a caller can pass NULL, and name and bank go into one arg() call so that a
    // percent sign in the name is not taken for a placeholder.
    void insertTarget(int id, int code, const QString& name, const QString& bank = QStringLiteral("4"))
    {
        instanceSql(
            QStringLiteral("INSERT INTO zrk_utalas (id, szem_id, kod, nev, acimi, acimv, acimu, bszam, "
                           "szoveg, bank) VALUES (%1, 1, %2, '%3', '6720', 'Szeged', 'Kárász utca 8.', "
                           "'1177301660000006', 'Munkabér', %4)")
                .arg(id)
                .arg(code)
                .arg(name, bank));
    }

    // Messages pile up here until clear(). The tests compare whole lists, so a step that expects
    // exactly one message needs an empty list before it.
    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
};

// Follows one add from the empty form to the stored row, then tries the same number again.
// Completeness is judged while typing, through the accept button; a taken number is found only at
// the save.
TEST_F(PayeePagesTest, ANewTargetIsCheckedWhileTypedAndStored)
{
    open();
    transferPage();
    driver->press(QStringLiteral("bFelvitelUtalas"));
    EXPECT_TRUE(window->editState().isEditing());
    EXPECT_FALSE(acceptEnabled());
    EXPECT_TRUE(driver->get<QComboBox>(QStringLiteral("cbBankUtalas")).isEnabled()); // two banks

    driver->type(QStringLiteral("eKodUtalas"), QStringLiteral("1"));
    driver->type(QStringLiteral("eNevUtalas"), longName);
    // Eight digits are fewer than the required 16, and the fault shows at once as a mark and a
    // tooltip, without a message box.
    driver->type(QStringLiteral("eBszamUtalas"), QStringLiteral("11773016"));
    EXPECT_TRUE(window->isMarkedInvalid(&account()));
    EXPECT_EQ(account().toolTip(), QStringLiteral("A bankszámlaszám rövid (16 számjegynél rövidebb)"));
    driver->type(QStringLiteral("eBszamUtalas"), QStringLiteral("1177301660000006"));
    EXPECT_FALSE(window->isMarkedInvalid(&account()));
    // A valid account brings the plain hint back, including its trailing space, which the
    // comparison needs.
    EXPECT_EQ(account().toolTip(), QStringLiteral("Bankszámlaszám "));

    // The payee's postcode fills an empty city from the register.
    driver->type(QStringLiteral("eAcimiUtalas"), QStringLiteral("6720"));
    EXPECT_EQ(driver->text(QStringLiteral("eAcimvUtalas")), QStringLiteral("Szeged"));
    driver->type(QStringLiteral("eAcimuUtalas"), QStringLiteral("Kárász utca 8."));
    EXPECT_FALSE(acceptEnabled()); // the first purpose is still empty
    driver->type(QStringLiteral("eSzovegUtalas"), QStringLiteral("Munkabér"));
    EXPECT_TRUE(acceptEnabled()); // the second purpose may stay empty
    // Emptying a required field must disable the button again, so its state follows the present
    // content and not the first time the form was complete.
    driver->type(QStringLiteral("eSzovegUtalas"), QString());
    EXPECT_FALSE(acceptEnabled());
    driver->type(QStringLiteral("eSzovegUtalas"), QStringLiteral("Munkabér"));
    // The entry stands at index 1 of the list, yet the value stored is its number, 4.
    driver->pick(QStringLiteral("cbBankUtalas"), QStringLiteral("4 Kereskedelmi és Hitelbank"));
    driver->press(ok(TfSzt1::SavePage::Transfer));
    EXPECT_FALSE(window->editState().isEditing());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT nev FROM zrk_utalas WHERE szem_id = 1 AND kod = 1")).toString(),
        longName);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT bank FROM zrk_utalas WHERE szem_id = 1 AND kod = 1")), 4);
    auto& grid = driver->get<QTableWidget>(QStringLiteral("DBGrid4"));
    ASSERT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.item(0, 2)->text(), QStringLiteral("1177301660000006"));

    // The same number again: refused, the entries discarded.
    driver->press(QStringLiteral("bFelvitelUtalas"));
    // Number 1 now belongs to the row just stored.
    driver->type(QStringLiteral("eKodUtalas"), QStringLiteral("1"));
    driver->type(QStringLiteral("eNevUtalas"), QStringLiteral("Más"));
    EXPECT_FALSE(acceptEnabled());
    // One digit string serves three fields: only the account is checked for its form, while the
    // street and the purpose just have to be filled.
    for (const char* f : {"eBszamUtalas", "eAcimuUtalas", "eSzovegUtalas"})
        driver->type(QString::fromLatin1(f), QStringLiteral("1177301660000006"));
    driver->type(QStringLiteral("eAcimiUtalas"), QStringLiteral("1051"));
    EXPECT_EQ(driver->text(QStringLiteral("eAcimvUtalas")), QStringLiteral("Budapest"));
    driver->press(ok(TfSzt1::SavePage::Transfer));
    EXPECT_EQ(dialogs.messages(), QStringList{TransferTargets::duplicateMessage});
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_utalas WHERE szem_id = 1")), 1);
    // The name typed for the refused target is gone and the field shows the stored one again.
    EXPECT_EQ(driver->text(QStringLiteral("eNevUtalas")), longName);
}

TEST_F(PayeePagesTest, ChangingATargetToATakenNumberIsRefused)
{
    // The default bank is 4, so NULL here makes the two rows differ: 501 has no bank, 502 has one.
    insertTarget(501, 1, QStringLiteral("Zöld Ágnes"), QStringLiteral("NULL"));
    insertTarget(502, 2, longName);
    open();
    transferPage();
    // A target without a bank shows the first bank.
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("cbBankUtalas")).currentIndex(), 0);
    auto& grid = driver->get<QTableWidget>(QStringLiteral("DBGrid4"));
    // Moving the current cell is what loads a target into the fields; the modify button then works
    // on that row.
    grid.setCurrentCell(1, 0);
    EXPECT_EQ(driver->text(QStringLiteral("eNevUtalas")), longName);
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("cbBankUtalas")).currentIndex(), 1);
    driver->press(QStringLiteral("bModositasUtalas"));
    driver->type(QStringLiteral("eKodUtalas"), QStringLiteral("1"));
    driver->press(ok(TfSzt1::SavePage::Transfer));
    EXPECT_EQ(dialogs.messages(), QStringList{TransferTargets::duplicateMessage});
    // Number 1 belongs to 501, so 502 must still have its own number 2 after the refusal.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT kod FROM zrk_utalas WHERE id = 502")), 2);

    // A change that keeps a free number is stored, and the page returns to the same target.
    driver->press(QStringLiteral("bModositasUtalas"));
    driver->type(QStringLiteral("eKodUtalas"), QStringLiteral("5"));
    driver->press(ok(TfSzt1::SavePage::Transfer));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT kod FROM zrk_utalas WHERE id = 502")), 5);
    // Codes 1 and 5 stand in the same order as ids 501 and 502, so the changed target belongs in
    // the second row whichever of them sorts the list.
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(driver->text(QStringLiteral("eKodUtalas")), QStringLiteral("5"));
}

// Covers the three address buttons. They overwrite the payee's postcode, city and street together,
// and the temporary one depends on whether the person already has a target.
TEST_F(PayeePagesTest, TheAddressButtonsCopyTheOwnAddresses)
{
    open();
    transferPage();
    driver->press(QStringLiteral("bFelvitelUtalas"));
    // Without any transfer target the temporary address is not copied; the permanent one is.
    driver->press(QStringLiteral("butalascim_ideiglenes"));
    EXPECT_EQ(driver->text(QStringLiteral("eAcimiUtalas")), QString());
    driver->press(QStringLiteral("butalascim_allando"));
    EXPECT_EQ(driver->text(QStringLiteral("eAcimiUtalas")), QStringLiteral("7400"));
    EXPECT_EQ(driver->text(QStringLiteral("eAcimvUtalas")), QStringLiteral("Kaposvár"));
    EXPECT_EQ(driver->text(QStringLiteral("eAcimuUtalas")), QStringLiteral("Fő utca 12. II. 3."));
    // Leaves the add before the person is reloaded, so nothing typed so far carries over into the
    // second half.
    driver->press(QStringLiteral("btnMegsem6"));

    insertTarget(501, 1, QStringLiteral("Zöld Ágnes"));
    // The target went in behind the window's back; without the reload the temporary address would
    // still be withheld.
    window->ReloadPerson();
    driver->press(QStringLiteral("bFelvitelUtalas"));
    driver->press(QStringLiteral("butalascim_ideiglenes"));
    EXPECT_EQ(driver->text(QStringLiteral("eAcimvUtalas")), QStringLiteral("Szeged"));
    driver->press(QStringLiteral("butalascim_levelezesi")); // no mailing address: the fields empty
    EXPECT_EQ(driver->text(QStringLiteral("eAcimvUtalas")), QString());
}

TEST_F(PayeePagesTest, AReferencedTargetCannotBeDeleted)
{
    insertTarget(501, 1, QStringLiteral("Zöld Ágnes"));
    insertTarget(502, 2, QStringLiteral("Gyámhivatal"));
    // The order refers to its payee by the target's id, 502, and not by its number 2. That leaves
    // 501 free to be deleted.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_bvmtk (id, szem_id, hat_szam, hat_kiado, osszeg, utalas_id, ab) "
                       "VALUES (601, 1, '12.Pk.1/2024', 'Bíróság', 1000, 502, 1)"));
    open();
    transferPage();
    auto& grid = driver->get<QTableWidget>(QStringLiteral("DBGrid4"));
    grid.setCurrentCell(1, 0);
    driver->press(QStringLiteral("bTorlesUtalas"));
    // A deletion shows the target with its fields locked, and nothing is removed until the accept
    // button confirms it.
    EXPECT_FALSE(driver->get<QLineEdit>(QStringLiteral("eNevUtalas")).isEnabled());
    driver->press(ok(TfSzt1::SavePage::Transfer));
    EXPECT_EQ(dialogs.messages(), QStringList{TransferTargets::referencedMessage});
    grid.setCurrentCell(0, 0);
    driver->press(QStringLiteral("bTorlesUtalas"));
    driver->press(ok(TfSzt1::SavePage::Transfer));
    // The refused deletion kept 502 and the second one removed 501, so the single row left has to
    // be the referenced target.
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(driver->text(QStringLiteral("eNevUtalas")), QStringLiteral("Gyámhivatal"));
}

// Takes orders through add and change. Unlike a taken target number, a failed check here keeps the
// entry open, so the test corrects one field and saves again.
TEST_F(PayeePagesTest, CourtOrdersNeedATargetAndAreCheckedBeforeTheSave)
{
    open();
    orderPage();
    driver->press(QStringLiteral("Button2"));
    EXPECT_EQ(dialogs.messages(), QStringList{CourtOrders::noTargetMessage});
    // The refusal comes before editing starts, since an order without a payee could not be stored.
    EXPECT_FALSE(window->editState().isEditing());
    dialogs.clear();

    insertTarget(501, 1, QStringLiteral("Zöld Ágnes"));
    insertTarget(502, 2, longName);
    window->ReloadPerson();
    driver->press(QStringLiteral("Button2"));
    // A new order starts with total 0, kind 1 and the first target as payee; the label follows the
    // chosen number, so picking 2 shows the second name.
    EXPECT_EQ(driver->text(QStringLiteral("eVegOsszeg")), QStringLiteral("0"));
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("cbVegzesTipus")).currentIndex(), 1);
    EXPECT_EQ(driver->text(QStringLiteral("lVegzesNev")), QStringLiteral("Zöld Ágnes"));
    driver->pick(QStringLiteral("cbVegzesKod"), QStringLiteral("2"));
    EXPECT_EQ(driver->text(QStringLiteral("lVegzesNev")), longName);
    driver->press(ok(TfSzt1::SavePage::CourtOrder));
    // Issuer and decision number are both still empty at this point.
    EXPECT_EQ(dialogs.messages(), QStringList{CourtOrders::requiredMessage});
    EXPECT_TRUE(window->editState().isEditing());
    dialogs.clear();

    // A total of 0 warns but saves.
    driver->type(QStringLiteral("eHatKiado"), QStringLiteral("Kaposvári Járásbíróság Végrehajtói Iroda"));
    driver->type(QStringLiteral("eHatSzam"), QStringLiteral("12.Pk.123/2024"));
    driver->type(QStringLiteral("eVegAlso"), QStringLiteral("25000"));
    driver->type(QStringLiteral("eVegSzazalek"), QStringLiteral("33"));
    driver->press(ok(TfSzt1::SavePage::CourtOrder));
    // Read by kind, because this text is a warning and does not stop the save as the earlier
    // messages did.
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Warning), QStringList{CourtOrders::zeroTotalWarning});
    EXPECT_FALSE(window->editState().isEditing());
    // The list offers the target's number 2, while the order stores the matching id, 502.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT utalas_id FROM zrk_bvmtk WHERE szem_id = 1")), 502);
    // The minimum is cast so that the count helper receives a whole number, whatever form the
    // column keeps amounts in.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT CAST(also AS INTEGER) FROM zrk_bvmtk WHERE szem_id = 1")),
              25000);
    dialogs.clear();

    // A second order may not take the first one's decision number, neither on add nor on change.
    driver->press(QStringLiteral("Button2"));
    driver->type(QStringLiteral("eHatKiado"), QStringLiteral("Bíróság"));
    driver->type(QStringLiteral("eHatSzam"), QStringLiteral("12.Pk.123/2024"));
    // A total above 0 keeps the zero warning out of the message list compared below.
    driver->type(QStringLiteral("eVegOsszeg"), QStringLiteral("1000"));
    driver->press(ok(TfSzt1::SavePage::CourtOrder));
    EXPECT_EQ(dialogs.messages(), QStringList{CourtOrders::duplicateMessage});
    // Only the decision number is retyped; issuer and total are still in the fields from the
    // refused save.
    driver->type(QStringLiteral("eHatSzam"), QStringLiteral("3.Pk.9/2023"));
    driver->press(ok(TfSzt1::SavePage::CourtOrder));
    auto& grid = driver->get<QTableWidget>(QStringLiteral("dbgVegzes"));
    ASSERT_EQ(grid.rowCount(), 2);
    // As text "12..." sorts before "3...", which is also the order in which the two were added.
    EXPECT_EQ(grid.item(0, 0)->text(), QStringLiteral("12.Pk.123/2024"));
    grid.setCurrentCell(1, 0);
    EXPECT_EQ(driver->text(QStringLiteral("eHatSzam")), QStringLiteral("3.Pk.9/2023"));
    // Outside editing the list holds just the payee of the shown order; starting a change with
    // Button3 fills it with both targets.
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("cbVegzesKod")).count(), 1);
    dialogs.clear();
    driver->press(QStringLiteral("Button3"));
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("cbVegzesKod")).count(), 2);
    driver->type(QStringLiteral("eHatSzam"), QStringLiteral("12.Pk.123/2024"));
    driver->press(ok(TfSzt1::SavePage::CourtOrder));
    EXPECT_EQ(dialogs.messages(), QStringList{CourtOrders::duplicateMessage});
    // The change was refused, so the second order must still be found under its old number.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_bvmtk WHERE hat_szam = '3.Pk.9/2023'")),
              1);
}

// The row is inserted without ab, and the page shows it as kind 0. Such an order can be shown and
// changed, but neither kept as it is through a save nor deleted until it gets another kind.
TEST_F(PayeePagesTest, AnOrderOfKindZeroIsKeptUntilItsKindChanges)
{
    insertTarget(501, 1, QStringLiteral("Zöld Ágnes"));
    instanceSql(QStringLiteral("INSERT INTO zrk_bvmtk (id, szem_id, hat_szam, hat_kiado, osszeg, utalas_id) "
                               "VALUES (601, 1, '12.Pk.1/2024', 'Bíróság', 1000, 501)"));
    open();
    orderPage();
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("cbVegzesTipus")).currentIndex(), 0);
    // Button4 starts a deletion, and the kind is checked there too, so the row survives the
    // accept.
    driver->press(QStringLiteral("Button4"));
    driver->press(ok(TfSzt1::SavePage::CourtOrder));
    EXPECT_EQ(dialogs.messages(), QStringList{CourtOrders::kindZeroMessage});
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_bvmtk")), 1);
    // The refusal leaves the deletion pending, so it is cancelled before the change begins.
    driver->press(QStringLiteral("btnMegsem") +
                  QString::number(static_cast<int>(TfSzt1::SavePage::CourtOrder)));

    driver->press(QStringLiteral("Button3"));
    // The position in kindNames is the number stored in ab: entry 2 is saved as 2.
    driver->pick(QStringLiteral("cbVegzesTipus"), CourtOrders::kindNames.at(2));
    driver->press(ok(TfSzt1::SavePage::CourtOrder));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT ab FROM zrk_bvmtk WHERE id = 601")), 2);
    // The same deletion that was refused before now passes, because the kind is no longer 0.
    driver->press(QStringLiteral("Button4"));
    driver->press(ok(TfSzt1::SavePage::CourtOrder));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_bvmtk")), 0);
}

// Both pages with long accented values; pictures go to ZRK_WINDOW_SAMPLES when it is set.
TEST_F(PayeePagesTest, BothPagesShowLongAccentedValues)
{
    instanceSql(
        QStringLiteral("INSERT INTO zrk_utalas (id, szem_id, kod, nev, acimi, acimv, acimu, bszam, szoveg, "
                       "szoveg2, bank) VALUES (501, 1, 12, '%1', '6720', 'Hódmezővásárhely', "
                       "'Szentháromság-Öreghegyi út 12.', '117730166000000000000006', "
                       "'Gyerektartás 2024. évre', 'Bírósági letiltás ÁÉŐŰ', 4)")
            .arg(longName));
    // The order points to target 501 inserted above, from which the payee label gets the long
    // name.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_bvmtk (id, szem_id, hat_szam, hat_kiado, osszeg, also, szazalek, "
                       "hatralek, utalas_id, ab) VALUES (601, 1, '12.Pk.12345/2024/3', "
                       "'Hódmezővásárhelyi Járásbíróság Végrehajtói Iroda, Szentgyörgyvölgyi Árpád', "
                       "999999999999, 125000, 50, 123456789012, 501, 2)"));
    open();
    transferPage();
    testsupport::saveWindowSample(*window, QStringLiteral("TfSzt1_Utalas"));
    orderPage();
    testsupport::saveWindowSample(*window, QStringLiteral("TfSzt1_Vegzes"));
    // Twelve digits do not fit a 32-bit integer, so this fails if the amount passes through a
    // narrower type on its way to the field.
    EXPECT_EQ(driver->text(QStringLiteral("eVegOsszeg")), QStringLiteral("999999999999"));
    EXPECT_EQ(driver->text(QStringLiteral("lVegzesNev")), longName);
    // The limit of 30 is the exact length of longName, so the name just fits.
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("eNevUtalas")).maxLength(), 30);
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("eSzovegUtalas")).maxLength(), 27);
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("eHatKiado")).maxLength(), 100);
}

} // namespace

// The person record window driven through its named controls on a real database.
#include "PersonRows.h"

#include "core/session/SessionState.h"
#include "core/ui/HandOffs.h"
#include "core/ui/OpenForms.h"
#include "personnel/procedures/PersonnelProcedures.h"
#include "personnel/record/TfSzt1.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

// Drives the window over the seeded staff. A test writes its extra rows and settings first and
// then calls open(), which leaves the first person of the list loaded.
class TfSzt1Test : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerPersonnelProcedures(procedures); // the record's checks
        // The count of open forms outlives a single window, so it is cleared before tests compare
        // it with 0 and 1.
        ResetOpenForms();
        personrows::insertStaff(dm().adoPeldany);
        // The codes must be in place before a window is made, because Init stops at a missing
        // type.
        insertCodes();
        setPeriod(2024, 3);
    }
    void TearDown() override
    {
        // The driver works on the window, so it goes first, and the window goes before the session
        // whose data it uses.
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    void insertCodes(const QStringList& skip = {})
    {
        // The types S1 to S6 have at least one code each. The single 'BA' row matters too: the
        // test of the bank list starts from exactly one bank.
        const std::tuple<const char*, int, const char*> codes[] = {{"S1", 1, "Munkaviszony"},
                                                                   {"S1", 2, "Megbízási jogviszony"},
                                                                   {"S2", 0, "Aktív állományú"},
                                                                   {"S3", 1, "Havibér"},
                                                                   {"S3", 2, "Órabér"},
                                                                   {"S4", 1, "Férfi"},
                                                                   {"S4", 2, "Nő"},
                                                                   {"S5", 1, "Összevont"},
                                                                   {"S5", 2, "Nem összevont"},
                                                                   {"S6", 1, "Igen"},
                                                                   {"S6", 2, "Nem"},
                                                                   {"BA", 1, "OTP Bank Nyrt."}};
        // The rows take ids from 900 to 911, so a test that adds codes of its own needs ids beyond
        // them, such as 990.
        int id = 900;
        for (const auto& [type, code, name] : codes) {
            if (skip.contains(QString::fromLatin1(type)))
                continue;
            platform::Query q(
                dm().adoPeldany,
                QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (:id, :t, :k, :n)"));
            q.bind(QStringLiteral("id"), id++)
                .bind(QStringLiteral("t"), QString::fromLatin1(type))
                .bind(QStringLiteral("k"), code)
                .bind(QStringLiteral("n"), QString::fromUtf8(name));
            q.execSql();
        }
    }

    // Stores the period as settings, which the window picks up when it opens; call it before
    // open() for another period than 2024.03.
    void setPeriod(int year, int month)
    {
        dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("N"), QString::number(year), 4);
        dm().StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("N"), QString::number(month), 2);
    }

    // ASSERT_TRUE can stand here because the function returns void; on failure it leaves open()
    // and not the test that called it.
    void open()
    {
        window = std::make_unique<TfSzt1>(windowContext());
        ASSERT_TRUE(window->Init());
        driver = std::make_unique<WindowDriver>(*window);
        driver->show();
    }

    QString text(const QString& name) { return driver->text(name); }
    bool shown(const QString& name) { return driver->isShown(name); }
    bool gridEnabled() { return driver->get<QTableView>(QStringLiteral("DBGrid1")).isEnabled(); }

    // The order of the members counts: scope is built from dialogs and, being destroyed in reverse
    // order, ends before it. Messages and questions then land in dialogs and wait for no user.
    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfSzt1> window;
    std::unique_ptr<WindowDriver> driver;
};

// The T1041 writer as the record's hand-off sees it: what each call asked for.
struct RecordedT1041 : QObject, T1041Writer {
    // Both calls write to one list as plain text, so a test can compare their arguments and their
    // order at once.
    QStringList calls;
    void setT1041Selection(bool groupRun, const QString& dateText) override
    {
        calls << QStringLiteral("selection %1 %2")
                     .arg(groupRun ? QStringLiteral("group") : QStringLiteral("one"), dateText);
    }
    void WriteT1041Xml(const QString& mode, const QString& personId) override
    {
        calls << mode + QLatin1Char(' ') + personId;
    }
};

TEST_F(TfSzt1Test, TheT1041ButtonsHandTheirModesToTheWriter)
{
    RecordedT1041 writer;
    WindowContext context = windowContext();
    // The window asks for its partners by name. The lambda answers for the writer's name and
    // returns null for others.
    context.handOffs = [&writer](const QString& name) -> QObject* {
        return name == T1041Writer::handOffName() ? &writer : nullptr;
    };
    // open() is not used here because it would take the plain context without the hand-off.
    window = std::make_unique<TfSzt1>(context);
    ASSERT_TRUE(window->Init());
    driver = std::make_unique<WindowDriver>(*window);
    driver->show();
    const QString person = text(QStringLiteral("lId"));
    // Without pay items the blank form, with them the filled one; the group of the filing date's
    // entrants.
    driver->get<QPushButton>(QStringLiteral("bT1041")).click();
    // A pay item in the period changes what the same button does: the first click asked for mode
    // "B", the next one asks for "S".
    instanceSql(
        QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap) VALUES (77001, %1, 1000, "
                       "2024, 3)")
            .arg(person));
    driver->get<QPushButton>(QStringLiteral("bT1041")).click();
    // The filing date has to be in its field before the group button is pressed, as it is passed
    // on with the selection.
    driver->get<QLineEdit>(QStringLiteral("dtAnyk")).setText(QStringLiteral("2024.03.01"));
    driver->get<QPushButton>(QStringLiteral("Button6")).click();
    // Three clicks make four calls: the group run first sets its selection and then writes with
    // "0" in place of a person's id.
    EXPECT_EQ(writer.calls,
              (QStringList{QStringLiteral("B ") + person, QStringLiteral("S ") + person,
                           QStringLiteral("selection group 2024.03.01"), QStringLiteral("B 0")}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(TfSzt1Test, AMissingCodeTypeStopsTheSetUp)
{
    // SetUp has already inserted the codes, so the type is removed again before the window is
    // made.
    instanceSql(QStringLiteral("DELETE FROM zrk_kod WHERE tipus = 'S3'"));
    // The window is built directly, since open() would count the refused set-up as a failure.
    TfSzt1 record(windowContext());
    EXPECT_FALSE(record.Init());
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Hiányzik a S3 a ZRK_KOD-ból !")});
    // A window whose set-up stopped is not counted among the open forms.
    EXPECT_EQ(OpenFormCount(), 0);
    // The menu shows the window after its set-up; a stopped set-up keeps it hidden.
    record.show();
    EXPECT_FALSE(record.isVisible());
}

TEST_F(TfSzt1Test, OpensOnTheFirstPersonWithoutEditing)
{
    open();
    EXPECT_EQ(OpenFormCount(), 1);
    EXPECT_EQ(text(QStringLiteral("lKod")), QStringLiteral("10"));
    EXPECT_EQ(text(QStringLiteral("lNev")), QStringLiteral("Zöld Ágnes"));
    EXPECT_EQ(text(QStringLiteral("lId")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("lRendezes")), QStringLiteral("Dolgozó"));
    EXPECT_FALSE(shown(QStringLiteral("csillag")));
    EXPECT_FALSE(window->editState().isEditing());
    // The number in the tooltip is that of the listed persons, the six of insertStaff.
    EXPECT_EQ(driver->get<QTableView>(QStringLiteral("DBGrid1")).toolTip(),
              QStringLiteral("6 kiválasztott dolgozó"));
    // The birth-date column only with PWGRSZEM "I"; the year's labels.
    EXPECT_TRUE(driver->get<QTableView>(QStringLiteral("DBGrid1")).isColumnHidden(2));
    EXPECT_EQ(text(QStringLiteral("lMnj_s")), QStringLiteral("SZOCHO adó: "));
    // isHidden asks whether the field itself was hidden, so the answer does not depend on which
    // page is in front.
    EXPECT_TRUE(driver->get<QWidget>(QStringLiteral("eDej_s")).isHidden());

    // Moving to another person loads it, and loading never counts as a change.
    const int loads = window->loadCount();
    // Rows count from 0 in the order of the personnel numbers, so row 4 is person 5 with the dio
    // "NNNINNNN".
    window->selectListRow(4);
    EXPECT_EQ(text(QStringLiteral("lNev")), QStringLiteral("Abonyi Ödön"));
    EXPECT_TRUE(shown(QStringLiteral("lAtlepo"))); // dio position 4 'I'
    EXPECT_EQ(window->loadCount(), loads + 1);
    EXPECT_FALSE(window->editState().isEditing());
    EXPECT_FALSE(shown(QStringLiteral("csillag")));
}

TEST_F(TfSzt1Test, TypingStartsEditingAndCancelRestoresTheStoredValues)
{
    // The value is stored before open(), because the first person is loaded while the window
    // opens.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET szulh = 'Pécs' WHERE szem_id = 1"));
    open();
    EXPECT_EQ(text(QStringLiteral("eSzulh")), QStringLiteral("Pécs"));
    // Typing goes through the field's change signal, the same one a load would raise, and here it
    // has to start the edit.
    driver->type(QStringLiteral("eSzulh"), QStringLiteral("Győr"));
    EXPECT_TRUE(window->editState().isEditing());
    EXPECT_TRUE(shown(QStringLiteral("csillag")));
    // List and filter are locked during the edit, so no other person can be loaded over the
    // unsaved text.
    EXPECT_FALSE(gridEnabled());
    EXPECT_TRUE(shown(QStringLiteral("btnOk0")));
    EXPECT_FALSE(driver->get<QPushButton>(QStringLiteral("btnSzures")).isEnabled());

    // Cancel brings back the stored "Pécs", not an empty field, and unlocks the list. The digit in
    // the button's name is the page index.
    driver->press(QStringLiteral("btnMegsem0"));
    EXPECT_EQ(text(QStringLiteral("eSzulh")), QStringLiteral("Pécs"));
    EXPECT_FALSE(window->editState().isEditing());
    EXPECT_TRUE(gridEnabled());
    EXPECT_FALSE(shown(QStringLiteral("btnOk0")));
}

TEST_F(TfSzt1Test, APageWithoutItsSaveSaysSoAndOneWithItSavesAndReloads)
{
    open();
    driver->type(QStringLiteral("eSzulh"), QStringLiteral("Győr"));
    // No save is set for the page yet. The window says so and stays in the edit, so the typed text
    // is not lost.
    driver->press(QStringLiteral("btnOk0"));
    EXPECT_EQ(dialogs.messages(), QStringList{TfSzt1::notAvailableMessage});
    EXPECT_TRUE(window->editState().isEditing());

    int saves = 0;
    // The callback writes the row itself and counts its calls. Its true tells the window that the
    // save worked, which ends the edit and reloads the person.
    window->setPageSave(TfSzt1::SavePage::Employment, [&] {
        ++saves;
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET szulh = 'Győr' WHERE szem_id = 1"));
        return true;
    });
    // The edit of the first attempt is still open, so the button can be pressed again without
    // typing.
    driver->press(QStringLiteral("btnOk0"));
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(window->editState().isEditing());
    EXPECT_TRUE(gridEnabled());
    EXPECT_EQ(text(QStringLiteral("eSzulh")), QStringLiteral("Győr"));
}

TEST_F(TfSzt1Test, ClosingWhileEditingAsksAndNoKeepsTheEntries)
{
    open();
    driver->type(QStringLiteral("eSzulh"), QStringLiteral("Győr"));
    // The answer is set before the close, because the question comes up inside it and must find
    // its answer ready.
    dialogs.answerNo();
    EXPECT_FALSE(driver->close());
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Confirm),
              QStringList{QStringLiteral("Valóban ki akar lépni ?")});
    // After a No the window is the same one with its entry untouched, which is why a second close
    // can ask again.
    EXPECT_EQ(text(QStringLiteral("eSzulh")), QStringLiteral("Győr"));
    dialogs.answerYes();
    EXPECT_TRUE(driver->close());
    // A window that really closed is taken off the count of open forms.
    EXPECT_EQ(OpenFormCount(), 0);
}

TEST_F(TfSzt1Test, TitleClicksSortAndTheQuickSearchNarrows)
{
    open();
    // Column 1 is the name. Person 4 comes before person 5 because Á and A weigh the same at
    // first, so the third letter decides, e before o.
    window->sortByTitle(1);
    EXPECT_EQ(text(QStringLiteral("lNev")), QStringLiteral("Ábel Éva"));
    EXPECT_EQ(text(QStringLiteral("lRendezes")), QStringLiteral("Név"));
    // The title's font style tells the direction: 1 for ascending, 2 for descending.
    EXPECT_EQ(window->titleFontStyle(1), 1);
    window->sortByTitle(1);
    EXPECT_EQ(text(QStringLiteral("lNev")), QStringLiteral("Zöld Ágnes"));
    EXPECT_EQ(text(QStringLiteral("lRendezes")), QStringLiteral("Név csökkenő"));
    EXPECT_EQ(window->titleFontStyle(1), 2);

    // Typing a name and Enter searches by name (from the name on, in name order).
    auto& box = driver->get<QLineEdit>(QStringLiteral("eKeres"));
    box.setFocus();
    QTest::keyClicks(&box, QStringLiteral("ore")); // matches "Öreg": case and accents are ignored
    QTest::keyClick(&box, Qt::Key_Return);
    // From "ore" on, two names are left in name order, those of persons 6 and 1. The search also
    // turns the descending order back to ascending.
    EXPECT_EQ(window->listRowCount(), 2);
    EXPECT_EQ(text(QStringLiteral("lNev")), QStringLiteral("Öreg Ottó"));
    EXPECT_EQ(window->titleFontStyle(1), 1);
    // Digits and "Keres": Enter made the kind characters, so a number typed now is a number again
    // only from its second key on.
    box.clear();
    QTest::keyClicks(&box, QStringLiteral("40"));
    driver->press(QStringLiteral("bKeres"));
    EXPECT_EQ(text(QStringLiteral("lKod")), QStringLiteral("40"));
    // Numbers from 40 on leave 40, 50 and 60. Three rows also show that the name search was
    // dropped; both together would leave just number 60.
    EXPECT_EQ(window->listRowCount(), 3);
    EXPECT_EQ(window->titleFontStyle(0), 1);

    // The green panel: only those who leave on or after the period's first day.
    driver->press(QStringLiteral("pAktiv"));
    // Person 3 left on 2024-02-29 and is the one missing. Person 4 leaves on 2024-05-01 and stays,
    // and the number search no longer applies.
    EXPECT_EQ(window->listRowCount(), 5);
}

TEST_F(TfSzt1Test, TheTransferMarkSwitchesOnTheRow)
{
    open();
    window->selectListRow(0);
    window->toggleTransferFlag();
    // The stored dio is null, which reads as marked, so the first switch writes 'N' padded to the
    // fourth position.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT dio FROM zrk_kszt WHERE szem_id = 1")).toString(),
              QStringLiteral("___N"));
    // The row must stay selected after the change, because the second switch works on the current
    // row.
    EXPECT_EQ(window->currentListRow(), 0);
    EXPECT_FALSE(shown(QStringLiteral("lAtlepo")));
    // The second switch turns the fourth character to 'I', which brings the label up.
    window->toggleTransferFlag();
    EXPECT_TRUE(shown(QStringLiteral("lAtlepo")));
}

TEST_F(TfSzt1Test, TheBankComboIsFixedWithOneBank)
{
    open();
    auto& pages = driver->get<QTabWidget>(QStringLiteral("PageControl1"));
    // Page 6 holds the transfers; its button for a new row starts an edit.
    pages.setCurrentIndex(6);
    driver->press(QStringLiteral("bFelvitelUtalas"));
    EXPECT_TRUE(window->editState().isEditing());
    // With one bank there is nothing to choose, so the list is locked while the name next to it
    // can be typed. That tells the locked list apart from a locked page.
    EXPECT_FALSE(driver->get<QComboBox>(QStringLiteral("cbBankUtalas")).isEnabled());
    EXPECT_TRUE(driver->get<QLineEdit>(QStringLiteral("eNevUtalas")).isEnabled());
    // The edit is cancelled before the window is closed, as closing during an edit asks a
    // question.
    driver->press(QStringLiteral("btnMegsem6"));
    EXPECT_FALSE(window->editState().isEditing());

    instanceSql(
        QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (990, 'BA', 2, 'K&H Bank')"));
    // The window is made anew after the insert so that its lists are filled with both banks.
    window->close();
    open();
    // The tab widget is looked up again, because the earlier reference belonged to the window that
    // open() replaced.
    driver->get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(6);
    driver->press(QStringLiteral("bFelvitelUtalas"));
    EXPECT_TRUE(driver->get<QComboBox>(QStringLiteral("cbBankUtalas")).isEnabled());
}

TEST_F(TfSzt1Test, WithoutEnforcedRightsEveryPersonIsListed)
{
    // With the setting on "N" the list has to hold the six persons of insertStaff and report
    // itself as unrestricted.
    dm().StoreSetting(QStringLiteral("PW_JOGOSULTSAG"), QStringLiteral("C"), QStringLiteral("N"), 1);
    open();
    EXPECT_EQ(window->listRowCount(), 6);
    EXPECT_FALSE(window->personList().isRestricted());
}

TEST_F(TfSzt1Test, YearsBefore2013ShowTheOldContributionLabels)
{
    // The labels follow the year of the period, so it must be set before the window opens. In 2012
    // the field eDej_s is there, in 2024 it is hidden.
    setPeriod(2012, 6);
    open();
    EXPECT_EQ(text(QStringLiteral("lMnj_s")), QStringLiteral("Nyugdíjjárulék :"));
    EXPECT_EQ(text(QStringLiteral("lStartTipus")), QStringLiteral("Startkártya típusa :"));
    EXPECT_FALSE(driver->get<QWidget>(QStringLiteral("eDej_s")).isHidden());
}

// Every page with long accented values; pictures go to ZRK_WINDOW_SAMPLES when it is set.
TEST_F(TfSzt1Test, EveryPageShowsLongAccentedValues)
{
    instanceSql(
        QStringLiteral("UPDATE zrk_kszt SET nev = 'Szentgyörgyvölgyi-Kovácsházi Erzsébet', enev = 'Dr.', "
                       "szulh = 'Hódmezővásárhely', anev = 'Őrszentmiklósi Árvácska Zsófia', "
                       "acimv = 'Balatonszentgyörgy', acimu = 'Kossuth Lajos u. 128. III. 12.', "
                       "lnev = 'Szentgyörgyvölgyi Erzsébet' WHERE szem_id = 1"));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_utalas (id, szem_id, kod, nev, bszam, bank) VALUES "
        "(501, 1, 1, 'Szentgyörgyvölgyi-Kovácsházi Erzsébet', '117730160000000000000006', 1)"));
    // The long values are stored first, so the opening load puts them into the fields.
    open();
    EXPECT_EQ(text(QStringLiteral("lNev")), QStringLiteral("Szentgyörgyvölgyi-Kovácsházi Erzsébet"));
    EXPECT_EQ(text(QStringLiteral("eAcimu")), QStringLiteral("Kossuth Lajos u. 128. III. 12."));
    auto& pages = driver->get<QTabWidget>(QStringLiteral("PageControl1"));
    auto& forms = driver->get<QTabWidget>(QStringLiteral("PageControl2"));
    for (int i = 0; i < pages.count(); ++i) {
        pages.setCurrentIndex(i);
        // Page 7 has tabs of its own, so it is pictured once for every sub-page, with both indexes
        // in the name of the sample.
        if (i == 7) {
            for (int s = 0; s < forms.count(); ++s) {
                forms.setCurrentIndex(s);
                testsupport::saveWindowSample(*window, QStringLiteral("TfSzt1_7_%1").arg(s));
            }
        } else {
            testsupport::saveWindowSample(*window, QStringLiteral("TfSzt1_%1").arg(i));
        }
    }
    // Fields that write a text column take no more than its width.
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("eSzulh")).maxLength(), 20);
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("eAcimu")).maxLength(), 30);
    // The account number seeded above has 24 digits and fills the field exactly.
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("eBszamUtalas")).maxLength(), 24);
}

// The record's captions, columns and lists as the clerk knows them from the printed forms.
TEST_F(TfSzt1Test, PagesShowTheirCaptionsColumnsAndLists)
{
    open();
    // The captions are compared character by character, with their double and trailing blanks, so
    // tidying one in the window breaks the test.
    const std::pair<const char*, const char*> captions[] = {
        {"lAlkmin0", "Alkalmazás minősége :"},
        {"lAlkmin2", "Biztosítási jogviszony kódja :"},
        {"lFeorsz", "Feorszám  :"},
        {"lSzemely2", "Külső azonosító :  "},
        {"lJkorkedv_kod", "Korkedvezményre jogosító munkakör kódja  :"},
        {"lVegkiegHo", "Végkielégítés hónapjainak száma :"},
        {"lA08ba", "A 08-as bevallásban szerepel-e :"},
        {"lBszamf", "Aktív dologzó"},
        {"lSzemely08_apa", "Adatait együtt kell feladni (törzsszám) : "},
        {"lA08_10", "08-09-es lap készüljön-e :"},
        {"lEgyszFogl", "Egysz foglalkoztatott:"},
        {"lEgyszFogl_G", "Egysz foglalkoztatott - g oszlop: "},
        {"lTel1", "Telefon száma : "},
        {"lEmail", "Email címe :"},
        {"lOsterm_ig", "Őstermelői igazolvány száma :"},
        {"lTagKod", "Azonosító :"},
        {"lTagBelep", "Kezdete :"},
        {"lTagKilep", "Vége :"},
        {"lTagTipus", "Tagság :"},
        {"lSorKod", "Név :"},
        {"lSorTol", "- tól"},
    };
    // The label's name is added to the message, as the pairs share one check.
    for (const auto& [label, caption] : captions)
        EXPECT_EQ(text(QString::fromLatin1(label)), QString::fromUtf8(caption)) << label;
    EXPECT_TRUE(driver->get<QPushButton>(QStringLiteral("bAllamiba")).text() ==
                QStringLiteral("Államiba visszalépett"));

    // Reads the header texts from left to right, so the order of the columns is tested along with
    // their wording.
    const auto titles = [this](const char* grid) {
        auto& g = driver->get<QTableWidget>(QString::fromLatin1(grid));
        QStringList t;
        for (int c = 0; c < g.columnCount(); ++c)
            t << g.horizontalHeaderItem(c)->text();
        return t;
    };
    EXPECT_EQ(titles("dbgTagsag"), (QStringList{QStringLiteral("Szervezet"), QStringLiteral("Belépés"),
                                                QStringLiteral("Kilépés")}));
    EXPECT_EQ(titles("dbgSorok"), (QStringList{QStringLiteral("Kód"), QStringLiteral("Megnevezés"),
                                               QStringLiteral("Tól"), QStringLiteral("Ig")}));
    EXPECT_EQ(driver->get<QWidget>(QStringLiteral("eEkho")).toolTip(),
              QStringLiteral("0 : Általános feltételek szerint fizet\n1 : Minden jövedelme EKHO-s\n"
                             "2 : Minimál béren felüli jövedelme EKHO-s"));
    EXPECT_EQ(driver->get<QWidget>(QStringLiteral("cbNegygyerekes")).toolTip(),
              QStringLiteral("Négy vagy több gyermeket nevelő anyák kedvezménye"));
    auto& series = driver->get<QComboBox>(QStringLiteral("cbSorTipus"));
    EXPECT_EQ(series.itemText(2), QStringLiteral("Feor"));

    // The allowance types: the 31 texts of the list whatever the code table holds.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (990, 'M2', 1, 'Start kártya')"));
    // Init runs a second time on the open window, now with an 'M2' code in the table, and the list
    // must still hold its own texts.
    window->Init();
    auto& allowance = driver->get<QComboBox>(QStringLiteral("cbStartTipus"));
    // The count is asserted first because the checks below read entries up to index 30. That last
    // entry begins with "25:", so an index in this list is not the code shown in it.
    ASSERT_EQ(allowance.count(), 31);
    EXPECT_EQ(allowance.itemText(0), QStringLiteral("0 : Nincs"));
    EXPECT_EQ(allowance.itemText(1), QStringLiteral("1 : Start"));
    EXPECT_EQ(allowance.itemText(2), QStringLiteral("2 . Start Plusz"));
    EXPECT_EQ(allowance.itemText(30),
              QStringLiteral("25: Doktori képzésben résztvevők        (12-essel megegyező)"));
}

// The personnel number's click shows the instance's connection string, never its password.
TEST_F(TfSzt1Test, ThePersonnelNumberLabelShowsTheConnectionWithoutItsPassword)
{
    EXPECT_EQ(TfSzt1::connectionShown(QStringLiteral(
                  "Provider=SQLOLEDB.1;Server=db1:5433;Password=Tit;kos;User ID=zrk;Initial Catalog=ceg")),
              QStringLiteral("Provider=SQLOLEDB.1;Server=db1:5433;kos;User ID=zrk;Initial Catalog=ceg"));
    // The key is matched whatever its case, and a password at the start leaves no separator
    // behind.
    EXPECT_EQ(TfSzt1::connectionShown(QStringLiteral("password=titok;Initial Catalog=ceg")),
              QStringLiteral("Initial Catalog=ceg"));
    open();
    QTest::mouseClick(&driver->get<QLabel>(QStringLiteral("lKod")), Qt::LeftButton);
    // The size is asserted first because at(0) on an empty list would abort the run.
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The label must show what the static function makes of the instance's own connection string,
    // so the two cannot drift apart.
    EXPECT_EQ(dialogs.messages().at(0), TfSzt1::connectionShown(InstanceConnectionString()));
    EXPECT_FALSE(dialogs.messages().at(0).contains(QStringLiteral("Password="), Qt::CaseInsensitive));
}

// Esc in an open drop-down list closes the list; the record stays open.
TEST_F(TfSzt1Test, EscClosesAnOpenDropDownAndNotTheRecord)
{
    open();
    auto& sex = driver->get<QComboBox>(QStringLiteral("cbNeme"));
    // The list gets the focus first, since the last step of the test sends Escape to it again.
    sex.setFocus();
    sex.showPopup();
    QWidget* popup = QApplication::activePopupWidget();
    // Without an open list the next key would go to a null widget, so the test stops here.
    ASSERT_NE(popup, nullptr);
    // The key is sent to the popup, as an open list takes the keyboard input before the window
    // does.
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(window->isVisible());
    // Without a list open, Esc closes the record as before.
    QTest::keyClick(&sex, Qt::Key_Escape);
    // Nothing was changed in the record, so it closes without a question.
    EXPECT_FALSE(window->isVisible());
}

} // namespace

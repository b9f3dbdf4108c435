// The conversion window driven through its named controls.
#include "dbadmin/conversion/Tkonvert.h"
#include "core/session/SessionState.h"
#include "core/ui/OpenForms.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/dbadmin_conversion/ConversionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using conversiontest::fixedLine;
using platform::DialogKind;
using testsupport::WindowDriver;

// Operates the conversion window as a user would: text is typed into the folder field, buttons are
// pressed by control name, and questions are answered from a script. The answers must be queued
// before the press, because the whole run takes place inside it. Afterwards the tests compare the
// dialogs shown, the captions and progress bars, and the rows in the instance. Open forms, the
// query-only state and the administrator flag are global, so SetUp and TearDown put them into a
// known state around each test.
class TkonvertTest : public conversiontest::ConversionFixture {
protected:
    void SetUp() override
    {
        ConversionFixture::SetUp();
        ResetOpenForms();
        SetReadOnlySession(false);
        // The default here is an administrator, so a test about missing rights has to take the
        // flag away itself.
        SetAdminFlag(true);
    }
    void TearDown() override
    {
        // These flags outlive the fixture; left as a test set them, they would change the outcome
        // of later tests.
        SetReadOnlySession(false);
        SetAdminFlag(false);
        ConversionFixture::TearDown();
    }
    // Hides the import context of the base fixture: within this class context() means what a
    // window needs. The window receives a pointer to the dialogs member, which lives longer than
    // the windows created inside the tests.
    WindowContext context() { return WindowContext{module.get(), &dialogs, nullptr, {}}; }

    // Two persons and the closing line form the person file; completeFolder then supplies the
    // other files the run expects.
    void writePersons()
    {
        writeFile(QStringLiteral("ypszt.txt"),
                  {fixedLine({{1, QStringLiteral("        101")}, {15, QStringLiteral("Szőke Tímea Ágota")}}),
                   fixedLine({{1, QStringLiteral("        102")}, {15, QStringLiteral("Ősz Örs Ödön")}}),
                   QStringLiteral("*** VEGE ***")});
        completeFolder();
    }

    platform::ScriptedDialogs dialogs;
};

TEST_F(TkonvertTest, TheFolderEditListsTheFolderAndARunConvertsIt)
{
    writePersons();
    Tkonvert window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    // Opening this window does not count it among the open forms, neither now nor after the run.
    EXPECT_EQ(OpenFormCount(), 0);
    EXPECT_EQ(driver.text(QStringLiteral("Label1")), QString());
    EXPECT_EQ(driver.get<QListWidget>(QStringLiteral("FileListBox1")).count(), 0);

    driver.type(QStringLiteral("dEdit"), dir.path() + QStringLiteral("//"));
    // The typed path ends in two slashes, and the window reduces it to the form that folder() of
    // the fixture gives.
    EXPECT_EQ(window.folder(), folder());
    // Typing alone refreshes the list, without a button press. It was empty before and now shows
    // the person file together with the files added by completeFolder.
    EXPECT_EQ(driver.get<QListWidget>(QStringLiteral("FileListBox1")).count(), 18);

    dialogs.answerYes();
    driver.press(QStringLiteral("Button1"));
    // The instance has no persons yet, so this is the sole question; the next test shows the
    // second one.
    EXPECT_EQ(dialogs.texts(DialogKind::Confirm), QStringList{QStringLiteral("Mehet ? ")});
    ASSERT_EQ(dialogs.count(DialogKind::Information), 1) << dialogs.messages().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.messages().first().startsWith(QStringLiteral("Rendben lefutott !")))
        << dialogs.messages().first().toStdString();
    // The second person is checked, not the first, which proves that reading went on past the
    // first line and that accented letters survived.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT nev FROM zrk_kszt WHERE szemely = 102")).toString(),
              QStringLiteral("Ősz Örs Ödön"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szam FROM zrk_obj_ver")).toString(),
              QStringLiteral(" 3.33 "));
    // After a good run the window returns to its resting state: no file name and both bars at
    // zero.
    EXPECT_EQ(driver.text(QStringLiteral("Label1")), QString());
    EXPECT_EQ(driver.get<QProgressBar>(QStringLiteral("ProgressBar1")).value(), 0);
    EXPECT_EQ(driver.get<QProgressBar>(QStringLiteral("ProgressBar2")).value(), 0);
    EXPECT_EQ(OpenFormCount(), 0);

    // The next opening keeps the folder and shows no file until the folder is chosen again.
    window.Init();
    EXPECT_EQ(window.folder(), folder());
    // The folder text survives a new Init but the list does not, so a kept folder does not mean
    // that its files are shown.
    EXPECT_EQ(driver.get<QListWidget>(QStringLiteral("FileListBox1")).count(), 0);
    driver.type(QStringLiteral("dEdit"), dir.path() + QStringLiteral("/Árvíztűrő tükörfúrógép mappája"));
    testsupport::saveWindowSample(window, QStringLiteral("Tkonvert"));
}

TEST_F(TkonvertTest, NothingStartsWithoutAYesOrInAQueryOnlySession)
{
    writePersons();
    Tkonvert window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    driver.type(QStringLiteral("dEdit"), dir.path());

    dialogs.answerNo();
    driver.press(QStringLiteral("Button1"));
    EXPECT_EQ(dialogs.count(DialogKind::Confirm), 1);
    // messages() leaves the confirmations out; that it is empty means no result or error followed
    // the No.
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // With persons in the instance a second question comes; "Nem" there stops as well.
    addPerson(7);
    dialogs.clear();
    dialogs.answerYes().answerNo();
    driver.press(QStringLiteral("Button1"));
    ASSERT_EQ(dialogs.count(DialogKind::Confirm), 2);
    // The second question states how many persons are already there, here the one added above.
    EXPECT_TRUE(dialogs.texts(DialogKind::Confirm).at(1).contains(QStringLiteral("1 dolgozó")));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    SetReadOnlySession(true);
    dialogs.clear();
    // Two Yes answers are waiting, so the run would go through if the session check came after the
    // questions.
    dialogs.answerYes().answerYes();
    driver.press(QStringLiteral("Button1"));
    EXPECT_EQ(dialogs.count(DialogKind::Confirm), 0);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("A lekérdező felhasználó nem indíthat konvertálást.")});
    // The one person added by hand is still the sole one: none of the three presses converted
    // anything.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt")), 1);
}

TEST_F(TkonvertTest, AFailureIsShownAndLeavesTheInstanceAsItWas)
{
    // The entry date has seven digits instead of eight and is the end of the line, so the very
    // first line of the file stops the run.
    writeFile(QStringLiteral("ypszt.txt"),
              {fixedLine({{1, QStringLiteral("        101")}, {151, QStringLiteral("2009023")}}),
               QStringLiteral("*** VEGE ***")});
    completeFolder();
    Tkonvert window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    driver.type(QStringLiteral("dEdit"), dir.path());
    dialogs.answerYes();
    driver.press(QStringLiteral("Button1"));
    ASSERT_EQ(dialogs.count(DialogKind::Error), 1);
    // The message leads with file name and line number, counted from 1, so the faulty line can be
    // found in the file.
    EXPECT_TRUE(dialogs.texts(DialogKind::Error).first().startsWith(QStringLiteral("ypszt.txt, 1. sor: ")));
    // After a failure the label keeps the file that was being read, unlike after a good run, where
    // it is cleared.
    EXPECT_EQ(driver.text(QStringLiteral("Label1")), folder() + QStringLiteral("ypszt.txt"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt")), 0);
    EXPECT_TRUE(driver.isShown(QStringLiteral("Button1")));
    testsupport::saveWindowSample(window, QStringLiteral("Tkonvert_stopped"));
    driver.press(QStringLiteral("Button1")); // usable again
}

TEST_F(TkonvertTest, TheWipeAsksNamingWhatGoesAndIsForTheAdministratorOnly)
{
    addPerson(101);
    // A setting of the kind the conversion brings in, added so that the wipe can be seen to remove
    // settings as well as persons.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_puy (id, nev, tipus, kod) VALUES (900001, 'PWCEGNEV', 'C', 'Kft.')"));
    Tkonvert window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();

    // The right is tested when the button is pressed, not when the window opens: the flag changes
    // while the window is already showing.
    SetAdminFlag(false);
    driver.press(QStringLiteral("Button2"));
    EXPECT_EQ(dialogs.count(DialogKind::Confirm), 0);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("A konvertált táblákat csak rendszergazda törölheti.")});

    SetAdminFlag(true);
    dialogs.clear();
    dialogs.answerNo();
    driver.press(QStringLiteral("Button2"));
    ASSERT_EQ(dialogs.count(DialogKind::Confirm), 1);
    const QString question = dialogs.texts(DialogKind::Confirm).first();
    EXPECT_TRUE(question.startsWith(QStringLiteral("Valóban töröljem ?"))) << question.toStdString();
    // The question must name the groups of data that will go. fromUtf8 is needed because these
    // words contain accented letters; the column names elsewhere are plain ASCII and can use
    // fromLatin1.
    for (const char* what : {"beállítás", "kód", "jogcím", "minden dolgozó"})
        EXPECT_TRUE(question.contains(QString::fromUtf8(what))) << what;
    // The No left the person in place, so the zero further down is the work of the confirmed wipe.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt")), 1);

    dialogs.clear();
    dialogs.answerYes();
    driver.press(QStringLiteral("Button2"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Kész !")});
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt")), 0);
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWCEGNEV")), QString());
    // Caption, label and the other button are back to normal once the wipe has finished.
    EXPECT_EQ(driver.text(QStringLiteral("Button2")), QStringLiteral("Törlés"));
    EXPECT_EQ(driver.text(QStringLiteral("Label1")), QString());
    EXPECT_TRUE(driver.get<QPushButton>(QStringLiteral("Button1")).isEnabled());
    testsupport::saveWindowSample(window, QStringLiteral("Tkonvert_wiped"));
}

TEST_F(TkonvertTest, ARefusedWipeIsShownAndTheCaptionsComeBack)
{
    addPerson(101);
    // With this table gone the wipe runs into a database error, which is how the test forces a
    // refusal.
    instanceSql(QStringLiteral("DROP TABLE zrk_pszlatuk"));
    Tkonvert window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    dialogs.answerYes();
    driver.press(QStringLiteral("Button2"));
    ASSERT_EQ(dialogs.count(DialogKind::Error), 1) << dialogs.messages().join(u'\n').toStdString();
    EXPECT_EQ(dialogs.count(DialogKind::Information), 0);
    // The person is still there after the error, so a wipe that fails leaves no half-emptied
    // instance behind.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt")), 1);
    // The captions and buttons have to be restored on the failing path too; otherwise the user
    // would be left in front of a window that can no longer be used or closed with its own button.
    EXPECT_EQ(driver.text(QStringLiteral("Button2")), QStringLiteral("Törlés"));
    EXPECT_EQ(driver.text(QStringLiteral("Label1")), QString());
    EXPECT_TRUE(driver.get<QPushButton>(QStringLiteral("Button1")).isEnabled());
    EXPECT_TRUE(driver.get<QPushButton>(QStringLiteral("btnVissza")).isEnabled());
}

} // namespace

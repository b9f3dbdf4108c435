/*
 * Drives the posting windows the way a user would, by typing and clicking through a driver, and
 * checks both the widgets and the rows or files left behind. Each test seeds its data first, then
 * opens one window, calls Init and shows it, because Init fills the lists and defaults from what
 * is already in the database. Messages, questions and path choices go to one scripted dialogs
 * object, so an answer or a path has to be queued before the press that uses it. Widgets are found
 * by object name and tabs by index, so renaming or reordering them in a form breaks a test at run
 * time, not at compile time.
 */
#include "core/ui/OpenForms.h"
#include "platform/data/StoredProc.h"
#include "platform/report/ReportExporter.h"
#include "platform/report_ui/ReportPreview.h"
#include "platform/ui/ScriptedDialogs.h"
#include "posting/accounts/TfFkSzlalist.h"
#include "posting/accounts/TfKoJogcbea.h"
#include "posting/accounts/TfSzlatuk.h"
#include "posting/allocation/TfBerfelo.h"
#include "posting/ledgers/TfFeladIsm.h"
#include "posting/ledgers/TfKonyvfelad2.h"
#include "posting/person/TKonyvel_szemely.h"
#include "tests/posting/PostingFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

// The window belongs to the test body and the driver to this fixture, so the driver may be used
// only while the window returned by open is alive.
class PeripheryWindows : public testsupport::PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        ResetOpenForms();
        context = windowContext();
        // Set after the whole context has been assigned, since that assignment would overwrite it.
        // Windows get the scripted dialogs through the context they are built with.
        context.dialogsOverride = &dialogs;
    }
    // Builds the window and points the driver at it, dropping the previous driver, so one test can
    // drive one window at a time. Init and show are left to the caller, and each test passes the
    // Init arguments its window needs.
    template <class W> std::unique_ptr<W> open()
    {
        auto window = std::make_unique<W>(context);
        driver = std::make_unique<WindowDriver>(*window);
        return window;
    }
    // Runs the posting procedure for 2024 and month 2. The values are set by position, so the
    // indices follow the procedure's parameter order. Expectations such as "Február", "20242" and
    // "2024.02" depend on this period and have to change with it.
    void build()
    {
        platform::StoredProc proc(dm().adoPeldany, QStringLiteral("ZRK_konyvel"));
        proc.declareParameters();
        proc.param(1).setValue(2024);
        proc.param(2).setValue(2);
        proc.execProc();
    }
    // Keeps a copy of a report for viewing, and has no say in whether the test passes. A null
    // preview, an unset variable or a file that can't be opened is skipped silently. The folder
    // must exist already, since QFile does not create directories.
    void savePdf(platform::ReportPreview* preview, const QString& name)
    {
        // An unset variable reads as an empty string, so unset and empty both turn the samples
        // off.
        if (const QString folder = qEnvironmentVariable("ZRK_WINDOW_SAMPLES"); preview && !folder.isEmpty()) {
            QFile pdf(QDir(folder).filePath(name + QStringLiteral(".pdf")));
            if (pdf.open(QIODevice::WriteOnly))
                platform::ReportExporter::write(preview->document(), platform::ExportFormat::Pdf, pdf);
        }
    }
    // Joins the texts of the first page only, so anything a report puts on a later page is not
    // seen by the checks. A null preview gives an empty string, which makes the text expectations
    // fail; a preview that exists must have at least one page.
    QString pageText(platform::ReportPreview* preview)
    {
        return preview ? preview->document().pages.at(0).texts().join(QLatin1Char('\n')) : QString();
    }
    // With no position given, QTest clicks the centre of the label, so the label receives a real
    // press and release.
    void clickLabel(const QString& name) { QTest::mouseClick(&driver->get<QLabel>(name), Qt::LeftButton); }

    // Must stay declared above dialogsInFront, which is built from it: members are initialised in
    // declaration order and destroyed in reverse.
    platform::ScriptedDialogs dialogs;
    const platform::DialogsOverride dialogsInFront{dialogs};
    WindowContext context;
    std::unique_ptr<WindowDriver> driver;
};

// The marker text tells a file that could not be opened from one that is empty, and it shows up in
// the failure output of the callers.
QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Typing in either account field locks the list until the save; an account the chart lacks is fuchsia
// and saved all the same; the flag string shows only where the common parameter allows it.
TEST_F(PeripheryWindows, PayElementAccountsMarkTheRecordChanged)
{
    instanceSql(QStringLiteral("INSERT INTO zrk_pszlatuk (id, szlaszam, szoveg) VALUES (1, '4711', "
                               "'Munkavállalókkal szembeni kötelezettség')"));
    auto window = open<TfKoJogcbea>();
    window->Init();
    driver->show();
    EXPECT_FALSE(driver->isShown(QStringLiteral("lDio")));
    // Init has already selected a record, so the edits below go to jogcim 7, the one the queries
    // at the end read back.
    EXPECT_EQ(driver->text(QStringLiteral("lJogcim")), QStringLiteral("7"));
    EXPECT_FALSE(driver->get<QPushButton>(QStringLiteral("btnRendben")).isEnabled());

    // "471" is only the beginning of the existing 4711, so the invalid mark proves that the lookup
    // wants the whole number.
    driver->type(QStringLiteral("eEszla"), QStringLiteral("471"));
    EXPECT_TRUE(window->isChanged());
    EXPECT_FALSE(driver->get<QTableWidget>(QStringLiteral("gJogcim")).isEnabled());
    EXPECT_TRUE(window->isMarkedInvalid(&driver->get<QLineEdit>(QStringLiteral("eEszla"))));
    // Typing replaces the content of the field: "471" followed by "4711" is saved as 4711. The
    // mark goes away and the name appears at once, before any save.
    driver->type(QStringLiteral("eEszla"), QStringLiteral("4711"));
    EXPECT_FALSE(window->isMarkedInvalid(&driver->get<QLineEdit>(QStringLiteral("eEszla"))));
    EXPECT_EQ(driver->text(QStringLiteral("lEszlaNev")),
              QStringLiteral("Munkavállalókkal szembeni kötelezettség"));
    // An emptied account field has to reach the table as NULL, not as an empty string; the isNull
    // check after the save relies on this.
    driver->type(QStringLiteral("eSzla"), QString());
    driver->press(QStringLiteral("cbFelo"));
    testsupport::saveWindowSample(*window, QStringLiteral("TfKoJogcbea"));
    driver->press(QStringLiteral("btnRendben"));
    EXPECT_FALSE(window->isChanged());
    EXPECT_TRUE(driver->get<QTableWidget>(QStringLiteral("gJogcim")).isEnabled());
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT eszla FROM zrk_jt WHERE jogcim = 7")).toString(),
              QStringLiteral("4711"));
    EXPECT_TRUE(instanceValue(QStringLiteral("SELECT szla FROM zrk_jt WHERE jogcim = 7")).isNull());
    // SUBSTR counts from 1, so this reads characters 20 to 22 of the flag string as the save left
    // them after the cbFelo press.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT SUBSTR(dio, 20, 3) FROM zrk_jt WHERE jogcim = 7")).toString(),
        QStringLiteral("INI"));

    // This row goes to the common database, not the instance one. The second Init on the same
    // window picks it up, so the label hidden at the start is now shown.
    commonSql(QStringLiteral("INSERT INTO zrk_param (kod, nev, ertek) VALUES ('ZRK', 'IDEBE', 'I')"));
    window->Init();
    EXPECT_TRUE(driver->isShown(QStringLiteral("lDio")));
}

// A doubled number is refused in Hungarian with the mode kept; "Rendben" wants a name over four
// characters; the extension reports the count on its button.
TEST_F(PeripheryWindows, TheChartWindowRefusesADoubledAccount)
{
    instanceSql(
        QStringLiteral("INSERT INTO zrk_pszlatuk (id, szlaszam, szoveg) VALUES (1, '4711', 'Bérek')"));
    auto window = open<TfSzlatuk>();
    window->Init();
    driver->show();
    driver->press(QStringLiteral("btnFelvitel"));
    driver->type(QStringLiteral("eSzlaszam"), QStringLiteral("4711"));
    // The name of the existing account appears while the number is being typed. That is only a
    // hint: the refusal comes at the save.
    EXPECT_EQ(driver->text(QStringLiteral("lLetezo")), QStringLiteral("Bérek"));
    // "Béré" has exactly four characters and keeps the button hidden, while "Bérek2" has six and
    // shows it. The accents make "Béré" six bytes in UTF-8, so the limit must count characters,
    // not bytes.
    driver->type(QStringLiteral("eMegnevezes"), QStringLiteral("Béré"));
    EXPECT_FALSE(driver->isShown(QStringLiteral("btnRendben")));
    driver->type(QStringLiteral("eMegnevezes"), QStringLiteral("Bérek2"));
    EXPECT_TRUE(driver->isShown(QStringLiteral("btnRendben")));
    driver->press(QStringLiteral("btnRendben"));
    // An assertion, not an expectation, because first() on an empty list is not allowed.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("már szerepel")))
        << dialogs.messages().first().toStdString();
    EXPECT_EQ(window->mode(), TfSzlatuk::Mode::Insert);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pszlatuk")), 1);

    // Insert mode and the typed name survive the refusal, so correcting the number alone is enough
    // for a second try.
    driver->type(QStringLiteral("eSzlaszam"), QStringLiteral("311"));
    driver->press(QStringLiteral("btnRendben"));
    EXPECT_EQ(window->mode(), TfSzlatuk::Mode::Browsing);
    EXPECT_EQ(driver->get<QTableWidget>(QStringLiteral("gSzlatuk")).rowCount(), 2);
    testsupport::saveWindowSample(*window, QStringLiteral("TfSzlatuk"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("szamlak.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each line holds an eight-character date, the account padded with blanks to nine characters,
    // then the name. Byte F5 is "ő" in the Central European single-byte code pages, so the lookup
    // of "Adott előlegek" below also checks the text conversion.
    file.write(QByteArray("20240101312      Adott el\xf5legek\r\n20240101311      Vev\xf5k\r\n"));
    // Closing writes out the buffered bytes before the window opens the same file.
    file.close();
    driver->press(QStringLiteral("btnBovites"));
    driver->type(QStringLiteral("eKezdoDatum"), QStringLiteral("2024.01.01"));
    // Drops the earlier refusal, so the message count checked after the import covers the import
    // alone.
    dialogs.clear();
    dialogs.choosePath(path);
    driver->press(QStringLiteral("btnBovit"));
    // Of the two lines in the file, 312 is new and 311 was saved above, so one account is added.
    EXPECT_EQ(driver->text(QStringLiteral("btnBovites")), QStringLiteral("A felvett számlák száma : 1."));
    // The LIKE pattern finds the number whether or not it was stored with the trailing blanks of
    // the file field.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szoveg FROM zrk_pszlatuk WHERE szlaszam LIKE '312%'"))
                  .toString(),
              QStringLiteral("Adott előlegek"));
    // "311" typed in the window and "311      " from the file are one number.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral(": 1.")))
        << dialogs.messages().first().toStdString();
}

// The range list: a bound naming no account hides the start panel, reversed bounds too; the list prints.
TEST_F(PeripheryWindows, TheChartListPrintsAValidRange)
{
    instanceSql(QStringLiteral("INSERT INTO zrk_pszlatuk (id, szlaszam, szoveg) VALUES (1, '311', 'Vevők'), "
                               "(2, '312', 'Adott előlegek'), (3, '4711', 'Bérek')"));
    auto window = open<TfFkSzlalist>();
    window->Init();
    driver->show();
    // Init sets the bounds to the first and last account of the chart, so the start panel is
    // available without any typing.
    EXPECT_EQ(driver->text(QStringLiteral("eTol")), QStringLiteral("311"));
    EXPECT_EQ(driver->text(QStringLiteral("eIg")), QStringLiteral("4711"));
    EXPECT_TRUE(driver->isShown(QStringLiteral("pLista")));
    EXPECT_EQ(driver->get<QTableWidget>(QStringLiteral("gSzamlak")).rowCount(), 3);
    // "31" begins two of the numbers but is no account itself, so a prefix does not count as a
    // valid bound.
    driver->type(QStringLiteral("eIg"), QStringLiteral("31"));
    EXPECT_FALSE(driver->isShown(QStringLiteral("pLista")));
    driver->type(QStringLiteral("eIg"), QStringLiteral("312"));
    // The order option sits on the second tab, so that tab is brought forward for the press and
    // the first one restored afterwards.
    driver->get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(1);
    driver->press(QStringLiteral("rbMegnevezes"));
    driver->get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(0);
    // By number 311 would come first. By name "Adott előlegek" precedes "Vevők", which puts 312 in
    // the top row.
    EXPECT_EQ(driver->get<QTableWidget>(QStringLiteral("gSzamlak")).item(0, 0)->text(),
              QStringLiteral("312"));
    // Both bounds now name existing accounts, 4711 and 312, so only their reversed order can hide
    // the panel.
    driver->type(QStringLiteral("eTol"), QStringLiteral("4711"));
    EXPECT_FALSE(driver->isShown(QStringLiteral("pLista")));
    driver->type(QStringLiteral("eTol"), QStringLiteral("311"));
    driver->press(QStringLiteral("btnLista"));
    const QString page = pageText(window->lastPreview());
    EXPECT_TRUE(page.contains(QStringLiteral("Számlarend lista"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Adott előlegek")));
    EXPECT_TRUE(page.contains(QStringLiteral("---------- vége ----------")));
    savePdf(window->lastPreview(), QStringLiteral("TfFkSzlalist_lista"));
    window->lastPreview()->close();
}

// Deleting every template of the period needs the year label, the month label and the period button in
// this order, and a yes; any other order deletes nothing.
TEST_F(PeripheryWindows, TheAllocationsPeriodWideDeletionNeedsThreeClicksAndAYes)
{
    // The settings give March 2024 while the window opens on February, the month that build posts.
    // Changing one without the other leaves the window on a period with no items from build.
    setting(QStringLiteral("PWNAPEV"), QStringLiteral("2024"));
    setting(QStringLiteral("PWNAPHO"), QStringLiteral("3"));
    build();
    auto window = open<TfBerfelo>();
    window->Init();
    driver->show();
    EXPECT_EQ(driver->text(QStringLiteral("lHo")), QStringLiteral("Február"));
    // The same button starts a new template and, pressed again, saves it; editMode moves from
    // Browsing to New and back.
    driver->press(QStringLiteral("btn1"));
    EXPECT_EQ(window->editMode(), TfBerfelo::EditMode::New);
    driver->type(QStringLiteral("eKod"), QStringLiteral("1"));
    driver->type(QStringLiteral("eIdo"), QStringLiteral("160"));
    driver->type(QStringLiteral("eOsztido"), QStringLiteral("40"));
    driver->type(QStringLiteral("eSzla"), QStringLiteral("5411"));
    driver->press(QStringLiteral("btn1"));
    EXPECT_EQ(window->editMode(), TfBerfelo::EditMode::Browsing);
    ASSERT_EQ(driver->get<QTableWidget>(QStringLiteral("gSablon")).rowCount(), 1);
    EXPECT_EQ(driver->text(QStringLiteral("btnAtvetel")), QStringLiteral("Lista"));
    testsupport::saveWindowSample(*window, QStringLiteral("TfBerfelo"));

    // Month label first: nothing armed; then the period button opens no deletion.
    clickLabel(QStringLiteral("lHo"));
    EXPECT_EQ(window->restart(), TfBerfelo::Restart::Normal);
    // The year label takes the first step even after a stray click on the month label. The caption
    // in normal case marks this half-way state.
    clickLabel(QStringLiteral("lEv"));
    EXPECT_EQ(driver->text(QStringLiteral("btnDatum")), QStringLiteral("Újrakezdés"));
    // Pressed half-way, the button only returns to Normal, so the year label has to be clicked
    // again before the month label can arm the deletion.
    driver->press(QStringLiteral("btnDatum"));
    EXPECT_EQ(window->restart(), TfBerfelo::Restart::Normal);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pfelo")), 1);

    clickLabel(QStringLiteral("lEv"));
    clickLabel(QStringLiteral("lHo"));
    // The caption in capitals marks the armed state, the only one in this test from which the
    // button leads to the question.
    EXPECT_EQ(driver->text(QStringLiteral("btnDatum")), QStringLiteral("ÚJRAKEZDÉS!"));
    // The first pass answers no and must leave the template in place. The same clicks with a yes
    // then remove it, so the answer is the only difference between the two.
    dialogs.answerNo();
    driver->press(QStringLiteral("btnDatum"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pfelo")), 1);
    clickLabel(QStringLiteral("lEv"));
    clickLabel(QStringLiteral("lHo"));
    dialogs.answerYes();
    driver->press(QStringLiteral("btnDatum"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pfelo")), 0);
    // Both queued answers were used, so the template survived the first pass because of the no and
    // not because the question was never asked.
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// With received records and no template the button takes over; then "Lista" prints the allocated items.
TEST_F(PeripheryWindows, TheAllocationTakesOverThenLists)
{
    setting(QStringLiteral("PWNAPEV"), QStringLiteral("2024"));
    setting(QStringLiteral("PWNAPHO"), QStringLiteral("3"));
    build();
    // Two records for the same person and period, 120 and 40 hours in different uzem values, are
    // expected to become two templates.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_fogad_kvd (ok, ev, ho, szemely, ora, uzem) VALUES ('I', 2024, 2, 1, "
                       "120, 11), ('I', 2024, 2, 1, 40, 12)"));
    auto window = open<TfBerfelo>();
    window->Init();
    driver->show();
    EXPECT_EQ(driver->text(QStringLiteral("btnAtvetel")), QStringLiteral("Átvétel"));
    // Nothing can be passed on before templates exist; the takeover below enables this button and
    // changes the caption of the other to "Lista".
    EXPECT_FALSE(driver->get<QPushButton>(QStringLiteral("btnFeladas")).isEnabled());
    driver->press(QStringLiteral("btnAtvetel"));
    EXPECT_EQ(driver->text(QStringLiteral("btnAtvetel")), QStringLiteral("Lista"));
    EXPECT_TRUE(driver->get<QPushButton>(QStringLiteral("btnFeladas")).isEnabled());
    EXPECT_EQ(driver->get<QTableWidget>(QStringLiteral("gSablon")).rowCount(), 2);
    // The items side: "Mind 1" ties every item of the person to code 1.
    driver->get<QTableWidget>(QStringLiteral("gTetel")).setCurrentCell(0, 0);
    // A table receives cell clicks on its viewport, and visualItemRect gives viewport coordinates,
    // so the click has to be sent there and not to the table widget.
    QTest::mouseClick(driver->get<QTableWidget>(QStringLiteral("gTetel")).viewport(), Qt::LeftButton, {},
                      driver->get<QTableWidget>(QStringLiteral("gTetel"))
                          .visualItemRect(driver->get<QTableWidget>(QStringLiteral("gTetel")).item(0, 0))
                          .center());
    EXPECT_EQ(window->side(), TfBerfelo::Side::Items);
    EXPECT_EQ(driver->text(QStringLiteral("btn1")), QStringLiteral("Mind 1"));
    driver->press(QStringLiteral("btn1"));
    // Compares the tied items with the person's total, so the check does not depend on how many
    // items the posting creates.
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pftet WHERE szem_id = 1 AND pfelo_kod = 1")),
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pftet WHERE szem_id = 1")));
    // The button that did the takeover now prints, since templates exist.
    driver->press(QStringLiteral("btnAtvetel"));
    const QString page = pageText(window->lastPreview());
    EXPECT_TRUE(page.contains(QStringLiteral("Bérfelosztás analitika"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("5411")) || page.contains(QStringLiteral("541 471 |")))
        << page.toStdString();
    savePdf(window->lastPreview(), QStringLiteral("TfBerfelo_analitika"));
    window->lastPreview()->close();
}

// "Könyvelni" builds the unposted person's items and moves the person to the posted list; "Könyvelésre"
// sends a rejected item back.
TEST_F(PeripheryWindows, ThePersonServicePostsAndSendsBack)
{
    // One posted person so that the year list holds 2024.
    platform::StoredProc proc(dm().adoPeldany, QStringLiteral("ZRK_konyvel_szemely"));
    proc.declareParameters();
    // Person 2 is posted here on its own, by parameter name, which leaves person 1 for the
    // unposted list further down.
    proc.param(QStringLiteral("@xbszem_id")).setValue(2);
    proc.param(QStringLiteral("@xbev")).setValue(2024);
    proc.param(QStringLiteral("@xbho")).setValue(2);
    proc.param(QStringLiteral("@xbdim2")).setValue(QStringLiteral("N"));
    proc.param(QStringLiteral("@xbtelj")).setValue(QDate(2024, 2, 29));
    proc.param(QStringLiteral("@xbcrd")).setValue(QDateTime(QDate(2024, 3, 1), QTime(8, 0)));
    proc.execProc();
    // Has to follow the procedure call, which creates the items. It turns the items with jkod 100
    // into rejected ones, status H with a message, for the second tab to list.
    instanceSql(QStringLiteral("UPDATE zrk_pftet SET statusz = 'H', hmsg = 'Hibás' WHERE jkod = '100'"));
    // QString::arg replaces both occurrences of %1, so month 2 gives the values (2024, 2, 'Hó 2').
    for (int month = 1; month <= 12; ++month)
        instanceSql(
            QStringLiteral("INSERT INTO zrk_pszak (ev, ho, honev) VALUES (2024, %1, 'Hó %1')").arg(month));

    auto window = open<TKonyvel_szemely>();
    window->Init();
    driver->show();
    EXPECT_EQ(window->year(), 2024);
    EXPECT_EQ(window->month(), 2);
    // Only person 2 has been posted so far; the count grows to 2 once person 1 is posted below.
    EXPECT_EQ(driver->get<QTableWidget>(QStringLiteral("gDolgozo")).rowCount(), 1);
    auto& pages = driver->get<QTabWidget>(QStringLiteral("PageControl1"));
    pages.setCurrentIndex(1);
    ASSERT_EQ(driver->get<QTableWidget>(QStringLiteral("gTetel2")).rowCount(), 1);
    driver->press(QStringLiteral("btnKonyvelesre2"));
    EXPECT_EQ(driver->get<QTableWidget>(QStringLiteral("gTetel2")).rowCount(), 0);
    // Sending back clears the status to NULL, so no item may still carry one.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pftet WHERE statusz IS NOT NULL")), 0);

    pages.setCurrentIndex(4);
    ASSERT_EQ(driver->get<QTableWidget>(QStringLiteral("gNemKonyvelt")).rowCount(), 1);
    // The pay elements of the unposted person are listed without a click on the row.
    EXPECT_GT(driver->get<QTableWidget>(QStringLiteral("gJogcimek")).rowCount(), 0);
    testsupport::saveWindowSample(*window, QStringLiteral("TKonyvel_szemely"));
    driver->press(QStringLiteral("btnKonyvelni"));
    EXPECT_EQ(driver->get<QTableWidget>(QStringLiteral("gNemKonyvelt")).rowCount(), 0);
    EXPECT_EQ(driver->get<QTableWidget>(QStringLiteral("gDolgozo")).rowCount(), 2);
    // No date is entered for person 1, yet the items carry the last day of the period, which is
    // the 29th because 2024 is a leap year.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT MAX(telj) FROM zrk_pftet WHERE szem_id = 1")).toDate(),
              QDate(2024, 2, 29));
}

// The SBO run writes its files under PWFKDIR with the period and number and closes.
TEST_F(PeripheryWindows, TheSboRunWritesItsFiles)
{
    QTemporaryDir dir;
    // The setting carries its own trailing slash, and the message repeats it as it stands, hence
    // "/ -ban" in the expected text.
    setting(QStringLiteral("PWFKDIR"), dir.path() + QLatin1Char('/'));
    build();
    auto window = open<TfKonyvfelad2>();
    window->Init();
    driver->show();
    EXPECT_EQ(driver->text(QStringLiteral("btnOkKifh")), QStringLiteral("Lemezreírás"));
    EXPECT_TRUE(driver->get<QRadioButton>(QStringLiteral("RadioGroup2_0")).isChecked());
    driver->press(QStringLiteral("btnOkKifh"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first(),
              QStringLiteral("Az állomány a ") + dir.path() + QStringLiteral("/ -ban található !"));
    // The name joins year and month without padding, 2024 and 2 giving 20242, followed by the
    // number 1.
    const QByteArray written = read(dir.filePath(QStringLiteral("Bérfeladás_20242_1.txt")));
    // The file is written in a single-byte code page, so raw bytes are compared. The plain letter
    // d is written as \x64 because a d right after \xf3 would be read as part of the same hex
    // escape; \x63 and \x64 below are there for the same reason.
    EXPECT_TRUE(written.startsWith("F\xf5k\xf6nyv/\xdcP-k\xf3\x64;Tartozik;"))
        << written.left(40).toStdString();
    EXPECT_TRUE(written.contains("541;450000;;Kov\xe1\x63s \xc1rp\xe1\x64")) << written.toStdString();
    EXPECT_FALSE(window->isVisible());
}

// Kontír and Varial: no target, no file; a Varial account over eight characters is refused with nothing
// written; the listing goes through the work list.
TEST_F(PeripheryWindows, TheLedgerImportNeedsATargetAndRefusesLongFields)
{
    build();
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("kontir.txt"));
    auto window = open<TfFeladIsm>();
    window->Init(QLatin1Char('K'));
    driver->show();
    EXPECT_TRUE(driver->get<QRadioButton>(QStringLiteral("RadioGroup2_1")).isChecked());
    // Pressed before any target is chosen, so this must end in the message.
    driver->press(QStringLiteral("BitBtn3"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first(), QStringLiteral("Cél könyvtárat + filet meg kell adni !"));
    dialogs.choosePath(target);
    driver->press(QStringLiteral("Button1"));
    EXPECT_EQ(driver->text(QStringLiteral("Label2")), target);
    driver->press(QStringLiteral("BitBtn3"));
    // Messages pile up in this test without a clear, so the newest one is read with last().
    EXPECT_EQ(dialogs.messages().last(),
              QStringLiteral("A file ") + target + QStringLiteral("-ra elmentve !"));
    const QByteArray kontir = read(target);
    EXPECT_TRUE(kontir.startsWith("^programname  Kontir 2000 Win32\r\n")) << kontir.left(60).toStdString();
    // Here the month is padded to two digits, 2024.02, unlike the file name of the SBO run.
    EXPECT_TRUE(kontir.contains("^field s35       B\xc9R/2024.02/01\r\n"));
    testsupport::saveWindowSample(*window, QStringLiteral("TfFeladIsm"));

    driver->press(QStringLiteral("BitBtn1"));
    // The listing first fills the work list with rows of type T, and the report checked below
    // comes from the same press.
    EXPECT_GT(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE tipus = 'T'")), 0);
    const QString page = pageText(window->lastPreview());
    EXPECT_TRUE(page.contains(QStringLiteral("Könyvelési tételek"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("-------- Vége --------")));
    savePdf(window->lastPreview(), QStringLiteral("TfFeladIsm_lista"));
    window->lastPreview()->close();

    // Nine digits, one over the limit of eight. The change comes after the Kontír export, so that
    // export still ran with the original accounts.
    instanceSql(QStringLiteral("UPDATE zrk_pftet SET szla = '123456789' WHERE jkod = '100'"));
    // A fresh name is needed: kontir.txt already exists, so only a new path can show that the
    // refused run left no file.
    const QString varial = dir.filePath(QStringLiteral("varial.txt"));
    window->Init(QLatin1Char('V'));
    dialogs.choosePath(varial);
    driver->press(QStringLiteral("Button1"));
    driver->press(QStringLiteral("BitBtn3"));
    // The refusal names the offending account, so the user can find the item to correct.
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("123456789")))
        << dialogs.messages().last().toStdString();
    EXPECT_FALSE(QFile::exists(varial));
}

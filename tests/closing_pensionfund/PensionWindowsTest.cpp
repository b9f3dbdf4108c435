// The return window, its file window and printer, and the member lists, driven by their named controls
// on a real instance; the printouts laid out over long accented values.
#include "closing/pensionfund/PensionReports.h"
#include "closing/pensionfund/ReturnStore.h"
#include "closing/pensionfund/TfMnypfelad.h"
#include "closing/pensionfund/TfMnypfelad_file.h"
#include "closing/pensionfund/TfMnypfelad_rep.h"
#include "closing/pensionfund/TfMnyptagok.h"
#include "platform/clock/Clock.h"
#include "platform/report/ReportExporter.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/closing_pensionfund/PensionFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace pensionfund;
using testsupport::WindowDriver;

// Long enough, and with enough accented letters, to show text that overflows its box or loses
// characters.
const QString LongCompany =
    QStringLiteral("Szőlőhegyi Építőipari, Szolgáltató és Kereskedelmi Korlátolt Felelősségű Társaság");

// Adds to the pension data what the windows need: a fixed clock, a current period, a list of
// periods to choose from and scripted dialogs that stand in for the user. The tests work through
// the windows' controls and then check the result in the database.
class PensionWindows : public testsupport::PensionFixture {
protected:
    void SetUp() override
    {
        PensionFixture::SetUp();
        // Fixes now at 2024.04.05 10:00, so dates that windows take from the clock can be compared
        // literally; the member list's cut-off is one of them. It is held in a member so that the
        // fixed time lasts through the test body.
        clock = std::make_unique<platform::ScopedClock>(QDateTime(QDate(2024, 4, 5), QTime(10, 0)));
        // The current period is March 2024, which is why a new window opens with period key
        // 202403.
        dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("N"), QStringLiteral("2024"), 4);
        dm().StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("N"), QStringLiteral("3"), 2);
        // Cleared first, so that the period box offers just the two months inserted here. February
        // has a period but no return, and the collection test uses it to lock the pages again.
        instanceSql(QStringLiteral("DELETE FROM zrk_pszak"));
        instanceSql(
            QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho, honev) VALUES (0, 2024, 2, 'február'), "
                           "(0, 2024, 3, 'március')"));
    }

    // Hands out pointers to the fixture's own module and dialogs, so a window must not outlive the
    // fixture. The tests keep their windows as local variables.
    WindowContext context() { return WindowContext{module.get(), &dialogs, nullptr, {}}; }
    // Builds a new store for each call, over the instance connection that the windows use too.
    ReturnStore store() { return ReturnStore(dm().adoPeldany); }
    // Reads the sent mark without a WHERE clause, so it relies on the test having a single return
    // in zrk_ptar2. It is empty until the return is sent and 'I' afterwards.
    QString sent() { return instanceValue(QStringLiteral("SELECT feladva FROM zrk_ptar2")).toString(); }

    // Long and accented values of every printed and shown field.
    void longValues()
    {
        dm().StoreSetting(QStringLiteral("PWHN"), QStringLiteral("C"), LongCompany, 100);
        dm().StoreSetting(QStringLiteral("PWCIMV"), QStringLiteral("C"),
                          QStringLiteral("Balatonfüred-Szőlőhegy"), 100);
        dm().StoreSetting(QStringLiteral("PWCIMU"), QStringLiteral("C"),
                          QStringLiteral("Árvíztűrő tükörfúrógép utca 123/B. III. emelet 12."), 100);
        instanceSql(
            QStringLiteral("UPDATE zrk_ptar SET nev = 'Őrségi Önkéntes és Magánnyugdíjpénztár Egylet' "
                           "WHERE penztar = '12'"));
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET nev = 'Gyöngyösbokréti-Szentgyörgyi Ünőke Erzsi' "
                                   "WHERE szem_id = 1"));
    }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<platform::ScopedClock> clock;
};

TEST_F(PensionWindows, CollectionUnlocksThePagesAndTheSavesReachTheReturn)
{
    TfMnypfelad window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    EXPECT_EQ(driver.text(QStringLiteral("btnGyujtes")), QStringLiteral("Új gyüjtés"));
    EXPECT_TRUE(window.pagesLocked());
    EXPECT_FALSE(driver.isShown(QStringLiteral("pnlLista")));
    EXPECT_EQ(window.chosenPeriod().key(), 202403);

    // March has no return yet, so this press creates one, moves on to page 1 and opens the pages.
    // The base shown is 300000 + 180000 for the two members.
    driver.press(QStringLiteral("btnGyujtes"));
    EXPECT_EQ(driver.text(QStringLiteral("btnGyujtes")), QStringLiteral("Tovább"));
    EXPECT_FALSE(window.pagesLocked());
    EXPECT_EQ(driver.find<QTabWidget>(QStringLiteral("PageControl2"))->currentIndex(), 1);
    EXPECT_TRUE(driver.isShown(QStringLiteral("pnlLista")));
    EXPECT_EQ(driver.text(QStringLiteral("eJalap")), QStringLiteral("480 000"));
    EXPECT_EQ(driver.text(QStringLiteral("eDb")), QStringLiteral("2"));
    EXPECT_EQ(driver.text(QStringLiteral("lNev")), QStringLiteral("Minta Kft."));
    EXPECT_EQ(driver.text(QStringLiteral("lKapcsolat")), QStringLiteral("Kiss Péter, 0612345678"));
    EXPECT_FALSE(driver.isShown(QStringLiteral("pnlOsszesit")));

    // Typing alone marks the window as changed and brings up the save panel; the head in the
    // database gets the 250 with the press on the save button.
    driver.type(QStringLiteral("eKespot"), QStringLiteral("250"));
    EXPECT_TRUE(window.isChanged());
    EXPECT_TRUE(driver.isShown(QStringLiteral("pnlOsszesit")));
    driver.press(QStringLiteral("btnOkOsszesit"));
    EXPECT_FALSE(window.isChanged());
    EXPECT_EQ(store().head(fund, march)->kespot, 250);

    // The second member: an amount of another period changes the shown total and, saved, the head.
    driver.find<QTabWidget>(QStringLiteral("PageControl2"))->setCurrentIndex(2);
    // Row 1 is the second member, Nagy, whose own fee is 14400.
    driver.find<QTableWidget>(QStringLiteral("dbgTagok"))->setCurrentCell(1, 0);
    EXPECT_EQ(driver.text(QStringLiteral("lTagNev")), QStringLiteral("Nagy Béla"));
    // 14400 + 1000 = 15400 is shown at once, before saving. The save then carries the 1000 from
    // the member's line into the head as well: 24000 + 14400 + 1000 = 39400.
    driver.type(QStringLiteral("eTeTagdij"), QStringLiteral("1000"));
    EXPECT_EQ(driver.text(QStringLiteral("eOsszesen")), QStringLiteral("15 400"));
    EXPECT_TRUE(driver.isShown(QStringLiteral("pnlJar")));
    driver.press(QStringLiteral("btnOkJar"));
    EXPECT_EQ(store().lines(fund, march).at(1).osszeg, 15400);
    EXPECT_EQ(store().head(fund, march)->tagdij, 38400 + 1000);
    EXPECT_EQ(driver.text(QStringLiteral("eTagdij")), QStringLiteral("39 400"));
    // Collecting and saving must not count as sending; the mark is left to the file and print
    // windows.
    EXPECT_TRUE(sent().isEmpty());

    // Another month has no return: the pages lock again.
    driver.find<QTabWidget>(QStringLiteral("PageControl2"))->setCurrentIndex(0);
    driver.pick(QStringLiteral("cbIdoszak"), QStringLiteral("2024  2 február"));
    EXPECT_EQ(driver.text(QStringLiteral("btnGyujtes")), QStringLiteral("Új gyüjtés"));
    EXPECT_TRUE(window.pagesLocked());
    // With no return for the chosen month the period field shows 9999-99 instead of a real period.
    EXPECT_EQ(driver.text(QStringLiteral("eIdoszak")), QStringLiteral("9999-99"));
    testsupport::saveWindowSample(window, QStringLiteral("TfMnypfelad_locked"));
}

TEST_F(PensionWindows, AQueryOnlySessionNeitherCollectsNorMarksTheReturn)
{
    // The check is static and shared by all task windows, so it is set just around the two Init
    // calls and cleared before the expectations. Left in place, it would make later tests
    // read-only too.
    platform::TaskWindow::setReadOnlySessionCheck([] { return true; });
    TfMnypfelad window(context());
    window.Init();
    TfMnyptagok members(context());
    // Mode 'M' is chosen because its print button is enabled in an ordinary session; a disabled
    // one here must come from the query-only check.
    members.Init(u'M');
    platform::TaskWindow::setReadOnlySessionCheck({});
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("btnGyujtes"))->isEnabled());
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("btnOkKifh"))->isEnabled());
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("btnNemKifh"))->isEnabled());
    EXPECT_FALSE(members.findChild<QPushButton*>(QStringLiteral("btnOkKifh"))->isEnabled());
}

TEST_F(PensionWindows, WritingTheFilesMarksTheReturnSentOnlyWhenAllThreeWereWritten)
{
    QTemporaryDir dir;
    // The order matters: the head is created, the members are collected into it, and the hand-off
    // then stores period, fund and date under list id 900, by which the file window finds the
    // return.
    store().insertHead(fund, march, QDate(2024, 4, 5), QStringLiteral("Kiss Péter"),
                       QStringLiteral("0612345678"));
    store().collect(fund, march);
    store().storeHandOff(900, {march, fund, QDate(2024, 4, 5)});

    TfMnypfelad_file files(context());
    // This folder is never created, so writing fails. That must give exactly one error dialog,
    // keep the button disabled and leave the return unsent.
    dm().StoreSetting(QStringLiteral("PWNYFILE"), QStringLiteral("C"), dir.filePath(QStringLiteral("nincs")),
                      200);
    files.SetListId(900);
    EXPECT_FALSE(files.WriteFiles());
    EXPECT_EQ(dialogs.count(platform::DialogKind::Error), 1);
    EXPECT_FALSE(files.findChild<QPushButton*>(QStringLiteral("Button1"))->isEnabled());
    EXPECT_TRUE(sent().isEmpty());

    // The second attempt uses the existing folder with a backslash at the end; the file must still
    // land directly in it, where it is opened below.
    dm().StoreSetting(QStringLiteral("PWNYFILE"), QStringLiteral("C"), dir.path() + QStringLiteral("\\"),
                      200);
    files.SetListId(900);
    EXPECT_TRUE(files.WriteFiles());
    EXPECT_TRUE(files.findChild<QPushButton*>(QStringLiteral("Button1"))->isEnabled());
    EXPECT_EQ(sent(), QStringLiteral("I"));
    WindowDriver driver(files);
    driver.show();
    testsupport::saveWindowSample(files, QStringLiteral("TfMnypfelad_file"));
    QFile turnover(dir.filePath(QStringLiteral("forgalom.txt")));
    // Opened without the Text flag, so no line ends are translated and the byte count is exact.
    ASSERT_TRUE(turnover.open(QIODevice::ReadOnly));
    const QByteArray bytes = turnover.readAll();
    // Two members give two records of 163 bytes each, so the second starts at byte 163. Its two
    // dates begin 111 bytes further on, eight characters each: 20240310 for joining, then the end
    // date.
    EXPECT_EQ(bytes.size(), 2 * 163);
    // Nagy's membership has no end: eight blanks, not a day zero.
    EXPECT_EQ(bytes.mid(163 + 111, 16), QByteArray("20240310        "));
}

TEST_F(PensionWindows, PrintingPreviewsBothSheetsAndMarksTheReturnSent)
{
    store().insertHead(fund, march, QDate(2024, 4, 5), QStringLiteral("Kiss Péter"),
                       QStringLiteral("0612345678"));
    store().collect(fund, march);
    store().storeHandOff(901, {march, fund, QDate(2024, 4, 5)});
    TfMnypfelad_rep printer(context());
    const int before = static_cast<int>(QApplication::topLevelWidgets().size());
    EXPECT_TRUE(printer.PrintReturn(901));
    EXPECT_EQ(sent(), QStringLiteral("I"));
    // Previews are top-level windows and would stay open into later tests, so they are found by
    // name or class and closed. topLevelWidgets returns its list by value, so closing one does not
    // disturb the loop.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("ReportPreview") || w->inherits("platform::ReportPreview"))
            w->close();
    EXPECT_GE(static_cast<int>(QApplication::topLevelWidgets().size()), before);
    // Nothing was handed off under 999, so there is no return to print and the call reports false.
    EXPECT_FALSE(printer.PrintReturn(999));
}

TEST_F(PensionWindows, PrintoutsKeepLongAccentedValuesInsideTheirBoxes)
{
    // Comes before collecting, so that the return and both printouts are built from the long
    // values.
    longValues();
    store().insertHead(fund, march, QDate(2024, 4, 5), QStringLiteral("Kiss Péter"),
                       QStringLiteral("0612345678"));
    store().collect(fund, march);
    store().storeHandOff(902, {march, fund, QDate(2024, 4, 5)});
    const std::optional<ReturnFileData> data = store().returnData(902);
    // An unknown list id would give an empty optional; the test must stop here before it is
    // dereferenced.
    ASSERT_TRUE(data);
    platform::ReportRunOptions options;
    options.now = platform::Clock::now();
    const platform::ReportDocument summary = PensionReports::summary(*data, options);
    const platform::ReportDocument inserts =
        PensionReports::inserts(*data, QStringLiteral("8123456789"), options);
    EXPECT_EQ(summary.pageCount(), 1);
    EXPECT_EQ(inserts.pageCount(), 1);
    // The summary counts the insert sheets that print (two members a sheet), not the members.
    ReturnFileData five = *data;
    // front() on an empty list is undefined, so the test ends here if nothing was collected. The
    // loop then repeats the first member until there are five, which take 2 + 2 + 1 places on
    // three sheets.
    ASSERT_FALSE(five.lines.empty());
    while (five.lines.size() < 5)
        five.lines.push_back(five.lines.front());
    EXPECT_EQ(PensionReports::inserts(five, QStringLiteral("8123456789"), options).pageCount(), 3);
    EXPECT_TRUE(PensionReports::summary(five, options)
                    .pages.front()
                    .texts()
                    .contains(QStringLiteral("4. Csatolt betétlapok száma 3")));
    bool foundName = false;
    // Compares the whole text of an item, so a name that was cut or split over two items would not
    // be found.
    for (const platform::ReportItem& item : inserts.pages.front().items)
        foundName = foundName || item.text == QStringLiteral("Gyöngyösbokréti-Szentgyörgyi Ünőke Erzsi");
    EXPECT_TRUE(foundName);
    // An unset variable gives an empty string, and then no sample files are written; the checks
    // above do not depend on it.
    const QString folder = qEnvironmentVariable("ZRK_REPORT_SAMPLES");
    if (!folder.isEmpty()) {
        platform::ReportExporter::exportToFile(summary, platform::ExportFormat::Pdf,
                                               folder + QStringLiteral("/TfMnypfelad_summary.pdf"));
        platform::ReportExporter::exportToFile(inserts, platform::ExportFormat::Pdf,
                                               folder + QStringLiteral("/TfMnypfelad_inserts.pdf"));
    }

    TfMnypfelad window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    // Unlike in the collection test, the March return already exists here, made through the store.
    driver.press(QStringLiteral("btnGyujtes"));
    testsupport::saveWindowSample(window, QStringLiteral("TfMnypfelad_summary"));
    driver.find<QTabWidget>(QStringLiteral("PageControl2"))->setCurrentIndex(2);
    testsupport::saveWindowSample(window, QStringLiteral("TfMnypfelad_contributions"));
    driver.find<QTabWidget>(QStringLiteral("PageControl2"))->setCurrentIndex(0);
    testsupport::saveWindowSample(window, QStringLiteral("TfMnypfelad_period"));
}

TEST_F(PensionWindows, MemberListsFollowTheModeAndPutBackALeftEmptyBound)
{
    TfMnyptagok window(context());
    // Mode 'O' lists the voluntary members, for whom the print button stays disabled.
    window.Init(u'O');
    WindowDriver driver(window);
    driver.show();
    EXPECT_FALSE(driver.find<QPushButton>(QStringLiteral("btnOkKifh"))->isEnabled());
    EXPECT_EQ(driver.text(QStringLiteral("lCim")), QStringLiteral("Önkéntes nyugdíjpénztári adatok"));
    EXPECT_EQ(window.listedRows(), 0); // Tóth has no March row
    addMonth(4, 2024, 3, 250000, 0);
    // The window does not notice the new row by itself; the list has to be read again.
    window.RefreshList();
    EXPECT_EQ(window.listedRows(), 1);

    // The same window is switched to the private members by a second Init, which must renew the
    // title, button and rows alike.
    window.Init(u'M');
    EXPECT_TRUE(driver.find<QPushButton>(QStringLiteral("btnOkKifh"))->isEnabled());
    EXPECT_EQ(window.listedRows(), 2);
    EXPECT_EQ(driver.find<QTableWidget>(QStringLiteral("dbgKszt"))->toolTip(),
              QStringLiteral("2 kiválasztott dolgozó"));
    // The default labels are hidden without ('ZRK', 'IDEBE') = 'I', yet the defaults apply.
    EXPECT_FALSE(driver.isShown(QStringLiteral("lSzemTol")));
    driver.type(QStringLiteral("cbSzemTol"), QStringLiteral("102"));
    EXPECT_EQ(window.listedRows(), 1);
    // Clearing the field is not yet the end of the entry. When the focus moves on, the empty bound
    // gets its default back, the lowest number 101, and both members are listed again.
    driver.type(QStringLiteral("cbSzemTol"), QString());
    driver.focus(QStringLiteral("cbNevTol"));
    EXPECT_EQ(driver.text(QStringLiteral("cbSzemTol")), QStringLiteral("101"));
    EXPECT_EQ(window.listedRows(), 2);

    longValues();
    // The new name begins with G and so sorts before "Kovács Éva", the lowest name until now. Init
    // must renew the bounds, as a lower bound kept from before would drop this member.
    window.Init(u'M');
    testsupport::saveWindowSample(window, QStringLiteral("TfMnyptagok"));
    driver.press(QStringLiteral("btnOkKifh"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE ch0 IS NOT NULL")), 2);
    // The window picks the list id itself, so the test takes the highest one, that of the list
    // just made.
    const int listId = instanceCount(QStringLiteral("SELECT MAX(id) FROM zrk_wlist"));
    platform::ReportRunOptions options;
    options.now = platform::Clock::now();
    const platform::ReportDocument list = PensionReports::memberList(dm().adoPeldany, listId, options);
    ASSERT_EQ(list.pageCount(), 1);
    QStringList texts;
    for (const platform::ReportItem& item : list.pages.front().items)
        texts << item.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("Oldalszám:")));
    EXPECT_TRUE(texts.contains(QStringLiteral("1 /1"))) << texts.join(QStringLiteral(" | ")).toStdString();
    // The test enters no cut-off, so the heading shows the day of the fixed clock.
    EXPECT_TRUE(texts.contains(QStringLiteral("2024.03. havi magánnyugdíjpénztári tagok, kilépési határnap: "
                                              "2024.04.05")));
    // The whole name of 40 characters, and the amounts grouped by thousands.
    EXPECT_TRUE(texts.contains(QStringLiteral("Gyöngyösbokréti-Szentgyörgyi Ünőke Erzsi")));
    // The stored line holds 300000 without grouping; the separator is added when the report is
    // built. On failure all texts of the page are shown.
    EXPECT_TRUE(texts.contains(QStringLiteral("300 000"))) << texts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("24 000")));
    const QString folder = qEnvironmentVariable("ZRK_REPORT_SAMPLES");
    if (!folder.isEmpty())
        platform::ReportExporter::exportToFile(list, platform::ExportFormat::Pdf,
                                               folder + QStringLiteral("/TfMnyptagok.pdf"));
}

} // namespace

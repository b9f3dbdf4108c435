/*
 * Drives the three posting windows through their widgets and checks the outcome in the database,
 * in the written files and in the recorded dialogs. A test prepares settings and items, opens a
 * window with open(), calls Init() and then types, ticks and presses by widget name through the
 * driver. Message boxes and file choices go to the scripted dialogs, whose answers have to be set
 * before the press that asks for them. The widget names, captions and file bytes are therefore
 * part of what these tests fix.
 */
#include "core/ui/OpenForms.h"
#include "platform/report/ReportExporter.h"
#include "platform/report_ui/ReportPreview.h"
#include "platform/ui/ScriptedDialogs.h"
#include "posting/reposting/TfUjrakonyvel.h"
#include "posting/run/TfKonyvfelad1.h"
#include "posting/settings/TfKoBeallit.h"
#include "tests/posting/PostingFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

class PostingWindows : public testsupport::PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        // The register of open forms outlives a single test, so it is cleared before a window is
        // opened.
        ResetOpenForms();
        context = windowContext();
        // The context carries the scripted dialogs to the windows opened from it, so this has to
        // be set before open().
        context.dialogsOverride = &dialogs;
    }
    // Creates the window and points the driver at it, replacing the driver of an earlier window.
    // The caller owns the window and must keep it alive for as long as it uses the driver or a
    // widget reference obtained from it.
    template <class W> std::unique_ptr<W> open()
    {
        auto window = std::make_unique<W>(context);
        driver = std::make_unique<WindowDriver>(*window);
        return window;
    }
    QString value(const char* key)
    {
        return instanceValue(
                   QStringLiteral("SELECT kod FROM zrk_puy WHERE UPPER(nev) = '%1'").arg(QLatin1String(key)))
            .toString();
    }
    bool checked(const QString& name) { return driver->get<QCheckBox>(name).isChecked(); }
    // A click flips the box, so the result depends on its state before. Qt ignores a click on a
    // disabled box.
    void tick(const QString& name) { driver->get<QCheckBox>(name).click(); }

    // Declared before dialogsInFront, which takes a reference to it: members are built in this
    // order and destroyed in reverse.
    platform::ScriptedDialogs dialogs;
    const platform::DialogsOverride dialogsInFront{dialogs};
    WindowContext context;
    std::unique_ptr<WindowDriver> driver;
};

// Returns the raw bytes, so line ends and single-byte letters can be compared exactly. A file that
// cannot be opened gives "<missing>" and so differs from an empty one.
QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// The row-3 and row-7 captions by the payroll year.
TEST_F(PostingWindows, TheSettingsCaptionsFollowTheYear)
{
    const struct {
        const char* year;
        const char* row3;
        const char* row7;
        bool row1Enabled;
    } cases[] = {
        {"2011", "Nyugdíjbiztosítási járulék :", "27%-os egészségügyi  hozzájárulás :", true},
        {"2012", "SZOCHO 2012 : ", "27%-os egészségügyi  hozzájárulás :", false},
        {"2024", "SZOCHO 2012-től : ", "14%-os egészségügyi  hozzájárulás : : ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        // The year is stored before the window is opened, and each case gets a new window.
        setting(QStringLiteral("PWNAPEV"), QString::fromLatin1(c.year));
        auto window = open<TfKoBeallit>();
        window->Init();
        EXPECT_EQ(driver->text(QStringLiteral("lSor3")), QString::fromUtf8(c.row3));
        EXPECT_EQ(driver->text(QStringLiteral("lSor7")), QString::fromUtf8(c.row7));
        // Only the caption is greyed from 2012 on; the account field beside it stays open for
        // input.
        EXPECT_EQ(driver->get<QLabel>(QStringLiteral("lSor1")).isEnabled(), c.row1Enabled);
        EXPECT_TRUE(driver->get<QWidget>(QStringLiteral("eT1")).isEnabled());
        window->close();
    }
}

// Loading ticks the classes of a two-letter value and enables them with the dimension; the letter
// fields take their letters; saving writes ten letters and each row's own boxes, then closes.
TEST_F(PostingWindows, TheSettingsWindowLoadsAndSavesEveryKey)
{
    // A value shorter than ten letters, as the window has to cope with when loading; the check
    // after saving expects it filled up to "IINNNNNNNN".
    setting(QStringLiteral("PWDIM2SOR"), QStringLiteral("II"));
    setting(QStringLiteral("PWDIM3"), QStringLiteral("N"));
    setting(QStringLiteral("PWFKDIR"), QStringLiteral("C:\\Könyvelés\\Főkönyvi feladás\\libra.txt"));
    auto window = open<TfKoBeallit>();
    window->Init();
    // The window has to be visible here, or the later check that saving closed it would prove
    // nothing.
    driver->show();
    EXPECT_TRUE(checked(QStringLiteral("cbDim2")));
    EXPECT_TRUE(checked(QStringLiteral("cbDim2_0")));
    EXPECT_TRUE(checked(QStringLiteral("cbDim2_1")));
    EXPECT_FALSE(checked(QStringLiteral("cbDim2_2")));
    // Box 5 is unticked but enabled, because the second dimension is in use. The same box of the
    // third dimension is locked until cbDim3 is ticked.
    EXPECT_TRUE(driver->get<QCheckBox>(QStringLiteral("cbDim2_5")).isEnabled());
    EXPECT_FALSE(driver->get<QCheckBox>(QStringLiteral("cbDim3_5")).isEnabled());
    tick(QStringLiteral("cbDim3"));
    EXPECT_TRUE(driver->get<QCheckBox>(QStringLiteral("cbDim3_5")).isEnabled());
    EXPECT_EQ(driver->text(QStringLiteral("eT3")), QStringLiteral("561"));
    testsupport::saveWindowSample(*window, QStringLiteral("TfKoBeallit"));

    driver->type(QStringLiteral("eFgyujt"), QStringLiteral("j"));
    EXPECT_EQ(driver->text(QStringLiteral("eFgyujt")), QStringLiteral("J"));
    // The field replaces a letter it does not know by N at once, before anything is saved.
    driver->type(QStringLiteral("eFk6"), QStringLiteral("x"));
    EXPECT_EQ(driver->text(QStringLiteral("eFk6")), QStringLiteral("N"));
    driver->type(QStringLiteral("eT10"), QStringLiteral("4621"));
    // The widgets count from one: cb3_2 belongs to PWEPJ3, cb3_9 to PWSTART3 and eT10 to
    // PW25SZJAT. The neighbouring boxes PWEUJ3 and PWSTART4 are checked below to have stayed N.
    tick(QStringLiteral("cb3_2"));
    tick(QStringLiteral("cb3_9"));
    driver->press(QStringLiteral("btnOk"));

    // On failure the recorded messages are printed, since they tell why the save did not go
    // through.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(value("PWFGYUJT"), QStringLiteral("J"));
    EXPECT_EQ(value("PWFK6"), QStringLiteral("N"));
    EXPECT_EQ(value("PWDIM2SOR"), QStringLiteral("IINNNNNNNN"));
    EXPECT_EQ(value("PWDIM3"), QStringLiteral("I"));
    EXPECT_EQ(value("PWEPJ3"), QStringLiteral("I"));
    EXPECT_EQ(value("PWEUJ3"), QStringLiteral("N"));
    EXPECT_EQ(value("PWSTART3"), QStringLiteral("I"));
    EXPECT_EQ(value("PWSTART4"), QStringLiteral("N"));
    EXPECT_EQ(value("PW25SZJAT"), QStringLiteral("4621"));
    // The path was not touched and has to survive loading and saving with its backslashes and
    // accented letters.
    EXPECT_EQ(value("PWFKDIR"), QStringLiteral("C:\\Könyvelés\\Főkönyvi feladás\\libra.txt"));
}

TEST_F(PostingWindows, TheSettingsWindowNamesAnUpdateOnlyKeyWithoutItsRow)
{
    // The row is removed before Init(), and a value is typed for it, so the save has something it
    // cannot store.
    instanceSql(QStringLiteral("DELETE FROM zrk_puy WHERE nev = 'PWEUJT'"));
    auto window = open<TfKoBeallit>();
    window->Init();
    driver->show();
    driver->type(QStringLiteral("eT1"), QStringLiteral("4711"));
    driver->press(QStringLiteral("btnOk"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("PWEUJT")));
}

// Re-posting asks first; "Nem" changes nothing, "Igen" rebuilds the month and the list shows its items.
TEST_F(PostingWindows, RepostingAsksThenRebuildsTheMonth)
{
    // Replaces the closed months of the fixture, so that the row numbers used in the list below
    // are certain.
    instanceSql(QStringLiteral("DELETE FROM zrk_pszak"));
    instanceSql(QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho, lezarva, lezarva_d) VALUES "
                               "(0, 2024, 1, 'I', '2024-02-03'), (0, 2024, 2, 'I', '2024-03-05')"));
    // One template in February; it is what makes the window show its warning labels for that
    // month.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_pfelo (id, szem_id, ev, ho, kod, tipus) VALUES (1, 1, 2024, 2, 1, 'I')"));
    auto window = open<TfUjrakonyvel>();
    window->Init();
    driver->show();
    auto& periods = driver->get<QTableWidget>(QStringLiteral("DBGrid1"));
    ASSERT_EQ(periods.rowCount(), 2);
    // The newest month comes first and is already selected, so the labels describe February
    // without a click.
    EXPECT_EQ(periods.item(0, 0)->text(), QStringLiteral("2024.02"));
    EXPECT_EQ(periods.item(0, 2)->text(), QStringLiteral("2024.03.05"));
    EXPECT_EQ(driver->text(QStringLiteral("lIdoszak")), QStringLiteral("2024.02.29"));
    EXPECT_TRUE(driver->isShown(QStringLiteral("lFelosztas")));
    EXPECT_TRUE(driver->isShown(QStringLiteral("lTorlodik")));

    // The answer is set before the press, because the question is asked while the press is being
    // handled.
    dialogs.answerNo();
    driver->press(QStringLiteral("btnOk"));
    // No items were inserted in this test, so any row here would come from a rebuild that ran in
    // spite of the "Nem".
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pftet")), 0);

    dialogs.answerYes();
    driver->press(QStringLiteral("btnOk"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pftet WHERE telj = '2024-02-29'")), 11);
    EXPECT_EQ(driver->get<QTableWidget>(QStringLiteral("DBGrid2")).rowCount(), 11);
    EXPECT_TRUE(driver->get<QPushButton>(QStringLiteral("btnVissza")).isEnabled());
    // The waiting label must be gone again once the rebuild is over.
    EXPECT_FALSE(driver->isShown(QStringLiteral("lVarakozas")));
    testsupport::saveWindowSample(*window, QStringLiteral("TfUjrakonyvel"));

    // January has no templates; a failing rebuild shows the error, keeps February's items, and the
    // buttons come back.
    periods.setCurrentCell(1, 0);
    EXPECT_FALSE(driver->isShown(QStringLiteral("lFelosztas")));
    // February has to be selected again, or the failing rebuild would run for January and the
    // count of 11 would say nothing about keeping old items.
    periods.setCurrentCell(0, 0);
    // A word in place of a number makes the rebuild fail in the database.
    instanceSql(QStringLiteral("UPDATE zrk_puy SET kod = 'sok' WHERE nev = 'PWBR2024_SZOCHO'"));
    dialogs.answerYes();
    driver->press(QStringLiteral("btnOk"));
    EXPECT_EQ(dialogs.count(platform::DialogKind::Error), 1);
    // Still the 11 items of the first rebuild: the failed one neither emptied the month nor added
    // to it.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pftet WHERE telj = '2024-02-29'")), 11);
    EXPECT_TRUE(driver->get<QPushButton>(QStringLiteral("btnOk")).isEnabled());
    EXPECT_TRUE(driver->get<QPushButton>(QStringLiteral("btnNem")).isEnabled());
}

// Libra 3S: the first press lists and freezes the selection, the second writes the file without the
// total row and closes with the message naming the setting's value.
TEST_F(PostingWindows, TheLibraRunListsThenWrites)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("libra3s.txt"));
    setting(QStringLiteral("PWFKDIR"), path);
    // Fills February with items through the database procedure itself, so the test does not depend
    // on the re-posting window. The parameters must be declared before their values are set: first
    // the year, then the month.
    platform::StoredProc build(dm().adoPeldany, QStringLiteral("ZRK_konyvel"));
    build.declareParameters();
    build.param(1).setValue(2024);
    build.param(2).setValue(2);
    build.execProc();

    auto window = open<TfKonyvfelad1>();
    window->Init(QLatin1Char('A'));
    driver->show();
    EXPECT_EQ(driver->text(QStringLiteral("btnOkKifh")), QStringLiteral("Lista indul"));
    EXPECT_EQ(driver->text(QStringLiteral("lIdoszak")), QStringLiteral("2024.02.29"));
    auto& itemised = driver->get<QTableWidget>(QStringLiteral("DBGrid0"));
    // Eleven items and the total in the last row, index 11. The table keeps the trailing blank of
    // "összesen : ".
    ASSERT_EQ(itemised.rowCount(), 12);
    EXPECT_EQ(itemised.item(11, 0)->text(), QStringLiteral("összesen : "));
    EXPECT_EQ(itemised.item(11, 9)->text(), QStringLiteral("1104952"));
    // Choosing the merged grouping brings up its own table and moves the order choice along with
    // it.
    driver->get<QRadioButton>(QStringLiteral("RadioGroup2_1")).click();
    EXPECT_TRUE(driver->isShown(QStringLiteral("DBGrid1")));
    EXPECT_TRUE(driver->get<QRadioButton>(QStringLiteral("RadioGroup1_1")).isChecked());
    testsupport::saveWindowSample(*window, QStringLiteral("TfKonyvfelad1"));

    driver->press(QStringLiteral("btnOkKifh"));
    ASSERT_NE(window->lastPreview(), nullptr);
    EXPECT_EQ(window->lastPreview()->pageCount(), 1);
    const QString page = window->lastPreview()->document().pages.at(0).texts().join(QLatin1Char('\n'));
    EXPECT_TRUE(page.contains(QStringLiteral("Összevont főkönyvi feladás"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Időszak : 2024.02.29")));
    EXPECT_TRUE(page.contains(QStringLiteral("----------  Vége  ----------")));
    // With the environment variable set, the list is also saved as a PDF to look at. Nothing is
    // asserted about it, and without the variable the step is skipped.
    if (const QString folder = qEnvironmentVariable("ZRK_WINDOW_SAMPLES"); !folder.isEmpty()) {
        QFile pdf(QDir(folder).filePath(QStringLiteral("TfKonyvfelad1_lista.pdf")));
        if (pdf.open(QIODevice::WriteOnly))
            platform::ReportExporter::write(window->lastPreview()->document(), platform::ExportFormat::Pdf,
                                            pdf);
    }
    window->lastPreview()->close();
    // The button now stands for the second step. The choices are locked so that the file holds
    // what was listed, and up to this point no file may exist.
    EXPECT_EQ(driver->text(QStringLiteral("btnOkKifh")), QStringLiteral("Lemezreírás"));
    EXPECT_FALSE(driver->get<QRadioButton>(QStringLiteral("RadioGroup2_0")).isEnabled());
    EXPECT_FALSE(driver->get<QTableWidget>(QStringLiteral("DBGrid5")).isEnabled());
    EXPECT_FALSE(QFile::exists(path));

    driver->press(QStringLiteral("btnOkKifh"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first(),
              QStringLiteral("Az állomány a ") + path + QStringLiteral(" -ban található !"));
    EXPECT_FALSE(window->isVisible());
    // The file ends in a line feed, so split() yields an empty last piece: header + 6 groups + 1
    // empty piece = 8, and 8 - 2 = 6. A total row would make it 7. A missing file gives a single
    // piece and stops at the check for two.
    const QList<QByteArray> lines = read(path).split('\n');
    // The header with the merged grouping's row count, then one line per group; no total row.
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines.first().startsWith("      0        TRIVALON"));
    EXPECT_EQ(lines.size() - 2, 6) << "six groups of accounts and dimensions after the header";
}

// Kulcs: the three files under the prefix with the period; "Fájlba írás" exports the shown grouping
// with zero items, and nothing when no name is chosen.
TEST_F(PostingWindows, KulcsFilesAndTheSemicolonExport)
{
    QTemporaryDir dir;
    // The setting is used as the beginning of the file names; the period and the extension are
    // appended to it.
    setting(QStringLiteral("PWFKDIR"), dir.filePath(QStringLiteral("kulcs_")));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_pftet (id, szem_id, ev, ho, telj, szoveg, jkod, jnev, szla, eszla, "
                       "szla2, tartozik, kovetel) VALUES "
                       "(1, 1, 2024, 2, '2024-02-29', 'Kovács Árpád               100', '100', 'Alapbér', "
                       "'541', '471', 'K100', 452300, 0), "
                       "(2, 2, 2024, 2, '2024-02-29', 'Őri Tünde                  100', '100', 'Alapbér', "
                       "'541', '471', 'K100', -512, 0), "
                       "(3, 2, 2024, 2, '2024-02-29', 'Őri Tünde                    7', '7', 'Prémium', "
                       "'541', '479', NULL, 0, 0)"));
    auto window = open<TfKonyvfelad1>();
    window->Init(QLatin1Char('K'));
    driver->show();
    // This run starts with the merged grouping already chosen.
    EXPECT_TRUE(driver->get<QRadioButton>(QStringLiteral("RadioGroup2_1")).isChecked());

    const QString exported = dir.filePath(QStringLiteral("export.txt"));
    dialogs.choosePath(exported);
    driver->press(QStringLiteral("Button1"));
    // 452300 - 512 = 451788 for the two items on 541/471. The item on 541/479 keeps its line
    // although it amounts to 0, and its missing third account leaves the field empty.
    EXPECT_EQ(read(exported), QByteArray(". ;541;471;K100;;;;;;451788\r\n. ;541;479;;;;;;;0\r\n"));
    driver->get<QRadioButton>(QStringLiteral("RadioGroup2_2")).click();
    dialogs.choosePath(exported);
    driver->press(QStringLiteral("Button1"));
    // The element number is padded to four places, so 7 comes before 100. The letter é is the
    // single byte E9, not UTF-8. Choosing the same path again replaces the first export. In C++ a
    // hex escape swallows all hex digits after it; here the m and the r end it.
    EXPECT_EQ(read(exported),
              QByteArray("   7 Pr\xe9mium;541;479;;;;;;;0\r\n 100 Alapb\xe9r;541;471;K100;;;;;;451788\r\n"));
    dialogs.choosePath(QString());
    driver->press(QStringLiteral("Button1"));

    // Back to the itemised grouping: the files below need one line per item, while the merged one
    // would add up 452300 and -512.
    driver->get<QRadioButton>(QStringLiteral("RadioGroup2_0")).click();
    driver->press(QStringLiteral("btnOkKifh"));
    // In this run one press writes the files and closes; there is no listing step before it.
    EXPECT_FALSE(window->isVisible());
    // "20242" is the year followed by the month without a leading zero. The item with zero amounts
    // is left out here, unlike in the export, so the numbering stops at 2.
    EXPECT_EQ(read(dir.filePath(QStringLiteral("kulcs_20242.001"))),
              QByteArray("10000001;541;452300;0;KULCS0000001;;;;;;;;;0;;;\r\n"
                         "10000002;541;-512;0;KULCS0000002;;;;;;;;;0;;;\r\n"));
    EXPECT_EQ(read(dir.filePath(QStringLiteral("kulcs_20242.002"))),
              QByteArray("10000001;;;;;;;;;\r\n10000002;;;;;;;;;\r\n"));
    // The comparison stops before the á of the name and so does not depend on how that letter is
    // encoded.
    EXPECT_TRUE(read(dir.filePath(QStringLiteral("kulcs_20242.csv"))).startsWith("5;;471;KULCS0000001;;Kov"));
}

// "QueryText" shows the itemised statement only where the common parameter allows it.
TEST_F(PostingWindows, QueryTextShowsTheStatementOnlyWhenAllowed)
{
    auto window = open<TfKonyvfelad1>();
    window->Init(QLatin1Char('A'));
    // The action is looked up under the table it belongs to and triggered directly, so the window
    // need not be shown.
    QAction* queryText = driver->get<QTableWidget>(QStringLiteral("DBGrid0"))
                             .findChild<QAction*>(QStringLiteral("aQueryText"));
    ASSERT_NE(queryText, nullptr);
    queryText->trigger();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    commonSql(QStringLiteral("INSERT INTO zrk_param (kod, nev, ertek) VALUES ('ZRK', 'IDEBE', 'I')"));
    // The same window and action now respond, so the parameter is looked up at each trigger and
    // not remembered from opening.
    queryText->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith(
        QStringLiteral("SELECT * FROM (SELECT telj, bizonylat, szoveg")));
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("UNION ALL")));
}

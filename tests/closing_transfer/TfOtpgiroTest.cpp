// The transfer run window driven through its named controls: the opening in both modes, the list,
// the file of one payout and the batch file of several, with the "sent" counter raised only after the
// file was written.
#include "closing/transfer/TfOtpgiro.h"
#include "closing/transfer/TfOtpgiro_file.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/OpenForms.h"
#include "platform/clock/Clock.h"
#include "platform/report/ReportExporter.h"
#include "platform/report_ui/ReportPreview.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/closing_transfer/TransferRunFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

// Keeps the file window and the run window as two objects. The file window is built in SetUp() and
// handed to the run window in open(), so a test can still change settings before the run window
// reads them in Init(), and can ask the file window afterwards whether a file was written.
class TfOtpgiroTest : public transfersample::TransferRunFixture {
protected:
    void SetUp() override
    {
        TransferRunFixture::SetUp();
        ResetOpenForms();
        context = windowContext();
        context.dialogsOverride = &dialogs;
        writer = std::make_unique<TfOtpgiro_file>(context);
    }
    void TearDown() override
    {
        // Released from the user to the used: the driver refers to the run window, and the run
        // window was given a plain pointer to the file window.
        driver.reset();
        window.reset();
        writer.reset();
        SessionFixture::TearDown();
    }

    // Mode 'A' works on the payouts of the period, mode 'M' repeats failed transfers. The file
    // window is attached before Init(), and the window is shown only after the driver is in place.
    void open(QChar mode)
    {
        window = std::make_unique<TfOtpgiro>(context);
        window->setFileWindow(writer.get());
        window->Init(mode);
        driver = std::make_unique<WindowDriver>(*window);
        driver->show();
    }
    QTableView& payouts() { return driver->get<QTableView>(QStringLiteral("DBGrid5")); }
    QTableView& persons() { return driver->get<QTableView>(QStringLiteral("dbgJt")); }
    // Trims the text so that padding in a column does not affect the comparison.
    QString cell(QTableView& grid, int row, int column)
    {
        return grid.model()->index(row, column).data().toString().trimmed();
    }
    // Presses "Lemezre írás" and closes the file window with "Ok" once it shows (when it does).
    void writeFile()
    {
        // The handler is registered before the press, because the press does not return while a
        // modal window is open. Registered afterwards, it would come too late and the test would
        // hang.
        testsupport::whenModalOpens([](QWidget& modal) { modal.close(); }, 3000);
        driver->press(QStringLiteral("btnNemKifh"));
    }

    // Fixes "today" at 29 March 2024 before SetUp() runs, since members are initialised when the
    // fixture is constructed. The expected debit and credit dates are counted from this day.
    platform::ScopedClock clock{QDateTime(QDate(2024, 3, 29), QTime(9, 0))};
    platform::ScriptedDialogs dialogs;
    WindowContext context;
    std::unique_ptr<TfOtpgiro_file> writer;
    std::unique_ptr<TfOtpgiro> window;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(TfOtpgiroTest, OpensOnTheNewestPayoutOfThePeriodAtBankTwo)
{
    open(QLatin1Char('A'));
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Feladás pénzintézeteknek")));
    EXPECT_EQ(OpenFormCount(), 1);
    EXPECT_EQ(window->chosenBank(), 2);
    EXPECT_EQ(driver->text(QStringLiteral("lBankNev")), QStringLiteral("Kereskedelmi és Hitelbank Zrt."));
    // Two days after the fixed date. 31 March 2024 is a Sunday, so the proposed date is not moved
    // to a working day.
    EXPECT_EQ(driver->get<QDateEdit>(QStringLiteral("deTerheles")).date(), QDate(2024, 3, 31));
    EXPECT_EQ(driver->get<QDateEdit>(QStringLiteral("deJovairas")).date(), QDate(2024, 3, 31));
    EXPECT_EQ(driver->get<QSpinBox>(QStringLiteral("seSorszam")).value(), 1);
    EXPECT_EQ(driver->text(QStringLiteral("lFormatum")), QStringLiteral("Formátum: UGIRO (alapeset)"));

    ASSERT_EQ(payouts().model()->rowCount(), 2);
    // The newest payout is the last row, and it is the one selected at opening; the fields below
    // show its values.
    EXPECT_EQ(payouts().currentIndex().row(), 1);
    EXPECT_EQ(driver->text(QStringLiteral("eFokifsz")), QStringLiteral("4"));
    EXPECT_EQ(driver->text(QStringLiteral("eHonev")), QStringLiteral("március"));
    EXPECT_EQ(driver->text(QStringLiteral("eMegjegyzes")), QStringLiteral("Márciusi bér"));
    EXPECT_EQ(driver->text(QStringLiteral("eDatum")), QStringLiteral("2024.03.28 14:15"));
    // Sent once: pale red; sent twice: red.
    EXPECT_EQ(payouts().model()->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(255, 196, 196));
    EXPECT_EQ(payouts().model()->index(1, 1).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(255, 100, 100));

    ASSERT_EQ(persons().model()->rowCount(), 2);
    EXPECT_EQ(cell(persons(), 1, 1), QStringLiteral("Szentgyörgyvölgyi Árvíztűrő Ödönné"));
    EXPECT_EQ(persons().toolTip(), QStringLiteral("2 kiválasztott dolgozó"));
    EXPECT_TRUE(driver->isShown(QStringLiteral("btnNemKifh")));
    testsupport::saveWindowSample(*window, QStringLiteral("TfOtpgiro"));

    // Another payout and another bank follow into the fields and the persons.
    payouts().setCurrentIndex(payouts().model()->index(0, 0));
    EXPECT_EQ(driver->text(QStringLiteral("eFokifsz")), QStringLiteral("3"));
    EXPECT_EQ(persons().model()->rowCount(), 1);
    // Bank 5 has nobody in this payout, and with an empty list the write button is hidden, so no
    // empty file can be started here.
    driver->pick(QStringLiteral("cbBankKivalasztas"), QStringLiteral("5 Posta"));
    EXPECT_EQ(window->chosenBank(), 5);
    EXPECT_EQ(persons().model()->rowCount(), 0);
    EXPECT_FALSE(driver->isShown(QStringLiteral("btnNemKifh")));
}

TEST_F(TfOtpgiroTest, RepeatModeListsTheFailedTransfersWithoutAPayout)
{
    open(QLatin1Char('M'));
    EXPECT_TRUE(window->windowTitle().startsWith(
        QStringLiteral("Meghiúsult munkabérutalások ismételt feladása pénzintézeteknek")));
    EXPECT_FALSE(driver->get<QGroupBox>(QStringLiteral("gbKifizetes")).isVisible());
    // Repeat mode proposes the current day itself, without the added days seen in mode 'A'.
    EXPECT_EQ(driver->get<QDateEdit>(QStringLiteral("deTerheles")).date(), QDate(2024, 3, 29));
    ASSERT_EQ(persons().model()->rowCount(), 1);
    EXPECT_EQ(cell(persons(), 0, 1), QStringLiteral("Kovács Éva"));

    // The path has to be queued before the button is pressed, since the save dialog takes its
    // answer at that moment.
    dialogs.choosePath(target("ismetelt.cat"));
    writeFile();
    EXPECT_TRUE(writer->FileWritten()) << dialogs.messages().join(QLatin1Char('\n')).toStdString();
    // Looks the amount up by the id of the run just started, so rows of other runs cannot satisfy
    // the check. The conversion to double makes the comparison independent of the numeric type the
    // database returns.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT osszeg FROM zrk_wotpugiro WHERE id = %1 AND szem_id = 1")
                                .arg(window->lastRunId()))
                  .toDouble(),
              3000);
}

// The caption is the function's title followed by the session's tail, once.
TEST_F(TfOtpgiroTest, TheCaptionCarriesTheSessionTailOnce)
{
    // The provider is set through a free function and would outlive this window, so it is cleared
    // right after the opening and cannot affect later tests. The title has been built by then and
    // keeps its tail.
    SetSessionCaptionProvider([] { return QStringLiteral(" * Minta Kft * kiss * 2024.04"); });
    open(QLatin1Char('A'));
    SetSessionCaptionProvider({});
    EXPECT_EQ(window->windowTitle().count(QStringLiteral("Minta Kft")), 1)
        << window->windowTitle().toStdString();
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" * Minta Kft * kiss * 2024.04")));
}

TEST_F(TfOtpgiroTest, NoPayoutInThePeriodShowsTheEmptyDefaultsAndNoButtons)
{
    // Moves the period to a month without payouts.
    setting("PWNAPHO", QStringLiteral("4"));
    open(QLatin1Char('A'));
    EXPECT_EQ(payouts().model()->rowCount(), 0);
    // The year shown is a fixed default, not the year of the clock, which stands at 2024.
    EXPECT_EQ(driver->text(QStringLiteral("eEv")), QStringLiteral("2017"));
    EXPECT_EQ(driver->text(QStringLiteral("eFokifsz")), QStringLiteral("0"));
    EXPECT_EQ(persons().model()->rowCount(), 0);
    EXPECT_FALSE(driver->isShown(QStringLiteral("btnOkKifh")));
}

TEST_F(TfOtpgiroTest, SettingsThatAreNotWholeNumbersStopTheOpening)
{
    // One setting at a time is made unreadable and then put back to "1", so each failure can come
    // only from the key under test.
    for (const char* key : {"PWLI_BANK_NAPJA", "PWLI_BANK_FAJLFORMA"}) {
        setting(key, QStringLiteral("két"));
        // A local window is used because Init() is expected to throw. A failed opening must not
        // stay in the count of open windows, which OpenFormCount() reports for all of them.
        TfOtpgiro w(context);
        EXPECT_ANY_THROW(w.Init(QLatin1Char('A'))) << key;
        EXPECT_FALSE(w.isCountedOpen());
        setting(key, QStringLiteral("1"));
    }
    // An empty day count means one day.
    setting("PWLI_BANK_NAPJA", QString());
    open(QLatin1Char('A'));
    // 29 March plus one day.
    EXPECT_EQ(driver->get<QDateEdit>(QStringLiteral("deTerheles")).date(), QDate(2024, 3, 30));
}

TEST_F(TfOtpgiroTest, ListStartsARunAndPrintsItsTransfers)
{
    open(QLatin1Char('A'));
    driver->press(QStringLiteral("btnOkKifh"));
    const int run = window->lastRunId();
    ASSERT_GT(run, 0);
    // The two persons of the selected payout and one totals row.
    EXPECT_EQ(wotpugiroRows(run), 3);
    EXPECT_NE(window->lastPreview(), nullptr);
    EXPECT_EQ(rowCount(QStringLiteral("zrk_wlista1"), run), 2 + 6); // a long name takes two lines
    // Printing a list leaves no parameter row behind; a run that writes a file keeps one, as the
    // test of the single payout shows.
    EXPECT_EQ(rowCount(QStringLiteral("zrk_wlist"), run), 0);
    // Sample reports are exported only when the environment variable names a folder. The folder is
    // created first, because the exports write straight into it.
    if (!qEnvironmentVariableIsEmpty("ZRK_REPORT_SAMPLES")) {
        QDir().mkpath(qEnvironmentVariable("ZRK_REPORT_SAMPLES"));
        platform::ReportExporter::exportToFile(
            window->lastPreview()->document(), platform::ExportFormat::Pdf,
            QDir(qEnvironmentVariable("ZRK_REPORT_SAMPLES")).filePath(QStringLiteral("TfOtpgiro.pdf")));
        platform::ReportExporter::exportToFile(
            window->lastPreview()->document(), platform::ExportFormat::Xlsx,
            QDir(qEnvironmentVariable("ZRK_REPORT_SAMPLES")).filePath(QStringLiteral("TfOtpgiro.xlsx")));
    }
    // The test disposes of the preview itself, while the run window still exists.
    delete window->lastPreview();
}

TEST_F(TfOtpgiroTest, CancellingTheSaveDialogDoesNothing)
{
    open(QLatin1Char('A'));
    // The table is counted beforehand instead of being expected empty, so rows already there do
    // not matter.
    const int before = instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wotpugiro"));
    // No path was queued, so the save dialog counts as cancelled. The button is pressed directly,
    // without writeFile(), because no modal file window should open.
    driver->press(QStringLiteral("btnNemKifh"));
    EXPECT_EQ(dialogs.count(platform::DialogKind::SaveFile), 1);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wotpugiro")), before);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist")), 0);
    // The chosen path is remembered only once the dialog has been accepted.
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWOTPFILE")), QString());
    EXPECT_FALSE(writer->FileWritten());
}

TEST_F(TfOtpgiroTest, TheFileOfOnePayoutIsWrittenAndItsCounterKept)
{
    open(QLatin1Char('A'));
    // The number set here has to arrive as k1 in the run's parameter row, from which the file
    // window takes it.
    driver->get<QSpinBox>(QStringLiteral("seSorszam")).setValue(7);
    // Given without an extension; ".cat" has to be added, both in the stored setting and in the
    // file's name.
    dialogs.choosePath(target("utalas"));
    writeFile();
    const int run = window->lastRunId();
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWOTPFILE")), target("utalas.cat"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT k1 FROM zrk_wlist WHERE id = %1").arg(run)).toDouble(), 7);
    EXPECT_TRUE(writer->FileWritten()) << dialogs.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFile::exists(target("utalas.cat")));
    EXPECT_EQ(wotpugiroRows(run), 3);
    // Both counters keep the values they had at opening, one and two: writing the file of a single
    // payout does not raise them.
    EXPECT_EQ(sentCount(3), 1);
    EXPECT_EQ(sentCount(4), 2);
}

TEST_F(TfOtpgiroTest, TheBatchFileTakesEverySelectedPayoutAndMarksThemOnlyWhenWritten)
{
    setting("PWLI_BANK_FAJLFORMA", QStringLiteral("4"));
    // All counters start from zero, so each later value is exactly the number of times a payout
    // was marked.
    instanceSql(QStringLiteral("UPDATE zrk_naplo SET bankba_feladva = 0"));
    open(QLatin1Char('A'));
    EXPECT_EQ(driver->text(QStringLiteral("lFormatum")), QStringLiteral("Formátum: Budapest Bank kötegelt"));

    // Nothing selected: no procedure, no counter, a run without rows.
    writeFile();
    // The batch format takes its path from the configured prefix and does not ask for one. A run
    // id is still assigned with nothing selected, but not even a totals row is stored under it.
    EXPECT_EQ(dialogs.count(platform::DialogKind::SaveFile), 0);
    EXPECT_EQ(wotpugiroRows(window->lastRunId()), 0);
    EXPECT_EQ(sentCount(3) + sentCount(4), 0);

    // Both payouts into one run; the file cannot be written, so neither counts as sent.
    payouts().selectAll();
    // The folder does not exist, so the failure comes only when the file is opened, after the rows
    // have been stored.
    setting("PWLI_BANK_BB_ELOTAG", target("nincs/ilyen/mappa/bb_"));
    writeFile();
    EXPECT_FALSE(writer->FileWritten());
    // One person of payout 3, two of payout 4 and a single totals row for the whole run. They
    // remain although the file failed, so stored rows alone do not mean that a payout was sent.
    EXPECT_EQ(wotpugiroRows(window->lastRunId()), 4);
    EXPECT_EQ(sentCount(3) + sentCount(4), 0);

    setting("PWLI_BANK_BB_ELOTAG", target("bb_"));
    // Selected again so that the test does not depend on the selection surviving the previous
    // write.
    payouts().selectAll();
    writeFile();
    EXPECT_TRUE(writer->FileWritten()) << dialogs.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(wotpugiroRows(window->lastRunId()), 4);
    // Each payout is raised once, from 0 to 1; the failed attempt before has left no trace in the
    // counters.
    EXPECT_EQ(sentCount(3), 1);
    EXPECT_EQ(sentCount(4), 1);
    // Payout 2 is not among the two listed rows, so selecting everything must not reach it.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT bankba_feladva FROM zrk_naplo WHERE fokifsz = 2")), 0);
}

} // namespace

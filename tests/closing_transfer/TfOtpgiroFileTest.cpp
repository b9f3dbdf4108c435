/*
 * Stores a complete transfer run in the database, has the window turn it into a bank file and
 * compares the bytes with golden files. The fixture writes the settings, the run's parameter row
 * in zrk_wlist and its rows in zrk_wotpugiro, then builds the window. A test names the run and
 * format with SetRun() and starts the writing either directly with WriteFile() or by showing the
 * window. Output goes to a temporary folder, and failures are read from the scripted dialogs.
 */
#include "closing/transfer/TfOtpgiro_file.h"
#include "core/ui/OpenForms.h"
#include "platform/data/Query.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/closing_transfer/TransferSample.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

// A golden file that cannot be opened fails the test by name and yields empty bytes, so the cause
// is visible beside the failed comparison.
QByteArray golden(const char* name)
{
    QFile file(QStringLiteral(TRANSFER_GOLDEN_DIR "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Returns empty bytes for a file that is missing as well as for an empty one. Tests that care
// about the difference ask QFile::exists instead.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The golden run stored as the transfer run leaves it: the parameter row in the work list, the item rows
// (stored in the reverse of the file's order) and the totals row, beside a row of another run.
class TransferWindowFixture : public testsupport::SessionFixture {
protected:
    // The number 501 is also written out in SQL texts of this fixture and of the test with the
    // wide amount, so they have to change together.
    static constexpr int runId = 501;

    void SetUp() override
    {
        SessionFixture::SetUp();
        ResetOpenForms();
        // The output paths below are built from this folder, so there is no point in going on
        // without it.
        ASSERT_TRUE(folder.isValid());
        const transfer::TransferSettings s = transfersample::goldenSettings();
        // The two output locations point into the temporary folder; the other values come from the
        // sample settings that belong to the golden files. Changing one of those can change the
        // bytes written.
        const std::pair<const char*, QString> settings[] = {
            {"PWOTPFILE", folder.filePath(QStringLiteral("banki.cat"))},
            {"PWADO", s.taxNumber},
            {"PWMNB", s.companyAccount},
            {"PWHN", s.companyName},
            {"PWLI_BANK_UZEMKOD", s.serviceCode},
            {"PWLI_BANK_JOGCIM", s.legalTitle},
            {"PWLI_BANK_P_FELADO_A", s.postalSenderId},
            {"PWLI_BANK_P_FELADO", s.postalPrintSender},
            {"PWLI_BANK_P_BIZONYL", s.postalVoucherType},
            {"PWLI_BANK_P_FJEGYZEK", s.postalSenderList},
            {"PWLI_BANK_BB_UGYFEL", s.batchCustomer},
            {"PWLI_BANK_BB_ELOTAG", folder.filePath(QStringLiteral("bb_"))},
            {"PWLI_BANK_KODLAP", s.codePage},
            {"PWLI_BANK_KODKONVERZ", s.convertLetters},
        };
        for (const auto& [key, value] : settings)
            dm().StoreSetting(QString::fromLatin1(key), QStringLiteral("C"), value, 255);

        const transfer::TransferRunData run = transfersample::goldenRun();
        platform::Query params(dm().adoPeldany,
                               QStringLiteral("INSERT INTO zrk_wlist (id, k1, dat1, dat2) VALUES "
                                              "(:id, :k1, :dat1, :dat2)"));
        // The row is found by the run's id. Both dates are bound as midnight timestamps, and k1
        // carries the daily number.
        params.bind(QStringLiteral("id"), runId)
            .bind(QStringLiteral("k1"), run.dailyNumber)
            .bind(QStringLiteral("dat1"), QDateTime(run.debitDate, QTime(0, 0)))
            .bind(QStringLiteral("dat2"), QDateTime(run.creditDate, QTime(0, 0)));
        params.execSql();
        // Each item keeps its place in the file as ssz = index + 1 although it is inserted last to
        // first. With two items, ssz 2 goes in before ssz 1, so a reader relying on insertion
        // order would produce a wrong file. The index is a signed qsizetype, which lets the loop
        // end when it drops below zero.
        for (qsizetype i = run.items.size() - 1; i >= 0; --i)
            insertItem(runId, run.items.at(i), static_cast<int>(i) + 1);
        // This row belongs to run 502. If the window did not filter by run id, it would appear as
        // an extra item and break the comparison.
        insertItem(runId + 1, run.items.first(), 1);
        // The totals row shares the table with the items and is told apart by szem_id 0 and jogcim
        // 99999, where the items have a person and jogcim 300.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_wotpugiro (id, ev, bank, szem_id, jogcim, osszeg, dij, ssz) "
                           "VALUES (501, 2024, 2, 0, 99999, 254321, 470, 3)"));

        context = windowContext();
        context.dialogsOverride = &dialogs;
        window = std::make_unique<TfOtpgiro_file>(context);
        driver = std::make_unique<WindowDriver>(*window);
    }
    void TearDown() override
    {
        // The driver refers to the window, so it is released first.
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    void insertItem(int id, const transfer::TransferItem& item, int ssz)
    {
        // Bank 2, jogcim 300 and partner '1' are fixed for the item rows; the rest comes from the
        // sample item. The person's number is text in the sample and is converted once for szem_id
        // and once for szemely, so it has to be numeric: toInt() would turn other text into 0.
        platform::Query q(
            dm().adoPeldany,
            QStringLiteral("INSERT INTO zrk_wotpugiro (id, ev, bank, fokifsz, szem_id, jogcim, osszeg, dij, "
                           "ssz, partner, nev, acimi, acimv, acimu, bszam, szoveg, szoveg2, szemely, "
                           "szemelynev) VALUES (:id, :ev, 2, :fokifsz, :szem_id, 300, :osszeg, :dij, "
                           ":ssz, '1', :nev, :acimi, :acimv, :acimu, :bszam, :szoveg, :szoveg2, "
                           ":szemely, :szemelynev)"));
        q.bind(QStringLiteral("id"), id)
            .bind(QStringLiteral("ev"), item.ev)
            .bind(QStringLiteral("fokifsz"), item.fokifsz)
            .bind(QStringLiteral("szem_id"), item.szemely.toInt())
            .bind(QStringLiteral("osszeg"), item.osszeg)
            .bind(QStringLiteral("dij"), item.dij)
            .bind(QStringLiteral("ssz"), ssz)
            .bind(QStringLiteral("nev"), item.nev)
            .bind(QStringLiteral("acimi"), item.acimi)
            .bind(QStringLiteral("acimv"), item.acimv)
            .bind(QStringLiteral("acimu"), item.acimu)
            .bind(QStringLiteral("bszam"), item.bszam)
            .bind(QStringLiteral("szoveg"), item.szoveg)
            .bind(QStringLiteral("szoveg2"), item.szoveg2)
            .bind(QStringLiteral("szemely"), item.szemely.toInt())
            .bind(QStringLiteral("szemelynev"), item.szemelynev);
        q.execSql();
    }

    QString target(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    bool okEnabled() const { return driver->get<QPushButton>(QStringLiteral("bOk")).isEnabled(); }

    QTemporaryDir folder;
    platform::ScriptedDialogs dialogs;
    WindowContext context;
    std::unique_ptr<TfOtpgiro_file> window;
    std::unique_ptr<WindowDriver> driver;
};

// One row of the format table: the name becomes the end of the test's name and may therefore hold
// only letters, digits and underscores; file is the expected output name and golden the file to
// compare with.
struct StoredCase {
    const char* name;
    int format;
    const char* file;
    const char* golden;
};

class TfOtpgiroFileFormatTest : public TransferWindowFixture,
                                public ::testing::WithParamInterface<StoredCase> {};

TEST_P(TfOtpgiroFileFormatTest, WritesTheStoredRunAsItsGoldenFile)
{
    const StoredCase& c = GetParam();
    window->SetRun(runId, c.format);
    // Writes without showing the window. If it fails, the dialog texts are printed, since they
    // give the reason.
    EXPECT_TRUE(window->WriteFile()) << dialogs.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(window->WrittenPath(), target(c.file));
    EXPECT_EQ(fileBytes(target(c.file)), golden(c.golden));
    EXPECT_TRUE(okEnabled());
    const auto& bar = driver->get<QProgressBar>(QStringLiteral("ProgressBar1"));
    // The bar has to end full, so the last step is reported too and not just the ones before it.
    EXPECT_EQ(bar.value(), bar.maximum());
    EXPECT_EQ(bar.maximum(), 2);
}

// The output name depends on the format. Formats 1 to 3 use the configured path as it is, format 0
// gets a name of its own in the same folder, and format 4 continues the configured prefix: "bb_"
// becomes "bb_BB__2024__0007.txt".
INSTANTIATE_TEST_SUITE_P(
    Formats, TfOtpgiroFileFormatTest,
    ::testing::Values(StoredCase{"OtpOld", 0, "M12345678.31", "format0.txt"},
                      StoredCase{"Ugiro", 1, "banki.cat", "format1.txt"},
                      StoredCase{"EdifactPayord", 2, "banki.cat", "format2.txt"},
                      StoredCase{"Postal", 3, "banki.cat", "format3.txt"},
                      StoredCase{"BatchRecord", 4, "bb_BB__2024__0007.txt", "format4.txt"}),
    [](const ::testing::TestParamInfo<StoredCase>& param) { return std::string(param.param.name); });

using TfOtpgiroFileTest = TransferWindowFixture;

TEST_F(TfOtpgiroFileTest, WritesOnceWhenShownAfterSetRunNotOnEveryActivation)
{
    // These replace the fixture's values after the window was built, and the 852 golden file is
    // still expected. The settings therefore have to be read when the run is written, not in the
    // constructor.
    dm().StoreSetting(QStringLiteral("PWLI_BANK_KODLAP"), QStringLiteral("C"), QStringLiteral("852"), 4);
    dm().StoreSetting(QStringLiteral("PWLI_BANK_KODKONVERZ"), QStringLiteral("C"), QStringLiteral("I"), 1);
    window->SetRun(runId, 1);
    // SetRun() only prepares the run; the button stays disabled until a file has been written.
    EXPECT_FALSE(okEnabled());
    driver->show();
    EXPECT_TRUE(window->FileWritten());
    EXPECT_EQ(fileBytes(target("banki.cat")), golden("format1_852.txt"));
    EXPECT_EQ(driver->text(QStringLiteral("lFormatum")), QStringLiteral("Formátum: UGIRO (alapeset)"));
    // Only the end of the label is compared; the full path is expected in the tooltip.
    EXPECT_TRUE(driver->text(QStringLiteral("lFile")).endsWith(QStringLiteral("banki.cat")));
    EXPECT_EQ(driver->get<QLabel>(QStringLiteral("lFile")).toolTip(), target("banki.cat"));
    testsupport::saveWindowSample(*window, QStringLiteral("TfOtpgiro_file"));

    // Showing the still-open window again writes nothing.
    ASSERT_TRUE(QFile::remove(target("banki.cat")));
    // With the file removed, a second write would show as the file reappearing.
    window->hide();
    driver->show();
    EXPECT_FALSE(QFile::exists(target("banki.cat")));
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // "Ok" closes the window.
    driver->press(QStringLiteral("bOk"));
    EXPECT_FALSE(window->isVisible());
    // A new run writes again.
    window->SetRun(runId, 1);
    driver->show();
    EXPECT_TRUE(QFile::exists(target("banki.cat")));
}

TEST_F(TfOtpgiroFileTest, AnAmountTooWideIsReportedAndNothingIsWritten)
{
    // The amount has 11 digits and the field holds 10. Person 3 is the second item by ssz, hence
    // the "2." in the expected message.
    instanceSql(
        QStringLiteral("UPDATE zrk_wotpugiro SET osszeg = 12345678901 WHERE id = 501 AND szemely = 3"));
    // An earlier file stands at the target path to show that a refused run leaves it untouched:
    // the amounts have to be checked before the target is opened for writing, which would truncate
    // it.
    QFile old(target("banki.cat"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier file\r\n");
    old.close();

    window->SetRun(runId, 1);
    driver->show();
    EXPECT_FALSE(window->FileWritten());
    EXPECT_FALSE(okEnabled());
    EXPECT_EQ(
        dialogs.messages(),
        QStringList{QStringLiteral("A(z) 2. tétel (3, Őri Győző) összege (12345678901) nem fér el a 10 jegyű "
                                   "mezőben; a feladási állomány nem készült el.")});
    EXPECT_EQ(fileBytes(target("banki.cat")), QByteArray("earlier file\r\n"));
}

TEST_F(TfOtpgiroFileTest, RefusesARunWithoutParametersAndAnUnknownFormat)
{
    // No parameter row exists for run 777, so there are no dates to write.
    window->SetRun(777, 1);
    EXPECT_FALSE(window->WriteFile());
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral(
                                      "A(z) 777 feladásnak nincs terhelési és jóváírási dátuma; a feladási "
                                      "állomány nem készült el.")});
    // Forgets the first refusal's message, so that the check below sees only what the unknown
    // format causes. Format 5 lies outside 0 to 4 and is refused without a message.
    dialogs.clear();
    window->SetRun(runId, 5);
    EXPECT_FALSE(window->WriteFile());
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_FALSE(okEnabled());
    EXPECT_FALSE(QFile::exists(target("banki.cat")));
}

TEST_F(TfOtpgiroFileTest, AnUnwritableFolderIsReported)
{
    // The folder "nincs" is never created, so the file cannot be opened.
    dm().StoreSetting(QStringLiteral("PWOTPFILE"), QStringLiteral("C"),
                      folder.filePath(QStringLiteral("nincs/banki.cat")), 255);
    window->SetRun(runId, 1);
    EXPECT_FALSE(window->WriteFile());
    // Has to stop the test on a mismatch, because first() must not be called on an empty list.
    // Only the start of the message is compared, as the part after the colon can vary with the
    // system.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith(QStringLiteral("A feladási állomány nem írható: ")));
    EXPECT_FALSE(okEnabled());
}

} // namespace

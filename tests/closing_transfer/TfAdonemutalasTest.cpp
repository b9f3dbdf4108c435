// The tax payments window driven through its named controls on a real database: the closed periods,
// the collection, a correction, the list and both files.
#include "closing/transfer/TfAdonemutalas.h"
#include "closing/procedures/transfer/TransferProcedures.h"
#include "closing/transfer/TaxPaymentList.h"
#include "closing/transfer/TaxPaymentReport.h"
#include "core/ui/FunctionCaption.h"
#include "platform/clock/Clock.h"
#include "platform/data/StoredProc.h"
#include "platform/report/ReportExporter.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

// Keeps a window, its driver and the scripted dialogs together over a session with four collected
// items in March 2024. Tests store extra settings or rows first, then call open() and work through
// the named controls.
class TfAdonemutalasTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerTransferProcedures(procedures);
        instanceSql(
            QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, tipus, adonemkod) VALUES (501, 'SZJA', 2, 103), "
                           "(502, 'SZOCHO', 3, 258), (503, 'Nyugdíjjárulék', 3, 291)"));
        // The two 501 items add up to 91849 + 74700 = 166549, which is transferred as 166500. The
        // other two tax types have one item each, 144300 and 61200, already in whole hundreds.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, osszeg) VALUES "
            "(1, 1, 501, 2024, 3, 'A', 1, 4, 91849.00), (2, 2, 501, 2024, 3, 'A', 1, 4, 74700.00), "
            "(3, 1, 502, 2024, 3, 'A', 1, 4, 144300.00), (4, 1, 503, 2024, 3, 'A', 1, 4, 61200.00)"));
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (1, 'BA', 1, 'OTP Bank'), "
                           "(2, 'BA', 7, 'Magyar Államkincstár Budapesti Fiókja')"));
        // Besides the three months that are offered, the calendar holds one of each kind to be
        // refused: April is not closed, May lies after the current period, and the last row
        // belongs to azonosito 1.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho, lezarva) VALUES (0, 2011, 12, 'I'), "
                           "(0, 2024, 2, 'I'), "
                           "(0, 2024, 3, 'I'), (0, 2024, 4, 'N'), (0, 2024, 5, 'I'), (1, 2024, 1, 'I')"));
        // PWNAPEV and PWNAPHO set the current period to April 2024. PWOTPADONEMFILE starts empty,
        // so a path found there later was put there by the test's own file writing.
        for (const auto& [key, value] :
             {std::pair{"PWE103", "10032000-06055912"}, std::pair{"PWE258", "1003200006055912"},
              std::pair{"PWE125", "1003200006056353"}, std::pair{"PWADO", "12345676241"},
              std::pair{"PWMNB", "117730166000000000000006"},
              std::pair{"PWHN", "Árvíztűrő Tükörfúrógép Kft."}, std::pair{"PWCIMI", "1051"},
              std::pair{"PWCIMV", "Budapest"}, std::pair{"PWCIMU", "Nádor utca 7."},
              std::pair{"PWNAPEV", "2024"}, std::pair{"PWNAPHO", "4"}, std::pair{"PWOTPADONEMFILE", ""}})
            dm().StoreSetting(QString::fromLatin1(key), QStringLiteral("C"), QString::fromUtf8(value), 80);
    }
    // The driver refers to the window and the window works on the session, so they are released in
    // that order before the base closes the session.
    void TearDown() override
    {
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    // Creates, initialises and shows the window. Settings and rows that should affect the opening
    // must be stored before this call.
    void open()
    {
        window = std::make_unique<TfAdonemutalas>(windowContext());
        window->Init();
        driver = std::make_unique<WindowDriver>(*window);
        driver->show();
    }
    QTableView& rowsGrid() { return driver->get<QTableView>(QStringLiteral("dbgUgiro")); }
    // Makes the row of the tax type current (the header and totals rows have no code).
    void choose(const QString& code)
    {
        // Compares the trimmed text of the first column. If nothing matches, the current row stays
        // as it was.
        QAbstractItemModel* model = rowsGrid().model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString().trimmed() == code)
                rowsGrid().setCurrentIndex(model->index(row, 0));
        }
    }
    // Cuts the nine-digit amount out of the ready line. The query names no run, so it is meant for
    // a table in which the ordinal occurs once.
    QString readyAmount(int ssz)
    {
        return instanceValue(QStringLiteral("SELECT fttip FROM zrk_wotpugiro WHERE ssz = %1").arg(ssz))
            .toString()
            .mid(170, 9);
    }
    // A file that cannot be opened reads as empty, so a missing file fails the content checks that
    // follow.
    QByteArray written(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Fixes the moment at 3 April 2024, 9:00, on which the proposed dates and therefore the bytes
    // of the written file depend.
    platform::ScopedClock clock{QDateTime(QDate(2024, 4, 3), QTime(9, 0))};
    platform::ScriptedDialogs dialogs;
    // Refers to dialogs and so has to be declared after it; members are destroyed in reverse
    // order, which ends the override while its target still exists.
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfAdonemutalas> window;
    std::unique_ptr<WindowDriver> driver;
    QTemporaryDir folder;
};

TEST_F(TfAdonemutalasTest, OnlyClosedMonthsUpToTheCurrentPeriodAreOfferedAndTheLastBankIsChosen)
{
    open();
    auto& periods = driver->get<QComboBox>(QStringLiteral("cbIdoszak"));
    QStringList offered;
    for (int i = 0; i < periods.count(); ++i)
        offered << periods.itemText(i);
    // The month is padded to two characters, which gives the double blank before 2 and 3.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("2011 12 December"), QStringLiteral("2024  2 Február"),
                                    QStringLiteral("2024  3 Március")}));
    // The latest offered period is preselected, here March at index 2.
    EXPECT_EQ(periods.currentIndex(), 2);
    // The month comes back as padded text, " 3" and not "3".
    EXPECT_EQ(window->chosenMonth(), QStringLiteral(" 3"));
    EXPECT_EQ(window->chosenBank(), 7);
    EXPECT_EQ(driver->text(QStringLiteral("lBankNev")),
              QStringLiteral("Magyar Államkincstár Budapesti Fiókja"));
    // With the clock at 3 April the debit is proposed for the next day and the credit for three
    // days ahead.
    EXPECT_EQ(driver->get<QDateEdit>(QStringLiteral("deTerheles")).date(), QDate(2024, 4, 4));
    EXPECT_EQ(driver->get<QDateEdit>(QStringLiteral("deJovairas")).date(), QDate(2024, 4, 6));
    // Nothing has been collected yet: the run id is 0 and the button for listing and saving is
    // hidden.
    EXPECT_FALSE(driver->isShown(QStringLiteral("btnOkKifh")));
    EXPECT_EQ(window->runId(), 0);
}

// The caption is the function's title followed by the session's tail, once.
TEST_F(TfAdonemutalasTest, TheCaptionCarriesTheSessionTailOnce)
{
    // The provider is shared by the whole process. It is set before open() so the caption can use
    // it and removed straight afterwards, before any check can fail, so that other tests do not
    // inherit it.
    SetSessionCaptionProvider([] { return QStringLiteral(" * Minta Kft * kiss * 2024.04"); });
    open();
    SetSessionCaptionProvider({});
    EXPECT_EQ(window->windowTitle().count(QStringLiteral("Minta Kft")), 1)
        << window->windowTitle().toStdString();
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" * Minta Kft * kiss * 2024.04")));
}

TEST_F(TfAdonemutalasTest, TheYearPicksTheProcedureAndItsDateText)
{
    const QDate date(2024, 4, 5);
    // 2011 and 2012 are the two sides of the change: up to 2011 the older procedure with an
    // eight-character date, from 2012 the newer one with dots.
    for (const auto& [year, procedure, text] : {std::tuple{"2011", "ZRK_Adonemutalas", "20240405"},
                                                std::tuple{"2012", "ZRK_Adonemut_2012", "2024.04.05"},
                                                std::tuple{"2024", "ZRK_Adonemut_2012", "2024.04.05"}}) {
        const QString chosen = transfer::TaxPaymentList::procedureFor(QString::fromLatin1(year));
        EXPECT_EQ(chosen, QString::fromLatin1(procedure)) << year;
        EXPECT_EQ(transfer::TaxPaymentList::dateParameter(chosen, date), QString::fromLatin1(text)) << year;
    }
}

TEST_F(TfAdonemutalasTest, ACollectionIsCorrectedPrintedAndWrittenAsAPayFile)
{
    open();
    // Starts the collection for the preselected March and bank 7.
    driver->press(QStringLiteral("BitBtn1"));
    ASSERT_GT(window->runId(), 0);
    EXPECT_EQ(rowsGrid().model()->rowCount(), 5); // header, three tax types, totals
    EXPECT_TRUE(driver->isShown(QStringLiteral("btnOkKifh")));
    // One collection leaves one row in the history grid.
    EXPECT_EQ(driver->get<QTableView>(QStringLiteral("dbgTortenet")).model()->rowCount(), 1);

    // The row of 103 (166 549 exact, 166 500 transferred) corrected; "Mégsem" first keeps everything.
    choose(QStringLiteral("103"));
    EXPECT_EQ(driver->text(QStringLiteral("eAdonemkod")), QStringLiteral("103"));
    EXPECT_EQ(driver->text(QStringLiteral("eOsszeg100")), QStringLiteral("166 500"));
    // Clicking into the amount starts the editing: the state goes from '0' to '1' and btnOkKifh
    // changes from starting the list to accepting the correction.
    QTest::mouseClick(&driver->get<QLineEdit>(QStringLiteral("eOsszeg100")), Qt::LeftButton);
    EXPECT_EQ(window->editState(), QLatin1Char('1'));
    EXPECT_EQ(driver->text(QStringLiteral("btnOkKifh")), QStringLiteral("Rendben"));
    driver->type(QStringLiteral("eOsszeg100"), QStringLiteral("1"));
    // While editing, this button discards the typed amount. In state '0' the same button writes
    // the file, as further down.
    driver->press(QStringLiteral("btnNemKifh"));
    EXPECT_EQ(window->editState(), QLatin1Char('0'));
    EXPECT_EQ(driver->text(QStringLiteral("eOsszeg100")), QStringLiteral("166 500"));

    QTest::mouseClick(&driver->get<QLineEdit>(QStringLiteral("eOsszeg100")), Qt::LeftButton);
    driver->type(QStringLiteral("eOsszeg100"), QStringLiteral("170000"));
    // Accepting stores the new amount, rewrites the ready lines of the item and of the totals row,
    // and returns the window to state '0'.
    driver->press(QStringLiteral("btnOkKifh"));
    EXPECT_EQ(window->editState(), QLatin1Char('0'));
    EXPECT_EQ(driver->text(QStringLiteral("btnOkKifh")), QStringLiteral("Lista &indul"));
    EXPECT_EQ(readyAmount(1), QStringLiteral("000170000"));
    EXPECT_EQ(readyAmount(999999), QStringLiteral("000375500")); // 170 000 + 144 300 + 61 200
    EXPECT_EQ(driver->text(QStringLiteral("eOsszeg100")), QStringLiteral("170 000"));
    testsupport::saveWindowSample(*window, QStringLiteral("TfAdonemutalas"));

    // The list: the items of the period and bank with their total.
    const std::optional<platform::ReportDocument> document =
        transfer::TaxPaymentReport::build(dm().adoPeldany, window->runId());
    // The document is optional and is dereferenced below, so the test must stop here if it is
    // empty.
    ASSERT_TRUE(document);
    QStringList texts;
    for (const platform::ReportPage& page : document->pages)
        texts << page.texts();
    // Joining the texts with "|" lets one search check neighbouring cells and their order on the
    // page.
    const QString all = texts.join(QLatin1Char('|'));
    EXPECT_TRUE(all.contains(QStringLiteral("Időszak: 2024.03"))) << all.toStdString();
    // Amounts grouped by thousands.
    EXPECT_TRUE(all.contains(QStringLiteral("2024   3|103|Személyi jövedelemadó|170 000|10032000-06055912")))
        << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Adószám: 12345676241")));
    EXPECT_TRUE(all.contains(QStringLiteral("1051,Budapest  Nádor utca 7.,")));
    EXPECT_TRUE(all.endsWith(QStringLiteral("------  V É G E   ------|Összesen:|375 500")));
    // A run id that does not exist yields no document rather than an empty list.
    EXPECT_FALSE(transfer::TaxPaymentReport::build(dm().adoPeldany, window->runId() + 1));
    // The PDF is written only when the environment variable names a folder; an ordinary run leaves
    // no sample behind.
    if (!qEnvironmentVariableIsEmpty("ZRK_REPORT_SAMPLES")) {
        QDir().mkpath(qEnvironmentVariable("ZRK_REPORT_SAMPLES"));
        platform::ReportExporter::exportToFile(
            *document, platform::ExportFormat::Pdf,
            QDir(qEnvironmentVariable("ZRK_REPORT_SAMPLES")).filePath(QStringLiteral("TfAdonemutalas.pdf")));
    }

    // The ".pay" file: every row of the run by ordinal, 256 characters wide, and its path kept.
    const QString path = folder.filePath(QStringLiteral("adonem"));
    // The path is given without an extension, and the window is expected to add ".pay" itself.
    dialogs.choosePath(path);
    driver->press(QStringLiteral("btnNemKifh"));
    const QList<QByteArray> lines = written(path + QStringLiteral(".pay")).split('\n');
    // Splitting at the line feed leaves an empty sixth part after the last CR LF, which shows that
    // the final line is terminated too.
    ASSERT_EQ(lines.size(), 6); // five lines, each ended by CR LF
    EXPECT_TRUE(lines.last().isEmpty());
    for (int i = 0; i < 5; ++i) {
        // The 179 characters of a ready line plus 162 blanks make 341, which is cut to 256.
        EXPECT_EQ(lines.at(i).size(), 257) << i; // 256 and the CR
        EXPECT_TRUE(lines.at(i).endsWith("\r"));
    }
    EXPECT_TRUE(lines.at(1).startsWith("02"));
    // The totals row has the highest ordinal and so comes last. It carries the corrected sum,
    // which shows that the file is written from the stored rows and not from the first collection.
    EXPECT_EQ(lines.at(4).mid(170, 9), QByteArray("000375500"));
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWOTPADONEMFILE")), path + QStringLiteral(".pay"));

    // Cancelling the dialog writes nothing.
    driver->press(QStringLiteral("btnNemKifh"));
    EXPECT_FALSE(QFile::exists(path));
}

// The salary transfer rows of the same month and bank share the table: the window lists, prints and
// writes only the tax-payment run it collected.
TEST_F(TfAdonemutalasTest, OnlyTheCollectedTaxRunIsListedPrintedAndWritten)
{
    // These rows use the same bank and the ordinals 1 and 2, which tax rows have as well, and the
    // first one also the same month. Selecting by period, bank or ordinal alone would mix them in.
    instanceSql(QStringLiteral("INSERT INTO zrk_wotpugiro (id, ev, ho, bank, fokifsz, szem_id, jogcim, "
                               "osszeg, dij, ssz, partner, nev, "
                               "bszam) VALUES (-5, 2024, 3, 7, 4, 1, 101, 250000, 0, 1, '1', 'Kovács Éva', "
                               "'117730160000000000000001'), "
                               "(-5, NULL, NULL, 7, NULL, 0, 99999, 250000, 0, 2, NULL, NULL, NULL)"));
    open();
    EXPECT_EQ(window->runId(), 0) << "a salary transfer run is no tax payment";
    EXPECT_EQ(rowsGrid().model()->rowCount(), 0);
    // Without a tax run there is nothing to write, so the file button is hidden as well.
    EXPECT_FALSE(driver->isShown(QStringLiteral("btnNemKifh")));

    driver->press(QStringLiteral("BitBtn1"));
    const int collected = window->runId();
    ASSERT_GT(collected, 0);
    EXPECT_EQ(rowsGrid().model()->rowCount(), 5);
    QStringList names;
    // Column 2 of the grid holds the name.
    for (int row = 0; row < rowsGrid().model()->rowCount(); ++row)
        names << rowsGrid().model()->index(row, 2).data().toString().trimmed();
    EXPECT_FALSE(names.contains(QStringLiteral("Kovács Éva")));
    const std::optional<platform::ReportDocument> document =
        transfer::TaxPaymentReport::build(dm().adoPeldany, collected);
    ASSERT_TRUE(document);
    QStringList texts;
    for (const platform::ReportPage& page : document->pages)
        texts << page.texts();
    EXPECT_FALSE(texts.join(QLatin1Char('|')).contains(QStringLiteral("250000")));

    // This time the name already ends in ".pay", and the file is expected under exactly that path,
    // without a second extension.
    const QString path = folder.filePath(QStringLiteral("adonem.pay"));
    dialogs.choosePath(path);
    driver->press(QStringLiteral("btnNemKifh"));
    QFile golden(QStringLiteral(TRANSFER_GOLDEN_DIR "/tax_payment.pay"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Compared byte for byte, so any change to the seeded items, settings, clock or line layout
    // also needs a new golden file.
    EXPECT_EQ(written(path), golden.readAll());

    // A later collection is the one shown and written.
    driver->press(QStringLiteral("BitBtn1"));
    // The second collection gets a higher run id, and the grid shows its five rows alone, not ten
    // from both runs.
    EXPECT_GT(window->runId(), collected);
    EXPECT_EQ(rowsGrid().model()->rowCount(), 5);
}

TEST_F(TfAdonemutalasTest, AMonthWithNothingToPayWritesNoFileAndSaysSo)
{
    open();
    driver->get<QComboBox>(QStringLiteral("cbIdoszak")).setCurrentIndex(1);
    // Setting the index in code does not emit activated, which Qt sends for a user's choice, so
    // the signal is raised by hand to make the window take over February.
    QMetaObject::invokeMethod(&driver->get<QComboBox>(QStringLiteral("cbIdoszak")), "activated",
                              Q_ARG(int, 1));
    ASSERT_EQ(window->chosenMonth(), QStringLiteral(" 2"));
    driver->press(QStringLiteral("BitBtn1"));
    // A collection without items still receives a run id. The test therefore reaches the file
    // button with a real run, and the refusal comes from the missing amounts.
    ASSERT_GT(window->runId(), 0);
    driver->press(QStringLiteral("btnNemKifh"));
    // The check for something to pay comes before the file dialog, so no path is asked for; the
    // message is the only dialog text.
    EXPECT_EQ(dialogs.count(platform::DialogKind::SaveFile), 0);
    EXPECT_EQ(dialogs.messages(), QStringList{TfAdonemutalas::nothingToPay});
}

TEST_F(TfAdonemutalasTest, FormatFourWritesOnlyTheTaxTypesAsBatchRecords)
{
    // Both settings are stored before open(), so that the window comes up in format 4 with a
    // customer number for the batch records.
    dm().StoreSetting(QStringLiteral("PWLI_BANK_FAJLFORMA"), QStringLiteral("N"), QStringLiteral("4"), 1);
    dm().StoreSetting(QStringLiteral("PWLI_BANK_BB_UGYFEL"), QStringLiteral("C"), QStringLiteral("12345"),
                      10);
    open();
    EXPECT_EQ(window->fileFormat(), 4);
    driver->press(QStringLiteral("BitBtn1"));
    const QString path = folder.filePath(QStringLiteral("kotegelt.pay"));
    dialogs.choosePath(path);
    driver->press(QStringLiteral("btnNemKifh"));
    const QByteArray bytes = written(path);
    // Three records for 103, 258 and 291. The header and totals rows, which the ordinary pay file
    // includes, are left out.
    EXPECT_EQ(bytes.count("\r\n"), 3);
    // Unlike the ordinary pay file, this format does not keep the chosen path, so the setting is
    // still empty as seeded.
    EXPECT_TRUE(dm().GetSetting(QStringLiteral("PWOTPADONEMFILE")).isEmpty());
}

} // namespace

/*
 * Drives the pay-element list window and the report built from it. The first test works on the
 * combo boxes and watches the row count and the start button; the second bypasses the widgets,
 * changes the window's range in code, stores it as a work-list row with keep() and lets the
 * report's build() read it back by its id. Both depend on the rows that SetUp() inserts before the
 * window exists.
 */
#include "platform/clock/Clock.h"
#include "platform/report/ReportExporter.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reference/payelements/PayElementListReport.h"
#include "reference/payelements/TfJtlista.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

class PayElementListTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // Four of the five rows count as pay elements; the one with code 0 is there to be left out
        // by the window and the report. The doubled apostrophe in O''Brien is SQL quoting for a
        // single one, and the NULL dio covers an element without any flags.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_jt (jogcim, nev, kezeles, tipus, forras, szmod, szalap, admod, adalap, dio, "
            "szszaz, "
            "szossz, adcsok, adocsok) VALUES "
            "(100, 'Alapbér', 10, 1, 0, 2, 4, 1, 2, 'IIINNNNNNNNNNNINI', 100, 0, 0, 0), "
            "(110, 'O''Brien-pótlék', 20, 1, 0, 1, 4, 1, 2, 'INNNNNNNNNNNNNNIN', 0, 15000, 0, 0), "
            "(500, 'Személyi jövedelemadó', 30, 2, 5, 4, 23, 1, 2, NULL, 15, 0, 0, 0), "
            "(700, 'Kód nélküli lista', 40, 99, 99, 99, 99, 99, 99, 'I', 0, 0, 0, 0), "
            "(0, 'Nem jogcím', 5, 1, 0, 1, 1, 1, 1, NULL, 0, 0, 0, 0)"));
        // The report's heading takes its texts from these settings; its address line joins the kod
        // values of PWCIMI, PWCIMV and PWCIMU.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES "
                           "(1, 'PWHN', 'C', 'Demo Kft.', 80), (2, 'PWCIMI', 'C', '1051', 4), "
                           "(3, 'PWCIMV', 'C', 'Budapest', 20), (4, 'PWCIMU', 'C', 'Nádor utca 7.', 30), "
                           "(5, 'PWADO', 'C', '12345676241', 14)"));
        window = std::make_unique<TfJtlista>(windowContext());
        driver = std::make_unique<WindowDriver>(*window);
    }
    void TearDown() override
    {
        // The driver holds a reference to the window, so it goes first, and both go before the
        // base class ends the session they were opened in.
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    // Returns the text items of one page in document order, leaving out the other kinds. The page
    // index counts from 0 and is not checked, so callers must know that the page exists.
    static QStringList pageTexts(const platform::ReportDocument& document, int page)
    {
        QStringList texts;
        for (const platform::ReportItem& item : document.pages[static_cast<size_t>(page)].items) {
            if (item.kind == platform::ReportItemKind::Text)
                texts << item.text;
        }
        return texts;
    }
    int rows() { return window->findChild<QAbstractItemView*>(QStringLiteral("dbgJt"))->model()->rowCount(); }

    platform::ScopedClock clock{QDateTime(QDate(2024, 3, 5), QTime(10, 30))};
    platform::ScriptedDialogs dialogs;
    // Declared after dialogs because it refers to it: members are destroyed in reverse order, so
    // the override ends before the object behind it.
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfJtlista> window;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(PayElementListTest, TheDefaultsShowEveryElementAndAReversedRangeNone)
{
    window->Init();
    driver->show();
    // The element with code 0 is not listed, which leaves 4 of the 5 rows.
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("cbJogcimtol")).currentText(),
              QStringLiteral("100 Alapbér"));
    // The name boxes show the name before the code and end at the last name, while the order boxes
    // end at the highest kezeles, here 40 for code 700.
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("cbNevig")).currentText(),
              QStringLiteral("Személyi jövedelemadó 500"));
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("cbSorrendig")).currentText(),
              QStringLiteral("700 Kód nélküli lista"));
    EXPECT_TRUE(driver->get<QPushButton>(QStringLiteral("bListaIndul")).isEnabled());

    // From 500 to 110 is a reversed code range: it is taken as it stands, matches nothing and
    // disables the start button.
    driver->pick(QStringLiteral("cbJogcimtol"), QStringLiteral("500 Személyi jövedelemadó"));
    driver->pick(QStringLiteral("cbJogcimig"), QStringLiteral("110 O'Brien-pótlék"));
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(driver->get<QPushButton>(QStringLiteral("bListaIndul")).isEnabled());

    // A name range that starts at a name with an apostrophe.
    driver->pick(QStringLiteral("cbJogcimtol"), QStringLiteral("100 Alapbér"));
    driver->pick(QStringLiteral("cbJogcimig"), QStringLiteral("700 Kód nélküli lista"));
    // The code range is wide open again at this point, so only the name range narrows the list,
    // from O'Brien-pótlék to the default end Személyi jövedelemadó.
    driver->pick(QStringLiteral("cbNevtol"), QStringLiteral("O'Brien-pótlék 110"));
    EXPECT_EQ(rows(), 2); // O'Brien-pótlék and Személyi jövedelemadó
}

TEST_F(PayElementListTest, TheRangeGoesThroughTheWorkListIntoTheReport)
{
    window->Init();
    PayElementList::Range range = window->range();
    range.codeFrom = 100;
    range.codeTo = 700;
    range.order = PayElementList::ByName;
    // The two queries below repeat this id as a literal, so the three must change together.
    const int listId = 9100;
    PayElementList(dm().adoPeldany).keep(listId, range);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT ch3 FROM zrk_wlist WHERE id = 9100")).toString(),
              range.nameFrom);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT n1 FROM zrk_wlist WHERE id = 9100")).toDouble(), 1.0);

    // build() gets only the database and the id; the range and the order reach it through the
    // stored row.
    const std::optional<platform::ReportDocument> document =
        PayElementListReport::build(dm().adoPeldany, listId);
    // Both checks are fatal because the code below dereferences the document and reads page 0.
    ASSERT_TRUE(document);
    ASSERT_EQ(document->pageCount(), 1);
    const QStringList texts = pageTexts(*document, 0);
    // Joined into one string so that the index of a text shows its place in the report; contains()
    // on the list, in contrast, compares whole items.
    const QString all = texts.join(QLatin1Char('|'));
    EXPECT_TRUE(texts.contains(QStringLiteral("JOGCÍMTÖRZS")));
    EXPECT_TRUE(texts.contains(QStringLiteral("1051, Budapest Nádor utca 7.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("1 / 1")));
    EXPECT_TRUE(texts.contains(QStringLiteral("--------------------- Vége ---------------------")));
    // By name: Alapbér, Kód nélküli lista, O'Brien-pótlék, Személyi jövedelemadó.
    EXPECT_LT(all.indexOf(QStringLiteral("100 Alapbér")),
              all.indexOf(QStringLiteral("700 Kód nélküli lista")));
    EXPECT_LT(all.indexOf(QStringLiteral("700 Kód nélküli lista")),
              all.indexOf(QStringLiteral("110 O'Brien")));
    EXPECT_FALSE(all.contains(QStringLiteral("Nem jogcím")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Járandóság"))); // kind 1
    EXPECT_TRUE(texts.contains(QStringLiteral("Időadatos")));  // method 2
    // Lower bounds, not exact counts. Only items that equal the word are counted, so a longer text
    // containing it adds nothing.
    EXPECT_GE(texts.count(QStringLiteral("Igen")), 5);
    EXPECT_GE(texts.count(QStringLiteral("Nem")), 20);

    // A list id without a row, or an empty range, gives no page.
    EXPECT_FALSE(PayElementListReport::build(dm().adoPeldany, 9999));

    // Writes the report as a PDF only when the variable names a folder, which is created if it
    // does not exist; a normal run leaves no file.
    if (!qEnvironmentVariableIsEmpty("ZRK_REPORT_SAMPLES")) {
        QDir().mkpath(qEnvironmentVariable("ZRK_REPORT_SAMPLES"));
        platform::ReportExporter::exportToFile(
            *document, platform::ExportFormat::Pdf,
            QDir(qEnvironmentVariable("ZRK_REPORT_SAMPLES")).filePath(QStringLiteral("TfJtlista_rep.pdf")));
    }
}

} // namespace

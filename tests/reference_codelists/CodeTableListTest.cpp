/*
 * Seeds an instance database with paying places, funds and company settings, then reads them back
 * through the code list queries, the printed report and the selection window. CodeTableList first
 * offers entries to choose bounds from; a Filter built from such bounds then selects rows, and the
 * same Filter feeds the report. TfKodtarlista runs the same path from its combo boxes and grids.
 * Expected results rest on the rows inserted in SetUp, so a change to that data changes the
 * expected orders and counts in the tests.
 */
#include "reference/codelists/CodeTableList.h"
#include "core/ui/OpenForms.h"
#include "platform/report/ReportExporter.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reference/codelists/TfKodtarlista.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

// Holds five places of type K, one code of type S and three funds. The codes are not in name
// order, so a list sorted by the wrong key shows up at once.
class CodeTableListTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because instanceSql and dm() below work on its session.
        SessionFixture::SetUp();
        ResetOpenForms();
        // Paying places with Hungarian names: "Cs" is a letter of its own after "C", and "Á" sorts with "A".
        const QList<std::pair<int, QString>> places{{3, QStringLiteral("Csepel")},
                                                    {1, QStringLiteral("Dunakeszi")},
                                                    {7, QStringLiteral("Cegléd")},
                                                    {5, QStringLiteral("Ábrahámhegy")},
                                                    {9, QStringLiteral("Zalaegerszeg")}};
        // The id is 100 plus the code, so Dunakeszi gets 101 and Zalaegerszeg 109, clear of the id
        // 200 used below.
        for (const auto& [code, name] : places)
            instanceSql(QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (%1, 'K', %2, '%3')")
                            .arg(100 + code)
                            .arg(code)
                            .arg(name));
        // This row shares code 1 with Dunakeszi, so a query that ignored the type would return
        // both.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (200, 'S', 1, 'Bérügy')"));
        // Funds have a table of their own, and their codes are four-character text with leading
        // zeros.
        for (const auto& [code, name] :
             {std::pair{"0000", "Nincs pénztár"}, {"0012", "Első Pénztár"}, {"0150", "Második Pénztár"}})
            instanceSql(
                QStringLiteral("INSERT INTO zrk_ptar (penztar, nev, szla, id) VALUES ('%1', '%2', '123', 1)")
                    .arg(QString::fromUtf8(code), QString::fromUtf8(name)));
        // These five settings feed the company lines of the report: PWCIMI, PWCIMV and PWCIMU are
        // joined to "1051, Budapest Nádor utca 7.", and PWADO follows "Adószám : ".
        dm().StoreSetting(QStringLiteral("PWHN"), QStringLiteral("C"), QStringLiteral("Árvíztűrő Kft."), 80);
        dm().StoreSetting(QStringLiteral("PWCIMI"), QStringLiteral("C"), QStringLiteral("1051"), 4);
        dm().StoreSetting(QStringLiteral("PWCIMV"), QStringLiteral("C"), QStringLiteral("Budapest"), 20);
        dm().StoreSetting(QStringLiteral("PWCIMU"), QStringLiteral("C"), QStringLiteral("Nádor utca 7."), 30);
        dm().StoreSetting(QStringLiteral("PWADO"), QStringLiteral("C"), QStringLiteral("12345676241"), 14);
    }
    // Reduces rows to their codes in result order, so that one comparison covers both the
    // selection and the sorting.
    QStringList codes(const QList<CodeTableList::Row>& rows)
    {
        QStringList list;
        for (const CodeTableList::Row& r : rows)
            list << r.code;
        return list;
    }
    // Each call builds a new object on the session's connection, so one check cannot lean on what
    // an earlier object remembered.
    CodeTableList list() { return CodeTableList(dm().adoPeldany); }

    // Declared before scope, which is built from it: members are constructed in this order and
    // destroyed in reverse.
    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
};

TEST_F(CodeTableListTest, RangesAreInclusiveAndNamesFollowHungarianOrder)
{
    const QList<CodeTableList::Entry> byName = list().byName(QStringLiteral("K"));
    QStringList names;
    for (const CodeTableList::Entry& e : byName)
        names << e.text;
    // Plain code point order would put "Ábrahámhegy" last, because Á (U+00C1) comes after Z.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Ábrahámhegy 5"), QStringLiteral("Cegléd 7"),
                                  QStringLiteral("Csepel 3"), QStringLiteral("Dunakeszi 1"),
                                  QStringLiteral("Zalaegerszeg 9")}));
    // Entries by code put the code first, entries by name put it last, so the two texts are not
    // interchangeable when picking a bound.
    EXPECT_EQ(list().byCode(QStringLiteral("K")).first().text, QStringLiteral("1 Dunakeszi"));

    // The fields are type, lowest and highest code, first and last name, and order by name. Both
    // ranges span all five places here, so the two checks differ only in the order.
    CodeTableList::Filter f{
        QStringLiteral("K"), 1, 9, QStringLiteral("Ábrahámhegy"), QStringLiteral("Zalaegerszeg"), false};
    EXPECT_EQ(codes(list().rows(f)),
              (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("7"),
                           QStringLiteral("9")}));
    f.byName = true;
    EXPECT_EQ(codes(list().rows(f)),
              (QStringList{QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("1"),
                           QStringLiteral("9")}));
    // The same entry as both bounds lists exactly that code.
    f = {QStringLiteral("K"), 3, 3, QStringLiteral("Ábrahámhegy"), QStringLiteral("Zalaegerszeg"), false};
    EXPECT_EQ(codes(list().rows(f)), QStringList{QStringLiteral("3")});
    // The name range limits the rows even when they are sorted by code: Cegléd (7) and Csepel (3)
    // are both bounds and both stay in, listed as 3, 7.
    f = {QStringLiteral("K"), 1, 9, QStringLiteral("Cegléd"), QStringLiteral("Csepel"), false};
    EXPECT_EQ(codes(list().rows(f)), (QStringList{QStringLiteral("3"), QStringLiteral("7")}));
    // An upper bound below the lower one gives nothing.
    f = {QStringLiteral("K"), 7, 3, QStringLiteral("Ábrahámhegy"), QStringLiteral("Zalaegerszeg"), false};
    EXPECT_TRUE(list().rows(f).isEmpty());
}

TEST_F(CodeTableListTest, FundsWithCodeZeroAreOfferedButNeverListed)
{
    const QList<CodeTableList::Entry> entries = list().byCode(CodeTableList::fundType);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries.first().code, 0);
    // Code 0 lies inside 0 to 150, so its absence below is not due to the range. The null name
    // bounds exclude nothing for funds.
    CodeTableList::Filter f{CodeTableList::fundType, 0, 150, {}, {}, false};
    const QList<CodeTableList::Row> rows = list().rows(f);
    // The bounds are numbers but the rows keep the stored text, so 150 admits "0150" with its
    // leading zero.
    EXPECT_EQ(codes(rows), (QStringList{QStringLiteral("0012"), QStringLiteral("0150")}));
    EXPECT_EQ(rows.first().account, QStringLiteral("123"));

    const platform::ReportDocument doc = list().report(f, QStringLiteral("Nyugdíjpénztárak"));
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList texts = doc.pages.front().texts();
    // Contains compares whole strings, so this heading is not the title passed in above, which
    // lacks the "Magán" prefix.
    EXPECT_TRUE(texts.contains(QStringLiteral("Magánnyugdíjpénztárak")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Második Pénztár")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Nincs pénztár")));
}

TEST_F(CodeTableListTest, TheCodeReportCarriesTheCompanyAndPagesOfTotal)
{
    // QString::arg replaces each %1 at once, so id, code and name all carry the same number, 1010
    // to 1129. With the five seeded places that makes 125 rows, enough to run past one page.
    for (int i = 10; i < 130; ++i)
        instanceSql(QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (%1, 'K', %1, "
                                   "'Hosszú nevű telephely – Őrbottyán, Kossuth Lajos utca %1.')")
                        .arg(1000 + i));
    const CodeTableList::Filter f{
        QStringLiteral("K"), 1, 1129, QStringLiteral("Ábrahámhegy"), QStringLiteral("Zalaegerszeg"), false};
    platform::ReportRunOptions options;
    // A fixed time keeps the document independent of when the test runs.
    options.now = QDateTime(QDate(2024, 3, 15), QTime(9, 0));
    const platform::ReportDocument doc = list().report(f, QStringLiteral("Kifizető hely"), options);
    ASSERT_GE(doc.pageCount(), 2);
    const QStringList first = doc.pages.front().texts();
    EXPECT_TRUE(first.contains(QStringLiteral("Kifizető hely kódlista")));
    EXPECT_TRUE(first.contains(QStringLiteral("Árvíztűrő Kft.")));
    EXPECT_TRUE(first.contains(QStringLiteral("1051, Budapest Nádor utca 7.")));
    EXPECT_TRUE(first.contains(QStringLiteral("Adószám : 12345676241")));
    // The total stands on the first page already: a report of three pages starts with "1/3".
    EXPECT_TRUE(first.contains(QStringLiteral("1/%1").arg(doc.pageCount())));
    // The blank after "Kód" is part of the title, since the whole string has to match.
    EXPECT_TRUE(first.contains(QStringLiteral("Kód ")));
    // A sample to look at: ZRK_REPORT_SAMPLES names the folder.
    const QString folder = qEnvironmentVariable("ZRK_REPORT_SAMPLES");
    // With the variable unset the folder is empty and no file is written.
    if (!folder.isEmpty())
        platform::ReportExporter::exportToFile(doc, platform::ExportFormat::Pdf,
                                               QDir(folder).filePath(QStringLiteral("TfKodtarlista.pdf")));
}

TEST_F(CodeTableListTest, TheWindowOpensOnEveryCodeOfTheFirstType)
{
    TfKodtarlista window(windowContext());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    auto& result = driver.get<QTableWidget>(QStringLiteral("dbgLista"));
    // Only the places are counted; the S code from SetUp stays out.
    EXPECT_EQ(result.rowCount(), 5);
    EXPECT_EQ(result.item(0, 1)->text(), QStringLiteral("Dunakeszi"));
    // The upper bound starts on the highest code, which is what makes the opening list complete.
    EXPECT_EQ(driver.get<QComboBox>(QStringLiteral("cbKodIg")).currentText(),
              QStringLiteral("9 Zalaegerszeg"));
    EXPECT_TRUE(driver.get<QPushButton>(QStringLiteral("btnLista")).isEnabled());

    auto& pages = driver.get<QTabWidget>(QStringLiteral("PageControl1"));
    // The order button is pressed with the second tab in front; the first tab is brought back
    // before the sample is saved and the bound is picked.
    pages.setCurrentIndex(1);
    driver.press(QStringLiteral("rbNev"));
    EXPECT_EQ(result.item(0, 1)->text(), QStringLiteral("Ábrahámhegy"));
    pages.setCurrentIndex(0);
    testsupport::saveWindowSample(window, QStringLiteral("TfKodtarlista"));
    driver.pick(QStringLiteral("cbKodTol"), QStringLiteral("7 Cegléd"));
    // Of the codes 1, 3, 5, 7 and 9 only 7 and 9 remain, and the grid follows the pick without a
    // button press.
    EXPECT_EQ(result.rowCount(), 2);

    // The funds: the order choice is locked and the first column is "Pénztár".
    auto& types = driver.get<QTableWidget>(QStringLiteral("dbgTipus"));
    // The row is found by its type code in column 1, so the test does not depend on the order of
    // the types.
    for (int row = 0; row < types.rowCount(); ++row)
        if (types.item(row, 1)->text() == QLatin1String("P"))
            types.setCurrentCell(row, 0);
    EXPECT_EQ(result.horizontalHeaderItem(0)->text(), QStringLiteral("Pénztár"));
    EXPECT_FALSE(driver.get<QRadioButton>(QStringLiteral("rbNev")).isEnabled());
    // "0012" and "0150" are listed; "0000" is left out here as well.
    EXPECT_EQ(result.rowCount(), 2);

    // A type without codes: nothing to print.
    for (int row = 0; row < types.rowCount(); ++row)
        if (types.item(row, 1)->text() == QLatin1String("B"))
            types.setCurrentCell(row, 0);
    EXPECT_EQ(result.rowCount(), 0);
    EXPECT_FALSE(driver.get<QPushButton>(QStringLiteral("btnLista")).isEnabled());
}

} // namespace

// The database check of a month's return (ZRK_08_ellenor) and its error list.
#include "efiling/collection/ReturnCheck.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportExporter.h"
#include "platform/report/ReportPainter.h"
#include "tests/efiling_collection/CollectionFixture.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using efiling::ReturnCheck;

// Seeds four persons so that each rule of the check has one person to find, plus one who must not
// be found. The field map knows a single field, row 512 column 3 of 2024.
class ReturnCheckTest : public testsupport::CollectionFixture {
protected:
    void SetUp() override
    {
        CollectionFixture::SetUp();
        for (const auto& [key, value] :
             {std::pair{"PWHN", "Őrszentmiklósi Gépgyártó és Kereskedelmi Kft."}, std::pair{"PWCIMI", "2131"},
              std::pair{"PWCIMV", "Göd"}, std::pair{"PWCIMU", "Árpád fejedelem útja 12."},
              std::pair{"PWADO", "12345678-2-13"}})
            dm().StoreSetting(QString::fromLatin1(key), QStringLiteral("C"), QString::fromUtf8(value), 80);
        addPerson({1, QStringLiteral("Kiss Anna")});
        addPerson({2, QStringLiteral("Árva Ödön")});
        addPerson({3, QStringLiteral("Bíró Béla")});
        // This person has both the blank tax number and the bad TAJ number set below, yet no
        // finding may name him: the last value, 99, keeps him out of the reported persons.
        addPerson({4,
                   QStringLiteral("Kimaradt Károly"),
                   QStringLiteral("20"),
                   1,
                   {2015, 1, 1},
                   {9999, 12, 31},
                   99});
        // Two spaces instead of an empty value: a tax number of blanks counts as missing.
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET adosz = '  ' WHERE szem_id IN (2, 4)"));
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET tajsz = '123456789' WHERE szem_id IN (3, 4)"));
        for (int person = 1; person <= 4; ++person)
            sheetRow(person, 2024, 3, 512, {{3, 5}});
        // Neither column of row 563 is in the field map, but only column 3 is reported. Column 7
        // holds 0, and a zero value needs no field.
        sheetRow(1, 2024, 3, 563, {{3, 31}, {7, 0}});
        sheetRow(1, 2024, 3, 850, {{5, 9}}); // outside the sheet's pages: the writer never reads it
        // Gives the test of 2023 a return row in a year that has no field map.
        sheetRow(1, 2023, 3, 512, {{3, 5}});
        instanceSql(
            QStringLiteral("INSERT INTO zrk_0608_xml (ev, kod, sor, oszlop, eazon) VALUES (2024, 1, 512, 3, "
                           "'0F0001D512CA')"));
    }
    // Joins person and text in one string. A finding about the whole year has no person, so its
    // line begins with the separator.
    QStringList lines(int listId)
    {
        QStringList texts;
        for (const ReturnCheck::Finding& f : check.findings(listId))
            texts << f.person + QStringLiteral(" | ") + f.text;
        return texts;
    }
    // Raised before use, so the first list gets 501 and each further run a new number.
    int nextId = 500;
    ReturnCheck check{dm().adoPeldany, [this] { return ++nextId; }};
};

TEST_F(ReturnCheckTest, OneLinePerFindingOfTheReportedPersons)
{
    const int listId = check.run({2024, 3});
    EXPECT_EQ(listId, 501);
    const QStringList found = lines(listId);
    // Stops the test on a wrong count, since the at() calls below must not run past the end. The
    // findings come for persons 2, 3 and 1, so their order is not that of the person numbers.
    ASSERT_EQ(found.size(), 3) << found.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(found.at(0), QStringLiteral("2 Árva Ödön | Hiányzik az adóazonosító jel"));
    // Only the beginning is compared; the reason after the colon is left open.
    EXPECT_TRUE(found.at(1).startsWith(QStringLiteral("3 Bíró Béla | Hibás TAJ szám (123456789): ")));
    EXPECT_EQ(found.at(2),
              QStringLiteral("1 Kiss Anna | 563. sor 3. oszlop: a(z) 31 érték mezője hiányzik az év "
                             "mezőtérképéből"));
    // The error list, to look at (ZRK_WINDOW_SAMPLES names the folder).
    const QString folder = qEnvironmentVariable("ZRK_WINDOW_SAMPLES");
    // Without the environment variable no file is written and the test ends with the comparisons
    // above.
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        platform::ReportExporter::exportToFile(check.report(listId), platform::ExportFormat::Pdf,
                                               QDir(folder).filePath(QStringLiteral("frx08Hibalista.pdf")));
        const platform::ReportDocument document = check.report(listId);
        QImage page(platform::ReportPainter::pixelSize(document, 100), QImage::Format_RGB32);
        // 3937 dots per metre are 100 dots per inch (100 / 0.0254), the same resolution the page
        // size was asked for. With another value, text sized in points would not fit the page.
        page.setDotsPerMeterX(3937);
        page.setDotsPerMeterY(3937);
        // A new QImage holds undefined pixels until it is filled.
        page.fill(Qt::white);
        QPainter painter(&page);
        platform::ReportPainter::paintPage(document, 0, painter);
        // Painting must be finished before the image is saved.
        painter.end();
        page.save(QDir(folder).filePath(QStringLiteral("frx08Hibalista.png")));
    }
}

TEST_F(ReturnCheckTest, AYearWithoutFieldMapSaysSoOnce)
{
    // One finding for the whole year, not one for each value that has no field.
    const QStringList found = lines(check.run({2023, 3}));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.at(0),
              QStringLiteral(" | A(z) 2023. évre nincs 08-as mezőtérkép (zrk_0608_xml), az xml fájl nem "
                             "írható meg"));
    // A month without findings leaves an empty list, and its report has the header only.
    instanceSql(QStringLiteral("DELETE FROM zrk_0608_j WHERE szem_id <> 1"));
    // Leaves person 1 with row 512 alone, whose column 3 is in the field map, so nothing is left
    // to report.
    instanceSql(QStringLiteral("DELETE FROM zrk_0608_j WHERE sor = 563 OR sor = 850"));
    const int empty = check.run({2024, 3});
    EXPECT_TRUE(lines(empty).isEmpty());
    EXPECT_EQ(check.report(empty).pageCount(), 1);
}

} // namespace

// The leaver data sheet's import file, compared byte for byte with files written by hand: the fields of
// the three sections with the special row parts, the section-B header once, a person without a
// permanent address, a name with an ampersand; the sheet of the exit year.
#include "returns/forms/LeaverSheetXml.h"
#include "efiling/returns/ReturnError.h"
#include "tests/returns/FormsFixture.h"

#include <gtest/gtest.h>

namespace {

using returns::LeaverSheetXml;

class LeaverSheetXmlTest : public testsupport::FormsFixture {
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        setting(QStringLiteral("PWKI_XML_ELOTAG"), target(QStringLiteral("kl_")));
        setting(QStringLiteral("PWKI_XML_HASH"), QStringLiteral("ABC123"));
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kszt (szem_id, szemely, nev, adosz, szuldat, szulh, belep, kilep) VALUES "
            "(1, 101, 'Kiss & Nagy Anna', '8414091016', '1980-05-17', 'Győr', '2015-03-01', '2024-04-15'), "
            "(2, 102, 'Tóth Béla', '8459621022', '1992-11-03', 'Pécs', '2020-09-01', '2023-12-31')"));
        instanceSql(
            QStringLiteral("INSERT INTO zrk_cim (szem_id, tipus, irsz, varos, utca, jelleg, hazszam) VALUES "
                           "(1, 'AL', '9024 ', 'Győr', 'Szent István ', 'út', '12.'), "
                           "(2, 'LA', '7621', 'Pécs', 'Király', 'utca', '1.')"));
        // The order decides the section: "611." stands among the rows of section A but goes to B by its
        // code without opening it; "65." opens section B.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_belap0 (ev, sor, szoveg, sorrend) VALUES (2024, '01.', 'Jövedelem', 1010), "
            "(2024, '02.', 'Egyéb', 1020), (2024, '28.', 'Adóelőleg', 1280), (2024, '611.', 'Kedvezmény', "
            "1611), "
            "(2024, '65.', 'Járulék', 3650), (2024, '901.', 'Családi', 7901), (2024, '911.', 'Hónapok', "
            "7911), "
            "(2023, '01.', 'Jövedelem', 1010)"));
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_belap (szem_id, ev, rtip, sor, ho, osszeg_a, osszeg_b, osszeg_c, osszeg_d, "
            "osszeg_e, "
            "osszeg_f) VALUES (1, 2024, 'K', '01.', 3, 1500000, 0, 1500000, 0, 0, 0), "
            "(1, 2024, 'K', '02.', 3, 99, 99, 99, NULL, 0, 0), "
            "(1, 2024, 'K', '28.', 0, 225000, 0, 0, 12000, 0, 0), "
            "(1, 2024, 'K', '611.', 3, 30000, 0, 0, 0, 0, 0), (1, 2024, 'K', '65.', 0, 200000, 0, 0, 0, 0, "
            "0), "
            "(1, 2024, 'K', '901.', 0, 400000, 74000, 0, 5000, 0, 0), (1, 2024, 'K', '911.', 3, 3, 0, 0, 0, "
            "0, 0), "
            "(1, 2024, 'B', '01.', 3, 77, 0, 0, 0, 0, 0), (2, 2024, 'K', '01.', 1, 88, 0, 0, 0, 0, 0)"));
    }
};

struct XmlCase {
    const char* name;
    int person;
    QDate listDate;
    const char* golden;
    const char* file;
    const char* familyName;
};
class LeaverSheetXmlFiles : public LeaverSheetXmlTest, public ::testing::WithParamInterface<XmlCase> {};

TEST_P(LeaverSheetXmlFiles, TheFileIsTheHandWrittenOne)
{
    const XmlCase& c = GetParam();
    LeaverSheetXml writer(dm().adoPeldany);
    const returns::FormFile file = writer.build(c.person, c.listDate);
    file.save();
    EXPECT_EQ(file.fileName, target(QString::fromUtf8(c.file)));
    EXPECT_EQ(fileBytes(file.fileName), testsupport::GoldenBytes(QString::fromLatin1(c.golden)));
    EXPECT_EQ(writer.familyName(), QString::fromUtf8(c.familyName));
    EXPECT_EQ(LeaverSheetXml::savedMessage(file, writer.familyName()),
              file.fileName + QStringLiteral(" néven elkészült az xml fájl - Kilépő adatlap ") +
                  QString::fromUtf8(c.familyName) + QStringLiteral(" részére"));
}

INSTANTIATE_TEST_SUITE_P(
    Persons, LeaverSheetXmlFiles,
    ::testing::Values(XmlCase{"SheetOfTheExitYear", 1, QDate(2024, 4, 20), "kilepo_adatlap.xml",
                              "kl_Kiss & Nagy.xml", "Kiss & Nagy"},
                      // Left in 2023: the 2024 row does not belong to the sheet; no permanent address.
                      XmlCase{"WithoutPermanentAddress", 2, QDate(2024, 1, 10),
                              "kilepo_adatlap_cim_nelkul.xml", "kl_Tóth.xml", "Tóth"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LeaverSheetXmlTest, AnUnknownPersonIsRefused)
{
    LeaverSheetXml writer(dm().adoPeldany);
    EXPECT_THROW(writer.build(9, QDate(2024, 4, 20)), efiling::ReturnError);
}

} // namespace

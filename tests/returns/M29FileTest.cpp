/*
 * Builds the 2016 M29 file from seeded tables and compares it with golden files. SetUp inserts
 * persons, addresses, declaration data, lines and the field map, and a test alters those rows
 * where it needs to before calling build(), which returns the file name, the lines and the notes;
 * save() then writes the file. Data that cannot be placed or read has to stop build() with a
 * ReturnError. The last two tests use no database and check the static rules for columns and for
 * the brought-over mark.
 */
#include "returns/forms/M29File.h"
#include "efiling/returns/ReturnError.h"
#include "tests/returns/FormsFixture.h"

#include <gtest/gtest.h>

namespace {

using returns::M29File;

class M29FileTest : public testsupport::FormsFixture {
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        // Kiss Anna entered in 2016 and brought income from an earlier employer; Åsa Ørn, whose name
        // Windows-1250 cannot write, entered in 2010.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kszt (szem_id, szemely, nev, adosz, neme, lnev, anev, szulh, szuldat, allamp, "
            "belep) "
            "VALUES (1, 101, 'Kiss  Anna', '8412345678', 2, 'Nagy Anna', 'Tóth Mária', 'Győr', '1984-05-06', "
            "'HUN  ', '2016-03-01'), (2, 102, 'Åsa Ørn', '8499999999', 2, 'Åsa Ørn', 'Őri Űrsula', 'Pécs', "
            "'1990-01-02', 'SWE', '2010-01-01')"));
        instanceSql(
            QStringLiteral("INSERT INTO zrk_cim (szem_id, tipus, irsz, varos, utca, jelleg, hazszam) VALUES "
                           "(1, 'AL', '9021', 'Győr', 'Baross', 'út', '12/A'), (1, 'LE', '1000', 'Posta', "
                           "'Fiók', 'utca', '1')"));
        instanceSql(
            QStringLiteral("INSERT INTO zrk_belap (szem_id, ev, rtip, sor, osszeg_a) VALUES (1, 2016, 'B', "
                           "'01.', 100000), (2, 2016, 'B', '01.', 50000)"));
        // The declaration data: two marked employees, one unmarked and one without a tax number.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_ado_45 (tipus, szem_id, nev1, nev2, adosz, e123) VALUES ('0', 1, 'Kiss', "
            "'Anna', "
            "'8412345678', 'I'), ('0', 2, 'Åsa', 'Ørn', '8499999999', 'I'), ('0', 3, 'Nem', 'Jelölt', "
            "'8400000003', 'N'), ('0', 4, 'Nulla', 'Adószám', '0', 'I')"));
        instanceSql(
            QStringLiteral("INSERT INTO zrk_ado_45 (tipus, szem_id, ev, e1541, e1551, e1552, e156) VALUES "
                           "('2', 1, 2016, '010106301', 'x', 'igen', 'Kiss Béla')"));
        // The fifth dependant of person 1 has the number '12345', shorter than the ten digits of
        // the others, and takes no place on page E. The month strings have twelve characters, one
        // for each month, and cover among others a full year, either half, and January with
        // December alone.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_ado_45 (tipus, szem_id, ev, sor, adosz, nev1, honapok) VALUES "
                           "('3', 1, 2016, 1, '8430000001', 'Kiss Elek', '111111111111'), "
                           "('3', 1, 2016, 2, '8430000002', 'Kiss Ő', '111111000000'), "
                           "('3', 1, 2016, 3, '8430000003', 'Kiss Ű', '000000111111'), "
                           "('3', 1, 2016, 4, '8430000004', 'Kiss Ödön', '100000000001'), "
                           "('3', 1, 2016, 5, '12345', 'Kiss Rövid', '111111111111'), "
                           "('3', 2, 2016, 1, '8411111111', 'Ørn Kis', '111111111111'), "
                           "('3', 2, 2016, 2, '8422222222', 'Ørn Pici', '000000000011')"));
        // The 2016 M29 lines (the per-person certificate's own, hh '1', stays out) and a M30 line.
        instanceSql(QStringLiteral("INSERT INTO zrk_ado_gyf (id, ev, tipus, sor, sorrend, hh) VALUES (101, "
                                   "2016, 'M29', 7, 1, ' 0'), "
                                   "(102, 2016, 'M29', 24, 3, NULL), (103, 2016, 'M29', 167, 5, ''), (104, "
                                   "2016, 'M29', 16, 2, '0'), "
                                   "(105, 2016, 'M29', 300, 6, ' 1'), (106, 2016, 'M29', 55, 4, '0'), (107, "
                                   "2016, 'M30', 7, 1, '0')"));
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_ado_tetel (id, gyf_id, szem_id, ho, o1, o2, o3, o4) VALUES "
            "(1, 101, 1, 0, 0, 5000, 0, -200), (2, 102, 1, 12, 100, 0, 0, 0), (3, 103, 1, 0, 0, 5, 0, 0), "
            "(4, 104, 1, 3, 10, 99, 0, 0), (5, 105, 1, 0, 7, 7, 7, 7), (6, 106, 1, 0, 0, -300, 0, 400), "
            "(7, 107, 1, 0, 0, 8, 0, 8)"));
        // The field map; the stored copy number of an identifier is not the one written.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_m29_xml (ev, sor, oszlop, eazon) VALUES (2016, 7, 2, '0C0002C007B'), "
            "(2016, 7, 4, '0C0001C007D'), (2016, 16, 1, '0C0001C016A'), (2016, 16, 3, '0C0001C016C'), "
            "(2016, 16, 4, '0C0001C016D'), (2016, 16, 5, '0C0001C016E'), (2016, 24, 1, '0C0001C024A'), "
            "(2016, 24, 2, '0C0001C024B'), (2016, 24, 3, '0C0001C024C'), (2016, 24, 4, '0C0001C024D'), "
            "(2016, 55, 1, '0C0001C055A'), (2016, 55, 2, '0C0001C055B'), (2016, 55, 3, '0C0001C055C'), "
            "(2016, 55, 5, '0C0001C055E'), (2016, 167, 4, '0D0001C167D'), (2016, 167, 5, '0D0001C167E')"));
    }

    // Constructed with the fixture object, before SetUp inserts any row. Tests that change rows
    // first and build afterwards rely on build() reading the tables when it is called.
    M29File writer{dm().adoPeldany};
};

TEST_F(M29FileTest, TheEmployersAndEmployeesFormsMatchTheGoldenFile)
{
    QStringList labels;
    const returns::FormFile file = writer.build([&labels](const QString& label) { labels << label; });
    ASSERT_EQ(file.fileName, target(QStringLiteral("adat__16M29.xml")));
    file.save();
    EXPECT_EQ(fileBytes(file.fileName), testsupport::GoldenBytes(QStringLiteral("m29_employees.xml")));
    const QString blanks(17, QLatin1Char(' '));
    // The 17 blanks follow the name whatever its length, so this is not padding to a width: 7 + 17
    // = 24 characters, then 9 + 17 = 26. Employees 3 and 4 bring no label, one being unmarked and
    // the other having the tax number '0'.
    EXPECT_EQ(labels,
              (QStringList{QStringLiteral("Åsa Ørn") + blanks, QStringLiteral("Kiss Anna") + blanks}));
    // Two values that the lines 24 and 55 map onto a field already written are named, not doubled.
    EXPECT_EQ(
        file.notes,
        (QStringList{QStringLiteral("Kiss Anna: a(z) 24. sor 1. oszlopának értéke (12) kimaradt, mert a(z) "
                                    "0C0001C024A mező már ki van töltve."),
                     QStringLiteral("Kiss Anna: a(z) 55. sor 2. oszlopának értéke (400) kimaradt, mert a(z) "
                                    "0C0001C055B mező már ki van töltve.")}));
    EXPECT_TRUE(
        file.savedMessage().startsWith(QStringLiteral("Az állomány: ") + file.fileName + QLatin1Char('\n')));
}

TEST_F(M29FileTest, TheSavedFilesRunIsLogged)
{
    M29File::logWritten(dm().adoPeldany, QStringLiteral("ADMIN"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT nev FROM zrk_naplo WHERE xt = '29' AND cru = 'ADMIN'"))
                  .toString(),
              QStringLiteral("16M29-es  adóelszámolás írása rendben"));
}

TEST_F(M29FileTest, WithoutMarkedEmployeesTheFileHoldsTheEmployersFormOnly)
{
    // The update has no condition, so the rows of tipus '2' and '3' stay in the table and must
    // still lead to no form. The notes are empty because they arise from employees' lines.
    instanceSql(QStringLiteral("UPDATE zrk_ado_45 SET e123 = 'N'"));
    const returns::FormFile file = writer.build();
    file.save();
    EXPECT_EQ(fileBytes(file.fileName), testsupport::GoldenBytes(QStringLiteral("m29_employer.xml")));
    EXPECT_TRUE(file.notes.isEmpty());
}

TEST_F(M29FileTest, AValueWithoutAFieldOrAYearWithoutAMapStopsTheFile)
{
    instanceSql(QStringLiteral("DELETE FROM zrk_m29_xml WHERE sor = 167 AND oszlop = 4"));
    try {
        writer.build();
        FAIL() << "a value without its field was written";
    } catch (const efiling::ReturnError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("A 2016-es M29 mezőtáblában (zrk_m29_xml) nincs mezőazonosító a(z) 167. "
                                 "sor 4. oszlopához; az M29 fájl nem készült el."));
    }
    instanceSql(QStringLiteral("DELETE FROM zrk_m29_xml"));
    EXPECT_THROW(writer.build(), efiling::ReturnError);
    EXPECT_FALSE(QFile::exists(target(QStringLiteral("adat__16M29.xml"))));
}

TEST_F(M29FileTest, ASeventhDependantGoesOnTheThirdCopyOfPageE)
{
    // Page E takes three dependants a copy, in the fields D, E and F. Numbers 1 to 3 fill the
    // first copy; 4, 6 and 7 fill the second, because the fifth with its short tax number is
    // passed over; number 8, the seventh to be written, opens the third copy in field D. The copy
    // number is the four digits after "0E".
    instanceSql(
        QStringLiteral("INSERT INTO zrk_ado_45 (tipus, szem_id, ev, sor, adosz, nev1, honapok) VALUES "
                       "('3', 1, 2016, 6, '8430000006', 'Kiss Hatodik', '000000000000'), "
                       "('3', 1, 2016, 7, '8430000007', 'Kiss Hetedik', '000000000000'), "
                       "('3', 1, 2016, 8, '8430000008', 'Kiss Nyolcadik', '000000000000')"));
    const QStringList lines = writer.build().lines;
    const QString blanks(8, QLatin1Char(' '));
    for (const char* field :
         {"<mezo eazon=\"0E0002E001A\">8430000006</mezo>", "<mezo eazon=\"0E0002F001A\">8430000007</mezo>",
          "<mezo eazon=\"0E0003B001A\">3</mezo>", "<mezo eazon=\"0E0003D001A\">8430000008</mezo>"})
        EXPECT_TRUE(lines.contains(blanks + QString::fromUtf8(field))) << field;
}

TEST_F(M29FileTest, ADeclarationPeriodThatIsNoNumberStopsTheFile)
{
    instanceSql(QStringLiteral("UPDATE zrk_ado_45 SET e1542 = '0101063AB' WHERE tipus = '2'"));
    EXPECT_THROW(writer.build(), efiling::ReturnError);
}

TEST(M29FileLines, EachLineGivesItsValuesToItsColumns)
{
    using Values = QList<std::pair<int, int>>;
    struct Case {
        int line;
        Values expected;
    };
    // months 5, o1..o4 = 1, 2, 3, 4
    const Case cases[] = {
        {7, {{2, 2}, {4, 4}}},
        {16, {{1, 1}, {3, 3}, {4, 4}, {5, 5}}},
        {24, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 1}}},
        {38, {{1, 1}, {2, 3}, {3, 3}, {4, 4}, {5, 5}}},
        {49, {{3, 3}}},
        {55, {{1, 1}, {2, 2}, {3, 3}, {4, 2}, {5, 5}}},
        {66, {{4, 2}}},
        {178, {{2, 4}, {3, 5}}},
        {173, {{2, 3}, {3, 4}}},
        {1, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(M29File::lineValues(c.line, 5, 1, 2, 3, 4), c.expected) << c.line;
}

// Both conditions must hold for "1". An entry year of 2016 already counts, 2015 does not, and a
// year of 0 gives "0" even with income.
TEST(M29FileLines, BroughtOverIncomeMarksOnlyALaterEntrant)
{
    EXPECT_EQ(M29File::broughtOverMark(2015, true), QStringLiteral("0"));
    EXPECT_EQ(M29File::broughtOverMark(2016, false), QStringLiteral("0"));
    EXPECT_EQ(M29File::broughtOverMark(2016, true), QStringLiteral("1"));
    EXPECT_EQ(M29File::broughtOverMark(0, true), QStringLiteral("0"));
}

} // namespace

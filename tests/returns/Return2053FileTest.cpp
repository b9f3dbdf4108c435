/*
 * Builds the 2053 XML for one seeded person at a time and checks the file name, the notes and the
 * saved bytes. A test passes a szem_id to build, which returns a form with fileName and notes
 * already filled; the bytes exist on disk only after save, so save has to come before fileBytes.
 * The fixture seeds one person with 2020 totals and one without, and the last test checks only the
 * path and the refusal.
 */
#include "returns/forms/Return2053File.h"
#include "efiling/returns/ReturnError.h"
#include "tests/returns/FormsFixture.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class Return2053FileTest : public testsupport::FormsFixture {
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        // The double space in 'Kiss  Anna' has to survive into the file name. Person 2 has NULL
        // address columns and no zrk_cim row.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kszt (szem_id, szemely, nev, adosz, neme, lnev, anev, szulh, szuldat, acimi, "
            "acimv) "
            "VALUES (1, 101, 'Kiss  Anna', '8412345678', 2, 'Nagy Anna', 'Tóth Mária', 'Győr', '1984-05-06', "
            "'9021', 'Győr'), (2, 102, 'Åsa Ørn', '8499999999', 2, 'Åsa Ørn', 'Őri Űrsula', 'Pécs', "
            "'1990-01-02', NULL, NULL)"));
        instanceSql(
            QStringLiteral("INSERT INTO zrk_cim (szem_id, tipus, utca, jelleg, hazszam) VALUES (1, 'AL', "
                           "'Baross', 'út', '12/A')"));
        // The year's totals (the family allowance is 0 and stays out) and a total of another year.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_havih (id, szem_id, ev, rend, nrend, adoelo, k_gyerek, testi) VALUES (1, 1, "
            "2020, "
            "3000000, 500000, 525000, 0, 90000), (2, 1, 2019, 1, 1, 1, 1, 1), (3, 2, 2019, 9, 9, 9, 9, 9)"));
    }

    // Initialised while the fixture is constructed, before SetUp runs, so dm() must already be
    // usable at that point.
    returns::Return2053File writer{dm().adoPeldany};
};

TEST_F(Return2053FileTest, ThePersonsDataAndTheYearsTotalsMatchTheGoldenFile)
{
    const returns::FormFile file = writer.build(1);
    EXPECT_EQ(file.fileName, target(QStringLiteral("adat__2053__Kiss  Anna.xml")));
    file.save();
    EXPECT_EQ(fileBytes(file.fileName), testsupport::GoldenBytes(QStringLiteral("2053_totals.xml")));
    EXPECT_TRUE(file.notes.isEmpty());
}

TEST_F(Return2053FileTest, WithoutTheYearsTotalsTheFileHoldsThePersonalDataAndSaysSo)
{
    // Person 2 has totals for 2019 only, so the search for 2020 finds nothing and the note reports
    // it.
    const returns::FormFile file = writer.build(2);
    EXPECT_EQ(file.fileName, target(QStringLiteral("adat__2053__Åsa Ørn.xml")));
    file.save();
    EXPECT_EQ(fileBytes(file.fileName), testsupport::GoldenBytes(QStringLiteral("2053_personal.xml")));
    EXPECT_EQ(file.notes,
              QStringList{QStringLiteral("A személynek nincs 2020-as éves összesítője: a fájl csak a "
                                         "személyes adatokat tartalmazza.")});
}

TEST_F(Return2053FileTest, ANameThatWouldLeaveTheFolderStaysInIt)
{
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET nev = '../../Kiss/Anna' WHERE szem_id = 1"));
    // build alone decides the path, so nothing is saved here.
    const QFileInfo file(writer.build(1).fileName);
    EXPECT_EQ(file.absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    EXPECT_TRUE(file.fileName().startsWith(QStringLiteral("adat__2053__"))) << file.fileName().toStdString();
    // No person 99 is seeded; build throws instead of returning an empty form.
    EXPECT_THROW(writer.build(99), efiling::ReturnError);
}

} // namespace

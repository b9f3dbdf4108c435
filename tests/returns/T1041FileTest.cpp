/*
 * Builds T1041 forms for entrants and leavers and compares file names, name parts and saved bytes
 * with golden files. The writer is steered by two fields, dateText and groupRun, which keep their
 * values between calls, and by the mode and person id handed to build. After build, namePart gives
 * the date and names that also go into the file name, so it is read only afterwards. Other tests
 * cover the length limit of the name part, the limit of 9999 persons, the nationality fields and
 * refused input.
 */
#include "returns/forms/T1041File.h"
#include "efiling/returns/ReturnError.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "tests/returns/FormsFixture.h"

#include <QDate>
#include <QDir>

#include <gtest/gtest.h>

namespace {

using returns::T1041File;

class T1041FileTest : public testsupport::FormsFixture {
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        // Two entrants of 2024.03.01 (the second with split name columns) and two leavers of
        // 2024.03.31, one of them from before 2008 with a six-digit FEOR code.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kszt (szem_id, szemely, nev, nev_vez, nev_ker1, nev_ker2, lnev, anev, szulh, "
            "szuldat, feor, allamp, alkmin2, belep, kilep, adosz, tajsz, mrendn, mrendr) VALUES "
            "(11, 111, 'Kovács János', NULL, NULL, NULL, 'Kovács János', 'Nagy Éva', 'Szeged', '1980-01-15', "
            "'  83211', 'HUN', '20', '2024-03-01', '9999-12-31', '8450000011', '111111111', 8, 0), "
            "(12, 112, 'Szabó Péter Pál', 'Szabó', 'Péter', 'Pál', 'Szabó Péter Pál', 'Kis Ilona', 'Pécs', "
            "'1992-06-06', '7331', 'HU', '30', '2024-03-01', '9999-12-31', '8450000012', '222222222', 6, "
            "0.5), "
            "(13, 113, 'Régi Rudolf', NULL, NULL, NULL, 'Régi Rudolf', 'Fekete Ilona', 'München', "
            "'1960-02-29', "
            "'911200', 'DE', '20', '2007-05-02', '2024-03-31', '8450000013', '333333333', 8, 0), "
            "(14, 114, 'Hosszú Ödön', NULL, NULL, NULL, 'Hosszú Ödön', 'Hosszú Anna', 'Eger', '1970-07-07', "
            "'5111', 'HUN', '20', '2008-01-01', '2024-03-31', '8450000014', '444444444', 4, 0)"));
    }

    // The writer fetches name parts through this callback. It captures the fixture, which outlives
    // the writer because the writer is its member.
    T1041File writer{dm().adoPeldany, [this](int person, const QString& which, const QString& part) {
                         return dm().PersonNamePart(person, which, part);
                     }};

    // Builds and saves one form and checks it against the golden file. It leaves dateText and
    // groupRun alone, so the caller sets them first and they carry over to the next call.
    void expectGolden(const QString& mode, const QString& person, const QString& namePart,
                      const QString& golden)
    {
        // Four calls share these assertions; the trace tells which golden file a failure belongs
        // to.
        SCOPED_TRACE(golden.toStdString());
        const returns::FormFile file = writer.build(mode, person);
        EXPECT_EQ(writer.namePart(), namePart);
        EXPECT_EQ(file.fileName, target(QStringLiteral("t41_") + namePart + QStringLiteral(".xml")));
        file.save();
        EXPECT_EQ(fileBytes(file.fileName), testsupport::GoldenBytes(golden));
    }
};

TEST_F(T1041FileTest, TheFormsOfEachModeMatchTheirGoldenFiles)
{
    // A leaver: the date goes into the head; the FEOR code is cut to four characters.
    writer.dateText = QStringLiteral("2024.03.31");
    // Without groupRun the id decides: only Régi is expected, although Hosszú left on the same
    // day.
    expectGolden(QStringLiteral("K"), QStringLiteral("13"), QStringLiteral("20240331_Régi"),
                 QStringLiteral("t1041_leaver.xml"));
    // Everyone who left on the date, whatever person id is handed, by name.
    writer.groupRun = true;
    // Person 11 is still employed and must not appear. Hosszú (14) comes before Régi (13), so the
    // order is by name and not by id.
    expectGolden(QStringLiteral("K"), QStringLiteral("11"), QStringLiteral("20240331_Hosszú_Régi"),
                 QStringLiteral("t1041_leavers.xml"));
    // Everyone who entered on the date, with page C; the name begins with the entry date.
    writer.dateText = QStringLiteral("2024.03.01");
    // Kovács János contributes just "Kovács", while Szabó Péter Pál contributes "Szabó Péter".
    expectGolden(QStringLiteral("B"), QStringLiteral("0"), QStringLiteral("20240301_Kovács_Szabó Péter"),
                 QStringLiteral("t1041_entrants.xml"));
    // One entrant with pay items: the filled form.
    writer.dateText.clear();
    // groupRun is still true from above, yet mode S takes person 12 alone. With dateText empty,
    // the date in the name can only come from the person's belep.
    expectGolden(QStringLiteral("S"), QStringLiteral("12"), QStringLiteral("20240301_Szabó Péter"),
                 QStringLiteral("t1041_paid_entrant.xml"));
}

TEST_F(T1041FileTest, TheSavedMessageNamesTheFileAndThePersons)
{
    const returns::FormFile file = writer.build(QStringLiteral("S"), QStringLiteral("12"));
    EXPECT_EQ(T1041File::savedMessage(file, writer.namePart()),
              file.fileName +
                  QStringLiteral(" néven elkészült az xml fájl - 24T1041 20240301_Szabó Péter részére"));
}

TEST_F(T1041FileTest, ASelectionWithoutPersonsStillWritesTheEmployersForm)
{
    writer.dateText = QStringLiteral("2024.01.01");
    const returns::FormFile file = writer.build(QStringLiteral("B"), QStringLiteral("0"));
    EXPECT_EQ(file.fileName, target(QStringLiteral("t41_.xml")));
    // The persons' fields carry ids that begin with 0B, so none may occur. The closing tag checked
    // next shows that the document is still complete.
    EXPECT_EQ(file.lines.filter(QStringLiteral("eazon=\"0B")).size(), 0);
    EXPECT_EQ(file.lines.last(), QStringLiteral("</nyomtatvanyok>"));
}

TEST_F(T1041FileTest, TheNamePartTakesNamesUpTo60CharactersThenPointsUpTo160)
{
    platform::Connection& db = dm().adoPeldany;
    // One prepared insert serves all 120 rows, and :id fills both szem_id and szemely.
    platform::Query insert(
        db, QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, belep, kilep) VALUES (:id, "
                           ":id, :nev, :belep, :kilep)"));
    for (int n = 1; n <= 120; ++n) {
        insert.clearBindings();
        insert.bind(QStringLiteral("id"), 1000 + n)
            .bind(QStringLiteral("nev"), QStringLiteral("Hosszúnév%1 X").arg(n, 3, 10, QLatin1Char('0')))
            .bind(QStringLiteral("belep"), QDate(2020, 1, 1))
            .bind(QStringLiteral("kilep"), QDate(2024, 6, 30));
        insert.execSql();
    }
    writer.groupRun = true;
    writer.dateText = QStringLiteral("2024.06.30");
    writer.build(QStringLiteral("K"), QStringLiteral("0"));
    // 8 + 4 x 13 = 60 after four names; then one point per further person until 160.
    QString expected = QStringLiteral("20240630");
    for (int n = 1; n <= 4; ++n)
        expected += QStringLiteral("_Hosszúnév%1").arg(n, 3, 10, QLatin1Char('0'));
    // 160 - 60 leaves room for 100 points while 116 persons remain, so the limit is really reached
    // and the last 16 persons leave no trace in the name.
    expected += QString(160 - expected.size(), QLatin1Char('.'));
    EXPECT_EQ(writer.namePart(), expected);
}

TEST_F(T1041FileTest, MoreThan9999PersonsAreRefusedBeforeAnythingIsWritten)
{
    // The recursive query creates 10000 persons in one statement, one above the limit. Their ids
    // run from 5001 to 15000 and so stay clear of the seeded 11 to 14.
    platform::Query fill(
        dm().adoPeldany,
        QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, belep) WITH RECURSIVE s(n) AS "
                       "(SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 10000) SELECT 5000 + n, "
                       "5000 + n, 'Tömeges Tamás', :belep FROM s"));
    fill.bind(QStringLiteral("belep"), QDate(2024, 5, 2)).execSql();
    writer.dateText = QStringLiteral("2024.05.02");
    try {
        // groupRun is not set here; person 0 together with a date still selects all entrants of
        // that day, as the count in the message shows.
        writer.build(QStringLiteral("B"), QStringLiteral("0"));
        // Reached only if build returns. FAIL leaves the test at once, so the folder check below
        // does not run in that case.
        FAIL() << "10000 persons were written";
    } catch (const efiling::ReturnError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("A T1041-es bejelentőbe legfeljebb 9999 személy kerülhet, a "
                                              "kiválasztásban 10000 van; a fájl nem készült el."));
    }
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(T1041FileTest, CitizenshipEntryYearAndFeorGiveTheirFields)
{
    struct Case {
        const char* citizenship;
        const char* entry;
        bool magyar;
        const char* country;
        bool hungary;
        bool before2008;
    };
    // The entry dates 2007-12-31 and 2008-01-01 sit on both sides of the limit for the E002A mark.
    // HUX shows that the nationality and the country are decided separately: the country is still
    // HU and Magyarország, but "magyar" is not written.
    const Case cases[] = {
        {"HUN", "2007-12-31", true, "HU", true, true},
        {"HU", "2008-01-01", true, "HU", true, false},
        {"HUX", "2010-01-01", false, "HU", true, false},
        {"AT", "2010-01-01", false, "AT", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.citizenship);
        // Each case overwrites the same person, so the form has to be built anew from the database
        // for each.
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET allamp = '%1', belep = '%2' WHERE szem_id = 12")
                        .arg(QString::fromLatin1(c.citizenship), QString::fromLatin1(c.entry)));
        const QStringList lines = writer.build(QStringLiteral("S"), QStringLiteral("12")).lines;
        // Compares whole lines including the four spaces of indentation. The country line is
        // expected in every case, so a changed indentation fails there and cannot pass as an
        // absent field.
        auto has = [&lines](const QString& line) { return lines.contains(QStringLiteral("    ") + line); };
        EXPECT_EQ(has(QStringLiteral("<mezo eazon=\"0B0001D015A\">magyar</mezo>")), c.magyar);
        EXPECT_TRUE(
            has(QStringLiteral("<mezo eazon=\"0B0001D017A\">%1</mezo>").arg(QString::fromLatin1(c.country))));
        EXPECT_EQ(has(QStringLiteral("<mezo eazon=\"0B0001D018A\">Magyarország</mezo>")), c.hungary);
        EXPECT_EQ(has(QStringLiteral("<mezo eazon=\"0B0001E002A\">X</mezo>")), c.before2008);
        // filter looks for the id anywhere in a line, so the field may not occur with any value.
        EXPECT_FALSE(lines.filter(QStringLiteral("0A0001E048A")).size() > 0);
    }
}

TEST_F(T1041FileTest, AGroupRunWithoutADateIsRefused)
{
    // dateText is expected with points; the form with dashes does not count as a date.
    writer.dateText = QStringLiteral("2024-03-01");
    EXPECT_THROW(writer.build(QStringLiteral("B"), QStringLiteral("0")), efiling::ReturnError);
    // X is none of the modes K, B and S used above, and is refused even for an existing person.
    EXPECT_THROW(writer.build(QStringLiteral("X"), QStringLiteral("12")), efiling::ReturnError);
}

} // namespace

// The leaver documents' printer on both engines: the refusals of its parameter row, the computed pages
// of the data sheet (letter A) and of the employer's certificate with its debts (letter D) for two
// persons, the layout and preview rule of the other letters, and the clean-up of the layout rows.
#include "returns/leaver/LeaverDocuments.h"
#include "platform/data/DbError.h"
#include "returns/leaver/PrintSelection.h"
#include "tests/returns/FormsFixture.h"

#include "platform/report/ReportExporter.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using returns::LeaverDocuments;
using returns::LeaverPrintout;

// Prints leaver documents from parameter rows in the test database and checks the page texts, page
// counts, layout letters and leftover rows. A test seeds its tables, stores its persons with
// selection(), passes the returned text to parameterRow() and hands the new id to print(), which
// runs LeaverDocuments::prepare. The steps meet in the database tables, so the persons and amounts
// of SetUp, the settings and the id counter are state shared within a test. Selections, parameter
// rows and the printer draw from one counter, which keeps their ids apart. pageTexts() needs a
// printout that holds a document, hence the assertions before it.
class LeaverDocumentsTest : public testsupport::FormsFixture {
protected:
    // The base fixture has to be set up first, because the settings and rows below go into the
    // database it prepares. The tests count on these exact persons, years and amounts, so a change
    // here moves their expected texts.
    void SetUp() override
    {
        FormsFixture::SetUp();
        for (const char* key : {"PWTBSZ", "PWCIMU", "PWTEAOR", "PWLI_KILEP_TEL"})
            setting(QString::fromLatin1(key), QStringLiteral("-"));
        setting(QStringLiteral("PWLI_KILEP_TEL"), QStringLiteral("Ügyintéző: Kovács Éva, 06-1-234-5678"));
        // The layout test overwrites this year for each of its cases. The data sheet test leaves
        // it at 2024 and still expects a 2023 sheet for person 1, which shows that the sheet
        // follows the exit date and not this setting.
        setting(QStringLiteral("PWNAPEV"), QStringLiteral("2024"));
        // Two leavers of different years; the second has debts. A third person stays out of the selection.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kszt (szem_id, szemely, nev, belep, kilep, kilapdate, tartozik, acimv) VALUES "
            "(1, 101, 'Árvíztűrő Tükörfúrógép Ödön', '2015-03-01', '2023-11-30', '2023-12-01', 'N', 'Győr'), "
            "(2, 102, 'Nagy Béla', '2019-02-01', '2024-04-15', '2024-04-16', 'I', 'Pécs'), "
            "(3, 103, 'Marad Márta', '2019-02-01', '9999-12-31', NULL, 'N', 'Eger')"));
        // Row definitions by year. Row 901. exists for 2024 but not for 2023, which is why the
        // 2024 sheet gets a second page and the 2023 sheet stays on one. Row 09. of 2023 is
        // defined and allowed in all three columns, so its absence from the print can't come from
        // its flags.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_belap0 (ev, sor, szoveg, sorrend, lehet_a, lehet_b, lehet_c) VALUES "
            "(2023, '01.', 'Bérjövedelem 2023', 10, 'I', 'I', 'I'), (2023, '09.', 'Kimaradó sor', 90, 'I', "
            "'I', "
            "'I'), (2024, '01.', 'Bérjövedelem 2024', 10, 'I', 'I', 'I'), (2024, '28.', 'Levont adóelőleg', "
            "280, "
            "'I', 'I', 'N'), (2024, '901.', 'Családi járulékkedvezmény', 901, 'I', 'I', 'I')"));
        // In each 01. row the third amount is the sum of the first two: 1 600 000 + 200 000 = 1
        // 800 000 for person 2. Row 09. gets 999 999 so that it would be noticed if it printed.
        // Row 901. has no amount for anybody, yet its page is expected.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_belap (szem_id, ev, rtip, sor, ho, osszeg_a, osszeg_b, osszeg_c) VALUES "
            "(1, 2023, 'K', '01.', 11, 5500000, 0, 5500000), (1, 2023, 'K', '09.', 1, 999999, 0, 0), "
            "(2, 2024, 'K', '01.', 4, 1600000, 200000, 1800000), (2, 2024, 'K', '28.', 0, 270000, 0, 0)"));
    }

    // The first id given out is 5001, above the ids the tests write by hand (77, 900, 4242), so a
    // generated row can't land on one of those.
    int nextId() { return ++lastId; }
    // A parameter row under its own id; the selection of the persons given, in their order.
    int parameterRow(const QString& persons, const QString& letter, const QString& direct = {}, int inner = 0)
    {
        // The persons go to ch1, the letter to ch2, the direct print flag to ch3 and the id of the
        // inner list to n1, in line ssz 0. The texts are pasted into the statement as they are, so
        // a caller must double any apostrophe. A null direct flag becomes an empty string, not
        // NULL.
        const int id = nextId();
        instanceSql(
            QStringLiteral("INSERT INTO zrk_wlist (id, ssz, ch1, ch2, ch3, n1) VALUES (%1, 0, '%2', '%3', "
                           "'%4', %5)")
                .arg(id)
                .arg(persons, letter, direct)
                .arg(inner));
        return id;
    }
    // Stores the list in the database and returns the text that refers to it, ready for ch1. The
    // order of the persons matters, since the pages are expected in that order.
    QString selection(const QList<int>& persons)
    {
        return PrintSelection::write(
            dm().adoPeldany, [this] { return nextId(); }, persons);
    }
    // A new printer is made for each call, so two prints in one test share nothing but the
    // database. The result is empty when no parameter row has this id.
    std::optional<LeaverPrintout> print(int id)
    {
        LeaverDocuments documents(dm().adoPeldany, [this] { return nextId(); });
        return documents.prepare(id);
    }
    // The page number counts from 0. The document is read without a check, so the caller must
    // first have asserted that there is one.
    static QStringList pageTexts(const LeaverPrintout& out, int page)
    {
        return out.document->pages.at(static_cast<size_t>(page)).texts();
    }
    // A picture of the pages in the folder that ZRK_REPORT_SAMPLES names (nothing when unset).
    static void saveSample(const LeaverPrintout& out, const QString& name)
    {
        const QString folder = qEnvironmentVariable("ZRK_REPORT_SAMPLES");
        // An unset variable reads as an empty string, so a normal test run ends here and leaves no
        // files behind.
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        platform::ReportExporter::exportToFile(*out.document, platform::ExportFormat::Pdf,
                                               QDir(folder).filePath(name + QStringLiteral(".pdf")));
    }

    int lastId = 5000;
};

// Covers three outcomes that must stay apart: no parameter row gives an empty result, an
// unreadable person condition throws, and an unknown letter gives a result without a document.
TEST_F(LeaverDocumentsTest, ARowThatIsNoSelectionIsRefusedAndNothingRuns)
{
    // This row is the witness for the clean-up. Its id 77 is passed as the inner list of each
    // refused row, so a refusal that cleaned up before throwing would remove it.
    instanceSql(QStringLiteral("INSERT INTO zrk_wlista1 (id, ssz, lista, blokk1) VALUES (77, 1, 'Sor', 1)"));
    // Without a parameter row nothing runs.
    EXPECT_FALSE(print(4242).has_value());
    // Four shapes that must not pass as a selection: plain SQL, a reference with a second
    // statement behind it, the mark without a number and a number without the mark.
    for (const char* condition :
         {"WHERE s.szem_id = 1 ORDER BY s.nev", "#12; DELETE FROM zrk_kszt", "#", "12"}) {
        // The apostrophes are doubled because parameterRow pastes the text into a quoted literal.
        // None of the four conditions has one at present, but a new one might.
        const int id = parameterRow(QString::fromLatin1(condition).replace(u'\'', QStringLiteral("''")),
                                    QStringLiteral("A"), QString(), 77);
        try {
            print(id);
            // Reached when nothing was thrown. ADD_FAILURE records the failure and lets the loop
            // go on, so the remaining conditions are still tried.
            ADD_FAILURE() << "printed for " << condition;
        } catch (const platform::DbError& e) {
            EXPECT_TRUE(
                e.message().startsWith(QStringLiteral("A nyomtatás személyfeltétele nem értelmezhető")))
                << e.message().toStdString();
        }
    }
    // All three persons of SetUp are still there, so the DELETE inside the second condition was
    // not run.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt")), 3);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlista1")), 1); // nothing deleted

    // Another letter prints nothing and still clears the layout rows of its inner list.
    const std::optional<LeaverPrintout> none =
        print(parameterRow(QString(), QStringLiteral("X"), QString(), 77));
    // The empty person text is no reason for refusal with this letter. The result itself is
    // present, unlike for the missing row 4242, and its document is what is absent.
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->document.has_value());
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlista1")), 0);
}

// Person 2 is selected before person 1, against both the id order and the order of the exit dates,
// so a printer that sorted the persons would fail on the first page.
TEST_F(LeaverDocumentsTest, TheDataSheetPrintsEachPersonUnderTheExitYear)
{
    const std::optional<LeaverPrintout> out = print(parameterRow(selection({2, 1}), QStringLiteral("A")));
    ASSERT_TRUE(out && out->document);
    EXPECT_EQ(out->layout, QStringLiteral("A"));
    EXPECT_TRUE(out->preview);
    // Nagy Béla first, as selected: his 2024 sheet, the family part on a page of its own; then Ödön's of
    // 2023.
    ASSERT_EQ(out->document->pageCount(), 3);
    const QStringList first = pageTexts(*out, 0);
    EXPECT_TRUE(first.contains(QStringLiteral("Adatlap 2024. évre..")));
    EXPECT_TRUE(first.contains(QStringLiteral("Nagy Béla")));
    EXPECT_TRUE(first.contains(QStringLiteral("I.  Az összevont adóalapba tartozó jövedelmek (bevételek)")));
    EXPECT_TRUE(first.contains(QStringLiteral("1 800 000")));
    EXPECT_TRUE(first.contains(QStringLiteral("270 000")));
    EXPECT_TRUE(first.contains(QStringLiteral("12345678-2-42")));
    const QStringList family = pageTexts(*out, 1);
    EXPECT_TRUE(
        family.contains(QStringLiteral("IV.  Családi járulékkedvezménnyel kapcsolatos tájékoztatás")));
    EXPECT_FALSE(family.contains(QStringLiteral("901."))); // from there on the row number is not printed
    // The date is person 2's kilapdate, 2024-04-16, and not the exit date, which is one day
    // earlier.
    EXPECT_TRUE(family.contains(QStringLiteral("Budapest, 2024.04.16")));
    const QStringList second = pageTexts(*out, 2);
    EXPECT_TRUE(second.contains(QStringLiteral("Adatlap 2023. évre..")));
    EXPECT_TRUE(second.contains(QStringLiteral("Árvíztűrő Tükörfúrógép Ödön")));
    EXPECT_TRUE(second.contains(QStringLiteral("5 500 000")));
    EXPECT_FALSE(second.contains(QStringLiteral("Kimaradó sor"))); // rows 9. to 12. never print
    EXPECT_FALSE(second.contains(QStringLiteral("Nagy Béla")));
    saveSample(*out, QStringLiteral("TfKilep_rep_A"));
}

TEST_F(LeaverDocumentsTest, TheEmployersCertificateRebuildsEachPersonsDebtLines)
{
    // Nagy Béla owes through two payees; a repaid order and another person's payee bring no lines. Ödön
    // owes too, but leaves without the debt flag: his lines are rebuilt and do not print.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_utalas (id, szem_id, kod, nev, acimi, acimv, acimu, bszam) VALUES "
        "(11, 2, 3, 'Gyermektartás Kovács Éva', '7621', 'Pécs', 'Király utca 1.', '11773016-00000000'), "
        "(12, 2, 2, 'NAV Végrehajtás', '1054', 'Budapest', 'Széchenyi utca 2.', '10032000-01040006'), "
        "(13, 1, 2, 'Idegen', '1111', 'Budapest', 'Fő utca 1.', '1')"));
    // Order 21 owes 600 000 - 100 000 and order 22 its full 150 000, so both bring lines. Order 23
    // is repaid in full (50 000 of 50 000), and order 24 points to payee 13, who belongs to person
    // 1. Order 25 is person 1's own and uses that same payee rightly.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_bvmtk (id, szem_id, hat_szam, hat_kiado, osszeg, also, szazalek, utalas_id, ab, "
        "torlesztve) VALUES (21, 2, 'V-123/2023', 'Pécsi Járásbíróság', 600000, 20000, 33, 11, 2, 100000), "
        "(22, 2, 'N-9', 'NAV', 150000, 0, 50, 12, 2, 0), (23, 2, 'R-1', 'Régi', 50000, 0, 10, 12, 2, 50000), "
        "(24, 2, 'X-1', 'Más', 50000, 0, 10, 13, 2, 0), (25, 1, 'Ö-1', 'Ödön hitelezője', 80000, 0, 10, 13, "
        "2, 0)"));
    // The code 8211 is joined to the name stored under type F below, which gives the text "FEOR :
    // 8211 Gépi forgácsoló" on the second page.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET feor = '8211' WHERE szem_id = 2"));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (41, 'F', 8211, 'Gépi forgácsoló')"));
    // The description typed on the certificate's sub-page stays and prints with the lines.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, kod, kodch3) VALUES (31, 2, 'Ki41', 2, "
                       "'Letiltás a munkabérből')"));
    const QString persons = selection({1, 2});
    // The first print is made for its side effect: it writes the debt lines. The second must
    // replace them, since otherwise person 2 would have 1 + 12 + 12 = 25 rows and not 13.
    print(parameterRow(persons, QStringLiteral("D")));
    const std::optional<LeaverPrintout> out = print(parameterRow(persons, QStringLiteral("D")));
    ASSERT_TRUE(out && out->document);
    // One typed description plus two open orders of six lines each: 1 + 2 * 6 = 13. Person 1 has
    // no typed row and one order, so 6.
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt3 WHERE tipus = 'Ki41' AND szem_id = 2")),
        13);
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt3 WHERE tipus = 'Ki41' AND szem_id = 1")),
        6);
    ASSERT_EQ(out->document->pageCount(), 2);
    const QStringList first = pageTexts(*out, 0);
    // Person 1 gets the sentence that there is no debt although 80 000 is open, because the flag
    // tartozik is 'N' and decides over the order rows.
    EXPECT_TRUE(
        first.contains(QStringLiteral("* A munkavállaló munkabéréből jogerős határozat, vagy jogszabály "
                                      "alapján levonandó tartozás nem áll fenn.")));
    EXPECT_FALSE(first.contains(QStringLiteral("Határozat kiadó: Ödön hitelezője; Hat. szám: Ö-1")));
    const QStringList second = pageTexts(*out, 1);
    EXPECT_TRUE(second.contains(QStringLiteral("FEOR : 8211 Gépi forgácsoló")));
    EXPECT_TRUE(
        second.contains(QStringLiteral("* A munkavállaló munkabéréből jogerős határozat, vagy jogszabály "
                                       "alapján az alábbi levonandó tartozás áll fenn.")));
    // By payee code, then line: the typed description (an older row) heads the code it was saved under.
    const QStringList expected{
        QStringLiteral("Letiltás a munkabérből"),
        QStringLiteral("Határozat kiadó: NAV; Hat. szám: N-9"),
        QStringLiteral("Kedvezményezett: NAV Végrehajtás"),
        QStringLiteral("Teljes összeg:  150000Ft; Havi min.:       0Ft  %: 50.00 Eddig levont:       0"),
        QStringLiteral("Kedv bankszámlaszáma: 10032000-01040006"),
        QStringLiteral("Címe: 1054, Budapest Széchenyi utca 2."),
        QStringLiteral("~~~~~~~~~~~~~~~~~~~~~~~ "),
        QStringLiteral("Határozat kiadó: Pécsi Járásbíróság; Hat. szám: V-123/2023"),
    };
    // Finds the typed description and compares the stretch from there as a whole, so the order and
    // the absence of lines in between are checked too. The payee with code 2 comes before the one
    // with code 3, though its order has the higher id. A missing text gives -1, which must stop
    // the test before the slice is taken.
    const qsizetype start = second.indexOf(expected.first());
    ASSERT_GE(start, 0);
    EXPECT_EQ(second.mid(start, expected.size()), expected);
    saveSample(*out, QStringLiteral("TfKilep_rep_D"));
}

TEST_F(LeaverDocumentsTest, TheOtherLettersTakeTheirLayoutAndPreviewRule)
{
    // The two lines of the inner list. All five cases print them again under id 900, so a print
    // must leave these zrk_wlist rows in place; the clean-up concerns zrk_wlista1.
    instanceSql(QStringLiteral("INSERT INTO zrk_wlist (id, ssz, ch0) VALUES (900, 1, 'Első sor'), (900, 2, "
                               "'Második sor')"));
    const QString persons = selection({2});
    // With ch3 set to "I" the letters C for 2023 and E skip the preview, while C for 2024 and S
    // keep it. A small "f" takes the layout "F", and its empty ch3 means preview.
    const struct {
        const char* letter;
        const char* direct;
        const char* year;
        const char* layout;
        bool preview;
        const char* text;
    } cases[] = {
        {"C", "I", "2023", "C", false, "Igazolólap"},
        {"C", "I", "2024", "C2024", true, "Foglalkoztatási igazolás"},
        {"E", "I", "2024", "E", false, "JÖVEDELEMIGAZOLÁS"},
        {"f", "", "2024", "F", true, "a bírósági végzéssel meghatározott tartási kötelezettségekről"},
        {"S", "I", "2024", "S", true, "JÖVEDELEMEK - KESŐ IDŐK"},
    };
    for (const auto& c : cases) {
        // The year must be set before the print, because it alone separates the first two cases:
        // 2023 gives the layout C, 2024 gives C2024.
        setting(QStringLiteral("PWNAPEV"), QString::fromLatin1(c.year));
        const std::optional<LeaverPrintout> out =
            print(parameterRow(persons, QString::fromLatin1(c.letter), QString::fromLatin1(c.direct), 900));
        ASSERT_TRUE(out && out->document) << c.letter;
        EXPECT_EQ(out->layout, QString::fromLatin1(c.layout)) << c.letter;
        EXPECT_EQ(out->preview, c.preview) << c.letter;
        // These texts hold Hungarian accents and are UTF-8 in the source, so fromLatin1, which is
        // enough for the letters and years, would garble them.
        EXPECT_TRUE(pageTexts(*out, 0).contains(QString::fromUtf8(c.text))) << c.letter;
        EXPECT_TRUE(pageTexts(*out, 0).contains(QStringLiteral("Második sor"))) << c.letter;
    }
    // The one-column list of the layout rows under the row's own id, in preview whatever ch3 says; its n1
    // is 0, so its rows stay for another print.
    const int listId = parameterRow(QString(), QStringLiteral("e"), QStringLiteral("I"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_wlista1 (id, ssz, lista, blokk1, fontstyle1, fontsize1) VALUES "
                       "(%1, 1, 'Pénztártagok listája', 0, 1, 14), (%1, 2, 'Első Ödön', 1, 0, 9)")
            .arg(listId));
    const std::optional<LeaverPrintout> list = print(listId);
    ASSERT_TRUE(list && list->document);
    EXPECT_TRUE(list->preview);
    // The whole page is compared, so the list must show these two texts in the order of ssz and
    // nothing else.
    EXPECT_EQ(pageTexts(*list, 0),
              (QStringList{QStringLiteral("Pénztártagok listája"), QStringLiteral("Első Ödön")}));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlista1 WHERE id = %1").arg(listId)), 2);
}

TEST_F(LeaverDocumentsTest, TheContributionCertificatesShowEachPersonsSums)
{
    // These rows name the months a person's certificate covers: March for both, and August for
    // person 2. September is left out on purpose.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap) VALUES (1, 2024, 3), (2, 2024, 3), "
                       "(2, 2024, 8)"));
    // March fills the health base and August the social-security columns, the halves of the year
    // in which each is printed. September has 700 000 but no row in zrk_kszt2, so that sum must
    // not appear.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap, nyjalape, dtbjalap, dtbjlev, euh) VALUES "
                       "(1, 2024, 3, 111000, 0, 0, 0), (2, 2024, 3, 222000, 999, 999, 0), "
                       "(2, 2024, 8, 0, 400000, 74000, 1500), (2, 2024, 9, 0, 700000, 0, 0)"));
    const std::optional<LeaverPrintout> out = print(parameterRow(selection({1, 2}), QStringLiteral("b")));
    ASSERT_TRUE(out && out->document);
    ASSERT_EQ(out->document->pageCount(), 2);
    EXPECT_TRUE(pageTexts(*out, 0).contains(QStringLiteral("111 000 Ft.-")));
    const QStringList second = pageTexts(*out, 1);
    EXPECT_TRUE(second.contains(QStringLiteral("222 000 Ft.-")));
    // The first half's health base, the second half's social-security figures, no month without its row.
    EXPECT_TRUE(second.contains(QStringLiteral("400 000 Ft.-")));
    EXPECT_TRUE(second.contains(QStringLiteral("74 000 Ft.-")));
    EXPECT_TRUE(second.contains(QStringLiteral("1 500 Ft.-")));
    EXPECT_FALSE(second.contains(QStringLiteral("700 000 Ft.-")));
    // Person 1's sum must not be carried over to the next person's page.
    EXPECT_FALSE(second.contains(QStringLiteral("111 000 Ft.-")));
    saveSample(*out, QStringLiteral("TfKilep_rep_b"));
}

} // namespace

// The run of a whole folder: the passes in order, the last line of every file left, the code pages,
// the closing steps, and one transaction that a failure leaves nothing of.
#include "dbadmin/conversion/ConversionRun.h"
#include "dbadmin/conversion/FixedFields.h"
#include "platform/data/StoredProc.h"
#include "tests/dbadmin_conversion/ConversionFixture.h"

#include <gtest/gtest.h>

namespace {

using conversion::ConversionRun;
using conversiontest::fixedLine;

// What the run showed: the passes with their files, and per pass the lines and the line bar's end.
class RecordedProgress : public conversion::ConversionProgress {
public:
    // Opens an empty list for the pass, so a pass that hands over no line still has its place and
    // lines.at(n) belongs to pass n + 1.
    void passStarted(int pass, int lastPass, const QString& path) override
    {
        passes << pass;
        last = lastPass;
        files << path.section(u'/', -1);
        lines.append(QList<int>{});
    }
    void lineReached(int index, int maximum) override
    {
        // Needs a passStarted() before it: last() on an empty list is not allowed.
        lines.last() << index;
        // One flat list over the whole run, with an entry per line reached and not per pass.
        maximums << maximum;
    }
    QList<int> passes;
    QStringList files;
    QList<QList<int>> lines;
    QList<int> maximums;
    int last = 0;
};

// A person line with the number right-aligned in columns 1 to 11: 101 gets eight blanks before it.
// The name starts at column 15 and the next field at 42, which leaves it 27 columns.
QString personLine(int number, const QString& name)
{
    return fixedLine({{1, QString::number(number).rightJustified(11, u' ')},
                      {15, name},
                      {42, QStringLiteral("T")},
                      {99, QStringLiteral("     1")},
                      {105, QStringLiteral("     2")},
                      {151, QStringLiteral("20090101")}});
}

// A pay item of the person with this number. Columns 19 and 20 hold the month, which the failing
// test spoils, and column 30 starts with 101, the pay element written to ypjt.txt.
QString itemLine(int number, const QString& d3)
{
    return fixedLine({{1, QStringLiteral("A")},
                      {2, QString::number(number).rightJustified(11, u' ')},
                      {19, QStringLiteral(" 1")},
                      {30, QStringLiteral("101   10000")},
                      {110, d3}});
}

class ConversionRunTest : public conversiontest::ConversionFixture {
protected:
    // Each call makes a new ConversionRun on the same instance, so a test can run twice and see
    // what the first run left. A ConversionError passes through to the test.
    QStringList run(RecordedProgress* progress = nullptr)
    {
        ConversionRun conversion(dm().adoPeldany, QStringLiteral("7"),
                                 [this](const QString& text) { told << text; });
        return conversion.run(folder(), progress);
    }

    // The folder of a small company: two pay elements' file, nine persons, their items and totals, and a
    // code file with its closing line only.
    void writeCompany(const QString& badItem = {})
    {
        // Two lines, of which the closing one is left out by the run: one pay element arrives.
        writeFile(QStringLiteral("ypjt.txt"), {fixedLine({{1, QStringLiteral("101")},
                                                          {4, QStringLiteral("Túlóra pótlék")},
                                                          {41, QStringLiteral(" 0")},
                                                          {268, QStringLiteral("1")}}),
                                               QStringLiteral("*** VEGE ***")});
        QStringList persons;
        // Persons 101 to 109. The first name has letters outside ASCII, so a wrong code page shows
        // in it; the others are plain.
        for (int n = 1; n <= 9; ++n)
            persons << personLine(100 + n, n == 1 ? QStringLiteral("Kőműves Árvíztűrő Éva")
                                                  : QStringLiteral("Dolgozó %1").arg(n));
        persons << QStringLiteral("*** VEGE ***");
        // Nine persons and the closing line make the ten lines that the line bar is checked with.
        writeFile(QStringLiteral("ypszt.txt"), persons);
        // The pay items are read as they stand: written here in code page 852 like every other file.
        writeFile(QStringLiteral("ypjogc.txt"),
                  {itemLine(101, QStringLiteral("KŐ")), itemLine(999, QStringLiteral("X")),
                   badItem.isEmpty() ? itemLine(102, QStringLiteral("Y")) : badItem,
                   QStringLiteral("*** VEGE ***")});
        // Only person 101 has a yearly total in the files; the rows of the others have to come
        // from the closing steps.
        writeFile(QStringLiteral("yphavih.txt"),
                  {fixedLine({{1, QStringLiteral("        101")}, {12, QStringLiteral("   1200000.00")}}),
                   QStringLiteral("*** VEGE ***")});
        // The file's one line is a well-formed code in the place of the closing line. The run
        // drops the last line whatever it holds, so code K 9 must not arrive.
        writeFile(QStringLiteral("ypkod.txt"), {fixedLine({{1, QStringLiteral("K")},
                                                           {3, QStringLiteral("       9")},
                                                           {11, QStringLiteral("Utolsó sor, nem kód")}})});
        writeLaterFiles();
    }

    // The files of the person supplement, the person records, the journal, ledger and transfers, the
    // settings, calendar, time and monthly data and the data sheets, for person 101.
    void writeLaterFiles()
    {
        // Most files end with this line, since the run leaves out the last one; without it the
        // last real line would be lost.
        const QString closing = QStringLiteral("*** VEGE ***");
        const QString p101 = QStringLiteral("        101");
        // This file is read twice, in pass 3 and again in pass 19. "NI" at column 423 and 1000 at
        // column 431 are the values looked for in the tax columns of month 3.
        writeFile(QStringLiteral("ypsztsz.txt"), {fixedLine({{1, p101},
                                                             {72, QStringLiteral("198001152")},
                                                             {95, QStringLiteral("Győr")},
                                                             {115, QStringLiteral("9021Győr")},
                                                             {139, QStringLiteral("Árpád út 1.")},
                                                             {423, QStringLiteral("NI")},
                                                             {431, QStringLiteral("  1000")},
                                                             {648, QStringLiteral("HU ")},
                                                             {691, QStringLiteral("Kovács")},
                                                             {721, QStringLiteral("Mária")}}),
                                                  closing});
        writeFile(QStringLiteral("ypcsp.txt"), {fixedLine({{1, p101},
                                                           {12, QStringLiteral("Kőműves Ödön")},
                                                           {71, QStringLiteral("200506071  1.01")}}),
                                                closing});
        // These lines are account numbers with their texts and name no person; two accounts remain
        // once the closing line is dropped.
        writeFile(QStringLiteral("yptuk.txt"),
                  {QStringLiteral("461      Tartozás"), QStringLiteral("471      Fizetendő bér"), closing});
        // The false asks for Windows-1250 instead of code page 852. The line itself is plain
        // ASCII, so its bytes are the same in both.
        writeFile(
            QStringLiteral("ypkj.txt"),
            {fixedLine(
                 {{1, p101}, {12, QStringLiteral("101")}, {47, QStringLiteral(" 15000      IIIIIIIIIIII")}}),
             closing},
            false);
        writeFile(
            QStringLiteral("yptag.txt"),
            {fixedLine({{1, p101}, {12, QStringLiteral("K01")}, {15, QStringLiteral("0042")}}), closing});
        writeFile(QStringLiteral("ynaplo.txt"),
                  {fixedLine({{9, QStringLiteral("    9")}, {116, QStringLiteral("102")}}), closing});
        // The setting NAPHO gives month 03. It has to be stored before the second reading of
        // ypsztsz.txt, which takes from it the month whose tax flags it changes.
        writeFile(QStringLiteral("ypuy.txt"), {fixedLine({{1, QStringLiteral("NAPHO")},
                                                          {13, QStringLiteral("N")},
                                                          {92, QStringLiteral("03")},
                                                          {114, QStringLiteral("  3")}}),
                                               closing});
        QStringList calendar;
        // Thirteen lines for twelve months: this file has no closing line, so the thirteenth is
        // the one dropped.
        for (int month = 1; month <= 13; ++month)
            calendar << fixedLine(
                {{1, QStringLiteral("Hónap %1").arg(month)}, {53, QStringLiteral("20 8 0 2")}});
        writeFile(QStringLiteral("ypszak.txt"), calendar);
        writeFile(QStringLiteral("ypido.txt"),
                  {fixedLine({{1, p101}, {16, QStringLiteral(" 3  0  1")}, {71, QStringLiteral("22 0 8 1")}}),
                   closing});
        writeFile(QStringLiteral("yptido.txt"), {fixedLine({{1, p101},
                                                            {16, QStringLiteral(" 3  0  1  1 131 22 22")},
                                                            {43, QStringLiteral(" 22176.00")}}),
                                                 closing});
        // Month 3 stands at column 12 and the amount 250000 at column 95. The blanks at column
        // 1336 only lengthen the line, to 1347 characters.
        writeFile(QStringLiteral("yphavi.txt"), {fixedLine({{1, p101},
                                                            {12, QStringLiteral(" 3")},
                                                            {95, QStringLiteral("      250000")},
                                                            {1336, QString(12, u' ')}}),
                                                 closing});
        writeFile(
            QStringLiteral("ybelap9.txt"),
            {fixedLine({{1, p101}, {12, QStringLiteral("B 1")}, {18, QStringLiteral("   12000")}}), closing});
        // Here the personnel number is filled up with zeros instead of blanks; it still has to
        // find person 101.
        writeFile(
            QStringLiteral("yput.txt"),
            {fixedLine({{1, QStringLiteral("00000000101")}, {18, QStringLiteral("Saját számla")}}), closing});
    }
};

TEST_F(ConversionRunTest, AFolderRunsEveryPassInOrderAndCompletesTheInstance)
{
    writeCompany();
    // Person 50 is in none of the files. The closing steps have to complete this one too, which is
    // why the counts below are for ten persons and not nine.
    const int earlier = addPerson(50);
    // The blanks are put in by hand, so that the closing step has something to trim on a row the
    // files don't touch.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET allamp = 'HU   ' WHERE szemely = 50"));
    RecordedProgress progress;
    run(&progress);

    QList<int> everyPass;
    // Passes are numbered from 1 to 19, while the recorded lists count from 0.
    for (int pass = 1; pass <= 19; ++pass)
        everyPass << pass;
    EXPECT_EQ(progress.passes, everyPass);
    EXPECT_EQ(progress.last, ConversionRun::lastPass);
    EXPECT_EQ(progress.files.mid(0, 4),
              (QStringList{QStringLiteral("ypjt.txt"), QStringLiteral("ypszt.txt"),
                           QStringLiteral("ypsztsz.txt"), QStringLiteral("ypjogc.txt")}));
    // Index 15 is pass 16.
    EXPECT_EQ(progress.files.at(15), QStringLiteral("ypkod.txt"));
    // The last pass, 19, reads the file of pass 3 once more, now that the settings are in place.
    EXPECT_EQ(progress.files.at(18), QStringLiteral("ypsztsz.txt"));
    // A file of 2 lines hands over its first; one of 10 lines its first nine, with the line bar up to 8.
    EXPECT_EQ(progress.lines.at(0), (QList<int>{0}));
    // Ten lines in ypszt.txt less the last one give the indexes 0 to 8.
    EXPECT_EQ(progress.lines.at(1), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // Even with a single line handed over, at index 0, the bar ends at 1 and not at 0.
    EXPECT_EQ(progress.maximums.at(0), 1);
    // Entry 1 is the first line of the second pass only because the first pass reached a single
    // line. A second pay element in ypjt.txt would shift it.
    EXPECT_EQ(progress.maximums.at(1), 8);
    // The only line of ypkod.txt is also its last, so the pass starts but reaches no line.
    EXPECT_TRUE(progress.lines.at(15).isEmpty());

    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jt WHERE jogcim = 101")), 1);
    // Nine persons from the file and person 50.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt")), 10);
    // Three rows for each of the nine persons of the file; person 50, inserted by hand, brings
    // none.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt3")), 27);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kod WHERE tipus = 'K' AND kod = 9")), 0);
    // A person line converts its letters from code page 852; the pay items keep their bytes as they stand.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT nev FROM zrk_kszt WHERE szemely = 101")).toString(),
              QStringLiteral("Kőműves Árvíztűrő Éva      "));
    // Code page 852 writes Ő as the byte 8A, and in Windows-1250 that byte is Š. The item is read
    // without conversion from 852, so "KŐ" comes out as "KŠ".
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT d3 FROM zrk_jogc WHERE szemely = 101")).toString(),
              QStringLiteral("KŠ"));
    // No person has the number 999, so the item is reported, with the number in its 11 columns,
    // and the run goes on.
    EXPECT_EQ(told, QStringList{QStringLiteral("Baj van!!:        999")});
    // Of the three items, those of 101 and 102 are stored and the one of 999 is left out.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc")), 2);

    // The closing steps: citizenships without trailing blanks, every person's year and month rows, the mark.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT allamp FROM zrk_kszt WHERE szem_id = %1").arg(earlier))
                  .toString(),
              QStringLiteral("HU"));
    // One row for each of the ten persons: 101 brings its own from yphavih.txt, the others get
    // theirs from the completion.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havih WHERE ev = 2009")), 10);
    // The completion must leave the imported row as it is; a fresh one put in its place would lose
    // the amount.
    EXPECT_DOUBLE_EQ(
        instanceValue(
            QStringLiteral("SELECT h.rend FROM zrk_havih h JOIN zrk_kszt k ON k.szem_id = h.szem_id "
                           "WHERE k.szemely = 101"))
            .toDouble(),
        1200000);
    // Ten persons with twelve months each.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt2 WHERE ev = 2009")), 120);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havi WHERE ev = 2009")), 120);
    // The completion inserts many rows at once, so this checks that each got an id of its own.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(DISTINCT id) FROM zrk_havi WHERE ev = 2009")), 120);
    // Every later file of the folder leaves its rows, and the settings' month reaches the tax flags.
    const int p101 = instanceCount(QStringLiteral("SELECT szem_id FROM zrk_kszt WHERE szemely = 101"));
    // The first part is put straight after FROM, so it may carry a condition as well as a table
    // name. The 12 calendar rows are the thirteen lines of ypszak.txt less the last.
    const std::pair<const char*, int> rows[] = {{"zrk_cim WHERE tipus = 'AL'", 1},
                                                {"zrk_csp", 1},
                                                {"zrk_pszlatuk", 2},
                                                {"zrk_kjt", 1},
                                                {"zrk_ptag", 1},
                                                {"zrk_naplo", 1},
                                                {"zrk_ido", 1},
                                                {"zrk_tido WHERE kod = 10", 1},
                                                {"zrk_belap", 1},
                                                {"zrk_utalas", 1},
                                                {"zrk_havi WHERE ev = 2008", 1},
                                                {"zrk_pszak WHERE ev = 2009 AND azonosito = 0", 12}};
    for (const auto& [table, count] : rows)
        EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)), count)
            << table;
    // The totals above don't show whose rows these are. The accounts and the journal are not in
    // this list, as their lines were written without the number of person 101.
    for (const char* table :
         {"zrk_cim", "zrk_csp", "zrk_kjt", "zrk_ptag", "zrk_ido", "zrk_belap", "zrk_utalas"})
        EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE szem_id = %2")
                                    .arg(QString::fromLatin1(table))
                                    .arg(p101)),
                  1)
            << table;
    // The town's field runs from column 95 to 114, before the next field at 115, and is stored
    // with its trailing blanks: "Győr" and 16 blanks.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT acimv FROM zrk_kszt WHERE szem_id = %1").arg(p101)).toString(),
        QStringLiteral("Győr").leftJustified(20, u' '));
    // A setting of the file is stored with PW before its name: NAPHO becomes PWNAPHO.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT kod FROM zrk_puy WHERE nev = 'PWNAPHO'")).toString(),
              QStringLiteral("03"));
    EXPECT_EQ(instanceValue(
                  QStringLiteral("SELECT adomod FROM zrk_kszt2 WHERE szem_id = %1 AND honap = 3").arg(p101))
                  .toString(),
              QStringLiteral("N"));
    // The flag that shows the second reading at work: it is "I" here but blank in the last test of
    // this file, where no month is set. The "N" of adomod is there in both.
    EXPECT_EQ(instanceValue(
                  QStringLiteral("SELECT adojo FROM zrk_kszt2 WHERE szem_id = %1 AND honap = 3").arg(p101))
                  .toString(),
              QStringLiteral("I"));
    EXPECT_DOUBLE_EQ(
        instanceValue(
            QStringLiteral("SELECT ak100ig FROM zrk_kszt2 WHERE szem_id = %1 AND honap = 3").arg(p101))
            .toDouble(),
        1000);
    // The row of month 3 came from yphavi.txt, so the completion has only the other eleven months
    // to add for this person.
    EXPECT_DOUBLE_EQ(
        instanceValue(
            QStringLiteral("SELECT ber FROM zrk_havi WHERE szem_id = %1 AND ev = 2009 AND honap = 3")
                .arg(p101))
            .toDouble(),
        250000);
    // Compares with the constant, so it would hold for whatever mark the run writes.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szam FROM zrk_obj_ver")).toString(),
              ConversionRun::versionMark);
    // Fixes the mark's text with its blanks, and at the same time shows that no row with another
    // version is left.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_obj_ver WHERE szam <> ' 3.33 '")), 0);
}

TEST_F(ConversionRunTest, AMissingFileStartsNothing)
{
    writeCompany();
    QFile::remove(folder() + QStringLiteral("yphavih.txt"));
    try {
        run();
        // Reached only if run() returns without throwing; the test must not pass then.
        ADD_FAILURE();
    } catch (const conversion::ConversionError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("yphavih.txt"))) << e.message().toStdString();
    }
    // The person file was complete and its pass comes before the one of yphavih.txt, yet no person
    // may be there.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt")), 0);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jt WHERE jogcim = 101")), 0);
    // The check can be asked for on its own, without a run, and names only the file removed.
    EXPECT_EQ(ConversionRun::missingFiles(folder()), QStringList{QStringLiteral("yphavih.txt")});
}

TEST_F(ConversionRunTest, AFailingLineLeavesNothingAndTheRunAfterItDoublesNothing)
{
    // replace() counts from 0, so offset 18 is column 19: the month " 1" becomes "x1", which is no
    // number. The length stays the same and the later fields keep their columns.
    writeCompany(itemLine(102, QStringLiteral("Y")).replace(18, 2, QStringLiteral("x1")));
    // Kept for comparison, because the mark belongs to what a failed run must leave alone.
    const QString versionBefore = instanceValue(QStringLiteral("SELECT szam FROM zrk_obj_ver")).toString();
    try {
        run();
        ADD_FAILURE();
    } catch (const conversion::ConversionError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("ypjogc.txt, 3. sor: ")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("honap"))) << e.message().toStdString();
    }
    // The passes of the pay elements, persons and supplements were through before the item failed,
    // and two items of the same file as well. Empty tables mean that their rows went back with the
    // transaction.
    for (const char* table : {"zrk_jt", "zrk_kszt", "zrk_kszt3", "zrk_pszab", "zrk_jogc", "zrk_havih",
                              "zrk_cim", "zrk_havi", "zrk_pszak", "zrk_utalas"})
        EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))), 0)
            << table;
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szam FROM zrk_obj_ver")).toString(), versionBefore);

    // Writes the files anew, with a good item in the place of the spoiled one, and runs on the
    // same instance. Rows left by the first run would show as 18 persons instead of 9.
    writeCompany();
    run();
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt")), 9);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jt WHERE jogcim = 101")), 1);
}

// Calls the completion procedure by itself, without files. One person has a row in each table for
// 2009, the other has none for that year.
TEST_F(ConversionRunTest, TheCompletionAddsOnlyTheRowsAPersonLacks)
{
    const int kept = addPerson(1);
    const int bare = addPerson(2);
    instanceSql(
        QStringLiteral("INSERT INTO zrk_havih (id, szem_id, ev, rend) VALUES (1, %1, 2009, 500)").arg(kept));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, besbero) VALUES (%1, 2009, 3, 250000)")
            .arg(kept));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_havi (id, szem_id, ev, honap) VALUES (2, %1, 2009, 3)").arg(kept));
    // A row of another year must not pass for the one of 2009: this person still needs a new one.
    instanceSql(QStringLiteral("INSERT INTO zrk_havih (id, szem_id, ev) VALUES (3, %1, 2008)").arg(bare));

    platform::StoredProc completion(dm().adoPeldany, QStringLiteral("ZRK_konvertalas_utan_fut1"));
    completion.declareParameters();
    completion.param(QStringLiteral("@ev")).setValue(2009);
    completion.execProc();

    for (const int person : {kept, bare}) {
        EXPECT_EQ(
            instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havih WHERE szem_id = %1 AND ev = 2009")
                              .arg(person)),
            1);
        // Twelve different months here and twelve rows in the next check together rule out a
        // doubled month; either alone would let one through.
        EXPECT_EQ(
            instanceCount(
                QStringLiteral("SELECT COUNT(DISTINCT honap) FROM zrk_kszt2 WHERE szem_id = %1 AND ev = 2009")
                    .arg(person)),
            12);
        EXPECT_EQ(
            instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt2 WHERE szem_id = %1 AND ev = 2009")
                              .arg(person)),
            12);
        EXPECT_EQ(
            instanceCount(
                QStringLiteral("SELECT COUNT(*) FROM zrk_havi WHERE szem_id = %1 AND ev = 2009").arg(person)),
            12);
    }
    // The existing rows keep their amounts: 500 for the year here, 250000 for month 3 below.
    EXPECT_DOUBLE_EQ(
        instanceValue(QStringLiteral("SELECT rend FROM zrk_havih WHERE szem_id = %1 AND ev = 2009").arg(kept))
            .toDouble(),
        500);
    EXPECT_DOUBLE_EQ(
        instanceValue(
            QStringLiteral("SELECT besbero FROM zrk_kszt2 WHERE szem_id = %1 AND honap = 3").arg(kept))
            .toDouble(),
        250000);
    // Only the row inserted by hand, with id 2, lies at or below 10000; the 23 added ones are
    // numbered above it.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havi WHERE id <= 10000")), 1);
    // Two persons with twelve months each, and no id used twice.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(DISTINCT id) FROM zrk_havi")), 24);
    // The two rows inserted by hand and the one added for the second person's 2009.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(DISTINCT id) FROM zrk_havih")), 3);
}

TEST_F(ConversionRunTest, WithoutTheMonthInTheSettingsTheSecondReadingChangesNoTaxFlag)
{
    writeCompany();
    // Replaces the settings written by writeCompany(): the year is given, the month is not.
    writeFile(
        QStringLiteral("ypuy.txt"),
        {fixedLine({{1, QStringLiteral("NAPEV")}, {13, QStringLiteral("N")}, {90, QStringLiteral("2009")}}),
         QStringLiteral("*** VEGE ***")});
    run();
    // Joins the two flags into one text: adojo is blank and adomod is "N". With the month set, the
    // first test finds "I" and "N" for the same person and month.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT k2.adojo || k2.adomod FROM zrk_kszt2 k2 JOIN zrk_kszt k ON "
                                     "k.szem_id = k2.szem_id WHERE k.szemely = 101 AND k2.honap = 3"))
            .toString(),
        QStringLiteral(" N"));
    // The settings file was read all the same, so the unchanged flag is due to the missing month
    // and not to a skipped pass.
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWNAPEV")), QStringLiteral("2009"));
}

} // namespace

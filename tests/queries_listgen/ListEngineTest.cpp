// The list engine on both engines: the filter snapshot, the statement built from it (values bound,
// names checked), the rendered rows of a small list in print and file mode, wrapping, lists without
// detail rows, the definition check, the list file and the printed pages.
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportExporter.h"
#include "platform/report/TextMeasurer.h"
#include "queries/listgen/ListFile.h"
#include "queries/listgen/ListReport.h"
#include "tests/queries_listgen/ListFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using listgen::RenderMode;
using listgen::SelectMode;

// The list of these tests: the items by person with a subtotal per person, sorted by element name.
class ListEngine : public testsupport::ListFixture {
protected:
    // Cells are padded to the column width and parted by one blank, so a detail line is 4 + 1 + 14
    // + 1 + 10 + 1 + 10 = 41 characters. "J" columns align right and "B" columns left. The person
    // column is both the first sort key and the subtotal break, and the amount is the one summed
    // column. The expected rows in the tests below depend on these widths and flags, so a change
    // here moves nearly all of them.
    int itemsList(const QString& orientation = QStringLiteral("A"), const QString& kind = QStringLiteral("T"),
                  bool wrap = false, int indent = 0)
    {
        return addList(QStringLiteral("TESZT LISTA ÁRVÍZTŰRŐ"),
                       {{"szemely", 1, 4, "J", "Tsz", 1, true, false, true},
                        {"nev", 2, 14, "B", "Név", 0, false, false, true},
                        {"jogcim_nev", 3, 10, "B", "Jogcím", 2, false, false, false, wrap},
                        {"osszeg", 4, 10, "J", "Összeg", 0, false, true, true}},
                       orientation, kind, indent);
    }
    int count(const QString& sql) { return instanceCount(sql); }
};

// The dashes stand under the amount column: 31 blanks cover the first three cells with their
// separators (4 + 1 + 14 + 1 + 10 + 1), then 10 dashes match the amount's width. This holds for an
// unsplit line; the wrap test builds its own rule.
const QString Rule = QStringLiteral("                               ----------");

// The two letters before the bar are the row's kind, the same pair of codes the SQL checks read
// from seged_kod and seged_kod2. The whole output is compared, so the order of the sections counts
// as well as their text.
TEST_F(ListEngine, PrintModeRendersTitleHeaderGroupsTotalsEndMarkerAndFilterEcho)
{
    const int list = itemsList();
    addFilter(list, "ev", "=", QStringLiteral("2024"));
    addFilter(list, "honap", "=", QStringLiteral("3"));
    // The snapshot has to come first because render takes the snapshot's id, not the list's. It
    // returns a new id for the finished rows, and both sets live side by side in zrk_lista_tmp.
    const int snapshot = engine->snapshot(list);
    const int render = engine->render(snapshot, RenderMode::Print);
    EXPECT_NE(render, snapshot);

    // Person 1 has 250000 + 50000,5 = 300000,5 and person 2 has 300000, which gives the grand
    // total 600000,5. Each group closes with a rule, its subtotal and a blank row. The filter echo
    // at the end uses the field captions (Év, Hó), not the field names given to addFilter.
    const QStringList expected{
        QStringLiteral("AA|TESZT LISTA ÁRVÍZTŰRŐ"),
        QStringLiteral("AC| Tsz Név            Jogcím         Összeg"),
        QStringLiteral("BB|   1 Kovács Ágnes   Alapbér        250000"),
        QStringLiteral("BB|   1 Kovács Ágnes   Prémium       50000,5"),
        QStringLiteral("BD|") + Rule,
        QStringLiteral("BF|   1                             300000,5"),
        QStringLiteral("BH|"),
        QStringLiteral("BB|   2 Nagy Péter     Alapbér        300000"),
        QStringLiteral("BD|") + Rule,
        QStringLiteral("BF|   2                               300000"),
        QStringLiteral("BH|"),
        QStringLiteral("DD|") + Rule,
        QStringLiteral("FF|Mindösszesen                     600000,5"),
        QStringLiteral("LA|"),
        QStringLiteral("LB|") + QString(35, u' ') + QStringLiteral("~~~~~ V É G E ~~~~~"),
        QStringLiteral("LC|"),
        QStringLiteral("LD| Szűrések :"),
        QStringLiteral("LE|-----------"),
        QStringLiteral("LL|Év = 2024"),
        QStringLiteral("LL|Hó = 3"),
    };
    EXPECT_EQ(renderedRows(render), expected);
    // The print order is 1..n; the snapshot stays under its own id.
    EXPECT_EQ(count(QStringLiteral("SELECT MAX(sor) FROM zrk_lista_tmp WHERE id = %1").arg(render)),
              expected.size());
    // One row for each of the two filters is still there after rendering, so render neither
    // consumes nor overwrites its snapshot.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM zrk_lista_tmp WHERE id = %1").arg(snapshot)), 2);
}

TEST_F(ListEngine, FileModeHasTabsBeforeCellsAndNoClosingRows)
{
    // Wrap and an indent of 5 are switched on deliberately: the expected rows show that file mode
    // ignores both and keeps each record on one line.
    const int list = itemsList(QStringLiteral("F"), QStringLiteral("T"), true, 5);
    addFilter(list, "honap", "=", QStringLiteral("3"));
    const int render = engine->render(engine->snapshot(list), RenderMode::File);
    // Only the heading and detail rows get a tab before each cell, and the padding stays, so "Név"
    // still fills 14 characters plus the separator. Rules, subtotals and the grand total keep
    // their print positions without tabs. The output stops at LA: the end marker and the filter
    // echo are absent.
    const QStringList expected{
        QStringLiteral("AA|TESZT LISTA ÁRVÍZTŰRŐ"),
        QStringLiteral("AC|\t Tsz \tNév            \tJogcím     \t    Összeg"),
        QStringLiteral("BB|\t   1 \tKovács Ágnes   \tAlapbér    \t    250000"),
        QStringLiteral("BB|\t   1 \tKovács Ágnes   \tPrémium    \t   50000,5"),
        QStringLiteral("BD|") + Rule,
        QStringLiteral("BF|   1                             300000,5"),
        QStringLiteral("BH|"),
        QStringLiteral("BB|\t   2 \tNagy Péter     \tAlapbér    \t    300000"),
        QStringLiteral("BD|") + Rule,
        QStringLiteral("BF|   2                               300000"),
        QStringLiteral("BH|"),
        QStringLiteral("DD|") + Rule,
        QStringLiteral("FF|Mindösszesen                     600000,5"),
        QStringLiteral("LA|"),
    };
    EXPECT_EQ(renderedRows(render), expected);
}

// The flagged column, jogcim_nev, starts the second line, so person and name stay on the first and
// the reason and the amount move down.
TEST_F(ListEngine, TheWrapColumnMovesTheRestOfEachRowToAnIndentedContinuation)
{
    const int list = itemsList(QStringLiteral("A"), QStringLiteral("T"), true, 5);
    // Person 2 has a single item. The row counts at the end of this test rely on that: a second
    // detail row would double them.
    addFilter(list, "szemely", "=", QStringLiteral("2"));
    const int render = engine->render(engine->snapshot(list), RenderMode::Print);
    const QStringList rows = renderedRows(render);
    // The continuation starts after 5 blanks. The amount cell then begins at 5 + 10 + 1 = 16,
    // which is where the dashes start, and the six digits of 300000 sit right-aligned in ten
    // places, after 20 blanks. Rules and subtotals are split at the same column, which is why the
    // first half of the rule is an empty BD row.
    const QStringList expectedStart{
        QStringLiteral("AA|TESZT LISTA ÁRVÍZTŰRŐ"),
        QStringLiteral("AC| Tsz Név"),
        QStringLiteral("AC|     Jogcím         Összeg"),
        QStringLiteral("BB|   2 Nagy Péter"),
        QStringLiteral("BB|     Alapbér        300000"),
        QStringLiteral("BD|"),
        QStringLiteral("BD|") + QString(16, u' ') + QString(10, u'-'),
        QStringLiteral("BF|   2"),
        QStringLiteral("BF|") + QString(20, u' ') + QStringLiteral("300000"),
        QStringLiteral("BH|"),
    };
    ASSERT_GE(rows.size(), expectedStart.size());
    EXPECT_EQ(rows.mid(0, expectedStart.size()), expectedStart);
    // Title and closing rows are never split; a split row's two parts share its row number.
    EXPECT_EQ(rows.filter(QStringLiteral("LB|")).size(), 1);
    // Two stored rows for the one item: the first line and its continuation.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM zrk_lista_tmp WHERE id = %1 AND seged_kod = 'B' AND "
                                   "seged_kod2 = 'B'")
                        .arg(render)),
              2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT seged_id) FROM zrk_lista_tmp WHERE id = %1 AND "
                                   "seged_kod = 'B' AND seged_kod2 = 'B'")
                        .arg(render)),
              1);
}

TEST_F(ListEngine, ListsWithoutDetailRowsOrOfTotalsOnly)
{
    // No row passes the filter: the rule is blank and the total holds only its label.
    const int empty = itemsList();
    addFilter(empty, "ev", "=", QStringLiteral("1999"));
    const QStringList emptyRows = renderedRows(engine->render(engine->snapshot(empty), RenderMode::Print));
    // The first five rows are enough here: heading, blank rule, bare total label and the closing
    // blank follow each other with no group rows between them.
    EXPECT_EQ(emptyRows.mid(0, 5),
              (QStringList{QStringLiteral("AA|TESZT LISTA ÁRVÍZTŰRŐ"),
                           QStringLiteral("AC| Tsz Név            Jogcím         Összeg"),
                           QStringLiteral("DD|"), QStringLiteral("FF|Mindösszesen"), QStringLiteral("LA|")}));

    // A list of totals only prints its groups and the grand total, no detail row.
    const int totals = itemsList(QStringLiteral("A"), QStringLiteral("O"));
    addFilter(totals, "honap", "=", QStringLiteral("3"));
    const QStringList totalRows = renderedRows(engine->render(engine->snapshot(totals), RenderMode::Print));
    // The pattern is anchored because a plain string filter would also match the code anywhere
    // inside a row's text.
    EXPECT_TRUE(totalRows.filter(QRegularExpression(QStringLiteral("^BB\\|"))).isEmpty());
    // The subtotals equal those of the detailed list, so leaving out the detail rows does not
    // change what is summed.
    EXPECT_EQ(totalRows.filter(QRegularExpression(QStringLiteral("^BF\\|"))),
              (QStringList{QStringLiteral("BF|   1                             300000,5"),
                           QStringLiteral("BF|   2                               300000")}));

    // Without filters the echo is one blank line and no heading.
    const int unfiltered = itemsList();
    const QStringList plain = renderedRows(engine->render(engine->snapshot(unfiltered), RenderMode::Print));
    // The last two rows are compared together: LL directly after LB proves that the blank row, the
    // heading and its underline (LC, LD, LE) are all left out.
    EXPECT_EQ(plain.mid(plain.size() - 2),
              (QStringList{QStringLiteral("LB|") + QString(35, u' ') + QStringLiteral("~~~~~ V É G E ~~~~~"),
                           QStringLiteral("LL|")}));
}

TEST_F(ListEngine, TheSnapshotCopiesTheFiltersOrHoldsThePlaceholder)
{
    const int list = itemsList();
    // A list without filters still gets one row, numbered -1 and carrying the list's id. Later
    // calls receive nothing but the snapshot id, so this row is what ties the run to its list.
    const int bare = engine->snapshot(list);
    const QList<listgen::SnapshotRow> placeholder = engine->snapshotRows().rows(bare);
    ASSERT_EQ(placeholder.size(), 1);
    EXPECT_EQ(placeholder.first().sor, -1);
    EXPECT_EQ(placeholder.first().listId, list);
    // The placeholder must not turn into a condition. The constant 1=1 keeps the where clause
    // valid with no filters, and real conditions are appended to it with "and".
    EXPECT_EQ(engine->select(bare, SelectMode::Count).select,
              QStringLiteral("select Count(*) db\r\n from \"zrk_lista_jogc_v\"\r\n where 1=1"));

    addFilter(list, "osszeg", "between", QStringLiteral("1000"), QStringLiteral("260000"));
    addFilter(list, "nev", "like", QStringLiteral("%Á%"));
    const int snapshot = engine->snapshot(list);
    const QList<listgen::SnapshotRow> rows = engine->snapshotRows().rows(snapshot);
    ASSERT_EQ(rows.size(), 2);
    // Real filters are numbered from 1 and no placeholder accompanies them. Caption and type are
    // copied along with the operator; "N" marks a numeric field.
    EXPECT_EQ(rows[0].sor, 1);
    EXPECT_EQ(rows[0].caption, QStringLiteral("Összeg"));
    EXPECT_EQ(rows[0].type, QStringLiteral("N"));
    EXPECT_EQ(rows[1].op, QStringLiteral("like"));

    // A change of the snapshot holds for this run only.
    engine->snapshotRows().update(snapshot, 1, QStringLiteral("="), QStringLiteral("300000"), QString());
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM zrk_lista_szur WHERE fej_id = %1 AND szur = 'between'")
                  .arg(list)),
        1);
    // Removing the run deletes the snapshot's rows, so its id yields an empty list from then on.
    engine->removeRun(snapshot);
    EXPECT_TRUE(engine->snapshotRows().rows(snapshot).isEmpty());

    // The editor's scratch rows replace the ones it wrote before.
    const int scratch =
        engine->snapshotRows().writeScratch(0, QStringLiteral("első ő"), QStringLiteral("második"));
    const int again = engine->snapshotRows().writeScratch(scratch, QStringLiteral("új"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM zrk_lista_szur_v WHERE id = %1").arg(scratch)), 0);
    EXPECT_EQ(instanceValue(
                  QStringLiteral("SELECT ch400 FROM zrk_lista_szur_v WHERE id = %1 AND sor = 1").arg(again))
                  .toString(),
              QStringLiteral("új"));
}

// The checks build on one another: each step edits the snapshot or the catalogue left by the
// previous one, so their order matters.
TEST_F(ListEngine, ValuesAreBoundAndNamesComeOnlyFromTheCatalogue)
{
    const int list = itemsList();
    // The value closes a quoted literal and adds a condition that is true for every row. Pasted
    // into the statement it would select the whole view; bound, it is merely a name nobody has.
    addFilter(list, "nev", "=", QStringLiteral("x' OR '1'='1"));
    const int snapshot = engine->snapshot(list);
    const listgen::ListSelect quoted = engine->select(snapshot, SelectMode::Rows);
    ASSERT_TRUE(quoted.ok()) << quoted.error.toStdString();
    EXPECT_FALSE(quoted.select.contains(QStringLiteral("OR '1'")));
    // testSelect returns an error text, so an empty result means the database accepted the
    // statement.
    EXPECT_TRUE(engine->testSelect(quoted).isEmpty());
    // selectText writes the values into the text as literals, unlike select. Each quote inside the
    // value is doubled: x' OR '1'='1 becomes N'x'' OR ''1''=''1', still one string.
    EXPECT_EQ(engine->selectText(snapshot, nullptr),
              QStringLiteral(
                  "select \"szemely\",\"nev\",\"jogcim_nev\",\"osszeg\"\r\n from \"zrk_lista_jogc_v\"\r\n "
                  "where 1=1 and \"nev\" = N'x'' OR ''1''=''1'\r\n order by \"szemely\", \"jogcim_nev\""));
    // No person bears that name, so a correct render has no detail rows. If the OR had taken
    // effect, there would be some.
    const int render = engine->render(snapshot, RenderMode::Print);
    EXPECT_EQ(
        count(QStringLiteral(
                  "SELECT COUNT(*) FROM zrk_lista_tmp WHERE id = %1 AND seged_kod = 'B' AND seged_kod2 = 'B'")
                  .arg(render)),
        0);

    // A value the field's type cannot hold is refused, naming the filter, before any statement runs.
    engine->snapshotRows().update(snapshot, 1, QStringLiteral("="), QStringLiteral("x"), QString());
    // ch5 and ch6 hold the caption and the type of the snapshot row. Relabelling the name filter
    // as a numeric one makes "x" an unacceptable value without building another list.
    instanceSql(
        QStringLiteral("UPDATE zrk_lista_tmp SET ch5 = 'Összeg', ch6 = 'N' WHERE id = %1").arg(snapshot));
    EXPECT_EQ(engine->select(snapshot, SelectMode::Rows).error,
              QStringLiteral("A(z) „Összeg” szűrés értéke nem szám: x"));
    // The same problem surfaces in two ways: select reports it in its error field, while render
    // throws.
    EXPECT_THROW(engine->render(snapshot, RenderMode::Print), platform::DbError);

    // An operator outside the ten, a column or a view the database does not have.
    engine->snapshotRows().update(snapshot, 1, QStringLiteral("= 1 OR 1 ="), QStringLiteral("1"), QString());
    EXPECT_EQ(engine->select(snapshot, SelectMode::Rows).error,
              QStringLiteral("A(z) „Összeg” szűrés műveleti jele ismeretlen: = 1 OR 1 ="));
    // The column name comes from the catalogue table here, not from the user's filter, and is
    // checked against the view's real columns all the same. The fresh snapshot below drops the
    // edited operator and value, which would otherwise be open to refusal too.
    instanceSql(
        QStringLiteral("UPDATE zrk_lista_mezo SET fiz_nev = 'nev; DELETE FROM zrk_kszt' WHERE lista_id = 92 "
                       "AND fiz_nev = 'nev'"));
    EXPECT_EQ(engine->select(engine->snapshot(list), SelectMode::Rows).error,
              QStringLiteral(
                  "A(z) „Név” oszlop (nev; DELETE FROM zrk_kszt) nincs a(z) zrk_lista_jogc_v nézetben."));
    // The damaged column name is still in place, yet the view's error is the one reported: the
    // view is looked up before its columns.
    instanceSql(QStringLiteral("UPDATE zrk_lista SET fiz_nev = 'zrk_nincs_ilyen' WHERE id = 92"));
    EXPECT_EQ(engine->select(engine->snapshot(list), SelectMode::Rows).error,
              QStringLiteral("A(z) zrk_nincs_ilyen nézet nincs az adatbázisban."));
    instanceSql(QStringLiteral("UPDATE zrk_lista SET fiz_nev = NULL WHERE id = 92"));
    EXPECT_EQ(engine->select(engine->snapshot(list), SelectMode::Rows).error,
              listgen::ListSelectBuilder::noView);
    // The table named in the planted DELETE still has its three rows, so that text never ran.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt")), 3);
}

TEST_F(ListEngine, NumericDateAndPeriodFiltersSelectTheirRows)
{
    instanceSql(QStringLiteral("UPDATE zrk_puy SET kod = '2024' WHERE nev = 'PWNAPEV'"));
    instanceSql(QStringLiteral("UPDATE zrk_puy SET kod = '3' WHERE nev = 'PWNAPHO'"));
    // The texts are kept as UTF-8 and converted with fromUtf8, since some contain accented
    // letters. The last member is the number of rows the filter must leave out of the four in the
    // view.
    struct Case {
        const char* field;
        const char* op;
        const char* from;
        const char* to;
        int rows;
    };
    // Three of the amounts are 50000,5, 250000 and 300000, and the fourth is not above 50000,4.
    // The bounds 50000,4 and 50000,6 enclose the first closely: cutting 50000,6 down to 50000
    // would lose that row and give 1 instead of 2. The decimal sign is a comma in the input.
    const Case cases[] = {
        {"osszeg", ">", "50000,4", "", 3},
        {"osszeg", "<", "50000,6", "", 2},
        {"osszeg", "between", "250000", "300000", 2},
        {"osszeg", "between", "250000", "", 4}, // one bound only: no condition
        {"osszeg", ">=", "-1,5", "", 4},
        {"nev", "like", "%Ágnes", "", 2},
        {"nev", "not like", "%Ágnes", "", 2},
        {"nev", "!=", "Nagy Péter", "", 3},
        {"honap", "=", "", "", 4}, // a blank value: no condition
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.op + " " + c.from);
        // Filters of earlier cases are cleared, so each case runs with just the one it adds.
        instanceSql(QStringLiteral("DELETE FROM zrk_lista_szur"));
        const int list = itemsList();
        addFilter(list, c.field, c.op, QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        const listgen::ListSelect s = engine->select(engine->snapshot(list), SelectMode::Count);
        ASSERT_TRUE(s.ok()) << s.error.toStdString();
        // The statement text holds no values, so bindTo has to supply them before the query is
        // opened. The count comes back under the alias db.
        platform::Query q(dm().adoPeldany, s.select);
        s.bindTo(q);
        q.open();
        EXPECT_EQ(q.field(QStringLiteral("db")).asInt(), c.rows);
    }
}

TEST_F(ListEngine, ThePreviewSelectNamesThirtyColumnsFromThePreviewOnes)
{
    const int list = itemsList();
    const listgen::ListSelect s = engine->select(engine->snapshot(list), SelectMode::Preview);
    ASSERT_TRUE(s.ok());
    // The three columns flagged for preview are repeated in turn until thirty are filled: mz4 is
    // the person again and mz30 the amount. Numeric columns are cast to text while the name is
    // taken as it is. jogcim_nev lacks the flag and does not appear in the cycle.
    EXPECT_TRUE(s.select.startsWith(QStringLiteral("select CAST(\"szemely\" AS VARCHAR(100)) mz1,\"nev\" mz2,"
                                                   "CAST(\"osszeg\" AS VARCHAR(100)) mz3,CAST(\"szemely\" AS "
                                                   "VARCHAR(100)) mz4,")));
    EXPECT_TRUE(s.select.contains(QStringLiteral(" mz30\r\n")));
    EXPECT_FALSE(s.select.contains(QStringLiteral(" mz31")));
    // The order clause is kept apart from the select and has to be appended by the caller. Nothing
    // is bound because the list has no filters.
    platform::Query q(dm().adoPeldany, s.select + s.orderBy);
    q.open();
    ASSERT_EQ(q.recordCount(), 4);
    EXPECT_EQ(q.field(QStringLiteral("mz2")).asString(), QStringLiteral("Kovács Ágnes"));
}

TEST_F(ListEngine, TheDefinitionCheckSaysWhatIsMissingAndWhatWillNotFit)
{
    const int wide = addList(QStringLiteral("SZÉLES"),
                             {{"nev", 1, 59}, {"jogcim_nev", 2, 59, "B", "", 0, false, false, true}});
    // The line is 59 + 1 + 59 = 119 characters, too wide for the page. That is a warning only: the
    // check passes and its text says that 20 characters will be lost.
    EXPECT_TRUE(engine->check(wide).passed);
    EXPECT_EQ(engine->check(wide).text, QStringLiteral("A listáról 20 karakter lemarad\n\r"));

    const int empty = addList(QStringLiteral("ÜRES"), {}, QStringLiteral("A"), QStringLiteral("O"));
    const listgen::ListCheckResult r = engine->check(empty);
    EXPECT_FALSE(r.passed);
    // The messages are collected instead of stopping at the first, each ended by LF and then CR.
    // The third, which demands a subtotal level, belongs to lists of totals only, the kind created
    // here.
    EXPECT_EQ(r.text,
              QStringLiteral("1 db megjelenített oszlopnak lennie kell\n\r1 db előnézeti oszlopnak lennie "
                             "kell\n\rÖsszesen riporton kell összegfokozatnak lennie\n\r"));

    // The column breaks into subtotals but nothing is summed. It is shown and flagged for preview,
    // so this is the only complaint.
    const int breakOnly =
        addList(QStringLiteral("BONTÁS"), {{"nev", 1, 10, "B", "Név", 1, true, false, true}});
    EXPECT_EQ(engine->check(breakOnly).text,
              QStringLiteral("Ha összegfokozat van akkor összesen mezőnek is lennie kell\n\r"));
}

TEST_F(ListEngine, TheListFileIsTheFileRenderInWindows1250WithCrLf)
{
    const int list =
        addList(QStringLiteral("FÁJL"), {{"szemely", 1, 4, "J", "Tsz", 1}, {"nev", 2, 14, "B", "Név"}});
    // Neither filter field is among the list's columns: a filter may use a field that is not
    // shown.
    addFilter(list, "jogcim", "=", QStringLiteral("100"));
    addFilter(list, "honap", "=", QStringLiteral("3"));
    const int render = engine->render(engine->snapshot(list), RenderMode::File);
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    listgen::ListFile::write(written, listgen::ListFile::lines(dm().adoPeldany, render));

    QFile golden(QStringLiteral(LISTGEN_GOLDEN_DIR "/lista.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Raw bytes are compared, so the encoding and the line ends count too. Both files are opened
    // without text mode, which on Windows would translate CR LF.
    EXPECT_EQ(written.data(), golden.readAll());

    QTemporaryDir folder;
    // The name has no extension and the file is read back under exactly this path, so save must
    // not add one.
    const QString path = folder.filePath(QStringLiteral("lista"));
    QString error;
    ASSERT_TRUE(listgen::ListFile::save(path, listgen::ListFile::lines(dm().adoPeldany, render), &error));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), written.data());
}

// The printed pages of both orientations: every item inside the printable area, and a line as wide as
// the orientation's width is not cut.
TEST_F(ListEngine, PrintedPagesKeepInsideTheAreaInBothOrientations)
{
    instanceSql(
        QStringLiteral("INSERT INTO zrk_lista_lec (id, fej_id, tipus, sor, szoveg) SELECT 1, id, 'F', 1, "
                       "'Fejléc sor ő' FROM zrk_lista_fej"));
    for (const char* orientation : {"A", "F"}) {
        SCOPED_TRACE(orientation);
        const bool landscape = QLatin1String(orientation) == QLatin1String("F");
        // Characters that fit on one line in each orientation. The name column takes width - 11,
        // leaving one blank and ten places for the amount: 78 + 1 + 10 = 89 upright, 151 + 1 + 10
        // = 162 landscape.
        const int width = landscape ? 162 : 89;
        instanceSql(QStringLiteral("DELETE FROM zrk_lista_lec WHERE id = 1"));
        const int list = addList(QStringLiteral("OLDALAK ") + QString::fromLatin1(orientation),
                                 {{"nev", 1, width - 11, "B", "Név", 0, false, false, true},
                                  {"osszeg", 2, 10, "J", "Összeg", 0, false, true}},
                                 QString::fromLatin1(orientation));
        // A footer line of type L, tied to this list by fej_id. It has to be stored before the
        // document is built, as the loop below looks for its text on the page.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_lista_lec (id, fej_id, tipus, sor, szoveg) VALUES (%1, %2, 'L', "
                           "1, 'Lábléc ű')")
                .arg(dm().NextId())
                .arg(list));
        const int render = engine->render(engine->snapshot(list), RenderMode::Print);
        const platform::ReportDocument doc =
            listgen::ListReport::build(dm().adoPeldany, list, render, QString::fromLatin1(orientation));
        // This stops the test on an empty document, since front() below needs at least one page.
        ASSERT_GE(doc.pageCount(), 1);
        EXPECT_EQ(doc.page.sizeMm.width() > doc.page.sizeMm.height(), landscape);
        const platform::PageSetup& setup = doc.page;
        // The printable area in millimetres, worked out from the page size and margins. The items
        // of the first page are measured against it.
        const QRectF area(setup.marginsMm.left(), setup.marginsMm.top(), setup.bodyWidth(),
                          setup.sizeMm.height() - setup.marginsMm.top() - setup.marginsMm.bottom());
        bool detailFound = false, footerFound = false;
        for (const platform::ReportItem& item : doc.pages.front().items) {
            // An item's rectangle may have a negative width or height, which would swap its edges;
            // normalizing puts them in order before the comparison. The 0.01 mm allowance absorbs
            // rounding.
            const QRectF r = item.rect.normalized();
            EXPECT_TRUE(r.left() >= area.left() - 0.01 && r.right() <= area.right() + 0.01 &&
                        r.top() >= area.top() - 0.01 && r.bottom() <= area.bottom() + 0.01)
                << item.text.toStdString();
            if (item.text.startsWith(QStringLiteral("Kovács Ágnes"))) {
                detailFound = true;
                // The amount is right-aligned in the last column, so a complete line ends exactly
                // at the full width. A shorter text means part of it was lost.
                EXPECT_EQ(item.text.size(), width) << "the detail line keeps its whole width";
            }
            // The full text alone would not reveal a cut; lines() is searched for the ellipsis
            // that marks shortened text.
            EXPECT_FALSE(item.lines().join(QString()).contains(u'…')) << "cut: " << item.text.toStdString();
            footerFound = footerFound || item.text == QStringLiteral("Lábléc ű");
        }
        // Without these two flags the loop would also pass on a page that held neither the detail
        // line nor the footer.
        EXPECT_TRUE(detailFound);
        EXPECT_TRUE(footerFound);
        // With ZRK_REPORT_SAMPLES set, the pages go to that folder as PDF, to look at.
        if (!qEnvironmentVariableIsEmpty("ZRK_REPORT_SAMPLES")) {
            // The orientation is part of the file name, so the second pass does not overwrite the
            // first one's PDF.
            const QString folder = qEnvironmentVariable("ZRK_REPORT_SAMPLES");
            QDir().mkpath(folder);
            platform::ReportExporter::exportToFile(
                doc, platform::ExportFormat::Pdf,
                QDir(folder).filePath(
                    QStringLiteral("szerkesztett_lista_%1.pdf").arg(QLatin1String(orientation))));
        }
    }
}

} // namespace

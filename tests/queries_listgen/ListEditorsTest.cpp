// The plain classes behind the list catalogue and the definition editors, on both engines: new,
// renamed, copied and deleted lists; the column dialog's save with its renumbering; the display
// order; the sort keys; the filters in modes I, U and D with dates and period macros; the page
// parameters; the header and footer lines; the layout preview.
#include "core/text/DateRoutines.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "queries/listgen/ListCatalogue.h"
#include "queries/listgen/ListColumns.h"
#include "queries/listgen/ListDefinition.h"
#include "queries/listgen/ListEditorData.h"
#include "queries/listgen/ListFilters.h"
#include "queries/listgen/ListHeaderFooter.h"
#include "queries/listgen/ListParameters.h"
#include "queries/listgen/ListSortKeys.h"
#include "tests/queries_listgen/ListFixture.h"

#include <gtest/gtest.h>

namespace {

using listgen::ColumnInput;

// The editor classes are called directly, without windows, and their effect is read back from the
// tables with plain SQL. The helpers build each class afresh on the instance connection and give
// it the data module's NextId, so what one call did reaches the next only through the database.
// Lists come from addList, fiveColumns() or the catalogue itself, and columnValues() turns one
// database column into "field=value" texts that a test can compare in a single step.
class ListEditors : public testsupport::ListFixture {
protected:
    platform::Connection& db() { return dm().adoPeldany; }
    QString instanceText(const QString& sql) { return instanceValue(sql).toString(); }
    listgen::ListCatalogue catalogue()
    {
        return listgen::ListCatalogue(db(), [this] { return dm().NextId(); });
    }
    listgen::ListFilters filters()
    {
        return listgen::ListFilters(db(), [this] { return dm().NextId(); });
    }
    listgen::ListHeaderFooter lines()
    {
        return listgen::ListHeaderFooter(db(), [this] { return dm().NextId(); });
    }

    // Finds the column row through the field's physical name, so the tests need not know generated
    // ids. The name must belong to the source of the list.
    int columnId(int list, const char* field)
    {
        return instanceCount(QStringLiteral("SELECT g.id FROM zrk_lista_gyerek g JOIN zrk_lista_mezo m ON "
                                            "m.id = g.mezo_id WHERE g.fej_id = %1 AND m.fiz_nev = '%2'")
                                 .arg(list)
                                 .arg(QString::fromLatin1(field)));
    }
    // "field=value" of one column of every column row of the list, in definition order, for the
    // rows whose value is not NULL.
    QStringList columnValues(int list, const QString& column)
    {
        // The column name goes into the text, where both places marked %1 are replaced, because
        // SQL cannot bind a name as a parameter. The list id is a value and is bound.
        platform::Query q(db(), QStringLiteral("SELECT m.fiz_nev, g.%1 AS v FROM zrk_lista_gyerek g JOIN "
                                               "zrk_lista_mezo m ON m.id = g.mezo_id WHERE g.fej_id = :list "
                                               "AND g.%1 IS NOT NULL ORDER BY g.sor")
                                    .arg(column));
        q.bind(QStringLiteral("list"), list);
        q.open();
        QStringList values;
        // Values are trimmed, so blanks that pad a character column do not disturb the comparison.
        // NULL rows are left out by the query, which makes an empty result mean that no column of
        // the list has the value set.
        for (q.first(); !q.eof(); q.next())
            values << q.field(0).asString() + u'=' + q.field(1).asString().trimmed();
        return values;
    }
    // Works for tables that refer to their list through fej_id, which includes columns, filters,
    // lines and saved variants.
    int rowsOf(const QString& table, int list)
    {
        return instanceCount(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE fej_id = %2").arg(table).arg(list));
    }
    // The text is put between quotes in the statement, so it must not contain an apostrophe. It is
    // filled in last, so a percent sign in it cannot be taken for another placeholder.
    void addLine(int list, const char* kind, int sor, const QString& text)
    {
        instanceSql(
            QStringLiteral("INSERT INTO zrk_lista_lec (id, fej_id, tipus, sor, szoveg) VALUES (%1, %2, "
                           "'%3', %4, '%5')")
                .arg(dm().NextId())
                .arg(list)
                .arg(QString::fromLatin1(kind))
                .arg(sor)
                .arg(text));
    }
    // Five shown columns at positions 1..5; nev wraps, osszeg is totalled, szemely a subtotal key.
    int fiveColumns()
    {
        return addList(QStringLiteral("ÖT OSZLOP"), {{"szemely", 1, 4, "J", "Tsz", 1, true, false, true},
                                                     {"nev", 2, 14, "B", "Név", 2, true, true, true, true},
                                                     {"jogcim", 3, 6, "J", "Jc"},
                                                     {"jogcim_nev", 4, 10, "B", "Jogcím"},
                                                     {"osszeg", 5, 10, "J", "Összeg", 0, false, true, true}});
    }
};

TEST_F(ListEditors, ANewListHasOneHiddenColumnPerFieldOfItsSourceWithTheFieldsDefaults)
{
    // 92 is the id of the source "Jogcímtételek", the same one that addList's lists show as their
    // source.
    const int list = catalogue().create(QStringLiteral("ÚJ LISTA"), 92, QStringLiteral("Jogcímek árvíztűrő"));
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_lista_fej WHERE id = %1 AND p_tajol = 'A' "
                                     "AND p_osszes = 'T' AND p_bal IS NULL AND lista_id = 92")
                          .arg(list)),
        1);
    EXPECT_EQ(rowsOf(QStringLiteral("zrk_lista_gyerek"), list), 9);
    // The flags are left NULL, not stored as a "no" value. Readers of these columns have to treat
    // NULL as not set.
    for (const char* flag :
         {"lathat", "lathat_sor", "lathat_nyom", "osszes", "rendez", "rendez_desc", "osszegf", "uj_sor"})
        EXPECT_TRUE(columnValues(list, QString::fromLatin1(flag)).isEmpty()) << flag;
    // The fixed indexes work because caption, width and alignment are filled for all nine columns,
    // so no row is missing from the result. The order is that of sor, which runs from 1 to 9.
    EXPECT_EQ(columnValues(list, QStringLiteral("fejlec")).at(7), QStringLiteral("osszeg=Összeg"));
    EXPECT_EQ(columnValues(list, QStringLiteral("hossz")).at(7), QStringLiteral("osszeg=12"));
    EXPECT_EQ(columnValues(list, QStringLiteral("igazit")).at(4), QStringLiteral("nev=B"));
    EXPECT_EQ(columnValues(list, QStringLiteral("sor")).at(8), QStringLiteral("fokifsz=9"));
    // Its definition check says what a new list lacks.
    EXPECT_FALSE(engine->check(list).passed);
}

TEST_F(ListEditors, NamesAreUniqueAmongListsAndOrderedByTheHungarianAlphabet)
{
    // In the Hungarian alphabet "cs" is a letter of its own after "c", so CSŐ follows CUKOR. A
    // plain comparison of characters would put S before U and turn the two around.
    const int cukor = catalogue().create(QStringLiteral("CUKOR"), 92, QStringLiteral("a"));
    catalogue().create(QStringLiteral("CSŐ"), 92, QStringLiteral("b"));
    catalogue().create(QStringLiteral("DOB"), 91, QStringLiteral("c"));
    QStringList names;
    for (const listgen::CatalogueRow& row : catalogue().lists())
        names << row.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("CUKOR"), QStringLiteral("CSŐ"), QStringLiteral("DOB")}));

    // The field except holds the id of a list whose own name does not count, which lets a list be
    // saved without renaming it; 0 excludes none. Blanks around the name are ignored, and a longer
    // name that merely starts alike is free.
    struct Case {
        const char* name;
        int except;
        bool taken;
    };
    for (const Case& c : {Case{"CUKOR", 0, true}, Case{"CUKOR", cukor, false}, Case{"  CSŐ ", cukor, true},
                          Case{"CSŐR", 0, false}}) {
        EXPECT_EQ(catalogue().nameTaken(QString::fromUtf8(c.name), c.except), c.taken) << c.name;
    }
    catalogue().rename(cukor, QStringLiteral("ÉDES"), QStringLiteral("új leírás"));
    EXPECT_EQ(catalogue().list(cukor).name, QStringLiteral("ÉDES"));
    EXPECT_EQ(catalogue().list(cukor).description, QStringLiteral("új leírás"));
    // The offered sources, by name.
    QStringList sources;
    for (const listgen::ListSource& s : catalogue().sources())
        sources << s.name;
    EXPECT_EQ(sources, (QStringList{QStringLiteral("Dolgozók"), QStringLiteral("Jogcímtételek")}));
}

TEST_F(ListEditors, DeletingAListRemovesItsVariantsFiltersColumnsLinesAndHeadOnly)
{
    const int list = fiveColumns();
    // A second list with the same content shows that the deletion stays within the list it was
    // given.
    const int other = fiveColumns();
    addFilter(list, "ev", "=", QStringLiteral("2024"));
    addFilter(other, "ev", "=", QStringLiteral("2024"));
    addLine(list, "F", 1, QStringLiteral("Fejléc"));
    addLine(other, "L", 1, QStringLiteral("Lábléc"));
    // A saved variant has its own id, and its filters carry that id in fej_id, not the list's.
    // Removing filters by the list id alone would leave these behind, so they have to go while the
    // variants can still be found.
    for (int variant : {dm().NextId(), dm().NextId()}) {
        instanceSql(
            QStringLiteral("INSERT INTO zrk_lista_ment (id, fej_id) VALUES (%1, %2)").arg(variant).arg(list));
        instanceSql(QStringLiteral(
                        "INSERT INTO zrk_lista_szur (id, fej_id, mezo_id, szur) VALUES (%1, %2, 9201, '=')")
                        .arg(dm().NextId())
                        .arg(variant));
    }
    catalogue().remove(list);
    for (const QString& table : {QStringLiteral("zrk_lista_gyerek"), QStringLiteral("zrk_lista_szur"),
                                 QStringLiteral("zrk_lista_lec"), QStringLiteral("zrk_lista_ment")})
        EXPECT_EQ(rowsOf(table, list), 0) << table.toStdString();
    // There were four filters: one of each list and one of each variant. Only the other list's
    // filter may be left.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_lista_szur")), 1)
        << "the variants' filters go";
    // Asking for a list that does not exist gives a record with id 0 and no error.
    EXPECT_EQ(catalogue().list(list).id, 0);
    EXPECT_EQ(rowsOf(QStringLiteral("zrk_lista_gyerek"), other), 9);
    EXPECT_EQ(rowsOf(QStringLiteral("zrk_lista_lec"), other), 1);
}

TEST_F(ListEditors, ACopyTakesTheDefinitionUnderNewIdsAndATakenNameCopiesNothing)
{
    const int list = fiveColumns();
    addFilter(list, "osszeg", "between", QStringLiteral("1000"), QStringLiteral("260000"));
    addLine(list, "F", 1, QStringLiteral("Fejléc árvíztűrő"));
    // Both values differ from what a new list gets, so they can be in the copy only if they were
    // copied.
    instanceSql(QStringLiteral("UPDATE zrk_lista_fej SET p_tajol = 'F', p_bal = 7 WHERE id = %1").arg(list));
    const int copy = catalogue().copy(list, QStringLiteral("MÁSOLAT"));
    ASSERT_NE(copy, list);
    EXPECT_EQ(catalogue().list(copy).name, QStringLiteral("MÁSOLAT"));
    EXPECT_EQ(catalogue().list(copy).sourceId, 92);
    EXPECT_EQ(listgen::ListParameters(db()).read(copy).indent, 7);
    EXPECT_TRUE(listgen::ListParameters(db()).read(copy).landscape);
    // Positions, captions, sort keys and flags are compared as whole lists, so a value lost or
    // moved to another field shows up with the name of its database column.
    for (const char* column : {"lathat_sor", "fejlec", "hossz", "rendez", "osszegf", "osszes", "uj_sor"})
        EXPECT_EQ(columnValues(copy, QString::fromLatin1(column)),
                  columnValues(list, QString::fromLatin1(column)))
            << column;
    const QList<listgen::FilterRecord> copied = filters().filters(copy);
    ASSERT_EQ(copied.size(), 1);
    EXPECT_EQ(copied.first().op, QStringLiteral("between"));
    EXPECT_EQ(copied.first().to, QStringLiteral("260000"));
    EXPECT_EQ(lines().read(copy).header.text, QStringLiteral("Fejléc árvíztűrő"));
    // If the copy had reused an id of the original, there would be fewer distinct ids than rows.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(DISTINCT id) FROM zrk_lista_gyerek")),
              instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_lista_gyerek")));
    // The copy runs as its original does.
    EXPECT_EQ(engine->render(engine->snapshot(copy), listgen::RenderMode::File) > 0, true);

    // Counted before the refused copy, so that the check afterwards also notices a head or columns
    // written before the refusal.
    const int heads = instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_lista_fej"));
    const int columns = instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_lista_gyerek"));
    try {
        // The blanks around the name must not make it a new one. Reaching FAIL would mean that no
        // exception was thrown; an exception of another type is not caught here and fails the test
        // as well.
        catalogue().copy(list, QStringLiteral(" MÁSOLAT "));
        FAIL() << "a taken name is refused";
    } catch (const platform::DbError& e) {
        EXPECT_EQ(e.message(), listgen::ListCatalogue::duplicateName);
    }
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_lista_fej")), heads);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_lista_gyerek")), columns);
}

TEST_F(ListEditors, AShownColumnNeedsACaptionAndAWidth)
{
    // Caption and width are texts as they stand in the dialog. The caption is looked at first, so
    // with both empty it is the one reported. A single blank passes as a caption, and a hidden
    // column needs neither.
    struct Case {
        bool shown;
        const char* caption;
        const char* width;
        ColumnInput::Missing missing;
    };
    for (const Case& c : {Case{true, "", "10", ColumnInput::Missing::Caption},
                          Case{true, "Név", "", ColumnInput::Missing::Width},
                          Case{true, "", "", ColumnInput::Missing::Caption},
                          Case{true, " ", "10", ColumnInput::Missing::None},
                          Case{false, "", "", ColumnInput::Missing::None}}) {
        ColumnInput input;
        input.shown = c.shown;
        input.caption = QString::fromUtf8(c.caption);
        input.width = QString::fromLatin1(c.width);
        EXPECT_EQ(input.missing(), c.missing) << c.shown << " '" << c.caption << "' '" << c.width << "'";
    }
}

// Each case saves one column through the dialog's save and reads the list back.
struct ColumnSaveCase {
    const char* name;
    const char* field;
    bool shown;
    bool wrap;
    QStringList positions, wraps, totals, subtotals, sortLevels;
};

// Takes the parameter through WithParamInterface because ListEditors is already a test fixture;
// TestWithParam would bring in the test base class a second time.
class ColumnSave : public ListEditors, public ::testing::WithParamInterface<ColumnSaveCase> {};

TEST_P(ColumnSave, RenumbersTheShownColumnsAndClearsTheFlagsOfHiddenOnes)
{
    const ColumnSaveCase& c = GetParam();
    const int list = fiveColumns();
    listgen::ListColumns columns(db());
    // The record is read before the save and handed over with the input, so the save can tell what
    // the column was before the change.
    const listgen::ColumnRecord loaded = columns.column(columnId(list, c.field));
    ColumnInput input;
    // Preview, total and alignment are passed on as loaded. Differences in the result therefore
    // come from shown and wrap, the two things a case sets.
    input.shown = c.shown;
    input.preview = loaded.preview;
    input.totalled = loaded.totalled;
    input.right = loaded.right;
    input.wrap = c.wrap;
    // A column without a caption gets a stand-by text, since a shown column must have one.
    input.caption = loaded.caption.isEmpty() ? QStringLiteral("Felirat") : loaded.caption;
    input.width = QStringLiteral("8");
    columns.save(loaded, input);
    EXPECT_EQ(columnValues(list, QStringLiteral("lathat_sor")), c.positions);
    EXPECT_EQ(columnValues(list, QStringLiteral("uj_sor")), c.wraps);
    EXPECT_EQ(columnValues(list, QStringLiteral("osszes")), c.totals);
    EXPECT_EQ(columnValues(list, QStringLiteral("osszegf")), c.subtotals);
    EXPECT_EQ(columnValues(list, QStringLiteral("rendez")), c.sortLevels);
}

// The state of fiveColumns() before a save. A case that names these lists expects that part of the
// list to be unchanged.
const QStringList FivePositions{"szemely=1", "nev=2", "jogcim=3", "jogcim_nev=4", "osszeg=5"};
const QStringList BothTotals{"nev=I", "osszeg=I"};
const QStringList BothBreaks{"szemely=I", "nev=I"};
const QStringList BothKeys{"szemely=1", "nev=2"};

// Hiding nev closes the gap, so positions 3, 4 and 5 become 2, 3 and 4; its total, break and line
// wrap are cleared but sort level 2 stays. Showing ev gives it 6 after the five others, although
// it is first in definition order. One column at most has the line wrap: setting it on jogcim_nev
// takes it from nev, while asking for it on the hidden ev is ignored and nev keeps it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnSave,
    ::testing::Values(ColumnSaveCase{"AShownColumnKeepsItsPlace",
                                     "jogcim",
                                     true,
                                     false,
                                     FivePositions,
                                     {"nev=I"},
                                     BothTotals,
                                     BothBreaks,
                                     BothKeys},
                      ColumnSaveCase{"AColumnShownAnewLandsLast",
                                     "ev",
                                     true,
                                     false,
                                     {"ev=6", "szemely=1", "nev=2", "jogcim=3", "jogcim_nev=4", "osszeg=5"},
                                     {"nev=I"},
                                     BothTotals,
                                     BothBreaks,
                                     BothKeys},
                      ColumnSaveCase{"AHiddenColumnLosesPositionTotalAndBreakButStaysASortKey",
                                     "nev",
                                     false,
                                     false,
                                     {"szemely=1", "jogcim=2", "jogcim_nev=3", "osszeg=4"},
                                     {},
                                     {"osszeg=I"},
                                     {"szemely=I"},
                                     BothKeys},
                      ColumnSaveCase{"ANewLineOnAnotherColumnClearsTheFirst",
                                     "jogcim_nev",
                                     true,
                                     true,
                                     FivePositions,
                                     {"jogcim_nev=I"},
                                     BothTotals,
                                     BothBreaks,
                                     BothKeys},
                      ColumnSaveCase{"ANewLineOnAHiddenColumnIsNotKept",
                                     "ev",
                                     false,
                                     true,
                                     FivePositions,
                                     {"nev=I"},
                                     BothTotals,
                                     BothBreaks,
                                     BothKeys}),
    [](const ::testing::TestParamInfo<ColumnSaveCase>& c) { return std::string(c.param.name); });

TEST_F(ListEditors, RenumberingReadsPositionsAsNumbersAndAHiddenColumnSavesNoCaptionOrWidth)
{
    // Positions 2, 9 and 10 (10 sorts before 2 and 9 as text); a new one lands after 10.
    const int list =
        addList(QStringLiteral("SZÁMOK"),
                {{"szemely", 10, 4, "J", "Tsz"}, {"nev", 2, 14, "B", "Név"}, {"jogcim", 9, 6, "J", "Jc"}});
    listgen::ListColumns columns(db());
    const listgen::ColumnRecord ev = columns.column(columnId(list, "ev"));
    ColumnInput show;
    show.shown = true;
    show.caption = QStringLiteral("Év");
    show.width = QStringLiteral("4");
    // The new column is placed last and then all four are numbered without gaps: 2, 9, 10 and the
    // new one become 1, 2, 3 and 4. Comparing the positions as text would have put szemely first.
    columns.save(ev, show);
    EXPECT_EQ(columnValues(list, QStringLiteral("lathat_sor")),
              (QStringList{"ev=4", "szemely=3", "nev=1", "jogcim=2"}));

    ColumnInput hide; // hidden, with no caption and no width
    // The column is read again before the second save because the first one changed it. Being the
    // last, it leaves no gap and the other three keep their numbers.
    columns.save(columns.column(columnId(list, "ev")), hide);
    EXPECT_EQ(columnValues(list, QStringLiteral("lathat_sor")),
              (QStringList{"szemely=3", "nev=1", "jogcim=2"}));
    EXPECT_FALSE(columnValues(list, QStringLiteral("fejlec")).contains(QStringLiteral("ev=Év")));
    // Hiding with empty fields stores NULL for caption and width, while the alignment is still
    // written: an input that is not right-aligned gives B.
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_lista_gyerek WHERE id = %1 AND fejlec IS NULL "
                                     "AND hossz IS NULL AND igazit = 'B'")
                          .arg(ev.id)),
        1);
    // "Alapállapot" reads the field's own caption, width and alignment.
    const listgen::ColumnDefaults d = columns.defaults(columnId(list, "osszeg"));
    EXPECT_EQ(d.caption, QStringLiteral("Összeg"));
    EXPECT_EQ(d.width, QStringLiteral("12"));
    EXPECT_TRUE(d.right);
}

TEST_F(ListEditors, TheDisplayOrderSwapsNeighboursAndLeavesTheEndsAlone)
{
    // A step of -1 moves towards the front and 1 towards the end. Position 1 cannot go forward and
    // 5 cannot go back; both calls return false and change nothing.
    struct Case {
        int position, step;
        bool moved;
        QStringList order;
    };
    const QStringList unchanged{"szemely", "nev", "jogcim", "jogcim_nev", "osszeg"};
    for (const Case& c : {Case{1, -1, false, unchanged}, Case{5, 1, false, unchanged},
                          Case{2, -1, true, {"nev", "szemely", "jogcim", "jogcim_nev", "osszeg"}},
                          Case{3, 1, true, {"szemely", "nev", "jogcim_nev", "jogcim", "osszeg"}}}) {
        // A new list for each case, because a move changes the order and the next case expects to
        // start from 1 to 5.
        const int list = fiveColumns();
        listgen::ListColumns columns(db());
        EXPECT_EQ(columns.move(list, c.position, c.step), c.moved) << c.position << c.step;
        QStringList order;
        int expected = 0;
        for (const listgen::ShownColumn& s : columns.shown(list)) {
            // A shown column is looked up by its id to get the physical field name, which is what
            // the expected orders are written in.
            order << instanceText(
                QStringLiteral("SELECT m.fiz_nev FROM zrk_lista_gyerek g JOIN zrk_lista_mezo m "
                               "ON m.id = g.mezo_id WHERE g.id = %1")
                    .arg(s.id));
            // After a swap the positions must still run from 1 upwards without a gap or a repeated
            // number.
            EXPECT_EQ(s.position, ++expected);
        }
        EXPECT_EQ(order, c.order) << c.position << c.step;
    }
}

TEST_F(ListEditors, SortKeysAreAddedLastRemovedWithRenumberingSwappedAndToggled)
{
    const int list =
        addList(QStringLiteral("RENDEZÉS"),
                {{"szemely", 1, 4, "J", "Tsz"}, {"nev", 2, 14, "B", "Név"}, {"jogcim", 3, 6, "J", "Jc"}});
    listgen::ListSortKeys keys(db());
    // Columns that are not yet keys are offered with the shown ones first, in display order, and
    // the hidden ones after them. The plus sign marks the shown ones in the comparison.
    QStringList others;
    for (const listgen::SortColumn& c : keys.others(list))
        others << c.fieldName + (c.shown ? QStringLiteral("+") : QString());
    EXPECT_EQ(others.mid(0, 4), (QStringList{"Törzsszám+", "Név+", "Jogcím+", "Év"}));

    // A hidden column may be a key; the first key gets level 1.
    ASSERT_TRUE(keys.add(list, columnId(list, "ev")));
    ASSERT_TRUE(keys.add(list, columnId(list, "nev")));
    ASSERT_TRUE(keys.add(list, columnId(list, "jogcim")));
    EXPECT_EQ(columnValues(list, QStringLiteral("rendez")), (QStringList{"ev=1", "nev=2", "jogcim=3"}));
    // Break and direction are set on the middle key first, so that removing it has something to
    // clear.
    keys.toggleSubtotal(columnId(list, "nev"));
    keys.toggleDescending(columnId(list, "nev"));
    EXPECT_EQ(columnValues(list, QStringLiteral("rendez_desc")), QStringList{"nev=DESC"});
    // Removal closes the gap, so jogcim goes from level 3 to 2. Both flags of the removed column
    // become NULL and would not come back if it were added again.
    keys.remove(list, columnId(list, "nev"));
    EXPECT_EQ(columnValues(list, QStringLiteral("rendez")), (QStringList{"ev=1", "jogcim=2"}));
    EXPECT_TRUE(columnValues(list, QStringLiteral("osszegf")).isEmpty());
    EXPECT_TRUE(columnValues(list, QStringLiteral("rendez_desc")).isEmpty());

    // The first key cannot go up and the last cannot go down. The second argument is the level of
    // the key and not the id of its column.
    EXPECT_FALSE(keys.move(list, 1, -1));
    EXPECT_FALSE(keys.move(list, 2, 1));
    EXPECT_TRUE(keys.move(list, 2, -1));
    EXPECT_EQ(columnValues(list, QStringLiteral("rendez")), (QStringList{"ev=2", "jogcim=1"}));
    // The second pass undoes the first, and undone means NULL again and not some other value.
    for (int twice = 0; twice < 2; ++twice) {
        keys.toggleSubtotal(columnId(list, "jogcim"));
        keys.toggleDescending(columnId(list, "jogcim"));
    }
    EXPECT_TRUE(columnValues(list, QStringLiteral("osszegf")).isEmpty());
    EXPECT_TRUE(columnValues(list, QStringLiteral("rendez_desc")).isEmpty());
}

TEST_F(ListEditors, ATenthSortKeyIsRefusedBecauseARunRendersNine)
{
    const int list = catalogue().create(QStringLiteral("KILENC"), 92, QStringLiteral("x"));
    listgen::ListSortKeys keys(db());
    // All nine columns of the new list are hidden and none is a key, so this one call offers all
    // of them and exactly fills the limit.
    const QList<listgen::SortColumn> columns = keys.others(list);
    ASSERT_EQ(columns.size(), 9);
    for (const listgen::SortColumn& c : columns)
        EXPECT_TRUE(keys.add(list, c.id));
    EXPECT_EQ(keys.keys(list).size(), listgen::ListSortKeys::MaxLevels);
    // Level 9 is freed directly in the table, which leaves 1 to 8 without a gap. The column that
    // held it is then the only one still offered.
    instanceSql(QStringLiteral("UPDATE zrk_lista_gyerek SET rendez = NULL WHERE fej_id = %1 AND rendez = '9'")
                    .arg(list));
    const int freed = keys.others(list).first().id;
    EXPECT_TRUE(keys.add(list, freed));
    EXPECT_EQ(columnValues(list, QStringLiteral("rendez")).size(), 9);
    // A full list is refused through the return value, without an exception, so the caller has to
    // look at it.
    EXPECT_FALSE(keys.add(list, freed)) << "the list has nine keys again";
}

TEST_F(ListEditors, FiltersAreInsertedUpdatedAndDeletedWithDatesAndMacrosStoredAsTheirText)
{
    const int list = catalogue().create(QStringLiteral("DOLGOZÓK"), 91, QStringLiteral("x"));
    // One entry date lies inside 2023 and one outside, so the date filter used further down has
    // something to keep and something to drop.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET belep = '2023-05-02' WHERE szem_id = 11"));
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET belep = '2024-02-01' WHERE szem_id = 12"));
    listgen::ListFilters f = filters();
    QList<listgen::FilterField> fields = f.fields(list);
    ASSERT_EQ(fields.size(), 9);
    EXPECT_EQ(fields.at(5).name, QStringLiteral("Belépés"));
    EXPECT_TRUE(listgen::IsFilterDateType(fields.at(5).type));
    EXPECT_FALSE(listgen::IsFilterDigitsType(fields.at(0).type)) << "type \"I\" is no INT";

    // The values are the field, the condition, from, to, fixed and mandatory. Dates are given as
    // the text made by DateText, which is also how they are stored.
    listgen::FilterInput dates{fields.at(5).id,
                               QStringLiteral("between"),
                               DateText(QDate(2023, 1, 1)),
                               DateText(QDate(2023, 12, 31)),
                               false,
                               false};
    const int between = f.insert(list, dates);
    // The macro is stored as it is written and not replaced by a date. The upper value is left
    // empty.
    listgen::FilterInput macro{
        fields.at(2).id, QStringLiteral("between_d"), QStringLiteral("$EHavi$"), {}, true, true};
    const int period = f.insert(list, macro);
    listgen::FilterInput name{fields.at(1).id,
                              QStringLiteral("like"),
                              QStringLiteral("  Nagy%  "),
                              QStringLiteral(" "),
                              false,
                              true};
    const int like = f.insert(list, name);

    const listgen::FilterRecord stored = f.filter(between);
    EXPECT_EQ(stored.from, QStringLiteral("2023.01.01"));
    EXPECT_EQ(stored.to, QStringLiteral("2023.12.31"));
    EXPECT_EQ(f.filter(period).from, QStringLiteral("$EHavi$"));
    EXPECT_TRUE(f.filter(period).fixed && f.filter(period).mandatory);
    EXPECT_EQ(instanceCount(
                  QStringLiteral("SELECT COUNT(*) FROM zrk_lista_szur WHERE id = %1 AND szur_tol = 'Nagy%' "
                                 "AND szur_ig IS NULL AND szur_fix IS NULL AND szur_kot = 'I'")
                      .arg(like)),
              1);

    // The stored dates filter a run: entries of 2023 only; the name filter is dropped for it.
    f.remove(like);
    f.remove(period);
    // A run reads its own snapshot of the definition, so the filters have to be removed before the
    // snapshot is taken.
    const int snapshot = engine->snapshot(list);
    const listgen::ListSelect count = engine->select(snapshot, listgen::SelectMode::Count);
    ASSERT_TRUE(count.ok()) << count.error.toStdString();
    platform::Query q(db(), count.select);
    // The filter values are not part of the text of the statement; they have to be bound to the
    // query before it is opened.
    count.bindTo(q);
    q.open();
    // Only 2 May 2023 lies between 1 January and 31 December 2023, so one person is counted.
    EXPECT_EQ(q.field(0).asInt(), 1);

    // A change keeps the field; an empty value is stored as NULL.
    listgen::FilterInput changed{
        fields.at(0).id, QStringLiteral(">="), DateText(QDate(2024, 1, 1)), QString(), true, false};
    f.update(between, changed);
    const listgen::FilterRecord after = f.filter(between);
    EXPECT_EQ(after.fieldId, fields.at(5).id);
    EXPECT_EQ(after.op, QStringLiteral(">="));
    EXPECT_EQ(after.from, QStringLiteral("2024.01.01"));
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_lista_szur WHERE id = %1 AND szur_ig IS NULL")
                          .arg(between)),
        1);
    // Id 0 stands for no filter. Reading it gives an empty record and removing it does nothing, so
    // the one filter left in the list is still there.
    EXPECT_EQ(f.filter(0).id, 0) << "filter id 0 finds nothing";
    f.remove(0);
    EXPECT_EQ(f.filters(list).size(), 1);
}

TEST_F(ListEditors, ParametersOpenLandscapeOnlyForFAsTheRunPrintsThem)
{
    // The first three values are what stands in the table, the others what the dialog should open
    // with.
    struct Case {
        const char* orientation; // nullptr: NULL
        const char* kind;
        const char* indent;
        bool landscape, totalsOnly;
        int shownIndent;
    };
    // Only a capital F means landscape and only a capital O means totals alone; other letters,
    // small ones included, and NULL fall back to portrait and the itemised list. The indent is
    // kept between 0 and 99: 250 becomes 99, -3 becomes 0, and NULL reads as 0.
    for (const Case& c : {Case{"A", "T", "NULL", false, false, 0}, Case{"F", "O", "5", true, true, 5},
                          Case{nullptr, nullptr, "NULL", false, false, 0},
                          Case{"X", "Q", "250", false, false, 99}, Case{"f", "o", "-3", false, false, 0}}) {
        const int list = fiveColumns();
        // A null pointer has to become the bare word NULL. Inside quotes it would be stored as a
        // text of four letters.
        const auto text = [](const char* v) {
            return v ? QStringLiteral("'%1'").arg(QString::fromLatin1(v)) : QStringLiteral("NULL");
        };
        instanceSql(
            QStringLiteral("UPDATE zrk_lista_fej SET p_tajol = %1, p_osszes = %2, p_bal = %3 WHERE id = %4")
                .arg(text(c.orientation), text(c.kind), QString::fromLatin1(c.indent))
                .arg(list));
        const listgen::ListParams p = listgen::ListParameters(db()).read(list);
        EXPECT_EQ(p.landscape, c.landscape) << text(c.orientation).toStdString();
        EXPECT_EQ(p.totalsOnly, c.totalsOnly) << text(c.kind).toStdString();
        EXPECT_EQ(p.indent, c.shownIndent) << c.indent;
        // What the dialog opens with is what the run prints.
        EXPECT_EQ(p.landscape, listgen::ListDefinition::read(db(), list).head.landscape());
    }
    const int list = fiveColumns();
    // The values are landscape, totals only and indent. They are stored as F or A, as O or T, and
    // as a number.
    listgen::ListParameters(db()).save(list, {true, true, 12});
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_lista_fej WHERE id = %1 AND p_tajol = 'F' AND "
                                     "p_osszes = 'O' AND p_bal = 12")
                          .arg(list)),
        1);
    // An indent of 0 is stored as 0 and not as NULL, so saving once ends the unset state of a new
    // list.
    listgen::ListParameters(db()).save(list, {false, false, 0});
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_lista_fej WHERE id = %1 AND p_tajol = 'A' AND "
                                     "p_osszes = 'T' AND p_bal = 0")
                          .arg(list)),
        1);
}

TEST_F(ListEditors, HeaderAndFooterLinesAreInsertedUpdatedAndDeletedEachOnItsOwn)
{
    // The flags say which lines the list has before the save, the texts are what the dialog hands
    // over, and after lists the lines that should then be in the table.
    struct Case {
        const char* name;
        bool header, footer; // a line there before
        const char* headerText;
        const char* footerText;
        QStringList after; // "kind|sor|text"
    };
    // The text decides together with the line that was there: a new text is inserted as number 1,
    // a changed one replaces the old, and a blank one deletes the line or does nothing if there is
    // none. Surrounding blanks are cut, so " Új fejléc " is stored without them. Header and footer
    // are handled separately.
    for (const Case& c :
         {Case{
              "both new", false, false, "Fejléc árvíztűrő", "Lábléc", {"F|1|Fejléc árvíztűrő", "L|1|Lábléc"}},
          Case{"blank header deletes", true, true, "   ", "Új lábléc", {"L|1|Új lábléc"}},
          Case{"update keeps the other", true, false, " Új fejléc ", "", {"F|1|Új fejléc"}},
          Case{"nothing to do", false, false, "", " ", {}}}) {
        const int list = fiveColumns();
        if (c.header)
            addLine(list, "F", 1, QStringLiteral("Régi fejléc"));
        if (c.footer)
            addLine(list, "L", 1, QStringLiteral("Régi lábléc"));
        listgen::ListHeaderFooter l = lines();
        // The lines read beforehand go into the save, which is how it knows whether a text belongs
        // to an existing line or needs a new one.
        l.save(list, l.read(list), QString::fromUtf8(c.headerText), QString::fromUtf8(c.footerText));
        QStringList after;
        platform::Query q(db(),
                          QStringLiteral("SELECT tipus, sor, szoveg FROM zrk_lista_lec WHERE fej_id = :list "
                                         "ORDER BY tipus, sor"));
        q.bind(QStringLiteral("list"), list);
        q.open();
        for (q.first(); !q.eof(); q.next())
            after << QStringLiteral("%1|%2|%3")
                         .arg(q.field(0).asString(), q.field(1).asString(), q.field(2).asString());
        EXPECT_EQ(after, c.after) << c.name;
    }

    // Of two footer lines the one with the lowest number is edited; the other stays.
    const int list = fiveColumns();
    // Inserted in reverse, so the line with number 1 has the later id. The choice must follow the
    // number and not the order of insertion.
    addLine(list, "L", 2, QStringLiteral("Második"));
    addLine(list, "L", 1, QStringLiteral("Első"));
    listgen::ListHeaderFooter l = lines();
    const listgen::HeaderFooter loaded = l.read(list);
    // Id 0 means that the list has no such line. Together with the empty header text below, the
    // save has nothing to do for the header.
    EXPECT_EQ(loaded.header.id, 0);
    EXPECT_EQ(loaded.footer.text, QStringLiteral("Első"));
    l.save(list, loaded, QString(), QStringLiteral("Módosított"));
    EXPECT_EQ(instanceText(
                  QStringLiteral("SELECT szoveg FROM zrk_lista_lec WHERE fej_id = %1 AND sor = 2").arg(list)),
              QStringLiteral("Második"));
    EXPECT_EQ(instanceText(
                  QStringLiteral("SELECT szoveg FROM zrk_lista_lec WHERE fej_id = %1 AND sor = 1").arg(list)),
              QStringLiteral("Módosított"));
}

TEST_F(ListEditors, TheLayoutPreviewShowsThirtyColumnsByNumericPositionWithTheirSortAndSumMarks)
{
    // Built in memory without a database, because the preview is worked out from the definition
    // alone.
    listgen::ListDefinition d;
    // One column more than the preview can show, added from the last position to the first. The
    // preview therefore has to sort by position and then drop number 31.
    for (int p = 31; p >= 1; --p) {
        listgen::ListColumn c;
        c.shown = true;
        c.position = p;
        c.caption = QStringLiteral("O%1").arg(p);
        // Column 10 is given values of its own: width 8 makes 8 * 15 = 120 pixels, and sort level
        // 12 tests a mark with two digits.
        c.width = p == 10 ? 8 : 3;
        c.alignment = p % 2 ? QStringLiteral("J") : QStringLiteral("B");
        c.sortLevel = p == 10 ? 12 : 0;
        c.totalled = p == 2;
        d.columns << c;
    }
    // A column that is not shown takes no place in the preview, whatever its caption.
    listgen::ListColumn hidden;
    hidden.caption = QStringLiteral("rejtett");
    d.columns << hidden;
    const listgen::LayoutPreview preview = listgen::LayoutPreview::of(d);
    ASSERT_EQ(preview.columns.size(), 30);
    // Position 9 comes before 10 only when the positions are compared as numbers; as text "10"
    // would come right after "1".
    EXPECT_EQ(preview.columns.at(8).title, QStringLiteral("O9"));
    EXPECT_EQ(preview.columns.at(9).title, QStringLiteral("O10"));
    EXPECT_EQ(preview.columns.at(9).pixels, 120);
    EXPECT_TRUE(preview.columns.at(0).right);
    EXPECT_FALSE(preview.columns.at(1).right);
    EXPECT_EQ(preview.columns.last().title, QStringLiteral("O30"));
    // One leading dot and thirty cells of ten characters make 301. The dot shifts the cells by
    // one, so the cell of column p starts at index 1 + (p - 1) * 10, which is 91 for column 10.
    EXPECT_EQ(preview.sortText.size(), 1 + 30 * 10);
    EXPECT_TRUE(preview.sortText.startsWith(u'.'));
    // Columns count from 1 here, while the list of columns above counts from 0. A column without a
    // mark gives ten blanks and not an empty text, so the cells after it keep their place.
    EXPECT_EQ(listgen::LayoutPreview::cell(preview.sortText, 10), QStringLiteral("Order 12  "));
    EXPECT_EQ(listgen::LayoutPreview::cell(preview.sortText, 9), QString(10, u' '));
    EXPECT_EQ(listgen::LayoutPreview::cell(preview.sumText, 2), QStringLiteral("Sum()     "));

    // The editor's grids of a list: the columns in the chosen order, the filters in id order.
    const int list = fiveColumns();
    addFilter(list, "honap", "between", QStringLiteral("1"), QStringLiteral("3"));
    const listgen::ListEditorData data(db());
    EXPECT_EQ(data.listName(list), QStringLiteral("ÖT OSZLOP"));
    EXPECT_EQ(data.sourceName(list), QStringLiteral("Jogcímtételek"));
    QStringList byName, byShown;
    for (const listgen::EditorColumn& c : data.columns(list, listgen::ColumnOrder::Name))
        byName << c.fieldName;
    // In display order the hidden columns follow the shown ones. Position and alignment are texts
    // and stay empty where nothing is stored, which is why the first hidden column reads "Év//".
    for (const listgen::EditorColumn& c : data.columns(list, listgen::ColumnOrder::Shown))
        byShown << c.fieldName + u'/' + c.position + u'/' + c.alignment;
    EXPECT_EQ(byName.mid(0, 3), (QStringList{"Év", "Hónap", "Jogcím"}));
    EXPECT_EQ(byShown.mid(0, 6), (QStringList{"Törzsszám/1/J", "Név/2/B", "Jogcím/3/J", "Jogcím neve/4/B",
                                              "Összeg/5/J", "Év//"}));
    ASSERT_EQ(data.filters(list).size(), 1);
    EXPECT_EQ(data.filters(list).first().fieldName, QStringLiteral("Hónap"));
}

} // namespace

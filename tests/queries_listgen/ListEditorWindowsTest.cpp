// The catalogue and the definition editor driven by their named buttons, with the dialogs they open
// answered as a clerk would: a new list, a refused name, a copy, a deletion; the editor's layout
// preview and its rows, a column made visible, the display order, a sort key, a filter with a period
// macro and a digits-only value, the parameters, the header and footer, the check, the text and the
// count.
#include "platform/ui/ScriptedDialogs.h"
#include "queries/listgen/TfLista_fej.h"
#include "queries/listgen/TfLista_gyerek.h"
#include "tests/queries_listgen/ListFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::whenModalOpens;
using testsupport::WindowDriver;

// Both windows run on a context whose message boxes are answered by the scripted dialogs and whose
// runs go through the fixture's list engine. A test arms whenModalOpens with the answers for the
// next dialog, presses the button that opens it, and then checks the grids, the messages and the
// tables. The arming must come first because the press blocks until the modal dialog is closed,
// and each handler must end by closing its dialog.
class ListEditorWindows : public testsupport::ListFixture {
protected:
    void SetUp() override
    {
        // The engine and the window context come from the base fixture, so its set-up has to run
        // before they are used here.
        ListFixture::SetUp();
        context = windowContext();
        // The context keeps plain pointers to dialogs and to the engine. The windows are locals of
        // the tests, so they are gone before the fixture members they point to.
        context.dialogsOverride = &dialogs;
        context.listEngine = engine.get();
    }
    // Four shown columns at positions 1 to 4: szemely is the only sort key, at level 1, and osszeg
    // the only total. The preview checks rely on exactly these marks.
    int list()
    {
        return addList(QStringLiteral("HAVI TÉTELEK ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP"),
                       {{"szemely", 1, 4, "J", "Tsz", 1, false, false, true},
                        {"nev", 2, 14, "B", "Dolgozó neve", 0, false, false, true},
                        {"jogcim_nev", 3, 10, "B", "Jogcím"},
                        {"osszeg", 4, 10, "J", "Összeg", 0, false, true, true}});
    }
    // A cell without an item counts as an empty text, so the index in the result is still the row
    // number of the grid.
    static QStringList column(const QTableWidget& grid, int c)
    {
        QStringList texts;
        for (int r = 0; r < grid.rowCount(); ++r)
            texts << (grid.item(r, c) ? grid.item(r, c)->text() : QString());
        return texts;
    }
    // Counts what one snapshot left in the work table. A layout preview takes two rows, one for
    // the sort marks and one for the sum marks.
    int workRows(int id)
    {
        return instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_lista_tmp WHERE id = %1").arg(id));
    }

    WindowContext context;
    platform::ScriptedDialogs dialogs;
};

TEST_F(ListEditorWindows, TheCatalogueCreatesRefusesATakenNameCopiesAndDeletes)
{
    TfLista_fej catalogue(context);
    catalogue.Init();
    WindowDriver w(catalogue);
    w.show();
    auto& grid = w.get<QTableWidget>(QStringLiteral("DBGrid1"));
    EXPECT_EQ(grid.rowCount(), 0);
    // No modal handler is armed here, so a dialog opened by one of these buttons would have nobody
    // to answer it. With no current list they must do nothing.
    for (const char* button : {"bModositas", "bTorles", "bMasolas", "bSzerkesztes", "bVegrehajt"})
        w.press(QString::fromLatin1(button)); // an empty catalogue: nothing opens, nothing is asked
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(w.text(QStringLiteral("lId")), QStringLiteral("0"));

    whenModalOpens([](QWidget& modal) {
        WindowDriver d(modal);
        EXPECT_EQ(modal.windowTitle(), QStringLiteral("Új lista felvitele"));
        // Typed in lower case on purpose: the catalogue is expected to store and show the name in
        // capitals.
        d.type(QStringLiteral("eNev"), QStringLiteral("bérek havonta"));
        // The description is still empty, so this press only produces the message about required
        // fields. The dialog stays open and the same handler goes on filling it in.
        d.press(QStringLiteral("bRendben")); // no description yet
        d.type(QStringLiteral("eLeiras"), QStringLiteral("A hónap tételei"));
        d.pick(QStringLiteral("cbForras"), QStringLiteral("Jogcímtételek"));
        testsupport::saveWindowSample(modal, QStringLiteral("TfLista_fej_uj"));
        d.press(QStringLiteral("bRendben"));
    });
    w.press(QStringLiteral("bFelvitel"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Kötelező kitölteni !")});
    ASSERT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.item(grid.currentRow(), 0)->text(), QStringLiteral("BÉREK HAVONTA"));
    EXPECT_EQ(w.get<QPlainTextEdit>(QStringLiteral("mLeiras")).toPlainText(),
              QStringLiteral("A hónap tételei"));
    const int created = catalogue.currentId();
    // One column row for each of the nine fields of the chosen source, created together with the
    // list.
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_lista_gyerek WHERE fej_id = %1").arg(created)),
        9);

    // A second list of the same name is refused and the dialog stays open until "Mégsem".
    dialogs.clear();
    whenModalOpens([](QWidget& modal) {
        WindowDriver d(modal);
        d.type(QStringLiteral("eNev"), QStringLiteral("BÉREK HAVONTA"));
        d.type(QStringLiteral("eLeiras"), QStringLiteral("másik"));
        d.press(QStringLiteral("bRendben"));
        EXPECT_TRUE(modal.isVisible());
        // A refused name leaves the dialog open, so the handler has to cancel it or the press of
        // bFelvitel would never return.
        d.press(QStringLiteral("bMegsem"));
    });
    w.press(QStringLiteral("bFelvitel"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Már van ilyen nevű lista !")});
    EXPECT_EQ(grid.rowCount(), 1);
    // Neither the row count nor the current list may change after the refusal and the cancel.
    EXPECT_EQ(catalogue.currentId(), created);

    whenModalOpens([](QWidget& modal) {
        WindowDriver d(modal);
        // Capitals have to work for accented letters too, and the copy then sorts before the
        // original because Á comes ahead of B. The copy is therefore row 0 although it is the
        // newer list.
        d.type(QStringLiteral("eMire"), QStringLiteral("ábécé másolat"));
        d.press(QStringLiteral("bRendben"));
    });
    w.press(QStringLiteral("bMasolas"));
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(column(grid, 0),
              (QStringList{QStringLiteral("ÁBÉCÉ MÁSOLAT"), QStringLiteral("BÉREK HAVONTA")}));
    EXPECT_NE(catalogue.currentId(), created) << "the catalogue moves to the copy";
    testsupport::saveWindowSample(catalogue, QStringLiteral("TfLista_fej"));

    // The same button is pressed with both answers: No must leave the two lists alone, Yes deletes
    // the current one. After the copy that is the copy, so the original remains.
    dialogs.answerNo();
    w.press(QStringLiteral("bTorles"));
    EXPECT_EQ(grid.rowCount(), 2);
    dialogs.answerYes();
    w.press(QStringLiteral("bTorles"));
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Confirm).last(), TfLista_fej::deleteQuestion);
    EXPECT_EQ(column(grid, 0), QStringList{QStringLiteral("BÉREK HAVONTA")});
    EXPECT_TRUE(w.close());
}

TEST_F(ListEditorWindows, TheEditorsPreviewFollowsTheColumnsAndItsRowsGoWithANewPreviewAndTheClose)
{
    const int id = list();
    TfLista_gyerek editor(context);
    editor.Init(id);
    WindowDriver w(editor);
    w.show();
    EXPECT_EQ(w.text(QStringLiteral("eLista")), QStringLiteral("HAVI TÉTELEK ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP"));
    EXPECT_EQ(w.text(QStringLiteral("eForras")), QStringLiteral("Jogcímtételek"));
    auto& preview = w.get<QTableWidget>(QStringLiteral("dbgNezet"));
    // The grid has a fixed number of columns. With four shown in the list, indexes 0 to 3 are
    // visible and the rest are hidden.
    for (int k = 0; k < TfLista_gyerek::PreviewColumns; ++k)
        EXPECT_EQ(preview.isColumnHidden(k), k >= 4) << k;
    EXPECT_EQ(preview.horizontalHeaderItem(1)->text(), QStringLiteral("Dolgozó neve"));
    // A column is drawn at 15 pixels for each character of its width, here 14 * 15 = 210.
    EXPECT_EQ(preview.columnWidth(1), 14 * 15);
    // Marks are padded to ten characters: "Order 1" has 7 and gets 3 blanks, "Sum()" has 5 and
    // gets 5. Row 0 carries the sort levels, row 1 the totals.
    EXPECT_EQ(preview.item(0, 0)->text(), QStringLiteral("Order 1   "));
    EXPECT_EQ(preview.item(1, 3)->text(), QStringLiteral("Sum()     "));
    const int first = editor.previewId();
    EXPECT_EQ(workRows(first), 2);

    // Choosing another order builds a new preview under a new id. The rows of the previous id must
    // go at the same moment, or each click would leave two rows in the work table.
    w.press(QStringLiteral("rbNev"));
    const auto& columns = w.get<QTableWidget>(QStringLiteral("dbgMezok"));
    EXPECT_EQ(columns.item(0, 0)->text(), QStringLiteral("Év"));
    EXPECT_NE(editor.previewId(), first);
    EXPECT_EQ(workRows(first), 0);
    EXPECT_EQ(workRows(editor.previewId()), 2);

    // "Jogcím" (Év, Hónap, Jogcím, ...) shown anew through the column dialog lands last.
    QTableWidget& grid = w.get<QTableWidget>(QStringLiteral("dbgMezok"));
    // The grid is in name order now, so row 2 is the third name. The current row decides which
    // column the dialog opens for.
    grid.setCurrentCell(2, 0);
    whenModalOpens([](QWidget& modal) {
        WindowDriver d(modal);
        EXPECT_EQ(d.text(QStringLiteral("lMezo")), QStringLiteral("Jogcím"));
        EXPECT_TRUE(d.get<QCheckBox>(QStringLiteral("cbOsszes")).isEnabled()) << "type \"I\" is numeric";
        d.press(QStringLiteral("cbLathat"));
        // A shown column with an empty caption is refused with one message. The dialog stays open,
        // so the caption can be given and the save tried again.
        d.type(QStringLiteral("eFejlec"), QString());
        d.press(QStringLiteral("bRendben"));
        EXPECT_TRUE(modal.isVisible()) << "a shown column needs a caption";
        d.type(QStringLiteral("eFejlec"), QStringLiteral("Kód"));
        auto& width = d.get<QLineEdit>(QStringLiteral("eHossz"));
        width.clear();
        width.setFocus();
        // Single key strokes are sent so that the field judges each character as it would while a
        // user types: of "a7x" only the 7 is accepted.
        QTest::keyClicks(&width, QStringLiteral("a7x"));
        EXPECT_EQ(width.text(), QStringLiteral("7"));
        testsupport::saveWindowSample(modal, QStringLiteral("TfLista_gyerek_rek"));
        d.press(QStringLiteral("bRendben"));
    });
    w.press(QStringLiteral("bMegjelen"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Kötelező kitölteni !")});
    // Four columns were shown before, so the new one gets position 5, which is index 4 in the
    // preview.
    EXPECT_EQ(grid.item(2, 1)->text(), QStringLiteral("5"));
    EXPECT_EQ(grid.currentRow(), 2) << "the grid keeps its row";
    EXPECT_FALSE(preview.isColumnHidden(4));
    EXPECT_EQ(preview.horizontalHeaderItem(4)->text(), QStringLiteral("Kód"));

    // The display order: "Fel" on the last shown column moves it before "Összeg".
    whenModalOpens([](QWidget& modal) {
        WindowDriver d(modal);
        // Row 4 is the fifth and last shown column. One step up swaps it with its neighbour, so
        // "Kód" becomes index 3 and "Összeg" index 4 once the dialog is accepted.
        d.get<QTableWidget>(QStringLiteral("dbgSor")).setCurrentCell(4, 0);
        d.press(QStringLiteral("bFel"));
        d.press(QStringLiteral("bOk"));
    });
    w.press(QStringLiteral("bSorrend"));
    EXPECT_EQ(preview.horizontalHeaderItem(3)->text(), QStringLiteral("Kód"));
    EXPECT_EQ(preview.horizontalHeaderItem(4)->text(), QStringLiteral("Összeg"));

    // A second sort key, added and made descending.
    whenModalOpens([](QWidget& modal) {
        WindowDriver d(modal);
        // This grid belongs to the dialog, not the editor, though it has the same name. It offers
        // the columns that are not yet sort keys; szemely is one already, so the first row is the
        // column shown second.
        d.get<QTableWidget>(QStringLiteral("dbgMezok")).setCurrentCell(0, 0); // Dolgozó neve, shown second
        d.press(QStringLiteral("bOda"));
        // The key just added is the current one, so the direction changes on key 2 and not on key
        // 1.
        d.press(QStringLiteral("bDesc"));
        const auto& keys = d.get<QTableWidget>(QStringLiteral("dbgRend"));
        EXPECT_EQ(keys.rowCount(), 2);
        EXPECT_EQ(keys.item(1, 4)->text(), QStringLiteral("DESC"));
        testsupport::saveWindowSample(modal, QStringLiteral("TfLista_gyerek_rend"));
        d.press(QStringLiteral("bOk"));
    });
    w.press(QStringLiteral("bRend"));
    // The preview mark gives only the level of the key; the descending direction does not appear
    // in it.
    EXPECT_EQ(preview.item(0, 1)->text(), QStringLiteral("Order 2   "));
    testsupport::saveWindowSample(editor, QStringLiteral("TfLista_gyerek"));

    // The id is read before the close, since afterwards it is needed to prove that the preview's
    // rows were deleted.
    const int last = editor.previewId();
    EXPECT_TRUE(w.close());
    EXPECT_EQ(workRows(last), 0);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_lista_tmp")), 0);
}

TEST_F(ListEditorWindows, AFilterTakesAPeriodMacroAndDigitsAndTheEditorChecksTextsAndCounts)
{
    const int id = list();
    // The type has to be changed before the filter dialog opens, because it decides that "Év"
    // accepts digits only.
    instanceSql(QStringLiteral("UPDATE zrk_lista_mezo SET tipus = 'INT' WHERE id = 9201"));
    TfLista_gyerek editor(context);
    editor.Init(id);
    WindowDriver w(editor);
    w.show();

    whenModalOpens([](QWidget& modal) {
        WindowDriver d(modal);
        EXPECT_EQ(modal.windowTitle(), QStringLiteral("Új szűrés"));
        d.pick(QStringLiteral("cbMezo"), QStringLiteral("Év"));
        auto& from = d.get<QLineEdit>(QStringLiteral("eTol"));
        from.setFocus();
        // The letter is dropped while typing, so "20a24" becomes "2024".
        QTest::keyClicks(&from, QStringLiteral("20a24"));
        EXPECT_EQ(from.text(), QStringLiteral("2024"));
        // A range needs an upper value and shows its field; a plain comparison hides it again. The
        // dialog is saved with the last choice, "=1".
        d.pick(QStringLiteral("cbFelt"), QStringLiteral("between1"));
        EXPECT_TRUE(d.isShown(QStringLiteral("eIg")));
        d.pick(QStringLiteral("cbFelt"), QStringLiteral("=1"));
        EXPECT_FALSE(d.isShown(QStringLiteral("eIg")));
        EXPECT_FALSE(d.isShown(QStringLiteral("Button3")));
        d.press(QStringLiteral("bRendben"));
    });
    w.press(QStringLiteral("bSzurUj"));
    const auto& filters = w.get<QTableWidget>(QStringLiteral("dbgSzur"));
    ASSERT_EQ(filters.rowCount(), 1);
    EXPECT_EQ(column(filters, 1), QStringList{QStringLiteral("=1")});
    EXPECT_EQ(column(filters, 2), QStringList{QStringLiteral("2024")});

    // The run window's date field takes a period macro from the ">" menu.
    instanceSql(QStringLiteral("UPDATE zrk_lista_mezo SET tipus = 'D' WHERE id = 9202"));
    whenModalOpens([](QWidget& modal) {
        WindowDriver d(modal);
        d.pick(QStringLiteral("cbMezo"), QStringLiteral("Hónap"));
        EXPECT_TRUE(d.isShown(QStringLiteral("dTol")));
        EXPECT_FALSE(d.isShown(QStringLiteral("eTol")));
        // This condition takes a period macro, which is text and not a date. The text field
        // therefore comes back together with the button for the macros.
        d.pick(QStringLiteral("cbFelt"), QStringLiteral("between din"));
        EXPECT_TRUE(d.isShown(QStringLiteral("Button3")));
        EXPECT_TRUE(d.isShown(QStringLiteral("eTol")));
        // The action is triggered directly, without opening a menu. Choosing a macro also ticks
        // both check boxes, which the stored flags below confirm.
        modal.findChild<QAction*>(QStringLiteral("aM1"))->trigger();
        EXPECT_EQ(d.text(QStringLiteral("eTol")), QStringLiteral("$EHavi$"));
        EXPECT_TRUE(d.get<QCheckBox>(QStringLiteral("cbFix")).isChecked());
        EXPECT_TRUE(d.get<QCheckBox>(QStringLiteral("cbKot")).isChecked());
        testsupport::saveWindowSample(modal, QStringLiteral("TfLista_gyerek_szur"));
        d.press(QStringLiteral("bRendben"));
    });
    w.press(QStringLiteral("bSzurUj"));
    ASSERT_EQ(filters.rowCount(), 2);
    // The condition is stored under another text than the one shown: "between din" on screen is
    // between_d in the table.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_lista_szur WHERE szur = 'between_d' AND "
                                           "szur_tol = '$EHavi$' AND szur_fix = 'I' AND szur_kot = 'I'")),
              1);

    // Deleting shows the filter read-only; "Mégsem" keeps it, "Rendben" removes it.
    w.get<QTableWidget>(QStringLiteral("dbgSzur")).setCurrentCell(1, 0);
    whenModalOpens([](QWidget& modal) {
        EXPECT_EQ(modal.windowTitle(), QStringLiteral("Szűrés törlése"));
        EXPECT_FALSE(WindowDriver(modal).get<QComboBox>(QStringLiteral("cbFelt")).isEnabled());
        WindowDriver(modal).press(QStringLiteral("bRendben"));
    });
    w.press(QStringLiteral("bSzurTorol"));
    EXPECT_EQ(filters.rowCount(), 1);

    // Check and count each add one message, compared in this order. The count is taken with the
    // remaining filter on 2024 in force.
    w.press(QStringLiteral("bEllenor"));
    w.press(QStringLiteral("bCount"));
    EXPECT_EQ(dialogs.messages(),
              (QStringList{TfLista_gyerek::noErrors, QStringLiteral("A lista 4.db rekordot tartalmaz !")}));
    whenModalOpens([](QWidget& modal) {
        // The text shown has to contain both the view the list reads from and the value of the
        // filter.
        const QString text = WindowDriver(modal).get<QPlainTextEdit>(QStringLiteral("Memo1")).toPlainText();
        EXPECT_TRUE(text.contains(QStringLiteral("zrk_lista_jogc_v"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("2024"))) << text.toStdString();
        WindowDriver(modal).press(QStringLiteral("bOk"));
    });
    w.press(QStringLiteral("bText"));
    EXPECT_TRUE(w.close());
    // Preview, check, count and text may each need work rows, so the whole table is counted and
    // not just one id.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_lista_tmp")), 0)
        << "no snapshot stays behind";
}

TEST_F(ListEditorWindows, ParametersAndHeaderAndFooterAreSavedOnRendben)
{
    const int id = list();
    // The two columns are emptied first to see which choices the dialog makes for a list that has
    // no stored values.
    instanceSql(
        QStringLiteral("UPDATE zrk_lista_fej SET p_tajol = NULL, p_bal = NULL WHERE id = %1").arg(id));
    TfLista_gyerek editor(context);
    editor.Init(id);
    WindowDriver w(editor);
    w.show();
    whenModalOpens([](QWidget& modal) {
        WindowDriver d(modal);
        EXPECT_TRUE(d.get<QRadioButton>(QStringLiteral("rbAllo")).isChecked()) << "NULL prints portrait";
        EXPECT_TRUE(d.get<QRadioButton>(QStringLiteral("rbTeteles")).isChecked());
        EXPECT_EQ(d.text(QStringLiteral("eBal")), QStringLiteral("0"));
        // Orientation and indent are changed while the kind of list is left alone, so the save
        // must write F and 6 and still keep T for the kind.
        d.press(QStringLiteral("rbFekvo"));
        d.type(QStringLiteral("eBal"), QStringLiteral("6"));
        testsupport::saveWindowSample(modal, QStringLiteral("TfLista_gyerek_param"));
        d.press(QStringLiteral("bRendben"));
    });
    w.press(QStringLiteral("bParam"));
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_lista_fej WHERE id = %1 AND p_tajol = 'F' AND "
                                     "p_osszes = 'T' AND p_bal = 6")
                          .arg(id)),
        1);

    // 7 characters plus 130 make 137, of which 120 are expected in the table: the word, its blank
    // and 113 letters. The letter takes two bytes in UTF-8, so a limit counted in bytes would cut
    // much earlier.
    const QString longText = QStringLiteral("Fejléc ") + QString(130, QChar(u'Ő'));
    whenModalOpens([&longText](QWidget& modal) {
        WindowDriver d(modal);
        d.type(QStringLiteral("eFejlec"), longText);
        // A footer of blanks counts as empty, so no line of kind L may be written for it.
        d.type(QStringLiteral("eLablec"), QStringLiteral("   "));
        testsupport::saveWindowSample(modal, QStringLiteral("TfLista_gyerek_fejl"));
        d.press(QStringLiteral("Button1"));
    });
    w.press(QStringLiteral("bFejLab"));
    EXPECT_EQ(
        instanceValue(
            QStringLiteral("SELECT szoveg FROM zrk_lista_lec WHERE fej_id = %1 AND tipus = 'F'").arg(id))
            .toString(),
        longText.left(120));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_lista_lec WHERE tipus = 'L'")), 0);
    EXPECT_TRUE(w.close());
}

} // namespace

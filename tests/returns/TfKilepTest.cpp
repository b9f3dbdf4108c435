// The leaving-employee window on both engines, driven through its named controls: the leaver list and
// its order, the transferee mark, the data sheet's editors, save and collection, the pages that cannot
// change under a pending edit, and the modes of the income certificate and the commuting statement.
#include "returns/leaver/TfKilep.h"
#include "core/ui/FunctionCaption.h"
#include "platform/ui/ScriptedDialogs.h"
#include "returns/procedures/ReturnsProcedures.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds the window over a seeded session but opens it in no mode: each test picks one by calling
// Init with 'K', 'J' or 'M', so nothing may be read from the grids before that.
class TfKilepTest : public testsupport::SessionFixture {
protected:
    // Two persons have left, 101 on 2024-05-15 and 102 on 2023-06-30. Person 103 carries the open
    // end date 9999-12-31, which is why mode K lists two rows and mode J three. The procedures are
    // registered before the window exists, because its gathering runs one of them.
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerReturnsProcedures(procedures);
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kszt (szem_id, szemely, nev, belep, kilep, dio) VALUES "
            "(1, 101, 'Lakatos-Szentgyörgyi Zsófia Réka Ödön', '2024-03-29', '2024-05-15', NULL), "
            "(2, 102, 'Ábel Ödön', '2010-01-04', '2023-06-30', 'ABCIEFG'), "
            "(3, 103, 'Marad Márta', '2019-02-01', '9999-12-31', NULL)"));
        instanceSql(QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, tipus) VALUES (100, 'Alapbér', 1)"));
        instanceSql(
            QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, "
                           "osszeg) VALUES (1, 1, 100, 2024, 4, 'A', 1, 1, 1234567)"));
        window = std::make_unique<TfKilep>(WindowContext{module.get(), &dialogs, nullptr, {}});
    }
    QTableView& persons() { return driver().get<QTableView>(QStringLiteral("DBGrid1")); }
    QTableWidget& sheet() { return driver().get<QTableWidget>(QStringLiteral("dbgKilap")); }
    // A fresh driver is made for each call and dies with the expression. The widget references
    // taken from it stay usable, since the widgets live in the window.
    testsupport::WindowDriver driver() { return testsupport::WindowDriver(*window); }
    QString personCell(int row, int column)
    {
        return persons().model()->index(row, column).data().toString();
    }
    // Scans the first column from the top and gives the first match, or -1 when no row has the
    // code. The caller must check for -1 before passing the result to item(), and each row needs
    // an item in column 0 because it is read without a check.
    int sheetRowOf(const QString& code)
    {
        for (int r = 0; r < sheet().rowCount(); ++r)
            if (sheet().item(r, 0)->text() == code)
                return r;
        return -1;
    }

    // Members are destroyed in reverse order, so the window goes first, then the override, then
    // the dialogs. The window holds a plain pointer to the dialogs, so moving it above them would
    // leave that pointer dangling during its destruction.
    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfKilep> window;
};

// The opening order goes by exit date, 2024-05-15 before 2023-06-30, so 101 stands first although
// the label already says Személy.
TEST_F(TfKilepTest, TheLeaversListShowsTheLatestExitFirstAndTitlesSwitchTheOrder)
{
    window->Init(QStringLiteral("K"));
    EXPECT_EQ(window->windowTitle(), FunctionCaption(31));
    ASSERT_EQ(persons().model()->rowCount(), 2);
    EXPECT_EQ(personCell(0, 0), QStringLiteral("101"));
    EXPECT_EQ(driver().text(QStringLiteral("lRendezes")), QStringLiteral("Személy"));
    EXPECT_EQ(driver().get<QTabWidget>(QStringLiteral("PageControl1")).currentIndex(), 1);
    // The steps run in sequence on one window, since each result depends on the click before it:
    // the same section again turns the order round, a third click turns it back, and another
    // section starts ascending. Under Név, Ábel must come before Lakatos; a plain comparison of
    // code points would put Á after L and make 101 first.
    const struct {
        int section;
        const char* first;
        const char* label;
    } clicks[] = {{2, "102", "Dolgozó"},
                  {2, "101", "Dolgozó csökkenő"},
                  {2, "102", "Dolgozó"},
                  {1, "102", "Név"},
                  {1, "101", "Név csökkenő"}};
    for (const auto& c : clicks) {
        window->SortByColumn(c.section);
        EXPECT_EQ(personCell(0, 0), QString::fromLatin1(c.first)) << c.label;
        EXPECT_EQ(driver().text(QStringLiteral("lRendezes")), QString::fromUtf8(c.label));
    }
}

TEST_F(TfKilepTest, TheTransfereeMarkSwitchesOnlyTheFourthCharacter)
{
    window->Init(QStringLiteral("K"));
    // Reads the flag string from the table, not from the grid, so the checks prove that the switch
    // was stored at once.
    const auto dio = [this](int person) {
        return instanceValue(QStringLiteral("SELECT dio FROM zrk_kszt WHERE szem_id = %1").arg(person))
            .toString();
    };
    window->ToggleTransferee(); // Zsófia, without a flag string
    EXPECT_EQ(dio(1), QStringLiteral("___I"));
    EXPECT_EQ(window->currentPersonId(), 1);
    persons().selectRow(1);
    window->ToggleTransferee();
    EXPECT_EQ(dio(2), QStringLiteral("ABCNEFG"));
    EXPECT_EQ(window->currentPersonId(), 2); // the list stays on the row
    // A transferee's row is drawn light red.
    EXPECT_EQ(persons().model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 100, 100));
    // Row 1 held the mark at the start and has just lost it, so no background may be left over
    // from its earlier state.
    EXPECT_FALSE(persons().model()->index(1, 0).data(Qt::BackgroundRole).isValid());
}

// Follows one line of the sheet from gathering through selection and typing to saving. The steps
// build on each other: the editors have a line to show only after gathering, and the locks exist
// only between typing and saving.
TEST_F(TfKilepTest, TheSheetIsEditedRowByRowAndNothingMovesWhileAnEditIsPending)
{
    window->Init(QStringLiteral("K"));
    auto& pages = driver().get<QTabWidget>(QStringLiteral("PageControl1"));
    pages.setCurrentIndex(0);
    driver().show();
    // Gathering runs the 2024 procedure: April's wage is a whole month's income.
    driver().press(QStringLiteral("bGyujtes"));
    // The row is looked up by its code after gathering, so the test does not depend on its
    // position. The assertion must stop the test on -1, because item() would then give a null
    // pointer that the next check reads through.
    const int first = sheetRowOf(QStringLiteral("01."));
    ASSERT_GE(first, 0);
    EXPECT_EQ(sheet().item(first, 2)->text(), QStringLiteral("1 234 567"));
    sheet().setCurrentCell(first, 0);
    EXPECT_EQ(driver().text(QStringLiteral("eA")), QStringLiteral("1 234 567"));
    EXPECT_EQ(driver().text(QStringLiteral("lStB")), QStringLiteral("Törthavi"));
    EXPECT_EQ(driver().text(QStringLiteral("lStC")), QStringLiteral("Teljes jövedelem"));
    EXPECT_EQ(driver().text(QStringLiteral("lStD")), QStringLiteral("Nem választható"));
    EXPECT_FALSE(driver().get<QLineEdit>(QStringLiteral("eD")).isEnabled());

    // Typing alone makes the edit pending. From here the list, the grid and the buttons that would
    // load something else are disabled until the edit is saved.
    driver().type(QStringLiteral("eB"), QStringLiteral("1000"));
    EXPECT_TRUE(window->hasPendingEdits());
    for (const char* locked : {"DBGrid1", "dbgKilap", "bGyujtes", "bVissza", "bSzures"})
        EXPECT_FALSE(driver().get(QString::fromLatin1(locked)).isEnabled()) << locked;
    // The tab change is requested directly on the widget, and the window has to put the index back
    // to 0 itself.
    pages.setCurrentIndex(1);
    EXPECT_EQ(pages.currentIndex(), 0);
    EXPECT_FALSE(driver().close()); // "Valóban ki akar lépni ?" answered no
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Confirm),
              QStringList{QStringLiteral("Valóban ki akar lépni ?")});

    driver().press(QStringLiteral("btnOkKilep"));
    EXPECT_FALSE(window->hasPendingEdits());
    // Column A is compared too, to show that saving B keeps the gathered 1234567. The casts drop
    // any decimals, so the joined text does not depend on how an engine prints the amounts.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT CAST(osszeg_b AS INTEGER) || '/' || CAST(osszeg_a AS INTEGER) "
                                     "FROM zrk_belap WHERE szem_id = 1 AND ev = 2024 AND sor = '01.'"))
            .toString(),
        QStringLiteral("1000/1234567"));
    EXPECT_EQ(window->currentSheetRow(), first);
    testsupport::saveWindowSample(*window, QStringLiteral("TfKilep_sheet"));
}

// Init is called three times on one window, so each call has to undo the previous mode: the rows
// go from three back to two, and the page index and tab titles are set anew.
TEST_F(TfKilepTest, TheIncomeCertificateModeListsEveryPersonAndKeepsItsPage)
{
    window->Init(QStringLiteral("J"));
    EXPECT_EQ(window->windowTitle(), FunctionCaption(87));
    EXPECT_EQ(persons().model()->rowCount(), 3);
    auto& pages = driver().get<QTabWidget>(QStringLiteral("PageControl1"));
    EXPECT_EQ(pages.currentIndex(), 2);
    EXPECT_EQ(pages.tabText(2), QStringLiteral("  Jövedelem igazolás  "));
    pages.setCurrentIndex(3);
    EXPECT_EQ(pages.currentIndex(), 2);
    window->Init(QStringLiteral("M"));
    EXPECT_EQ(pages.currentIndex(), 3);
    window->Init(QStringLiteral("K"));
    EXPECT_EQ(persons().model()->rowCount(), 2);
    EXPECT_EQ(pages.tabText(0), QStringLiteral("  Adatok karbantartása"));
}

TEST_F(TfKilepTest, TheDataSheetFileIsWrittenForTheListDateAndABadDateIsRefused)
{
    QTemporaryDir folder;
    // The setting is a path prefix and not a folder: the person's name and '.xml' are appended
    // directly to 'kl_'.
    dm().StoreSetting(QStringLiteral("PWKI_XML_ELOTAG"), QStringLiteral("C"),
                      folder.filePath(QStringLiteral("kl_")), 255);
    window->Init(QStringLiteral("K"));
    driver().show(); // the lists page is the one shown in mode K
    // The day has one digit only, which is refused when the button is pressed. The message quotes
    // the text as typed and names the field, and the same window accepts the corrected date
    // afterwards.
    driver().type(QStringLiteral("eListaDatum"), QStringLiteral("2024.05.2"));
    driver().press(QStringLiteral("btnKilep_Xml"));
    ASSERT_EQ(dialogs.texts(platform::DialogKind::Error).size(), 1);
    EXPECT_TRUE(dialogs.texts(platform::DialogKind::Error)
                    .first()
                    .startsWith(QStringLiteral("Listán megjelenő dátum: a dátum (2024.05.2")));
    EXPECT_TRUE(dialogs.texts(platform::DialogKind::Error)
                    .first()
                    .endsWith(QStringLiteral("a fájl nem készült el.")));
    driver().type(QStringLiteral("eListaDatum"), QStringLiteral("2024.05.20"));
    driver().press(QStringLiteral("btnKilep_Xml"));
    // The stored name ends in Ödön, but the file name and the message carry it only up to Réka.
    const QString file = folder.filePath(QStringLiteral("kl_Lakatos-Szentgyörgyi Zsófia Réka.xml"));
    EXPECT_TRUE(QFile::exists(file));
    // Comparing the whole list also proves that the refused attempt reported no finished file.
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Information),
              QStringList{file +
                          QStringLiteral(" néven elkészült az xml fájl - Kilépő adatlap Lakatos-Szentgyörgyi "
                                         "Zsófia Réka részére")});
}

TEST_F(TfKilepTest, TheHiddenCumulationRunsOnlyWhereAllowedAndAfterTheQuestion)
{
    QStringList calls;
    QList<platform::ProcParameter> params(3);
    params[0].name = QStringLiteral("@xbszem_id");
    params[1].name = QStringLiteral("@xbev");
    params[2].name = QStringLiteral("@xbho");
    procedures.add({QStringLiteral("ZRK_gkhalm"), params, [&calls](platform::ProcedureContext& ctx) {
                        calls << QStringLiteral("%1 %2 %3")
                                     .arg(ctx.inInt(QStringLiteral("@xbszem_id")))
                                     .arg(ctx.inInt(QStringLiteral("@xbev")))
                                     .arg(ctx.inInt(QStringLiteral("@xbho")));
                    }});
    window->Init(QStringLiteral("K"));
    window->RunCumulation();
    EXPECT_TRUE(calls.isEmpty());
    // The parameter row arrives after Init, and the run below still takes notice of it without a
    // new Init.
    commonSql(QStringLiteral("INSERT INTO zrk_param (kod, nev, ertek) VALUES ('ZRK', 'IDEBE', 'I')"));
    window->RunCumulation(); // answered no
    EXPECT_TRUE(calls.isEmpty());
    dialogs.answerYes();
    window->RunCumulation();
    // The single entry shows that neither earlier attempt reached the procedure. Person 1, year
    // 2007 and month 1 all come from the window, as the test sets none of them.
    EXPECT_EQ(calls, QStringList{QStringLiteral("1 2007 1")});
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Information), QStringList{QStringLiteral("Lefutott")});
}

} // namespace

// The benefit base data window driven through its named controls on a real database.
#include "personnel/benefits/TfTbszt1.h"
#include "core/session/SessionState.h"
#include "core/ui/OpenForms.h"
#include "personnel/procedures/PersonnelProcedures.h"
#include "platform/clock/Clock.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

// The ninth digit is the check digit: the first eight, weighted 3 and 7 in turn, sum to 188, and
// 188 mod 10 is 8. Ending in 9 instead makes the wrong number used below.
const QString validTaj = QStringLiteral("123456788");
// Digits two to six, 41409, are the days from 1867.01.01 to the birth date. The last is the check
// digit: the first nine digits, each times its position, sum to 105, and 105 mod 11 is 6.
const QString validTaxId = QStringLiteral("8414091016"); // born 1980.05.17

// Opens the window over two employees in March 2024, with Kovács Anna (1) selected and her two
// dependants in the grid. The tests act through the named controls, then compare the window with
// what the tables hold.
class TfTbszt1Test : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        ResetOpenForms();
        // The recount runs as a stored procedure, so the procedures have to be registered before a
        // test makes the window call it.
        database::registerPersonnelProcedures(procedures);
        // The year and month stored here agree with the month rows below and with the fixed clock;
        // change them together.
        dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("N"), QStringLiteral("2024"), 4);
        dm().StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("N"), QStringLiteral("3"), 2);
        instanceSql(QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, szamfa, szamfb) VALUES "
                                   "(1, 10, 'Kovács Anna', 'N', 'N'), (2, 20, 'Nagy Péter', 'N', 'N')"));
        // The month rows hold a stale count, so a recount shows.
        instanceSql(QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap, csp1) VALUES (1, 2024, 2, 5), "
                                   "(1, 2024, 3, 7), (2, 2024, 3, 7)"));
        // Only person 2 has the flag set, so the check box has a different state to load for each
        // person.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, egyedul) VALUES (1, 2024, 3, 'N'), "
                           "(2, 2024, 3, 'I')"));
        // A dependant whose stored TAJ number is wrong (entered here: no month codes, counts in every
        // month), and one of the register that counts in March by its month codes.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_csp (id, szem_id, nev, tajszam, adosz, szuldat, kod, anev, fnev, honapok) "
            "VALUES "
            "(501, 1, 'Kovács Bence', '123456789', '8414091016', '1975-01-01', 1, 'Kovács Anna', 'Kiss Pál', "
            "NULL), (502, 1, 'Kovács Dóra', '123456788', '8414091016', '1980-05-17', 2, 'Kovács Anna', "
            "'Kiss Pál', '001000000000000000000000')"));
        // Created after the rows are in, since the tests read the labels and the grid at once,
        // without a reload.
        window = std::make_unique<TfTbszt1>(windowContext());
        window->Init();
        driver = std::make_unique<WindowDriver>(*window);
        driver->show();
    }
    void TearDown() override
    {
        // The driver was built on the window, so it goes first, and both go before the base
        // fixture ends the session.
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    int storedCount()
    {
        // Reads the table and not the window's label. The query needs no year, as the fixture
        // stores rows of 2024 alone.
        return instanceCount(QStringLiteral("SELECT csp1 FROM zrk_havi WHERE szem_id = 1 AND honap = 3"));
    }
    // Types the six texts, empty ones included, and leaves the allowance code in cbKod as the
    // window set it. The birth date is typed as eight digits without separators, 19800517 for
    // 1980.05.17.
    void fill(const QString& name, const QString& taj, const QString& taxId, const QString& born,
              const QString& mother, const QString& father)
    {
        driver->type(QStringLiteral("eNev"), name);
        driver->type(QStringLiteral("eTaj"), taj);
        driver->type(QStringLiteral("eAdosz"), taxId);
        driver->type(QStringLiteral("eSzuldat"), born);
        driver->type(QStringLiteral("eAnev"), mother);
        driver->type(QStringLiteral("eFnev"), father);
    }

    // The single-parent test finds this very time among the shown messages.
    platform::ScopedClock clock{QDateTime(QDate(2024, 3, 5), QTime(10, 30))};
    // Declared before the override that refers to it: members are destroyed in reverse order, so
    // the override ends while the dialogs still exist.
    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfTbszt1> window;
    std::unique_ptr<WindowDriver> driver;
};

// Follows an insert from browsing ('Q') to 'I' and back. The mode governs the buttons and whether
// the window may close; saving has to write the row, return to browsing, refresh the grid and
// recount the month.
TEST_F(TfTbszt1Test, ANewDependantGetsFamilyAllowanceAndTheMonthIsRecounted)
{
    EXPECT_EQ(driver->text(QStringLiteral("lNev")), QStringLiteral("Kovács Anna"));
    // Still the stale 7, so opening the window does not recount.
    EXPECT_EQ(driver->text(QStringLiteral("lCsp1")), QStringLiteral("7"));
    EXPECT_EQ(driver->get<QTableWidget>(QStringLiteral("dbgEllatott")).rowCount(), 2);
    EXPECT_FALSE(driver->isShown(QStringLiteral("bRendben")));

    driver->press(QStringLiteral("bFelvitel"));
    EXPECT_EQ(window->mode(), QLatin1Char('I'));
    // The code preset for a new dependant; fill does not touch it, and it is stored below as kod
    // 1.
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("cbKod")).currentText(),
              QStringLiteral("Családi pótlék"));
    EXPECT_FALSE(driver->get<QPushButton>(QStringLiteral("bVege")).isEnabled());
    EXPECT_FALSE(driver->close()); // no closing outside browsing
    // 52 characters, two more than the name column holds, so the stored name loses its last two
    // letters.
    const QString longName = QStringLiteral("Szentgyörgyi-Kovács Árpád Benedek Ödön Mihály Ferenc");
    // The mother's name is left empty, so the stored 'Kovács Anna' can come only from the button
    // pressed next.
    fill(longName, validTaj, validTaxId, QStringLiteral("19800517"), QString(), QStringLiteral("Kiss Pál"));
    // "Dolgozó" beside the mother's name copies the employee's name.
    driver->focus(QStringLiteral("eAnev"));
    driver->press(QStringLiteral("bAnyaDolgozo"));
    testsupport::saveWindowSample(*window, QStringLiteral("TfTbszt1"));
    driver->press(QStringLiteral("bRendben"));

    EXPECT_EQ(window->mode(), QLatin1Char('Q'));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT kod || '/' || anev || '/' || tajszam FROM zrk_csp WHERE nev "
                                     "LIKE 'Szentgy%'"))
            .toString(),
        QStringLiteral("1/Kovács Anna/123456788"));
    // The new row's id is not known here, so the row is found as the one of person 1 that is
    // neither 501 nor 502.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT nev FROM zrk_csp WHERE id NOT IN (501, 502) AND szem_id = 1"))
            .toString()
            .trimmed(),
        longName.left(50)); // as wide as the column
    // The recount (ZRK_cspszam) counts the new dependant with the two before it.
    EXPECT_EQ(storedCount(), 3);
    EXPECT_EQ(driver->text(QStringLiteral("lCsp1")), QStringLiteral("3"));
    EXPECT_EQ(driver->get<QTableWidget>(QStringLiteral("dbgEllatott")).rowCount(), 3);
    // Back in browsing, the close refused above is allowed.
    EXPECT_TRUE(driver->close());
}

// Each case starts an insert, fails on one check, and has to stay in 'I' with the typed text kept,
// so that the user can correct it; cancelling then returns to 'Q'.
TEST_F(TfTbszt1Test, ACheckThatFailsKeepsTheModeAndStoresNothing)
{
    // The values stand in the parameter order of fill, and the field is the control expected to be
    // at fault. The message also selects the reaction to test: a missing value gives a message box
    // and the focus, a wrong one marks the field and sets its hint without a box.
    struct Case {
        const char* what;
        QStringList values; // name, TAJ, tax id, birth date, mother, father
        QString field;
        QString message; // the message box, or the field's hint
    };
    // The second case leaves both parents empty, so the field at fault shows which is checked
    // first. In the last case the tax id ends in 7 where 6 is right, while its day count still
    // fits the typed birth date; hence a message that accepts the date and rejects only the check
    // digit.
    const QList<Case> cases{
        {"name missing",
         {QString(), validTaj, validTaxId, QString(), QStringLiteral("A"), QStringLiteral("B")},
         QStringLiteral("eNev"),
         QStringLiteral("Kötelező kitölteni !")},
        {"mother before father",
         {QStringLiteral("Kis Ábel"), validTaj, validTaxId, QString(), QString(), QString()},
         QStringLiteral("eAnev"),
         QStringLiteral("Kötelező kitölteni !")},
        {"TAJ wrong",
         {QStringLiteral("Kis Ábel"), QStringLiteral("123456789"), validTaxId, QString(), QStringLiteral("A"),
          QStringLiteral("B")},
         QStringLiteral("eTaj"),
         QStringLiteral("A TAJ szám hibás")},
        {"TAJ short",
         {QStringLiteral("Kis Ábel"), QStringLiteral("1234"), validTaxId, QString(), QStringLiteral("A"),
          QStringLiteral("B")},
         QStringLiteral("eTaj"),
         QStringLiteral("A TAJ szám rövid")},
        {"tax id check digit",
         {QStringLiteral("Kis Ábel"), validTaj, QStringLiteral("8414091017"), QStringLiteral("19800517"),
          QStringLiteral("A"), QStringLiteral("B")},
         QStringLiteral("eAdosz"),
         QStringLiteral("Az adóazonosító jel a születési dátumnak megfelel de a kontrollszám hibás")},
    };
    const int before = instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_csp"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the messages of the case before, since the checks below compare the whole list.
        dialogs.clear();
        driver->press(QStringLiteral("bFelvitel"));
        fill(c.values.at(0), c.values.at(1), c.values.at(2), c.values.at(3), c.values.at(4), c.values.at(5));
        driver->press(QStringLiteral("bRendben"));
        EXPECT_EQ(window->mode(), QLatin1Char('I'));
        auto& field = driver->get<QLineEdit>(c.field);
        if (c.message == QStringLiteral("Kötelező kitölteni !")) {
            EXPECT_EQ(dialogs.messages(), QStringList{c.message});
            EXPECT_TRUE(field.hasFocus());
        } else {
            EXPECT_TRUE(dialogs.messages().isEmpty());
            EXPECT_TRUE(window->isMarkedInvalid(&field));
            EXPECT_EQ(field.toolTip(), c.message);
        }
        // Finds the field's own text by its index in the values: 0 name, 4 mother, 1 TAJ, and 2
        // for the tax id, the one field left.
        EXPECT_EQ(field.text(), c.values.at(c.field == QStringLiteral("eNev")    ? 0
                                            : c.field == QStringLiteral("eAnev") ? 4
                                            : c.field == QStringLiteral("eTaj")  ? 1
                                                                                 : 2));
        // Each case has to end in browsing, as the next one begins with a new insert.
        driver->press(QStringLiteral("bMegsem"));
        EXPECT_EQ(window->mode(), QLatin1Char('Q'));
    }
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_csp")), before);
    // The stale 7 is still there, so neither a refused save nor a cancel recounts the month.
    EXPECT_EQ(storedCount(), 7);
}

// Tries three deletions: 501 is confirmed but held back by its wrong TAJ number, 502 is declined
// at the question, and then 502 is confirmed and really goes, with a recount and the marks
// cleared.
TEST_F(TfTbszt1Test, DeletingChecksTheRowFirst)
{
    auto& dependants = driver->get<QTableWidget>(QStringLiteral("dbgEllatott"));
    // Ordered by birth date: the row with the wrong TAJ number comes first.
    ASSERT_EQ(dependants.item(0, 0)->text(), QStringLiteral("Kovács Bence"));
    dialogs.answerYes();
    // The first row is current from the start, so this acts on 501. The failed check leaves the
    // window in 'D' and the row in the table.
    driver->press(QStringLiteral("bTorles"));
    EXPECT_EQ(window->mode(), QLatin1Char('D'));
    EXPECT_TRUE(window->isMarkedInvalid(&driver->get<QLineEdit>(QStringLiteral("eTaj"))));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_csp WHERE id = 501")), 1);
    // Leaves 'D' before another row is chosen.
    driver->press(QStringLiteral("bMegsem"));

    // Moving the current cell loads that row into the fields; the name confirms that the next
    // deletion is about 502.
    dependants.setCurrentCell(1, 0);
    EXPECT_EQ(driver->text(QStringLiteral("eNev")), QStringLiteral("Kovács Dóra"));
    dialogs.answerNo();
    // Declining returns straight to browsing, without a stay in 'D'.
    driver->press(QStringLiteral("bTorles"));
    EXPECT_EQ(window->mode(), QLatin1Char('Q'));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_csp WHERE id = 502")), 1);
    // The dependant counted in both runs of the month: the deletion leaves neither marked calculated.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET szamfa = 'I', szamfb = 'I'"));
    dialogs.answerYes();
    driver->press(QStringLiteral("bTorles"));
    EXPECT_EQ(window->mode(), QLatin1Char('Q'));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_csp WHERE id = 502")), 0);
    EXPECT_EQ(storedCount(), 1); // Kovács Bence still counts
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT szamfa || szamfb FROM zrk_kszt WHERE szem_id = 1")).toString(),
        QStringLiteral("NN"));
    // The update above marked both employees, so a clearing that reached beyond the dependant's
    // own employee would show here.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT szamfa || szamfb FROM zrk_kszt WHERE szem_id = 2")).toString(),
        QStringLiteral("II"));
    // Three presses of bTorles gave three dialogs, so the failed check added none of its own.
    EXPECT_EQ(dialogs.shown().size(), 3u);
}

// Answering no must leave the flag unwritten and yes must write it, but both answers recount. The
// stale 7 in the month row makes each recount visible.
TEST_F(TfTbszt1Test, TheSingleParentFlagIsStoredOnlyOnYesAndTheMonthIsRecountedEitherWay)
{
    // This id has to come back both in lmu and among the shown messages.
    SetUserId(42);
    auto& box = driver->get<QCheckBox>(QStringLiteral("cbEgyedul"));
    EXPECT_FALSE(box.isChecked());
    dialogs.answerNo();
    driver->press(QStringLiteral("cbEgyedul"));
    // The press would have ticked the box; after a no it has to stand unticked, in line with the
    // stored 'N'.
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT egyedul FROM zrk_kszt2 WHERE szem_id = 1")).toString(),
              QStringLiteral("N"));
    // Dependants 501 and 502 replace the stale 7, although no flag was written.
    EXPECT_EQ(storedCount(), 2);
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // Puts the stale count back; the 2 left by the first recount would hide a missing second one.
    instanceSql(QStringLiteral("UPDATE zrk_havi SET csp1 = 7 WHERE szem_id = 1 AND honap = 3"));
    dialogs.answerYes();
    driver->press(QStringLiteral("cbEgyedul"));
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT egyedul || '/' || lmu FROM zrk_kszt2 WHERE szem_id = 1"))
                  .toString(),
              QStringLiteral("I/42"));
    const QStringList messages = dialogs.messages();
    // The first message is the statement itself and the other four are its values in order: the
    // flag, the fixed clock's time, the user id set above, and 1. Only the statement and the flag
    // end in '#'.
    ASSERT_EQ(messages.size(), 5);
    EXPECT_TRUE(messages.at(0).startsWith(QStringLiteral("UPDATE zrk_kszt2 SET egyedul")));
    EXPECT_TRUE(messages.at(0).endsWith(QLatin1Char('#')));
    EXPECT_EQ(messages.mid(1), (QStringList{QStringLiteral("I#"), QStringLiteral("2024.03.05 10:30:00"),
                                            QStringLiteral("42"), QStringLiteral("1")}));
    EXPECT_EQ(storedCount(), 2);

    // Another person shows that person's flag without a question.
    dialogs.clear();
    // Row 1 is the second person. The base class QAbstractItemView is enough to select it,
    // whichever view class the list uses.
    driver->get<QAbstractItemView>(QStringLiteral("dbgSzemely"))
        .setCurrentIndex(driver->get<QAbstractItemView>(QStringLiteral("dbgSzemely")).model()->index(1, 0));
    EXPECT_EQ(driver->text(QStringLiteral("lNev")), QStringLiteral("Nagy Péter"));
    EXPECT_TRUE(box.isChecked());
    // The tick now comes from loading a person and not from a press, so it must not start the
    // question and the write.
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

} // namespace

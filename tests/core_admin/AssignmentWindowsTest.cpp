/*
 * Drives the windows that link rights to groups and groups to users, together with the picker they
 * open to add links. Each test seeds the common database, operates the controls by object name and
 * then compares the grids with row counts in the link tables. The left list sets whose links the
 * right list shows, and a combo box swaps the two sides. Confirmations and errors go to scripted
 * dialogs, so answers must be queued before the button that asks is pressed. Handlers for the
 * modal picker are likewise registered before the press that opens it.
 */
#include "core/admin/AssignmentWindows.h"
#include "core/ui/OpenForms.h"
#include "platform/data/Query.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

#include <gtest/gtest.h>

using testsupport::whenModalOpens;
using testsupport::WindowDriver;

namespace {

// Seeds three rights, two groups and a single link, SZAMFEJTES (902) to Bérszámfejtők (903). That
// leaves rights and a group without links, so both an empty and a filled right list can be seen.
class AssignmentWindowsTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // Clears the count of open forms, so that a later expectation of one covers just the
        // window of the running test.
        ResetOpenForms();
        commonSql(
            QStringLiteral("INSERT INTO zrk_ejog (id, nev, leiras) VALUES (901, 'ADATBAZIS', 'Adatbázis'), "
                           "(902, 'SZAMFEJTES', 'Számfejtés'), (905, 'ZAROLAS', 'Zárolás')"));
        commonSql(
            QStringLiteral("INSERT INTO zrk_csoport (id, nev, leiras) VALUES (903, 'Bérszámfejtők', 'Bér'), "
                           "(904, 'Vezetők', 'Vezetés')"));
        commonSql(QStringLiteral("INSERT INTO zrk_ejog_csoport (ejog_id, csoport_id) VALUES (902, 903)"));
    }

    // Meant for COUNT(*) queries, which yield a row even when nothing matches; that is why there
    // is no test for an empty result.
    int commonCount(const QString& sql)
    {
        platform::Query q(dm().adoKozos, sql);
        q.open();
        return q.field(0).asInt();
    }
    // Collects one column from top to bottom. A cell without an item becomes an empty string,
    // which keeps list positions equal to row numbers.
    QStringList column(QTableWidget& grid, int c)
    {
        QStringList texts;
        for (int r = 0; r < grid.rowCount(); ++r)
            texts.append(grid.item(r, c) ? grid.item(r, c)->text() : QString());
        return texts;
    }

    // Declared before the override that refers to it. Members are destroyed in reverse order, so
    // the override ends while the scripted dialogs still exist.
    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
};

TEST_F(AssignmentWindowsTest, RightsListTheirGroupsAndTheCurrentPickedRowIsAdded)
{
    TfEjogCsoport window(windowContext());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    auto& left = driver.get<QTableWidget>(QStringLiteral("gBal"));
    auto& right = driver.get<QTableWidget>(QStringLiteral("gJobb"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Elemi jog - Csoport összerendelés"));
    EXPECT_EQ(driver.text(QStringLiteral("Label1")), QStringLiteral("Csoport"));
    EXPECT_EQ(column(left, 0), (QStringList{QStringLiteral("ADATBAZIS"), QStringLiteral("SZAMFEJTES"),
                                            QStringLiteral("ZAROLAS")}));
    // The window starts on the first right, ADATBAZIS, which has no group.
    EXPECT_EQ(right.rowCount(), 0);
    // Moving the current row is enough to refill the right list; row 1 is SZAMFEJTES, the right
    // with the seeded link.
    left.setCurrentCell(1, 0);
    EXPECT_EQ(column(right, 0), QStringList{QStringLiteral("Bérszámfejtők")});

    // Cancelled: nothing written.
    whenModalOpens([](QWidget& modal) {
        EXPECT_EQ(modal.windowTitle(), QStringLiteral("Csoport kiválasztás"));
        // The picker offers only groups that are not linked yet. 903 already belongs to this
        // right, so just 904 is left.
        EXPECT_EQ(WindowDriver(modal).get<QTableWidget>(QStringLiteral("gKeres")).rowCount(), 1);
        WindowDriver(modal).press(QStringLiteral("bMegsem"));
    });
    driver.press(QStringLiteral("aFelvitel"));
    EXPECT_EQ(commonCount(QStringLiteral("SELECT COUNT(*) FROM zrk_ejog_csoport")), 1);

    // Nothing marked: the current row is added.
    whenModalOpens([](QWidget& modal) { WindowDriver(modal).press(QStringLiteral("bRendben")); });
    driver.press(QStringLiteral("aFelvitel"));
    // The single row in the picker was current but unmarked, and confirming linked it. The right
    // list is reloaded without any further action.
    EXPECT_EQ(column(right, 0), (QStringList{QStringLiteral("Bérszámfejtők"), QStringLiteral("Vezetők")}));
    // The picker has closed, so only the assignment window is counted.
    EXPECT_EQ(OpenFormCount(), 1);

    // Groups on the left: the right list names rights.
    driver.pick(QStringLiteral("cbBal"), QStringLiteral("Csoport"));
    EXPECT_EQ(driver.text(QStringLiteral("Label1")), QStringLiteral("Elemi jog"));
    EXPECT_EQ(column(left, 0), (QStringList{QStringLiteral("Bérszámfejtők"), QStringLiteral("Vezetők")}));
    // Bérszámfejtők is now current on the left, and the same link is read from its other end.
    EXPECT_EQ(column(right, 0), QStringList{QStringLiteral("SZAMFEJTES")});

    // "Törlés" asks first.
    dialogs.answerNo();
    driver.press(QStringLiteral("aTorol"));
    // A refused question leaves the link in place.
    EXPECT_EQ(right.rowCount(), 1);
    dialogs.answerYes();
    driver.press(QStringLiteral("aTorol"));
    EXPECT_EQ(right.rowCount(), 0);
    // Both presses asked, the refused one as well as the confirmed one.
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Confirm),
              (QStringList{QStringLiteral("Valóban töröljem ?"), QStringLiteral("Valóban töröljem ?")}));
    // Only the link of the current pair was removed. The count is limited to group 903 because the
    // link from 902 to 904, added earlier, is not part of this deletion.
    EXPECT_EQ(commonCount(QStringLiteral("SELECT COUNT(*) FROM zrk_ejog_csoport WHERE csoport_id = 903")), 0);
}

// Works on the picker alone, without the window that normally opens it. Its Init() with 903 lists
// the rights that this group lacks.
TEST_F(AssignmentWindowsTest, ThePickerAddsExactlyTheMarkedRowsWhereverTheCursorStands)
{
    TfEjogCsoportKiv picker(windowContext());
    picker.Init(u'F', 903);
    WindowDriver driver(picker);
    driver.show();
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Elemi jog kiválasztás"));
    auto& grid = driver.get<QTableWidget>(QStringLiteral("gKeres"));
    // Column 1 holds the names and column 0 the marks. SZAMFEJTES is absent because it is already
    // linked to the group.
    EXPECT_EQ(column(grid, 1), (QStringList{QStringLiteral("ADATBAZIS"), QStringLiteral("ZAROLAS")}));
    grid.setCurrentCell(0, 1);
    picker.gKeresDblClick();
    grid.setCurrentCell(1, 1);
    picker.gKeresDblClick();
    // The marks are kept as ids with a semicolon before, between and after them. Marking rows 0
    // and 1 gives ";901;905;", a second double click on row 0 takes 901 out again and leaves
    // ";905;", and no marks at all is ";".
    EXPECT_EQ(picker.marked(), QStringLiteral(";901;905;"));
    EXPECT_EQ(column(grid, 0), (QStringList{QStringLiteral("*"), QStringLiteral("*")}));
    grid.setCurrentCell(0, 1);
    picker.gKeresDblClick();
    EXPECT_EQ(picker.marked(), QStringLiteral(";905;"));
    // The cursor stands on ADATBAZIS while only ZAROLAS is marked, so the confirmation that
    // follows shows which of the two counts.
    EXPECT_EQ(grid.currentRow(), 0);
    testsupport::saveWindowSample(picker, QStringLiteral("TfEjogCsoportKiv"));

    driver.press(QStringLiteral("bRendben"));
    EXPECT_TRUE(picker.accepted());
    // The seeded link plus the one for 905. Had the current row been added as well, there would be
    // three.
    EXPECT_EQ(commonCount(QStringLiteral("SELECT COUNT(*) FROM zrk_ejog_csoport WHERE csoport_id = 903")), 2);
    EXPECT_EQ(commonCount(QStringLiteral("SELECT COUNT(*) FROM zrk_ejog_csoport WHERE ejog_id = 905")), 1);

    // Every set-up starts without marks.
    picker.Init(u'F', 903);
    // The same picker object is set up again after a confirmed run; both the marks and the
    // accepted flag must go back to their starting state.
    EXPECT_EQ(picker.marked(), QStringLiteral(";"));
    EXPECT_FALSE(picker.accepted());
}

// The marked rows are linked together or not at all: a link that another clerk made meanwhile fails
// the whole "Hozzáad", and the row linked before it is not left behind.
TEST_F(AssignmentWindowsTest, ThePickerLinksAllItsMarkedRowsOrNone)
{
    TfEjogCsoportKiv picker(windowContext());
    picker.Init(u'F', 903);
    WindowDriver driver(picker);
    driver.show();
    auto& grid = driver.get<QTableWidget>(QStringLiteral("gKeres"));
    grid.setCurrentCell(0, 1);
    picker.gKeresDblClick();
    grid.setCurrentCell(1, 1);
    picker.gKeresDblClick();
    ASSERT_EQ(picker.marked(), QStringLiteral(";901;905;"));
    // Made after the picker has loaded its list, so the picker still offers 905 and meets the
    // existing link only when it writes.
    commonSql(QStringLiteral("INSERT INTO zrk_ejog_csoport (ejog_id, csoport_id) VALUES (905, 903)"));

    driver.press(QStringLiteral("bRendben"));
    EXPECT_FALSE(picker.accepted());
    // 901 does not conflict with anything. Its absence shows that its insert was undone together
    // with the failed one.
    EXPECT_EQ(commonCount(QStringLiteral("SELECT COUNT(*) FROM zrk_ejog_csoport WHERE ejog_id = 901")), 0);
    // Stops the test if there is no error text, because first() on an empty list is not allowed.
    ASSERT_EQ(dialogs.texts(platform::DialogKind::Error).size(), 1);
    EXPECT_TRUE(
        dialogs.texts(platform::DialogKind::Error).first().startsWith(QStringLiteral("A kijelölt sorok")));
}

// A membership is made of group, user and instance. The seed puts Kiss Éva into group 903 in
// instance 801 only, so a switch to 802 has to show an empty group.
TEST_F(AssignmentWindowsTest, GroupMembershipBelongsToTheChosenInstance)
{
    commonSql(QStringLiteral(
        "INSERT INTO zrk_peldany (id, pld, fiznev, tilt) VALUES "
        "(801, 'Alfa Árvíztűrő Tükörfúrógép Kft.', 'ZRK_Alfa', 'N'), (802, 'Béta Bt.', 'ZRK_Beta', 'N')"));
    commonSql(
        QStringLiteral("INSERT INTO zrk_user (id, nev, u_nev, u_pwd, tilt, rg) VALUES "
                       "(811, 'Kiss Éva', 'EVA', 'x', 'N', 'N'), (812, 'Nagy Ödön', 'ODON', 'x', 'N', 'N')"));
    commonSql(
        QStringLiteral("INSERT INTO zrk_csoport_user (csoport_id, user_id, pld_id) VALUES (903, 811, 801)"));
    TfCsoportUser window(windowContext());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    auto& right = driver.get<QTableWidget>(QStringLiteral("gJobb"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Csoport - User összerendelés"));
    // The first instance is chosen at start. The label shows its physical name, while the combo
    // box is picked by display name.
    EXPECT_EQ(driver.text(QStringLiteral("lPldNev")), QStringLiteral("ZRK_Alfa"));
    EXPECT_EQ(driver.text(QStringLiteral("Label1")), QStringLiteral("User"));
    EXPECT_EQ(column(right, 0), QStringList{QStringLiteral("Kiss Éva")});
    testsupport::saveWindowSample(window, QStringLiteral("TfCsoportUser"));

    driver.pick(QStringLiteral("cbPld"), QStringLiteral("Béta Bt."));
    EXPECT_EQ(window.instanceId(), 802);
    EXPECT_EQ(driver.text(QStringLiteral("lPldNev")), QStringLiteral("ZRK_Beta"));
    EXPECT_EQ(right.rowCount(), 0);

    whenModalOpens([](QWidget& modal) {
        EXPECT_EQ(modal.windowTitle(), QStringLiteral("User kiválasztás"));
        WindowDriver picker(modal);
        // Both users are offered, because the membership of Kiss Éva in 801 does not count in 802.
        EXPECT_EQ(picker.get<QTableWidget>(QStringLiteral("gKeres")).rowCount(), 2);
        picker.press(QStringLiteral("bRendben"));
    });
    driver.press(QStringLiteral("aFelvitel"));
    EXPECT_EQ(column(right, 0), QStringList{QStringLiteral("Kiss Éva")});
    // One row per instance: the seeded one for 801 and the new one for 802.
    EXPECT_EQ(commonCount(QStringLiteral("SELECT COUNT(*) FROM zrk_csoport_user WHERE user_id = 811")), 2);

    // Users on the left: their groups in the chosen instance.
    driver.pick(QStringLiteral("cbBal"), QStringLiteral("User"));
    EXPECT_EQ(driver.text(QStringLiteral("Label1")), QStringLiteral("Csoport"));
    EXPECT_EQ(column(right, 0), QStringList{QStringLiteral("Bérszámfejtők")});
    dialogs.answerYes();
    driver.press(QStringLiteral("aTorol"));
    // The deletion is limited to the chosen instance. The link in 802 goes, while the same user
    // and group stay linked in 801.
    EXPECT_EQ(commonCount(QStringLiteral("SELECT COUNT(*) FROM zrk_csoport_user WHERE pld_id = 801")), 1);
    EXPECT_EQ(commonCount(QStringLiteral("SELECT COUNT(*) FROM zrk_csoport_user WHERE pld_id = 802")), 0);
}

} // namespace

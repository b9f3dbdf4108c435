/*
 * Covers the links between users and instances, kept as pairs in zrk_pld_user, first through
 * InstanceUserLinks alone and then through the window. The left grid lists one side and the right
 * grid the partners linked to its current row; cbBal swaps the sides. Pressing aFelvitel opens a
 * modal picker with the partners not yet linked, so its callback has to be registered before the
 * press. Marked rows become links, or the current row if none is marked, and the tests confirm
 * this by counting pairs in the database.
 */
#include "core/admin/TfPldUser.h"
#include "core/admin/InstanceUserLinks.h"
#include "core/admin/TfPldUserKiv.h"
#include "core/ui/OpenForms.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/core_instance/InstanceTestBed.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QAbstractItemModel>

#include <gtest/gtest.h>

using platform::DialogsOverride;
using platform::ScriptedDialogs;
using testsupport::whenModalOpens;
using testsupport::WindowDriver;

namespace {

// Users 7 (linked to instances 1-4), 8 (barred, linked to none) and 9 (linked to instance 2).
class TfPldUserTest : public testsupport::InstanceTestBed {
protected:
    void SetUp() override
    {
        InstanceTestBed::SetUp();
        ResetOpenForms();
        commonSql(QStringLiteral(
            "INSERT INTO zrk_user (id, nev, u_nev, tilt, rg) VALUES "
            "(7, 'Teszt Elek', 'TESZT', 'N', 'N'), "
            "(8, 'Árvíztűrő Tükörfúrógép Őrző-Védő Ügyintéző', 'ARVIZTURO_TUKORFURO', 'I', 'N'), "
            "(9, 'Bárány Béla', 'BARANY', 'N', 'N')"));
        // Only the link of user 9 is added here; those of user 7 are already there from the base
        // SetUp.
        commonSql(QStringLiteral("INSERT INTO zrk_pld_user (pld_id, user_id) VALUES (2, 9)"));
    }

    // Reads one column in grid order, so comparing the list also checks the sorting. The name
    // stands in column 1 of gKeres and in column 0 of the other grids.
    QStringList names(const QString& grid, WindowDriver& driver)
    {
        QAbstractItemModel* model = driver.get<platform::DataGrid>(grid).model();
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, grid == QLatin1String("gKeres") ? 1 : 0).data().toString();
        return out;
    }
    // Gives 1 for a linked pair and 0 for none; a pair stored twice would show up as 2.
    int links(int pld, int user)
    {
        return commonValue(
                   QStringLiteral("SELECT COUNT(*) FROM zrk_pld_user WHERE pld_id = %1 AND user_id = %2")
                       .arg(pld)
                       .arg(user))
            .toInt();
    }

    ScriptedDialogs dialogs;
    DialogsOverride scope{dialogs};
};

TEST_F(TfPldUserTest, UnlinkedRowsCarryTheirMark)
{
    InstanceUserLinks links(dm().adoKozos);
    platform::Query q(dm().adoKozos);
    // The kind and id name the fixed side, here instance 2. Users 7 and 9 are linked to it, so 8
    // alone is left, and because the marks contain ;8; its row carries "*". The semicolons on both
    // sides keep 8 distinct from an id such as 18.
    links.openUnlinked(q, InstanceUserLinks::Kind::Instance, 2, QStringLiteral(";8;"));
    QStringList rows;
    for (q.first(); !q.eof(); q.next())
        rows << q.field(QStringLiteral("fiznev")).asString() + q.field(QStringLiteral("jelol")).asString();
    rows.sort();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("ARVIZTURO_TUKORFURO*")}));
    // The same query object is reopened from the other side: user 9 is fixed and the rows are now
    // instances.
    links.openLinked(q, InstanceUserLinks::Kind::User, 9);
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(QStringLiteral("nev")).asString(), QStringLiteral("Második Bt."));
}

TEST_F(TfPldUserTest, LinksThroughThePickerAndRemovesAfterTheQuestion)
{
    TfPldUser window(windowContext());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    EXPECT_EQ(driver.text(QStringLiteral("Label1")), QStringLiteral("Felhasználó"));
    EXPECT_EQ(names(QStringLiteral("gBal"), driver).first(), QStringLiteral("Demo Kft."));
    // The right grid follows the current row on the left: Demo Kft. is instance 1, linked to user
    // 7 only.
    EXPECT_EQ(names(QStringLiteral("gJobb"), driver), QStringList{QStringLiteral("Teszt Elek")});

    // Without marks "Hozzáad" links the current row.
    QStringList offered;
    QString caption;
    whenModalOpens([&](QWidget& modal) {
        WindowDriver picker(modal);
        caption = modal.windowTitle();
        offered = names(QStringLiteral("gKeres"), picker);
        testsupport::saveWindowSample(modal, QStringLiteral("TfPldUserKiv"));
        picker.press(QStringLiteral("bRendben"));
    });
    driver.press(QStringLiteral("aFelvitel"));
    EXPECT_EQ(caption, QStringLiteral("Felhasználó kiválasztás"));
    // User 7 is missing because the link exists already. User 8 is offered although barred.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Árvíztűrő Tükörfúrógép Őrző-Védő Ügyintéző"),
                                    QStringLiteral("Bárány Béla")}));
    // No row was marked, so the current one, user 8 at the top of the list, was linked.
    EXPECT_EQ(links(1, 8), 1);
    EXPECT_EQ(names(QStringLiteral("gJobb"), driver).size(), 2);

    // "Törlés" asks; "NEM" keeps the link, "IGEN" removes it.
    driver.press(QStringLiteral("aTorol"));
    // Still two links, user 7 and the new user 8, because the question was answered with no.
    EXPECT_EQ(commonValue(QStringLiteral("SELECT COUNT(*) FROM zrk_pld_user WHERE pld_id = 1")).toInt(), 2);
    dialogs.answerYes();
    driver.press(QStringLiteral("aTorol"));
    EXPECT_EQ(commonValue(QStringLiteral("SELECT COUNT(*) FROM zrk_pld_user WHERE pld_id = 1")).toInt(), 1);
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Confirm).size(), 2);
    testsupport::saveWindowSample(window, QStringLiteral("TfPldUser"));
}

TEST_F(TfPldUserTest, MarkedRowsAreLinkedWhereverTheCursorStandsAndCancelWritesNothing)
{
    TfPldUser window(windowContext());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    // With users on the left, the picker offers instances. User 8 has no links, so all five are
    // offered and rows 0 to 4 can be toggled.
    driver.pick(QStringLiteral("cbBal"), QStringLiteral("Felhasználó"));
    EXPECT_EQ(driver.text(QStringLiteral("Label1")), QStringLiteral("Példány"));
    // Users in Hungarian order: Árvíztűrő (8), Bárány (9), Teszt (7); the first is current.

    whenModalOpens([&](QWidget& modal) {
        // The cast is unchecked and relies on aFelvitel opening a TfPldUserKiv.
        auto& picker = static_cast<TfPldUserKiv&>(modal);
        picker.toggle(0);
        picker.toggle(2);
        picker.toggle(0); // unmarked again
        picker.toggle(4);
        picker.toggle(1);
        // Row 0 was toggled twice and drops out, leaving rows 2, 4 and 1. Each id is followed by a
        // semicolon and one more stands in front, so three marks make four.
        EXPECT_EQ(picker.marked().count(QLatin1Char(';')), 4);
        WindowDriver(modal).press(QStringLiteral("bMegsem"));
    });
    driver.press(QStringLiteral("aFelvitel"));
    EXPECT_EQ(commonValue(QStringLiteral("SELECT COUNT(*) FROM zrk_pld_user WHERE user_id = 8")).toInt(), 0);

    QStringList marks;
    whenModalOpens([&](QWidget& modal) {
        auto& picker = static_cast<TfPldUserKiv&>(modal);
        // A new picker starts with the bare separator; marks from the cancelled one are not
        // carried over.
        EXPECT_EQ(picker.marked(), QStringLiteral(";"));
        picker.toggle(1);
        picker.toggle(3);
        // Copied while the picker is still open, for comparison after it has closed.
        marks = QStringList{picker.marked()};
        WindowDriver(modal).press(QStringLiteral("bRendben"));
    });
    driver.press(QStringLiteral("aFelvitel"));
    // Instances in Hungarian order: Demo (1), Hiányzó (4), Idegen (5), Második (2), Tiltott (3).
    EXPECT_EQ(links(4, 8), 1);
    EXPECT_EQ(links(2, 8), 1);
    // Exactly the two marked instances: the unmarked first row was not linked along with them.
    EXPECT_EQ(commonValue(QStringLiteral("SELECT COUNT(*) FROM zrk_pld_user WHERE user_id = 8")).toInt(), 2);
    // Rows 1 and 3 are instances 4 and 2, so the string holds ids, not row numbers, and is not
    // sorted by id.
    EXPECT_EQ(marks, QStringList{QStringLiteral(";4;2;")});
    EXPECT_EQ(OpenFormCount(), 1);
}

} // namespace

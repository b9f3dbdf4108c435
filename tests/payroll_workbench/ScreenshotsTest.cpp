// With ZRK_WINDOW_SAMPLES set to a folder, grabs the workbench and the pay-item dialog with long and
// accented values into PNG files there, to be looked at; without it the test only lays the windows out
// and checks that no shown label is cut.
#include "payroll/time/TfTuloraido.h"
#include "payroll/time/TimePage.h"
#include "payroll/workbench/TUjogcimFelvitel.h"
#include "payroll/workbench/TfSzamfejtes.h"
#include "payroll/workbench/Tfjogcimkereses.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/payroll_workbench/WorkbenchFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Fills the workbench with values chosen for their width, so that a label too narrow for real data
// shows up as a failed check. Each test opens its windows on this data and passes them to save(),
// which does the measuring and takes the picture.
class WorkbenchScreenshots : public testsupport::WorkbenchFixture {
protected:
    // The order matters: the items have to exist before calculate() runs, and the faulty partner
    // is written afterwards, so the calculation works with the item as it was added.
    void SetUp() override
    {
        WorkbenchFixture::SetUp();
        // Puts a long double-barrelled name and a seven-digit number on the person whose items are
        // shown. As the highest number in the list it no longer comes first, which is why the
        // tests search for "Sz" to reach it.
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET nev = 'Szentgyörgyvölgyi-Árvai Zsófia Erzsébet', "
                                   "szemely = 1234567, bszamf = 0 WHERE szem_id = 1"));
        // W is among the widest letters in a proportional font, so this name needs more room than
        // its letter count suggests.
        instanceSql(QStringLiteral("UPDATE zrk_jt SET nev = 'Éjszakai műszakpótlék WWWWWWWW', szmod = 5 "
                                   "WHERE jogcim = 150"));
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (0, 'PWGRSZEM', 'C', 'I', 1)"));
        addItem(100, QStringLiteral("12345678"));
        addItem(150, QStringLiteral("987654"));
        addItem(600, QStringLiteral("2500"));
        addItem(950, QStringLiteral("1000"));
        calculate();
        // Runs before the extra persons are added, so their rows are not touched by this update.
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET szamfa = 'I'"));
        // The transfer names a target the person does not have.
        instanceSql(QStringLiteral("UPDATE zrk_jogc SET partner = 7 WHERE jogcim = 950"));
        // Adds ids 2 to 14 with numbers 102 to 114, enough rows for the person grid to look like
        // one in use.
        for (int i = 2; i <= 14; ++i)
            addPerson(i, 100 + i);
        instanceSql(
            QStringLiteral("UPDATE zrk_kszt SET nev = 'Őrsi-Kőszegi Ödönné Ürgeházy Éva' WHERE szem_id = 2"));
    }

    // Shows the window, checks its labels and then saves the picture under the given name. The
    // checks are EXPECTs, so one run reports all cut labels and still produces the picture.
    void save(QWidget& w, const QString& name)
    {
        testsupport::WindowDriver(w).show();
        // Lets the event loop run, so that pending layout and paint events are handled before
        // widths are read and the picture is taken.
        QTest::qWait(50);
        for (QLabel* label : w.findChildren<QLabel*>()) {
            // Hidden and empty labels have nothing to cut, and a label with word wrap may be
            // narrower than its text because it continues on the next line.
            if (label->isVisible() && !label->text().isEmpty() && !label->wordWrap()) {
                // sizeHint() is the width the text needs in the current font; a label narrower
                // than that cuts its text.
                EXPECT_GE(label->width(), label->sizeHint().width())
                    << name.toStdString() << ": " << label->text().toStdString();
            }
        }
        testsupport::saveWindowSample(w, name);
    }

    // Declared before the override that refers to it, so it is built first and destroyed last.
    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
};

TEST_F(WorkbenchScreenshots, TheWorkbenchAndItsDialogs)
{
    TfSzamfejtes workbench(windowContext());
    workbench.Init(year, month, QLatin1Char('A'));
    testsupport::WindowDriver driver(workbench);
    driver.show();
    driver.type(QStringLiteral("eKeres"), QStringLiteral("Sz"));
    driver.press(QStringLiteral("bKeres"));
    // Without this stop a failed search would leave another person current, and the item checks
    // below would look at the wrong grid.
    ASSERT_EQ(workbench.currentPersonId(), person);
    auto& items = driver.get<QTableWidget>(QStringLiteral("dbgJogc"));
    // Element 950 is expected in the last row even after the calculation has added items of its
    // own, so the row is counted from the end.
    const int transferRow = items.rowCount() - 1;
    ASSERT_EQ(items.item(transferRow, 0)->text(), QStringLiteral("950"));
    // The red background and the tooltip come from partner 7, written in SetUp.
    EXPECT_EQ(items.item(transferRow, 1)->background().color(), QColor(255, 100, 100));
    EXPECT_EQ(items.item(transferRow, 1)->toolTip(), QStringLiteral("A partnerkód hibás"));
    // Moves the current cell away from the transfer row, so the selection does not cover its red
    // marking in the picture.
    items.setCurrentCell(0, 0);
    save(workbench, QStringLiteral("TfSzamfejtes"));

    TUjogcimFelvitel dialog(windowContext());
    dialog.setPeriod(year, month);
    // instanceCount() hands back the single integer of any query, here the id of the item to be
    // modified.
    const int item = instanceCount(QStringLiteral("SELECT id FROM zrk_jogc WHERE jogcim = 150 AND ab = 'A'"));
    dialog.Init(QLatin1Char('M'), person, item);
    save(dialog, QStringLiteral("TUjogcimFelvitel"));
    dialog.close();

    Tfjogcimkereses search(windowContext());
    search.Init(person, payroll::Run::MonthEnd, year, month);
    save(search, QStringLiteral("Tfjogcimkereses"));
    search.close();
    workbench.close();
}

// The time pages with a month of rows (leave, sick pay, a holiday, overtime) and the hours dialog.
TEST_F(WorkbenchScreenshots, TheTimePagesAndTheHoursDialog)
{
    // Builds the month's roster as one character per day: U on the 15th, P on Saturdays and
    // Sundays (QDate counts Monday as 1, so these are 6 and 7) and M on the remaining days.
    QString march;
    for (int d = 1; d <= 31; ++d)
        march += d == 15                                  ? QLatin1Char('U')
                 : QDate(year, month, d).dayOfWeek() >= 6 ? QLatin1Char('P')
                                                          : QLatin1Char('M');
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET mrendn = 8, mrendr = 6"));
    instanceSql(QStringLiteral(
                    "INSERT INTO zrk_ido (id, szem_id, ev, honap, munkarend) VALUES (800, 1, %1, %2, '%3')")
                    .arg(year)
                    .arg(month)
                    .arg(march));
    instanceSql(
        QStringLiteral("UPDATE zrk_kod SET nev = 'Táppénz (keresőképtelenség, hosszú megnevezés)' WHERE "
                       "tipus = 'I' AND kod = 22"));
    // The first two rows cover days, 5 to 7 and 18 to 22. The third has 0 for both days and
    // carries 12.5 hours instead.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, tol, ig, ora, ab, fokifsz) VALUES "
                       "(811, 1, %1, %2, 11, 5, 7, 0, 'C', 0), (812, 1, %1, %2, 22, 18, 22, 0, 'C', 0), "
                       "(813, 1, %1, %2, 62, 0, 0, 12.5, 'B', 0)")
            .arg(year)
            .arg(month));
    // Called once the roster and the time rows are stored and before the window opens, so the
    // pages read the data as the procedure leaves it.
    callProcedure(QStringLiteral("ZRK_W_TIDO"), {person, year, month});
    TfSzamfejtes workbench(windowContext());
    workbench.Init(year, month, QLatin1Char('A'));
    testsupport::WindowDriver driver(workbench);
    driver.show();
    driver.type(QStringLiteral("eKeres"), QStringLiteral("Sz"));
    driver.press(QStringLiteral("bKeres"));
    ASSERT_EQ(workbench.currentPersonId(), person);
    instanceSql(
        QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev, max11, max12, edk11, edkfisz, maxbetn, edkbetn) "
                       "VALUES (1, %1, 20, 2, 5, 5, 15, 3)")
            .arg(year));
    driver.get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(TfSzamfejtes::TimePage);
    save(workbench, QStringLiteral("TfSzamfejtes_Idoadatok"));
    // The leave panel with its figures shown stays beside the calendar, clear of its Friday to Sunday.
    workbench.timePage()->showLeave(true);
    // Gives the layout time to make room for the panel.
    QTest::qWait(50);
    save(workbench, QStringLiteral("TfSzamfejtes_Idoadatok_Szabadsag"));
    const QWidget& calendar = driver.get(QStringLiteral("dGrid"));
    const QWidget& panel = driver.get(QStringLiteral("Panel5"));
    // QRect::right() is left + width - 1, so a calendar at 0 with width 500 ends at 499 and the
    // panel may start there or further right. geometry() is relative to the parent, so the
    // comparison needs both widgets to sit in the same one.
    EXPECT_LE(calendar.geometry().right(), panel.geometry().left());
    // Rules out that the panel got its room by squeezing the calendar below its minimum.
    EXPECT_GE(calendar.width(), calendar.minimumWidth());
    driver.get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(TfSzamfejtes::CalendarPage);
    save(workbench, QStringLiteral("TfSzamfejtes_IdoadatN"));
    workbench.close();

    // One dialog object serves both modes: it is closed after the first picture and set up again
    // by the second Init.
    TfTuloraido hours(windowContext());
    // The long caption is the point here, since save() checks that its label is wide enough.
    hours.Init(QLatin1Char('E'), QStringLiteral("2024   március."), 0, 0, 0, true, 12.5,
               QStringLiteral("Müszakpótlék távolléti díjhoz:"));
    save(hours, QStringLiteral("TfTuloraido"));
    hours.close();
    hours.Init(QLatin1Char('Z'), QStringLiteral("2024. március"), 0, 0, 0, false, 0, QString::number(person));
    save(hours, QStringLiteral("TfTuloraido_Egyeb"));
    hours.close();
}

// The overview with a closed package (a failed transfer marked) and its time data, and the posting page.
TEST_F(WorkbenchScreenshots, TheOverviewAndPostingPages)
{
    // Together with the next statement this sets fokifsz to 4 on all items, while the
    // failed-transfer mark mf goes on 950 alone. Both run before Init, so the window loads the
    // items already closed.
    instanceSql(QStringLiteral("UPDATE zrk_jogc SET fokifsz = 4, mf = 'A' WHERE jogcim = 950"));
    // Fills the posting fields with nine wide accented characters to test the room they get.
    instanceSql(QStringLiteral(
        "UPDATE zrk_jogc SET fokifsz = 4, d3 = 'KŐBÁNYA01', d3e = 'ÉÉÉÉÉÉÉÉÉ' WHERE jogcim <> 950"));
    instanceSql(
        QStringLiteral("UPDATE zrk_kod SET nev = 'Táppénz (keresőképtelenség, hosszú megnevezés)' WHERE "
                       "tipus = 'I' AND kod = 22"));
    instanceSql(QStringLiteral(
                    "INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, tol, ig, nap1, nap2, ora, ab, kifsz, "
                    "fokifsz) VALUES (821, 1, %1, %2, 22, 18, 22, 5, 5, 40, 'A', 3, 4)")
                    .arg(year)
                    .arg(month));
    TfSzamfejtes workbench(windowContext());
    workbench.Init(year, month, QLatin1Char('A'));
    testsupport::WindowDriver driver(workbench);
    driver.show();
    driver.type(QStringLiteral("eKeres"), QStringLiteral("Sz"));
    driver.press(QStringLiteral("bKeres"));
    ASSERT_EQ(workbench.currentPersonId(), person);
    auto& pages = driver.get<QTabWidget>(QStringLiteral("PageControl1"));
    pages.setCurrentIndex(TfSzamfejtes::OverviewPage);
    EXPECT_TRUE(driver.isShown(QStringLiteral("lNettoAtt")));
    save(workbench, QStringLiteral("TfSzamfejtes_Attekintes"));
    // Switches the overview from items to time data, where the long name given to code 22 has to
    // fit.
    driver.pick(QStringLiteral("cbAttekint"), QStringLiteral("Időadat"));
    save(workbench, QStringLiteral("TfSzamfejtes_Attekintes_Idoadat"));
    pages.setCurrentIndex(TfSzamfejtes::PostingPage);
    // Puts the focus on the posting field first, so the picture shows the page as it looks during
    // entry.
    driver.focus(QStringLiteral("eD3"));
    save(workbench, QStringLiteral("TfSzamfejtes_Konyveles"));
    workbench.close();
}

} // namespace

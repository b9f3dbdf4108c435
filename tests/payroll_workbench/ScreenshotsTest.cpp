// With ZRK_WINDOW_SAMPLES set to a folder, grabs the workbench and the pay-item dialog with long and
// accented values into PNG files there, to be looked at; without it the test only lays the windows out
// and checks that no shown label is cut.
#include "payroll/workbench/TUjogcimFelvitel.h"
#include "payroll/workbench/TfSzamfejtes.h"
#include "payroll/workbench/Tfjogcimkereses.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/payroll_workbench/WorkbenchFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class WorkbenchScreenshots : public testsupport::WorkbenchFixture {
protected:
    void SetUp() override
    {
        WorkbenchFixture::SetUp();
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET nev = 'Szentgyörgyvölgyi-Árvai Zsófia Erzsébet', "
                                   "szemely = 1234567, bszamf = 0 WHERE szem_id = 1"));
        instanceSql(QStringLiteral("UPDATE zrk_jt SET nev = 'Éjszakai műszakpótlék WWWWWWWW', szmod = 5 "
                                   "WHERE jogcim = 150"));
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (0, 'PWGRSZEM', 'C', 'I', 1)"));
        addItem(100, QStringLiteral("12345678"));
        addItem(150, QStringLiteral("987654"));
        addItem(600, QStringLiteral("2500"));
        addItem(950, QStringLiteral("1000"));
        calculate();
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET szamfa = 'I'"));
        // The transfer names a target the person does not have.
        instanceSql(QStringLiteral("UPDATE zrk_jogc SET partner = 7 WHERE jogcim = 950"));
        for (int i = 2; i <= 14; ++i)
            addPerson(i, 100 + i);
        instanceSql(
            QStringLiteral("UPDATE zrk_kszt SET nev = 'Őrsi-Kőszegi Ödönné Ürgeházy Éva' WHERE szem_id = 2"));
    }

    void save(QWidget& w, const QString& name)
    {
        testsupport::WindowDriver(w).show();
        QTest::qWait(50);
        for (QLabel* label : w.findChildren<QLabel*>()) {
            if (label->isVisible() && !label->text().isEmpty() && !label->wordWrap()) {
                EXPECT_GE(label->width(), label->sizeHint().width())
                    << name.toStdString() << ": " << label->text().toStdString();
            }
        }
        testsupport::saveWindowSample(w, name);
    }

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
    ASSERT_EQ(workbench.currentPersonId(), person);
    auto& items = driver.get<QTableWidget>(QStringLiteral("dbgJogc"));
    const int transferRow = items.rowCount() - 1;
    ASSERT_EQ(items.item(transferRow, 0)->text(), QStringLiteral("950"));
    EXPECT_EQ(items.item(transferRow, 1)->background().color(), QColor(255, 100, 100));
    EXPECT_EQ(items.item(transferRow, 1)->toolTip(), QStringLiteral("A partnerkód hibás"));
    items.setCurrentCell(0, 0);
    save(workbench, QStringLiteral("TfSzamfejtes"));

    TUjogcimFelvitel dialog(windowContext());
    dialog.setPeriod(year, month);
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

} // namespace

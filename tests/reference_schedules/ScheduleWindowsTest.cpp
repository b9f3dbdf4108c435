/*
 * Drives the schedule and time frame windows as a user would and checks both the widgets and the
 * rows left in the database. The tests reach widgets by object name through WindowDriver,
 * ScriptedDialogs stands in for message and question boxes, and results are read back through
 * WorkSchedules, TimeFrames or plain SQL. Answers must be queued before the press that asks for
 * them, and a window's Init must run before its fields are read.
 */
#include "core/ui/OpenForms.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reference/schedules/TfIdokeret.h"
#include "reference/schedules/TfIdokeret_sor.h"
#include "reference/schedules/TfIdokeret_uj.h"
#include "reference/schedules/TfMunkarend.h"
#include "reference/schedules/TfMunkarend_uj.h"
#include "reference/schedules/TfMunkarend_upd.h"
#include "reference/schedules/TimeFrames.h"
#include "reference/schedules/WorkSchedules.h"
#include "tests/reference_schedules/ScheduleFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

class ScheduleWindowsTest : public testsupport::ScheduleFixture {
protected:
    void SetUp() override
    {
        ScheduleFixture::SetUp();
        ResetOpenForms();
    }
    // Builds a new object over the same database on each call, so what the tests read back comes
    // from stored rows and not from a dialog's fields. The lambda holds this, so the returned
    // object must not outlive the fixture.
    WorkSchedules schedules()
    {
        return WorkSchedules(dm().adoPeldany, [this] { return dm().NextId(); });
    }

    platform::ScriptedDialogs dialogs;
    // scope is built from dialogs, so dialogs must stay declared above it. Members are destroyed
    // in reverse order, which ends the override while the script still exists.
    platform::DialogsOverride scope{dialogs};
};

TEST_F(ScheduleWindowsTest, TheNewScheduleDialogChecksInOrderThenSaves)
{
    TfMunkarend_uj dialog(windowContext());
    // Init(0) opens the dialog for a new schedule; an existing id opens it for changes, as the
    // renaming test does.
    dialog.Init(0);
    WindowDriver driver(dialog);
    driver.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Új munkarend felvitele"));
    EXPECT_EQ(driver.get<QDateEdit>(QStringLiteral("deKezdet")).date(), QDate(2024, 11, 1));
    EXPECT_EQ(driver.get<QComboBox>(QStringLiteral("cbJelleg")).currentText(), QStringLiteral(" 1 Munkanap"));

    // Each press stops at the next empty field: first the number, then the name, then the number
    // of days. All three give the same message, so the count of 3 is what shows that no press went
    // through.
    driver.press(QStringLiteral("btnOk"));
    driver.type(QStringLiteral("eAzonosito"), QStringLiteral("21"));
    driver.press(QStringLiteral("btnOk"));
    driver.type(QStringLiteral("eNev"), QStringLiteral("Délelőttös műszak – hosszú név"));
    driver.type(QStringLiteral("eOra"), QStringLiteral("8"));
    driver.type(QStringLiteral("eKeret"), QStringLiteral("40"));
    driver.press(QStringLiteral("btnOk"));
    EXPECT_EQ(dialogs.messages(), QStringList(3, QStringLiteral("Kötelező kitölteni !")));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    driver.type(QStringLiteral("eNapok"), QStringLiteral("5"));
    testsupport::saveWindowSample(dialog, QStringLiteral("TfMunkarend_uj"));
    driver.pick(QStringLiteral("cbJelleg"), QStringLiteral(" 2 Rövidebb munkanap"));
    driver.press(QStringLiteral("btnOk"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(schedules().schedules().size(), 1);
    const WorkSchedules::Schedule saved = schedules().schedules().first();
    EXPECT_EQ(saved.number, 21);
    EXPECT_EQ(saved.used, QStringLiteral("N"));
    const QList<WorkSchedules::Day> days = schedules().days(saved.id);
    ASSERT_EQ(days.size(), 5);
    EXPECT_EQ(days.first().kind, QStringLiteral("2"));
    EXPECT_EQ(days.last().date, QDate(2024, 11, 5));
}

TEST_F(ScheduleWindowsTest, RenamingRefusesAnotherSchedulesNumberAndLocksTheDays)
{
    // The last three values are the daily hours, the budget and the length in days. The length of
    // 7 is what eNapok shows below.
    WorkSchedules::NewSchedule s{
        7, QStringLiteral("Hét"), true, QDate(2024, 11, 4), QStringLiteral("1"), 8, 40, 7};
    const int first = schedules().create(s);
    s.number = 8;
    schedules().create(s);

    TfMunkarend_uj dialog(windowContext());
    dialog.Init(first);
    WindowDriver driver(dialog);
    driver.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Munkarend módosítása"));
    EXPECT_EQ(driver.text(QStringLiteral("eNapok")), QStringLiteral("7"));
    EXPECT_FALSE(driver.get<QLineEdit>(QStringLiteral("eNapok")).isEnabled());
    driver.type(QStringLiteral("eAzonosito"), QStringLiteral("8"));
    driver.press(QStringLiteral("btnOk"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Már van ilyen azonosítójú munkarend !")});
    // The schedule's own number is accepted: the duplicate check has to pass over the schedule
    // being edited, or a new name could not be saved under the old number.
    driver.type(QStringLiteral("eAzonosito"), QStringLiteral("7"));
    driver.type(QStringLiteral("eNev"), QStringLiteral("Hét – átnevezve"));
    driver.press(QStringLiteral("btnOk"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(schedules().schedule(first).name, QStringLiteral("Hét – átnevezve"));
    EXPECT_EQ(schedules().days(first).size(), 7);
}

TEST_F(ScheduleWindowsTest, TheDayDialogEditsTheBudgetOnTheFirstDayOnly)
{
    const int id = schedules().create(
        {5, QStringLiteral("Öt"), true, QDate(2024, 11, 4), QStringLiteral("1"), 8, 40, 5});
    const QList<WorkSchedules::Day> days = schedules().days(id);
    TfMunkarend_upd dialog(windowContext());
    // Index 2 is the third day: a start on 4 November gives the 6th. The budget belongs to the
    // first day's row, hence the locked field.
    dialog.Init(days.at(2).id);
    WindowDriver driver(dialog);
    driver.show();
    EXPECT_EQ(driver.text(QStringLiteral("lDatum")), QStringLiteral("2024.11.06"));
    EXPECT_EQ(driver.text(QStringLiteral("lNev")), QStringLiteral("Öt"));
    EXPECT_FALSE(driver.get<QLineEdit>(QStringLiteral("eKeret")).isEnabled());
    driver.pick(QStringLiteral("cbJelleg"), QStringLiteral(" 3 Pihenőnap"));
    driver.type(QStringLiteral("eOra"), QStringLiteral("0"));
    testsupport::saveWindowSample(dialog, QStringLiteral("TfMunkarend_upd"));
    driver.press(QStringLiteral("btnOk"));
    EXPECT_EQ(schedules().days(id).at(2).kindName, QStringLiteral("Pihenőnap"));
    // Saving a later day must not write over the 40 kept on the first day.
    EXPECT_EQ(schedules().days(id).first().budget.toInt(), 40);

    // The same dialog is loaded again with another day, so Init has to set the budget field's
    // enabled state both ways, not just lock it.
    dialog.Init(days.first().id);
    EXPECT_TRUE(driver.get<QLineEdit>(QStringLiteral("eKeret")).isEnabled());
    EXPECT_EQ(driver.text(QStringLiteral("eKeret")), QStringLiteral("40"));
}

TEST_F(ScheduleWindowsTest, TheRegisterFollowsTheSelectedSchedule)
{
    schedules().create({1, QStringLiteral("Első"), true, QDate(2024, 11, 4), QStringLiteral("1"), 8, 16, 2});
    schedules().create(
        {2, QStringLiteral("Második"), true, QDate(2024, 11, 4), QStringLiteral("1"), 8, 24, 3});
    TfMunkarend window(windowContext());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    auto& apa = driver.get<QTableWidget>(QStringLiteral("dbgApa"));
    auto& fiu = driver.get<QTableWidget>(QStringLiteral("dbgFiu"));
    ASSERT_EQ(apa.rowCount(), 2);
    EXPECT_EQ(fiu.rowCount(), 2);
    // Changing the current cell is enough to refill the day table. The references taken above stay
    // in use, so the refill must keep the same table widgets.
    apa.setCurrentCell(1, 0);
    EXPECT_EQ(fiu.rowCount(), 3);
    EXPECT_EQ(fiu.item(0, 3)->text(), QStringLiteral("Munkanap"));
    // The budget (24, for 3 days of 8 hours) sits on the first day alone; on later rows it is null
    // and must show as blank, not as 0.
    EXPECT_EQ(fiu.item(0, 5)->text(), QStringLiteral("24"));
    EXPECT_TRUE(fiu.item(1, 5)->text().isEmpty());
    testsupport::saveWindowSample(window, QStringLiteral("TfMunkarend"));
}

TEST_F(ScheduleWindowsTest, FramesWindowRemovesUnusedLinksAndLocksWhileEditing)
{
    const TimeFrames frames(dm().adoPeldany, [this] { return dm().NextId(); });
    const QDate start(2024, 11, 1);
    const QDate end(2024, 11, 30);
    frames.create(11, frames.kind(1), start, end, frames.plan(11, start, end));

    TfIdokeret window(windowContext());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    EXPECT_EQ(driver.text(QStringLiteral("lNev")), QStringLiteral("Kovács Éva"));
    EXPECT_EQ(driver.get<QTableWidget>(QStringLiteral("dbgKeret")).rowCount(), 1);
    driver.get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(1);
    EXPECT_EQ(driver.get<QComboBox>(QStringLiteral("cbKeret")).currentText(),
              QStringLiteral("1          Havi keret"));
    EXPECT_EQ(driver.get<QTableWidget>(QStringLiteral("dbgIdo")).rowCount(), 1);
    testsupport::saveWindowSample(window, QStringLiteral("TfIdokeret_Idoadatok"));
    driver.get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(0);
    testsupport::saveWindowSample(window, QStringLiteral("TfIdokeret"));
    driver.get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(1);

    // Editing: everything else locked; closing asks; "Rögzít" posts the frame's days.
    window.startEdit();
    EXPECT_TRUE(window.isEditing());
    EXPECT_FALSE(driver.get<QPushButton>(QStringLiteral("btnVissza")).isEnabled());
    // The No is queued before close() asks. It makes close() return false and keeps the edit
    // running, so btnRogzit can still be pressed.
    dialogs.answerNo();
    EXPECT_FALSE(driver.close());
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Confirm),
              QStringList{QStringLiteral("Valóban ki akar lépni ?")});
    driver.press(QStringLiteral("btnRogzit"));
    EXPECT_FALSE(window.isEditing());
    // November 2024 has 21 weekdays and the 1st is a holiday, so 20 days are posted.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tido WHERE szem_id = 11 AND ab = 'D'")),
              20);

    // The used link stays.
    driver.get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(0);
    // Posting has marked the link as used, so this press ends in a message and deletes nothing.
    driver.press(QStringLiteral("btnTorles"));
    EXPECT_EQ(dialogs.messages().last(),
              QStringLiteral("Ehhez a személyhez ezt az időkeretet már elhasználta. Nem törölhető !"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_ik_szemely")), 1);

    // An unused link goes after the question.
    instanceSql(QStringLiteral("UPDATE zrk_ik_szemely SET foglalt = NULL"));
    // Answers are taken in order, one for each question: the first press gets No and leaves the
    // row, the second gets Yes and removes it.
    dialogs.answerNo().answerYes();
    driver.press(QStringLiteral("btnTorles"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_ik_szemely")), 1);
    driver.press(QStringLiteral("btnTorles"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_ik_szemely")), 0);
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Confirm).last(), QStringLiteral("Valóban töröljem ?"));
}

TEST_F(ScheduleWindowsTest, MarkingAPersonPaintsTheRow)
{
    TfIdokeret window(windowContext());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    auto& persons = driver.get<QTableWidget>(QStringLiteral("dbgSzemely"));
    // Person 12 starts out marked because the sixth flag in dio is 'i'; person 11 has 'N' there.
    EXPECT_EQ(persons.item(1, 0)->background().color(), QColor(255, 196, 196));
    EXPECT_NE(persons.item(0, 0)->background().color(), QColor(255, 196, 196));
    // Works on the current row, here person 11's. The check moves to column 1, where the ones
    // above look at column 0, so the color has to reach beyond the first cell.
    window.toggleMark();
    EXPECT_EQ(persons.item(0, 1)->background().color(), QColor(255, 196, 196));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT dio FROM zrk_kszt WHERE szem_id = 11")).toString(),
              QStringLiteral("NNNNNINNN"));
}

} // namespace

namespace {

class FrameDialogsTest : public testsupport::ScheduleFixture {
protected:
    void SetUp() override
    {
        ScheduleFixture::SetUp();
        // The form count is kept outside the fixture, so a form left over from an earlier test
        // would spoil the exact counts of 1 and 0 checked below.
        ResetOpenForms();
    }
    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
};

TEST_F(FrameDialogsTest, TheNewFrameDialogComputesAndRecords)
{
    TfIdokeret_uj dialog(windowContext());
    dialog.Init(11);
    dialog.setPerson(101, QStringLiteral("Kovács Éva"));
    WindowDriver driver(dialog);
    driver.show();
    EXPECT_EQ(OpenFormCount(), 1);
    // Without a kind the months are no number: the computation says so and changes nothing.
    driver.get<QDateEdit>(QStringLiteral("deKezdet")).setDate(QDate(2024, 11, 15));
    EXPECT_EQ(dialogs.messages().size(), 1);
    driver.type(QStringLiteral("eKod"), QStringLiteral("1"));
    // Called directly once the code is typed. It looks up the name and fills in the months, end
    // date, hours and days from the kind and the start.
    dialog.kindChanged();
    EXPECT_EQ(driver.text(QStringLiteral("eKodNev")), QStringLiteral("Havi keret"));
    EXPECT_EQ(driver.text(QStringLiteral("eHonap")), QStringLiteral("1"));
    // The end is the last day of the calendar month, not one month after the 15th.
    EXPECT_EQ(driver.get<QDateEdit>(QStringLiteral("deVege")).date(), QDate(2024, 11, 30));
    // From 15 to 30 November there are 11 working days: 10 of 8 hours and the shorter 29th of 6,
    // which makes 86.
    EXPECT_EQ(driver.text(QStringLiteral("eKeretOra")), QStringLiteral("86"));
    EXPECT_EQ(driver.text(QStringLiteral("eKeretNap")), QStringLiteral("11"));
    testsupport::saveWindowSample(dialog, QStringLiteral("TfIdokeret_uj"));
    driver.press(QStringLiteral("btnOk"));
    EXPECT_TRUE(dialog.saved());
    EXPECT_EQ(OpenFormCount(), 0);
    // The id function is left empty because this object only reads; one that creates frames is
    // given NextId.
    const TimeFrames frames(dm().adoPeldany, {});
    ASSERT_EQ(frames.frames(11).size(), 1);
    EXPECT_EQ(frames.frames(11).first().start, QStringLiteral("2024.11.15"));
    EXPECT_EQ(frames.frames(11).first().days, 11);
}

TEST_F(FrameDialogsTest, TheDayRowDialogStoresTheHoursToPost)
{
    const TimeFrames frames(dm().adoPeldany, [this] { return dm().NextId(); });
    frames.create(11, frames.kind(1), QDate(2024, 11, 1), QDate(2024, 11, 30),
                  frames.plan(11, QDate(2024, 11, 1), QDate(2024, 11, 30)));
    // instanceCount serves here to read a whole number, the row's id. One frame of one month is
    // recorded, so nap = 29 matches a single row.
    const int row = instanceCount(QStringLiteral("SELECT id FROM zrk_wtido WHERE nap = 29"));
    TfIdokeret_sor dialog(windowContext());
    dialog.Init(row);
    WindowDriver driver(dialog);
    driver.show();
    EXPECT_EQ(driver.text(QStringLiteral("eOrateny")), QStringLiteral("6.00"));
    // A comma is accepted as the decimal sign. Reading back ten times the value lets 7.5 be
    // compared as the whole number 75.
    driver.type(QStringLiteral("eOrateny"), QStringLiteral("7,5"));
    testsupport::saveWindowSample(dialog, QStringLiteral("TfIdokeret_sor"));
    driver.press(QStringLiteral("btnOk"));
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT CAST(orateny * 10 AS INTEGER) FROM zrk_wtido WHERE nap = 29"))
            .toInt(),
        75);
}

} // namespace

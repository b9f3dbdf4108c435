// The record window's "Idősoros" page saving through its hook, driven through the named controls.
#include "../personnel_record/PersonRows.h"

#include "core/ui/OpenForms.h"
#include "personnel/procedures/PersonnelProcedures.h"
#include "personnel/record/TfSzt1.h"
#include "personnel/saves/DatedSeries.h"
#include "personnel/saves/RecordSaveHooks.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"

#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// Drives a TfSzt1 window through its named controls and checks the rows its series page leaves in
// zrk_kszt3 and the matching value in zrk_kszt. SetUp stores staff, codes and one open-ended row,
// 700, before it builds the window, connects the saves and runs Init. The tests then press, type
// and read both the controls and the database back.
class SeriesPageTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerPersonnelProcedures(procedures); // the record's checks
        ResetOpenForms();
        personrows::insertStaff(dm().adoPeldany);
        // The code types the window's set-up requires, and payment places.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (900, 'S1', 1, 'Munkaviszony'), "
            "(901, 'S2', 0, 'Aktív állományú'), (902, 'S3', 1, 'Havibér'), (903, 'S4', 1, 'Férfi'), "
            "(904, 'S5', 1, 'Összevont'), (905, 'S6', 1, 'Igen'), (906, 'BA', 1, 'OTP Bank Nyrt.'), "
            "(907, 'K', 1, 'Központ'), (908, 'K', 2, 'Győri telephely')"));
        instanceSql(QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, kod, kodch2, tol, ig) VALUES "
                                   "(700, 1, 'K', 1, 'Kifizető hely', '2015-01-01', '9999-12-31')"));
        dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("N"), QStringLiteral("2024"), 4);
        dm().StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("N"), QStringLiteral("3"), 2);
        window = std::make_unique<TfSzt1>(windowContext());
        ConnectRecordSaves(*window, windowContext());
        // A failed assertion here ends SetUp before the driver exists. The test body is then
        // skipped, while TearDown still runs and resets an empty driver without harm.
        ASSERT_TRUE(window->Init());
        driver = std::make_unique<testsupport::WindowDriver>(*window);
        driver->show();
        driver->get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(EditState::SeriesPage);
    }
    void TearDown() override
    {
        // The driver was built on the window, so it goes first, and both go before the base
        // fixture takes the session down.
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    // The button name ends in the number of the enum value, so the name follows if SavePage is
    // renumbered.
    const QString ok = QStringLiteral("btnOk") + QString::number(static_cast<int>(TfSzt1::SavePage::Series));
    platform::ScriptedDialogs dialogs;
    // Initialised from dialogs and therefore declared after it; members are destroyed in reverse
    // order, so the override ends while dialogs still exists.
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfSzt1> window;
    std::unique_ptr<testsupport::WindowDriver> driver;
};

TEST_F(SeriesPageTest, AddingARowRecomputesTheSeriesAndABadRowStaysInTheEdit)
{
    ASSERT_EQ(window->personId(), 1);
    driver->press(QStringLiteral("bFelvitelsor"));
    driver->type(QStringLiteral("eSorKod"), QStringLiteral("2"));
    // One day before row 700 starts. The save answers with a message and the edit stays open, so
    // below only the date is typed again and the code 2 is still in its field.
    driver->type(QStringLiteral("eSorTol"), QStringLiteral("2014.12.31"));
    driver->press(ok);
    EXPECT_EQ(dialogs.messages(), QStringList{DatedSeries::beforeEntryMessage});
    EXPECT_TRUE(window->editState().isEditing());

    driver->type(QStringLiteral("eSorTol"), QStringLiteral("2023.07.01"));
    driver->press(ok);
    EXPECT_FALSE(window->editState().isEditing());
    // instanceCount returns the integer of the first column, so this reads the value 2, the code
    // of the added row, and counts nothing.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT kifh FROM zrk_kszt WHERE szem_id = 1")), 2);
    // The former open end 9999-12-31 is cut to the day before the new start: 2023-07-01 gives
    // 2023-06-30.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT ig FROM zrk_kszt3 WHERE id = 700")).toDate(),
              QDate(2023, 6, 30));
}

// The selected row fills the code and start fields; "Módosítás" of a one-row series changes that row
// from them and keeps its start. With two rows the series is changed by adding and deleting.
TEST_F(SeriesPageTest, TheSelectedRowFillsTheFieldsAndAModifyChangesOnlyThatRow)
{
    auto& grid = driver->get<QTableWidget>(QStringLiteral("dbgSorok"));
    ASSERT_EQ(grid.rowCount(), 1);
    // The grid shows the zrk_kod name of type K, code 1, not the text in the row's own kodch2.
    EXPECT_EQ(grid.item(0, 1)->text(), QStringLiteral("Központ"));
    EXPECT_EQ(driver->text(QStringLiteral("eSorKod")), QStringLiteral("1"));
    EXPECT_EQ(driver->text(QStringLiteral("eSorTol")), QStringLiteral("2015.01.01"));
    EXPECT_EQ(driver->text(QStringLiteral("lSorId")), QStringLiteral("700"));
    ASSERT_TRUE(driver->isShown(QStringLiteral("bModositsor")));

    driver->press(QStringLiteral("bModositsor"));
    EXPECT_EQ(driver->text(QStringLiteral("eSorTol")), QStringLiteral("2015.01.01"));
    driver->type(QStringLiteral("eSorKod"), QStringLiteral("2"));
    driver->press(ok);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    // Twelve characters are the code, a blank and ten for the date, so a time part after the date
    // does not matter.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT kod || ' ' || tol FROM zrk_kszt3 WHERE id = 700"))
                  .toString()
                  .left(12),
              QStringLiteral("2 2015-01-01"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT kifh FROM zrk_kszt WHERE szem_id = 1")), 2);

    driver->press(QStringLiteral("bFelvitelsor"));
    EXPECT_EQ(driver->text(QStringLiteral("eSorKod")), QString());
    driver->type(QStringLiteral("eSorKod"), QStringLiteral("1"));
    // Single-digit month and day are accepted on input; the field later shows them as 2024.01.01.
    driver->type(QStringLiteral("eSorTol"), QStringLiteral("2024.1.1"));
    driver->press(ok);
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_FALSE(driver->isShown(QStringLiteral("bModositsor")));
    // Moving the current cell refills the fields. The rows stand in order of start, so the new one
    // is row 1 and row 700 stays row 0.
    grid.setCurrentCell(1, 0);
    EXPECT_EQ(driver->text(QStringLiteral("eSorKod")), QStringLiteral("1"));
    EXPECT_EQ(driver->text(QStringLiteral("eSorTol")), QStringLiteral("2024.01.01"));
    grid.setCurrentCell(0, 0);
    EXPECT_EQ(driver->text(QStringLiteral("eSorKod")), QStringLiteral("2"));
    EXPECT_EQ(driver->text(QStringLiteral("lSorId")), QStringLiteral("700"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT ig FROM zrk_kszt3 WHERE id = 700")).toDate(),
              QDate(2023, 12, 31));
}

} // namespace

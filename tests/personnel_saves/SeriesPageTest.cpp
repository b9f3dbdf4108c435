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

#include <gtest/gtest.h>

namespace {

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
        ASSERT_TRUE(window->Init());
        driver = std::make_unique<testsupport::WindowDriver>(*window);
        driver->show();
        driver->get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(EditState::SeriesPage);
    }
    void TearDown() override
    {
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    const QString ok = QStringLiteral("btnOk") + QString::number(static_cast<int>(TfSzt1::SavePage::Series));
    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfSzt1> window;
    std::unique_ptr<testsupport::WindowDriver> driver;
};

TEST_F(SeriesPageTest, AddingARowRecomputesTheSeriesAndABadRowStaysInTheEdit)
{
    ASSERT_EQ(window->personId(), 1);
    driver->press(QStringLiteral("bFelvitelsor"));
    driver->type(QStringLiteral("eSorKod"), QStringLiteral("2"));
    driver->type(QStringLiteral("eSorTol"), QStringLiteral("2014.12.31"));
    driver->press(ok);
    EXPECT_EQ(dialogs.messages(), QStringList{DatedSeries::beforeEntryMessage});
    EXPECT_TRUE(window->editState().isEditing());

    driver->type(QStringLiteral("eSorTol"), QStringLiteral("2023.07.01"));
    driver->press(ok);
    EXPECT_FALSE(window->editState().isEditing());
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT kifh FROM zrk_kszt WHERE szem_id = 1")), 2);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT ig FROM zrk_kszt3 WHERE id = 700")).toDate(),
              QDate(2023, 6, 30));
}

} // namespace

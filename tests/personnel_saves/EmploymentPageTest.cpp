// The record window's "Munkajog" page saving through its hook, driven through the named controls.
#include "../personnel_record/PersonRows.h"

#include "core/ui/OpenForms.h"
#include "personnel/procedures/PersonnelProcedures.h"
#include "personnel/record/TfSzt1.h"
#include "personnel/saves/RecordSaveHooks.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"

#include <gtest/gtest.h>

namespace {

class EmploymentPageTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        ResetOpenForms();
        database::registerPersonnelProcedures(procedures);
        personrows::insertStaff(dm().adoPeldany);
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (900, 'S1', 1, 'Munkaviszony'), "
            "(901, 'S2', 0, 'Aktív állományú'), (902, 'S3', 1, 'Havibér'), (903, 'S4', 1, 'Férfi'), "
            "(904, 'S5', 1, 'Összevont'), (905, 'S6', 1, 'Igen'), (906, 'BA', 1, 'OTP Bank Nyrt.')"));
        dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("N"), QStringLiteral("2024"), 4);
        dm().StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("N"), QStringLiteral("3"), 2);
        window = std::make_unique<TfSzt1>(windowContext());
        ConnectRecordSaves(*window, windowContext());
        ASSERT_TRUE(window->Init());
        driver = std::make_unique<testsupport::WindowDriver>(*window);
        driver->show();
    }
    void TearDown() override
    {
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfSzt1> window;
    std::unique_ptr<testsupport::WindowDriver> driver;
};

TEST_F(EmploymentPageTest, RendbenSavesTheExitWithHistoryAndLeave)
{
    ASSERT_EQ(window->personId(), 1);
    driver->type(QStringLiteral("eSzulh"), QStringLiteral("Hódmezővásárhely"));
    driver->type(QStringLiteral("dtKilep"), QStringLiteral("2024.02.29"));
    driver->press(QStringLiteral("btnOk0"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(window->editState().isEditing());
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT kilep FROM zrk_kszt WHERE szem_id = 1")).toDate(),
              QDate(2024, 2, 29));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szulh FROM zrk_kszt WHERE szem_id = 1")).toString(),
              QStringLiteral("Hódmezővásárhely"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk__old_kszt WHERE szem_id = 1")), 1);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havi WHERE szem_id = 1 AND ev = 2024 "
                                           "AND honap = 2 AND ver = 3")),
              1);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pszab WHERE szem_id = 1 AND ev = 2024")),
              1);
}

} // namespace

#pragma once

#include "core/ui/OpenForms.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"

#include <QString>

#include <memory>

namespace testsupport {

// A signed-in session with one settings window of type W: open() sets it up and shows it, dialogs are
// answered by the script, store() writes a settings row.
template <class W> class SettingsWindowFixture : public SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        ResetOpenForms();
    }
    void TearDown() override
    {
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }
    void store(const QString& key, const QString& value)
    {
        dm().StoreSetting(key, QStringLiteral("C"), value, 30);
    }
    void open()
    {
        window = std::make_unique<W>(windowContext());
        window->Init();
        driver = std::make_unique<WindowDriver>(*window);
        driver->show();
    }

    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<W> window;
    std::unique_ptr<WindowDriver> driver;
};

} // namespace testsupport

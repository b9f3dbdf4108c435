#pragma once

#include "closing/run/TfKifzar_tarolt.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/closing_run/ClosingFixture.h"

#include <memory>

namespace testsupport {

// A closing session (Base: ClosingFixture or a fixture built on it) with scripted dialogs and a batch
// runner that the windows' context finds among the start-up windows by its name and as the hand-off
// "the batch runner".
template <class Base = ClosingFixture> class RunnerFixture : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        runner = std::make_unique<TfKifzar_tarolt>(context());
    }
    void TearDown() override
    {
        runner.reset();
        Base::TearDown();
    }

    WindowContext context()
    {
        WindowContext c{this->module.get(), &dialogs, nullptr, {}};
        c.windows = [this](const QString& name) -> QWidget* {
            return name == QLatin1String("TfKifzar_tarolt") ? runner.get() : nullptr;
        };
        c.handOffs = [this](const QString& name) -> QObject* {
            return name == BatchRunner::handOffName() ? runner.get() : nullptr;
        };
        return c;
    }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TfKifzar_tarolt> runner;
};

} // namespace testsupport

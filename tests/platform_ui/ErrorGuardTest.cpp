/*
 * Checks that an exception thrown in a slot, a save or an event handler ends as an error dialog
 * and goes no further. The window tests press buttons of a SampleWindow through a WindowDriver and
 * then read what a ScriptedDialogs recorded; the others call the guard functions directly. The
 * DialogsOverride is in place before the window exists, so no real dialog opens and waits for a
 * user.
 */
#include "SampleWindow.h"

#include "platform/ui/ScriptedDialogs.h"
#include "tests/support_ui/WindowDriver.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform;
using testsupport::WindowDriver;

TEST(ErrorGuard, UncaughtDatabaseErrorOfASlotIsShownOnceAndTheWindowStaysUsable)
{
    ScriptedDialogs dialogs;
    DialogsOverride scope(dialogs);
    SampleWindow window;
    window.Init(QString());
    WindowDriver driver(window);
    driver.show();

    driver.press(QStringLiteral("bHiba"));
    // Asserted rather than expected, because at(0) below needs an entry.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).kind, DialogKind::Error);
    // Only the message of the DbError is shown; the SQL text it also carries stays out of the
    // dialog.
    EXPECT_EQ(dialogs.shown().at(0).text, QStringLiteral("relation \"zrk_xyz\" does not exist"));

    EXPECT_TRUE(window.isVisible());
    driver.press(QStringLiteral("bSzamol"));
    EXPECT_EQ(window.clicks, 1);
    EXPECT_EQ(dialogs.shown().size(), 1);
}

namespace {
class FailingSaveWindow : public SampleWindow {
protected:
    // Throws instead of returning false, so the accept path is left by an exception and must still
    // keep the edits.
    bool saveEdits() override { throw DbError(QStringLiteral("duplicate key value")); }
};
} // namespace

TEST(ErrorGuard, AFailedSaveIsShownAndTheEditsStayPending)
{
    ScriptedDialogs dialogs;
    DialogsOverride scope(dialogs);
    FailingSaveWindow window;
    window.Init(QString());
    WindowDriver driver(window);
    driver.show();

    driver.type(QStringLiteral("eNev"), QStringLiteral("Kovács"));
    driver.press(QStringLiteral("btnRendben"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("duplicate key value")});
    EXPECT_TRUE(window.hasPendingEdits());
    EXPECT_TRUE(driver.isShown(QStringLiteral("btnRendben")));
}

TEST(ErrorGuard, EventDeliveryShowsAnyExceptionAndReportsNotHandled)
{
    ScriptedDialogs dialogs;
    DialogsOverride scope(dialogs);
    EXPECT_FALSE(deliverGuarded([]() -> bool { throw std::runtime_error("disk full"); }));
    EXPECT_TRUE(deliverGuarded([] { return true; }));
    // A thrown int carries no text, so the general message stands in for it. The successful call
    // above adds no message, which leaves two in all.
    EXPECT_FALSE(runGuarded([] { throw 42; }));
    EXPECT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("disk full"), QStringLiteral("Ismeretlen hiba.")}));
}

TEST(ErrorGuard, GuardedSlotTakesOnlyTheArgumentsItAccepts)
{
    int seen = -1;
    auto slot = guarded([&seen](int value) { seen = value; });
    slot(7);
    EXPECT_EQ(seen, 7);
    // Qt's connect finds out how many signal arguments a functor takes by testing whether it can
    // be called with them, so the wrapper must refuse what the wrapped lambda refuses.
    static_assert(!std::is_invocable_v<decltype(slot), QString>);
}

/*
 * Checks that the fixed creation order and the registered window factories agree, and that the
 * windows built from them are hidden and shared. The registry is filled first, the order is
 * matched against it to get entries, and StartupWindows creates those one after another. While it
 * does so, a window can look up others through the context.
 */
#include "core/startup/StartupWindows.h"
#include "core/filter/Tfksztszures.h"
#include "core/picklist/TfAltszur.h"
#include "core/registry/ProgramRegistry.h"
#include "core/search/TfrmFullKeres.h"
#include "core/startup/Subsystems.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

class StartupWindowList : public ::testing::Test {
protected:
    StartupWindowList() { RegisterSubsystems(registry); }

    // The context the start-up gives: the shared windows are found in the list.
    WindowContext context(const StartupWindows& windows) const
    {
        WindowContext c;
        // The lookup runs when a window asks, not when the context is built, so it finds windows
        // created in the meantime although the list is still empty here. The list must outlive the
        // context.
        c.windows = [&windows](const QString& className) { return windows.find(className); };
        return c;
    }

    ProgramRegistry registry;
};

TEST_F(StartupWindowList, OrderHoldsEveryWindowOnceAndEveryFactoryHasAPlace)
{
    const QStringList& order = StartupWindowOrder();
    // A window added to the order or removed from it needs this number changed too.
    EXPECT_EQ(order.size(), 156);
    // A set drops repeats: one name listed twice would give 155 against 156.
    EXPECT_EQ(QSet<QString>(order.begin(), order.end()).size(), order.size());
    EXPECT_EQ(order.first(), QStringLiteral("TfHelp"));
    EXPECT_EQ(order.last(), QStringLiteral("TfStatRehab"));
    EXPECT_TRUE(UnorderedStartupWindows(registry).isEmpty())
        << UnorderedStartupWindows(registry).join(QLatin1Char(' ')).toStdString();
}

TEST_F(StartupWindowList, EntriesFollowTheOrderAndCreateHiddenWindows)
{
    const QList<StartupWindowEntry> entries = StartupWindowEntries(StartupWindowOrder(), registry);
    // Starting at -1 lets index 0 pass. A repeated entry, or a name missing from the order
    // (indexOf gives -1), fails the comparison.
    qsizetype last = -1;
    for (const StartupWindowEntry& entry : entries) {
        const qsizetype at = StartupWindowOrder().indexOf(entry.className);
        EXPECT_GT(at, last) << entry.className.toStdString();
        last = at;
    }
    StartupWindows windows;
    int calls = 0;
    windows.create(entries, context(windows), [&] { ++calls; });
    EXPECT_EQ(calls, entries.size());
    for (const StartupWindowEntry& entry : entries) {
        QWidget* window = windows.find(entry.className);
        ASSERT_NE(window, nullptr) << entry.className.toStdString();
        // The meta-object gives the exact class, so a factory registered under another window's
        // name is caught.
        EXPECT_EQ(window->metaObject()->className(), entry.className.toStdString());
        EXPECT_FALSE(window->isVisible());
    }
    EXPECT_EQ(windows.find(QStringLiteral("TfNincsIlyenAblak")), nullptr); // a name no window has
}

TEST_F(StartupWindowList, EmployeeFilterGetsTheSharedPickListAndGridSearch)
{
    StartupWindows windows;
    windows.create(StartupWindowEntries(StartupWindowOrder(), registry), context(windows));
    auto* filter = windows.find<Tfksztszures>();
    ASSERT_NE(filter, nullptr);
    auto* pickList = windows.find<TfAltszur>();
    auto* gridSearch = windows.find<TfrmFullKeres>();
    ASSERT_NE(pickList, nullptr);
    ASSERT_NE(gridSearch, nullptr);
    EXPECT_EQ(filter->findChildren<TfAltszur*>().size(), 0); // no window of its own
    // Compares addresses: the filter must hold the very window from the list, not another of the
    // same class.
    EXPECT_EQ(filter->sharedPickList(), pickList);
    EXPECT_EQ(filter->sharedGridSearch(), gridSearch);
}

} // namespace

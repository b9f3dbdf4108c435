#include "core/menu/MenuTable.h"
#include "core/registry/ProgramRegistry.h"
#include "core/startup/StartupWindows.h"
#include "core/startup/Subsystems.h"
#include "core/ui/HandOffs.h"
#include "platform/data/StoredProc.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// The windows that main-menu entries open but that no subsystem has built yet: their entries open
// the placeholder window. The list only shrinks: a window joins the program by its lines in its
// subsystem's registration, and then leaves this list.
const QStringList awaitingWindows{
    QStringLiteral("TfrmAlapHiv"),
    QStringLiteral("TfTbStatjel"),
    QStringLiteral("TfLista2"),
    QStringLiteral("TfKoBeallit"),
    QStringLiteral("TfSzlatuk"),
    QStringLiteral("TfFkSzlalist"),
    QStringLiteral("TfKoJogcbea"),
    QStringLiteral("TfKonyvfelad1"),
    QStringLiteral("TfFeladIsm"),
    QStringLiteral("TfKonyvfelad2"),
    QStringLiteral("TfBerfelo"),
    QStringLiteral("TfUjrakonyvel"),
    QStringLiteral("TKonyvel_szemely"),
    QStringLiteral("TfOsszesito"),
    QStringLiteral("TfKilep"),
    QStringLiteral("TfJcAnal"),
    QStringLiteral("TfStatRehab"),
    QStringLiteral("TfEgyezteto_lista"),
    QStringLiteral("Tf08"),
    QStringLiteral("Tf08ossz"),
    QStringLiteral("TfLista_fej"),
    QStringLiteral("TfDyx_Ber"),
    QStringLiteral("TfCegtorzs"),
    QStringLiteral("TfDyx_Telj"),
    QStringLiteral("TfAdo_gyf"),
    QStringLiteral("TfAdo_tetel"),
    QStringLiteral("TfFogadas"),
    QStringLiteral("TfEgyezteto_lista_beallitasi"),
    QStringLiteral("Tkonvert"),
    QStringLiteral("TfNyenyi"),
};

class ProgramRegistration : public ::testing::Test {
protected:
    ProgramRegistration() { RegisterSubsystems(registry); }

    // The target windows of the menu's entries (placeholder entries open none).
    static QSet<QString> menuWindows()
    {
        QSet<QString> windows;
        for (const mainmenu::MenuEntry& entry : mainmenu::MenuEntries()) {
            if (entry.effect != mainmenu::Effect::Placeholder && !entry.call.window.isEmpty())
                windows.insert(entry.call.window);
        }
        return windows;
    }
    static bool inStartupList(const QString& className)
    {
        return StartupWindowOrder().contains(className) || PreLoginWindowOrder().contains(className);
    }

    ProgramRegistry registry;
};

TEST_F(ProgramRegistration, EveryMenuTargetIsRegisteredOrStillAwaitingItsWindow)
{
    const QSet<QString> targets = menuWindows();
    for (const QString& window : targets) {
        const bool registered = registry.menuTargets().isRegistered(window);
        if (registered)
            EXPECT_FALSE(awaitingWindows.contains(window))
                << window.toStdString() << " is registered now: remove it from the awaiting list";
        else
            EXPECT_TRUE(awaitingWindows.contains(window))
                << window.toStdString() << " is not registered: its entries open the placeholder";
    }
    for (const QString& window : awaitingWindows)
        EXPECT_TRUE(targets.contains(window)) << window.toStdString() << " is the target of no menu entry";
}

TEST_F(ProgramRegistration, EveryRegisteredWindowIsReachable)
{
    const QSet<QString> targets = menuWindows();
    for (const QString& window : registry.windowClassNames())
        EXPECT_TRUE(inStartupList(window) || targets.contains(window))
            << window.toStdString() << " is neither in the start-up list nor opened by a menu entry";
    // The menu finds its windows in the start-up list: a registered target without a window there
    // would fall back to the placeholder.
    for (const QString& target : registry.menuTargets().registered()) {
        EXPECT_TRUE(targets.contains(target)) << target.toStdString() << " is the target of no menu entry";
        EXPECT_NE(registry.windowFactory(target), nullptr) << target.toStdString() << " has no window";
        EXPECT_TRUE(inStartupList(target)) << target.toStdString() << " is not created at start-up";
    }
}

// A subsystem reaches another's window only as a hand-off: each one that callers ask for has a window
// that the start-up creates, else the callers' actions tell the clerk that they cannot start.
TEST_F(ProgramRegistration, EveryHandOffHasItsWindowInTheStartupList)
{
    for (const QString& handOff : {BatchRunner::handOffName(), AuthorityFileWriter::handOffName()})
        EXPECT_TRUE(registry.handOffNames().contains(handOff)) << handOff.toStdString() << " has no provider";
    for (const QString& handOff : registry.handOffNames()) {
        const QString provider = registry.handOffProvider(handOff);
        EXPECT_NE(registry.windowFactory(provider), nullptr) << handOff.toStdString() << ": no window";
        EXPECT_TRUE(inStartupList(provider)) << provider.toStdString() << " is not created at start-up";
    }
}

// The modes that the other subsystems hand to the authority file writer (the person record's
// certificates, the overview's record hand-off) and the monthly return's have their writers.
TEST_F(ProgramRegistration, TheAuthorityFilesOfTheCallersModesAreRegistered)
{
    for (const QChar mode : QStringView(u"234OEF"))
        EXPECT_NE(registry.authorityFiles().writer(mode), nullptr) << QString(mode).toStdString();
    EXPECT_EQ(registry.authorityFiles().writer(QLatin1Char('5')), nullptr);
}

TEST_F(ProgramRegistration, TheCoresProceduresAreRegistered)
{
    EXPECT_NE(registry.procedures().find(QStringLiteral("ZRK_ID_SEQ_INC;1")), nullptr);
    EXPECT_NE(registry.procedures().find(QStringLiteral("zrk_lista_hozar_alarm")), nullptr);
}

TEST_F(ProgramRegistration, ThePayrollProceduresAreRegistered)
{
    for (const char* name : {"ZRK_b_szamfejta;1", "ZRK_b_szamfejtb", "ZRK_ghhalm00", "ZRK_ghhavitorlese",
                             "ZRK_gkhalm", "ZRK_W_TIDO", "ZRK_tp_01;1", "ZRK_tp_1", "ZRK_adatbazis_szt",
                             "ZRK_WK_TIDO"})
        EXPECT_NE(registry.procedures().find(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(ProgramRegistration, TheClosingProceduresAreRegistered)
{
    for (const char* name :
         {"ZRK_kifzar;1", "ZRK_naplo_beir", "ZRK_hozar", "ZRK_lista_havistat_zaraskor", "ZRK_www_tavollet"})
        EXPECT_NE(registry.procedures().find(QString::fromLatin1(name)), nullptr) << name;
}

} // namespace

#include "core/menu/MenuTable.h"
#include "core/registry/ProgramRegistry.h"
#include "core/startup/StartupWindows.h"
#include "core/startup/Subsystems.h"
#include "core/ui/HandOffs.h"
#include "platform/data/StoredProc.h"

#include <QSet>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The windows that main-menu entries open but that no subsystem has built yet: their entries open
// the placeholder window. The list only shrinks: a window joins the program by its lines in its
// subsystem's registration, and then leaves this list.
const QStringList awaitingWindows{};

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
    for (const QString& handOff : {BatchRunner::handOffName(), AuthorityFileWriter::handOffName(),
                                   T1041Writer::handOffName(), PeriodPicker::handOffName()})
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
    for (const char* name :
         {"ZRK_b_szamfejta;1", "ZRK_b_szamfejtb", "ZRK_ghhalm00", "ZRK_ghhavitorlese", "ZRK_gkhalm",
          "ZRK_W_TIDO", "ZRK_tp_01;1", "ZRK_tp_1", "ZRK_adatbazis_szt", "ZRK_WK_TIDO"})
        EXPECT_NE(registry.procedures().find(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(ProgramRegistration, TheClosingProceduresAreRegistered)
{
    for (const char* name :
         {"ZRK_kifzar;1", "ZRK_naplo_beir", "ZRK_hozar", "ZRK_lista_havistat_zaraskor", "ZRK_www_tavollet"})
        EXPECT_NE(registry.procedures().find(QString::fromLatin1(name)), nullptr) << name;
}

// Stand-ins that each subsystem owns, a few per subsystem: its registration adds them, no other one does.
const std::map<std::string, std::vector<const char*>> ownProcedures{
    {"core", {"ZRK_ID_SEQ_INC;1", "zrk_lista_hozar_alarm"}},
    {"reference", {"ZRK_IK_KERET", "ZRK_jtkezeles"}},
    {"personnel", {"ZRK_cspszam", "ZRK_bf_szabszam_2015", "ZRK_ell_bankszamlaszam", "ZRK_szt_elokeszitesbe"}},
    {"payroll", {"ZRK_b_szamfejta;1", "ZRK_ghhalm00", "ZRK_tp_01;1", "ZRK_emh_tido"}},
    {"closing",
     {"ZRK_kifzar;1", "ZRK_alairo", "ZRK_Adonemutalas", "ZRK_diak_m30_feladas", "ZRK_bak5", "ZRK_Idoanal2"}},
    {"efiling", {"ZRK_xml_nyenyi_fej", "ZRK_08_ellenor"}},
    {"posting", {"ZRK_konyvel"}},
    {"returns",
     {"ZRK_ado_m30_gyujt_2023", "ZRK_lista_ado_23M30_nyomtat", "ZRK_lista_kulonado_igazolas", "ZRK_kilap13",
      "ZRK_kilap17", "ZRK_kilap24"}},
    {"queries",
     {"ZRK_haviossz", "ZRK_lista_statisztika_havi", "ZRK_bak_x", "ZRK_jcanal", "ZRK_egyeztetolista",
      "ZRK_bak3"}},
    {"student", {}},
    {"dbadmin", {"ZRK_konvertalas_utan_fut1"}},
};

// A subsystem's registration run alone, on registries of its own.
struct AloneRegistration {
    explicit AloneRegistration(const Subsystem& subsystem) { subsystem.registration(registry); }

    ProgramRegistry registry;
    const platform::ProcedureRegistry& procedures = registry.procedures();
};

TEST(SubsystemRegistration, EachSubsystemAddsItsOwnStandInsAndDemoRows)
{
    for (const Subsystem& subsystem : Subsystems()) {
        SCOPED_TRACE(subsystem.name);
        const AloneRegistration alone(subsystem);
        EXPECT_FALSE(alone.registry.demoRows().empty()) << "its registration adds no demo rows";
        const auto own = ownProcedures.find(subsystem.name);
        ASSERT_NE(own, ownProcedures.end()) << "name a few of its stand-ins in ownProcedures";
        for (const char* name : own->second)
            EXPECT_TRUE(alone.procedures.contains(QString::fromLatin1(name))) << name;
        for (const Subsystem& other : Subsystems()) {
            if (&other == &subsystem)
                continue;
            const AloneRegistration otherAlone(other);
            for (const char* name : own->second)
                EXPECT_FALSE(otherAlone.procedures.contains(QString::fromLatin1(name)))
                    << name << " is registered by " << other.name << " too";
        }
    }
}

TEST(SubsystemRegistration, TheProgramsDemoRowsAreTheSubsystemsPartsEachOnce)
{
    ProgramRegistry program;
    RegisterSubsystems(program);

    std::map<int, std::string> owners;
    for (const Subsystem& subsystem : Subsystems()) {
        const AloneRegistration alone(subsystem);
        for (const auto& [order, rows] : alone.registry.demoRows()) {
            const auto [owner, fresh] = owners.emplace(order, subsystem.name);
            EXPECT_TRUE(fresh) << "the demo part " << order << " of " << subsystem.name
                               << " has the order of one of " << owner->second;
            EXPECT_TRUE(program.demoRows().count(order)) << subsystem.name << "'s demo part " << order;
        }
    }
    EXPECT_EQ(owners.size(), program.demoRows().size());
}

TEST(SubsystemRegistration, TwoDemoPartsWithOneOrderAreRefused)
{
    ProgramRegistry registry;
    registry.addDemoRows(10, [](const DemoTarget&) {});
    EXPECT_THROW(registry.addDemoRows(10, [](const DemoTarget&) {}), std::logic_error);
    registry.addDemoRows(20, [](const DemoTarget&) {});
    EXPECT_EQ(registry.demoRows().size(), 2u);
}

} // namespace

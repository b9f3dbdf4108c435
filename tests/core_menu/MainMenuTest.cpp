/*
 * Builds the real main menu in a plain window and checks its captions, its starting states, the
 * effect of user rights and the running of handlers, then tests separately how a modal target
 * window is waited for. Handlers are not executed: the menu gets a callback that records their
 * names, so a test can compare what would have run. Most checks go through isReachable, which
 * takes in the state of the enclosing groups as well as the item's own. Rights are applied to a
 * freshly built menu in each case, so cases do not influence one another.
 */
#include "core/menu/MainMenu.h"
#include "core/menu/MenuTable.h"
#include "core/menu/MenuTargets.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <gtest/gtest.h>

using namespace mainmenu;

namespace {

// The order of the members matters: menu takes window and its callback writes to ran, so both are
// declared first. They are built before the menu and destroyed after it.
class BuiltMenu : public ::testing::Test {
protected:
    QMainWindow window;
    QStringList ran;
    MainMenu menu{window, [this](const QString& handler) { ran << handler; }};
};

// The items of a menu as paths "sub-menu/item", in the order they stand.
QStringList paths(const QMenu& menu, const QString& prefix = {})
{
    // Recursion carries the path along: "Adó/" becomes "Adó/2023/", and its item yields
    // "Adó/2023/Beállítások". A sub-menu adds no line of its own, so an empty one would leave no
    // trace. Visibility is not looked at, so hidden items are listed too.
    QStringList result;
    for (const QAction* action : menu.actions()) {
        if (action->menu())
            result << paths(*action->menu(), prefix + action->menu()->title() + QLatin1Char('/'));
        else
            result << prefix + action->text();
    }
    return result;
}

TEST_F(BuiltMenu, GroupsAndCaptionsAsTheyStand)
{
    // Captions are compared exactly, with their odd spacing: "Járulék analitika " ends in a space,
    // " Járulék analitika II." begins with one and "Egyéni  fejlesztési terv" has two in the
    // middle. Tidying a caption here or in the menu alone breaks the test.
    const QList<std::pair<QString, QStringList>> expected{
        {"Szervezet",
         {"Szervezeti struktúra", "Pozició", "Munkahely", "Munkakör/Feladat katalógus",
          "Munkakör/Kvalifikációs katalógus", "Munkakör/Munkaköri leírás"}},
        {"Toborzás", {"Pályázatok", "Pályázók", "Levelezés", "Kiválasztás"}},
        {"Törzs",
         {"Szemelytörzs", "Jogcímtörzs", "Kódállományok karbantartása", "Bevalláshoz",
          "Törzslisták/Személytörzs lista", "Törzslisták/Jogcímtörzs lista", "Törzslisták/Bankszámos lista",
          "Törzslisták/Kódlista"}},
        {"Számfejtés",
         {"Bérszámfejtés", "Bérszámfejtés előre", "TB ellátások/Előzmények", "TB ellátások/Keresőképtelenség",
          "TB ellátások/Statisztikai jelentés", "Időkeret"}},
        {"Zárás",
         {"Bérszámfejtés zárása", "Eseti bérszámfejtés zárása", "Hónap zárása", "2024-es év zárása",
          "Felkészülés a 2010-es évre", "2024-es év előkészítése", "2013-as évhez segítség",
          "Zárások adminisztrációja"}},
        {"Kifizetés",
         {"Egyéni elszámoló lap", "Aláíró lista", "Összesítő", "Címletjegyzék", "Banki utalás",
          "Elmaradt utalások ismétlése", "Magánnyugdíjpénztár feladás", "Kifizetési utalvány"}},
        {"Könyvelés",
         {"Beállítások", "Számlaszámok karbantartása", "Lista - számlaszámok", "Jogcímek karbantartása",
          "Főkönyvi feladás/\"Libra3SMérleg\"", "Főkönyvi feladás/\"LibraCom Mérleg\"",
          "Főkönyvi feladás/\"Varial-nak\"", "Főkönyvi feladás/\"Kontír 2000\"",
          "Főkönyvi feladás/\"Feladás - xls\"", "Főkönyvi feladás/\"Kulcs feladás\"",
          "Főkönyvi feladás/SBO feladás", "Bérfelosztás", "Újrakönyvelés", "Könyvelési tételek - szervíz"}},
        {"Lekérdezések",
         {"Bér- és adókarton",
          "Bérösszesítő",
          "Kilépő dolgozó",
          "Analitikák/Jogcím analitika I.",
          "Analitikák/Jogcím analitika II",
          "Analitikák/Bértáblázat",
          "Analitikák/Időadat analitika",
          "Analitikák/Időadat analitika II",
          "Analitikák/Járulék analitika ",
          "Analitikák/Járulékok bontása",
          "Analitikák/ Járulék analitika II.",
          "Analitikák/Szabadság analitika ",
          "Analitikák/Startkártyások",
          "Analitikák/Átvételi jegyzék",
          "Analitikák/Távolléti díj",
          "Statisztikák/Havi munkaügyi adatok I.",
          "Statisztikák/Havi statisztika (2008)",
          "Statisztikák/Statisztika II.",
          "Statisztikák/Rehab statisztika",
          "Statisztikák/Szervezeti egység statisztika",
          "Statisztikák/Kifizető helyi statisztika",
          "Statisztikák/Besorolási statisztika",
          "Statisztikák/Összesítő jelentés",
          "Értesítő a szabadságokról",
          "Magánnyugdíjpénztári tagok",
          "Önkéntes nyugdíjpénztári tagok",
          "Adónemek utalása",
          "Egyedi listák/Egyeztető lista",
          "Egyedi listák/Jelenléti ív",
          "Egyedi listák/Jövedelem igazolás",
          "Egyedi listák/Munkábajárás",
          "Egyedi listák/Elvárt béremelés 2012-re",
          "Egyedi listák/Éves béradatok Excelbe",
          "08 analitika",
          "08 öszesítő",
          "Szerkeszthető listák"}},
        {"Diákfoglalkoztatás",
         {"Törzs - bérek", "Idegen cég törzs", "Teljesítés adat felvitele", "Adatok fogadása",
          "Törzsadatok fogadása", "Cégtörzs átvétel"}},
        {"Éves adatszolgáltatás",
         {"Adó/2023/Beállítások", "Adó/2023/Gyűjtés, M30-as nyomtatása",
          "Adó/2023/Nyilatkozat családi adókedvezmény érvényesítéséről", "Adó/2022/Beállítások",
          "Adó/2022/Gyűjtés, M30-as nyomtatása",
          "Adó/2022/Nyilatkozat családi adókedvezmény érvényesítéséről",
          "Járulék /2020 évi járulék igazolás "}},
        {"Munkaerő fejlesztés",
         {"Egyéni fejlesztési terv/Kvalifikációs katalógus", "Egyéni fejlesztési terv/Munkaerő kvalifikációk",
          "Egyéni fejlesztési terv/Kvalifikációs elvárások", "Egyéni fejlesztési terv/Egyéni kiértékelések",
          "Egyéni fejlesztési terv/Egyéni  fejlesztési terv", "Egyéni fejlesztési terv/Lekérdezések",
          "Rendezvény szervezés/Szervezők", "Rendezvény szervezés/Rendezvény katalógus",
          "Rendezvény szervezés/Regisztrálás", "Rendezvény szervezés/Levelezés",
          "Rendezvény szervezés/Költség kontrolling", "Rendezvény szervezés/Minőségbiztosítás",
          "Rendezvény szervezés/Lekérdezések"}},
        {"Export/Import",
         {"DURORO programnak feladás", "Adatok fogadása", "Kimentés", "Visszamentés", "Verzióváltás"}},
        {"Szervíz",
         {"Vállalat",
          "Jogcímek",
          "Pótlékok",
          "Beállítások/Számfejtési alapadatok",
          "Beállítások/Járulék százalékok",
          "Beállítások/Belépő dologzó lehetséges járulék értékei",
          "Beállítások/Adónemek utalásának beállítása",
          "Beállítások/Egyeztető lista paraméterei",
          "Beállítások/Bevalláshoz cégadatok",
          "Paraméterek",
          "Jogosultság",
          "Naptár",
          "Munkarend törzs",
          "Újrahalmozás",
          "Konvertálás",
          "Visszalépés",
          "2009 1-6 hó adó újraszámolása",
          "2009 1-6 hó visszadó újragyűjtése",
          "2010  évzárás szervíz",
          "2010-es alapszabadság ismételt megállapítása",
          "Nevek karbantartása (Szóközök miatt)"}},
        {"Jogok",
         {"Példány karbantartás", "User karbantartás", "User-Példány összerendelés", "Elemi jog",
          "Csoport karbantartás", "Elemi jog - csoport összerendelés", "Csoport-User összerendelés"}},
        {"Segítség", {"Segítség", "Névjegy", "Példány váltás", "Kilépés"}},
    };

    // actions() also returns hidden entries, so a group that is invisible at the start is still
    // counted and compared.
    const QList<QAction*> groups = menu.bar()->actions();
    // Stops the test on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(groups.size(), expected.size());
    for (qsizetype i = 0; i < groups.size(); ++i) {
        // Adds the group's caption to a failure message; the index alone would say little.
        SCOPED_TRACE(expected[i].first.toStdString());
        // Must stop the test, because the menu is dereferenced two lines further down.
        ASSERT_NE(groups[i]->menu(), nullptr);
        EXPECT_EQ(groups[i]->text(), expected[i].first);
        EXPECT_EQ(paths(*groups[i]->menu()), expected[i].second);
    }
}

// States before any rights are applied; the rights tests build on them, as a granted right does
// not open a group that starts disabled.
TEST_F(BuiltMenu, InitialStatesOfGroupsAndItems)
{
    // Looked up by internal name, not by caption; the names keep their spelling because the lookup
    // needs an exact match.
    for (const char* disabled : {"szervezet1", "Toborzs1", "Munkaerfejleszts1", "DYXOR1"})
        EXPECT_FALSE(menu.group(QString::fromLatin1(disabled))->menuAction()->isEnabled()) << disabled;
    // This group is both disabled and hidden, while the other three are only checked for being
    // disabled.
    EXPECT_FALSE(menu.group(QStringLiteral("DYXOR1"))->menuAction()->isVisible());
    EXPECT_TRUE(menu.group(QStringLiteral("Szmfejts1"))->menuAction()->isChecked());
    EXPECT_EQ(menu.group(QStringLiteral("Szmfejts1"))->menuAction()->statusTip(), QStringLiteral("számf."));
    EXPECT_EQ(menu.group(QStringLiteral("Zrs1"))->menuAction()->statusTip(), QStringLiteral("ééll"));

    // A mixture of reasons: some of these lie in a disabled group, others are closed themselves
    // inside an open one. vzrsa1 and Felkszlsa2010esvre1 are among them, so the menu does not lead
    // to them although the main window has handlers for both.
    for (const char* unreachable :
         {"Pozici1", "Plyzk1", "Lekrdezsek2", "rzs1", "vzrsa1", "Felkszlsa2010esvre1", "N2013asvhezsegtsg1",
          "Magnnyugdjpnztrnak2", "IdadatanalitikaII1", "N06081", "Szervezetiegysgstatisztika1",
          "CSATRprogramnakfelads1", "Kiments1", "Verzivlts1", "Jogosultsg1"})
        EXPECT_FALSE(menu.isReachable(QString::fromLatin1(unreachable))) << unreachable;
    // Samples from several groups, there to show that the closed entries above do not close their
    // neighbours.
    for (const char* reachable :
         {"Szemlytrzs1", "Brszmfejts1", "Hnapzrsa1", "N2010esvzrsa1", "Belltsok3", "Pnzintzeteknekfelads2",
          "Kilpdolgoz1", "Elemijogcsoportsszerendels1", "kilps2"})
        EXPECT_TRUE(menu.isReachable(QString::fromLatin1(reachable))) << reachable;
}

TEST_F(BuiltMenu, ChoosingAnItemRunsItsHandlerOnlyWhenReachable)
{
    // The item runs the handler of its action, aSzemelytorzsExecute, not a click handler named
    // after itself; Telepts1 on the next line runs its own Telepts1Click.
    EXPECT_TRUE(menu.choose(QStringLiteral("Szemlytrzs1")));
    EXPECT_TRUE(menu.choose(QStringLiteral("Telepts1")));
    EXPECT_FALSE(menu.choose(QStringLiteral("Pozici1")));
    // The exact list shows two things at once: the refused Pozici1 recorded nothing, and each
    // accepted choice ran its handler once, in the order chosen.
    EXPECT_EQ(ran, (QStringList{"aSzemelytorzsExecute", "Telepts1Click"}));
}

// Only denied steers the case; the other two lists are samples, so an item missing from both is
// simply not checked.
struct RightsCase {
    const char* name;
    QStringList denied;
    QStringList unreachable;
    QStringList reachable;
};

// Turns each case name into part of the test's name, so it must be unique in the table and free of
// spaces and hyphens.
struct CaseName {
    std::string operator()(const ::testing::TestParamInfo<RightsCase>& info) const { return info.param.name; }
};

class MenuRights : public BuiltMenu, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(MenuRights, GroupsAndActionsFollowTheRights)
{
    const RightsCase& c = GetParam();
    QStringList asked;
    // The callback answers true to grant a right. Whatever is not listed as denied is granted, so
    // an empty list means full rights.
    menu.applyRights([&](const QString& right) {
        asked << right;
        return !c.denied.contains(right);
    });
    // Repeated questions count as well, so asking for one right twice would raise the number. The
    // total is the same in each case, which means that a denied group does not cut short the
    // questions about the actions.
    EXPECT_EQ(asked.size(), 25); // twelve groups, thirteen actions
    for (const QString& item : c.unreachable)
        EXPECT_FALSE(menu.isReachable(item)) << item.toStdString();
    for (const QString& item : c.reachable)
        EXPECT_TRUE(menu.isReachable(item)) << item.toStdString();
}

// A denial has to close its own entries and leave the neighbours alone. In NoBankTransfer, for
// example, AKIFIZ closes Pnzintzeteknekfelads2 while three other payment items stay reachable.
// EverythingDenied names just the twelve group rights and no action right, which is enough to
// close the sampled items.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuRights,
    ::testing::Values(
        // Every right granted: the groups that start disabled stay so, the student group stays hidden.
        RightsCase{"AllGranted",
                   {},
                   {"Pozici1", "rzs1", "Plyzatok1"},
                   {"Szemlytrzs1", "Kdlista1", "ppnzszmfejts1", "Hnapzrsa1", "Pnzintzeteknekfelads2",
                    "Belltsok1", "Brsszest1", "Belltsok3", "Adatokfogadsa1", "Telepts1", "mPld", "kilps2"}},
        // A group switched off closes every entry in it, whatever the action rights are.
        RightsCase{"NoTorzsGroup",
                   {"MENU_TORZS"},
                   {"Szemlytrzs1", "Jogcmtrzs1", "Szemlytrzslista1"},
                   {"Brszmfejts1", "Alrlista1"}},
        RightsCase{
            "NoSubMenu", {"MENU_TB"}, {"ppnzszmfejts1", "Statisztikaijelents1"}, {"Brszmfejts1", "Idkeret1"}},
        // An action switched off closes its item inside an enabled group.
        RightsCase{"NoBankTransfer",
                   {"AKIFIZ"},
                   {"Pnzintzeteknekfelads2"},
                   {"Alrlista1", "Elmaradtutalsokismtlse1", "Kifizetsiutalvny1"}},
        RightsCase{"ClosingButNoPayment",
                   {"MENU_KIFIZETES"},
                   {"Egynielszmollap1", "Kifizetsiutalvny1"},
                   {"Hnapzrsa1", "Brszmfejtszrsa1"}},
        // The entries without a right stay open for everybody.
        RightsCase{"EverythingDenied",
                   {"MENU_TORZS", "MENU_TORZSLISTA", "MENU_SZAMFEJTES", "MENU_ZARAS", "MENU_KIFIZETES",
                    "MENU_KONYVELES", "MENU_LEKERDEZESEK", "MENU_DYXOR1", "MENU_EVESADAT", "MENU_FELADASOK",
                    "MENU_SZERVIZ", "MENU_TB"},
                   {"Szemlytrzs1", "Brszmfejts1", "Hnapzrsa1", "Telepts1", "Adatokfogadsa1"},
                   {"mPld", "Segtsg1", "Nvjegy1", "Pldnyvlts1", "kilps2"}}),
    CaseName());

TEST_F(BuiltMenu, ActionSwitchedOffClosesItsItem)
{
    // Switches the action itself, without going through applyRights, to show that the item follows
    // its action at any later time too.
    menu.action(QStringLiteral("aBerszamfejt"))->setEnabled(false);
    EXPECT_FALSE(menu.isReachable(QStringLiteral("Brszmfejts1")));
    // Reachability and the item's own enabled state are checked separately, as an item in a closed
    // group could be unreachable for another reason.
    EXPECT_FALSE(menu.item(QStringLiteral("Brszmfejts1"))->isEnabled());
    // The neighbouring item hangs on a different action and must not be affected.
    EXPECT_TRUE(menu.isReachable(QStringLiteral("Brszmfejtselre1")));
}

// Both timers need a running event loop, so they fire while ShowTargetWindow waits. The first
// minimises the window; the second, started from inside the first, closes it on a later turn of
// the loop.
TEST(ShowTargetWindow, AModalPlainWindowIsWaitedForThroughMinimisingUntilItCloses)
{
    QWidget window;
    // Tells the two endings apart: if the wait ended on minimising, the call would return before
    // the inner timer fired and this would still be false.
    bool closedByUser = false;
    // The window is the timer's context object, so a pending call is dropped if the window is
    // destroyed first.
    QTimer::singleShot(0, &window, [&] {
        window.showMinimized();
        QTimer::singleShot(0, &window, [&] {
            closedByUser = true;
            window.close();
        });
    });
    // Returns only when the wait is over; the flag below is therefore read after the close and not
    // during it.
    ShowTargetWindow(window, true);
    EXPECT_TRUE(closedByUser);
    EXPECT_FALSE(window.isVisible());
}

} // namespace

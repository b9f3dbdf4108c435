/*
 * Checks the static main menu table for consistency, without building a window. The tests walk the
 * lists from MenuEntries(), MenuGroups() and MenuActions() and follow the names that link them: an
 * entry to its parent group and its action, a group to its parent, a right to what it switches.
 * The last test pins preconditions and call settings of selected entries.
 */
#include "core/menu/MenuTable.h"
#include "core/rights/RightNames.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace mainmenu;

namespace {

int boundCount()
{
    int n = 0;
    for (const MenuEntry& e : MenuEntries())
        n += e.isBound() ? 1 : 0;
    return n;
}

TEST(MenuTable, HandlersAndObjectsAreUniqueAndHang)
{
    QSet<QString> handlers;
    QSet<QString> objects;
    for (const MenuEntry& e : MenuEntries()) {
        EXPECT_FALSE(handlers.contains(e.handler)) << e.handler.toStdString();
        handlers.insert(e.handler);
        if (!e.isBound())
            continue;
        // Checked for bound entries only, since the unbound ones were skipped above; handler names
        // must be unique across both kinds.
        EXPECT_FALSE(objects.contains(e.objectName)) << e.objectName.toStdString();
        objects.insert(e.objectName);
        EXPECT_NE(FindGroup(e.parent), nullptr) << e.objectName.toStdString();
        if (!e.action.isEmpty()) {
            EXPECT_NE(FindAction(e.action), nullptr) << e.objectName.toStdString();
        }
    }
    // 153 bound and 69 unbound make 222 entries, so adding, removing or binding one means changing
    // these numbers.
    EXPECT_EQ(boundCount(), 153);
    EXPECT_EQ(MenuEntries().size() - boundCount(), 69);
    for (const MenuGroup& g : MenuGroups()) {
        if (!g.parent.isEmpty()) {
            EXPECT_NE(FindGroup(g.parent), nullptr) << g.objectName.toStdString();
        }
    }
}

TEST(MenuTable, EveryActionHasItsItemAndHandler)
{
    ASSERT_EQ(MenuActions().size(), 22);
    for (const MenuAction& a : MenuActions()) {
        bool bound = false;
        // Name and handler must match on the same entry; two entries that each match one half do
        // not count.
        for (const MenuEntry& e : MenuEntries())
            bound = bound || (e.action == a.name && e.handler == a.handler);
        EXPECT_TRUE(bound) << a.name.toStdString();
    }
}

// Each right that the main window tests switches exactly one group or one action.
TEST(MenuTable, EachRightSwitchesOneGroupOrAction)
{
    for (const QString& right : MenuGroupRightNames()) {
        int groups = 0;
        for (const MenuGroup& g : MenuGroups())
            groups += g.right == right ? 1 : 0;
        EXPECT_EQ(groups, 1) << right.toStdString();
    }
    for (const QString& right : MenuActionRightNames()) {
        int actions = 0;
        for (const MenuAction& a : MenuActions())
            actions += a.right == right ? 1 : 0;
        EXPECT_EQ(actions, 1) << right.toStdString();
    }
    // These actions carry no right, so no right can switch them off.
    for (const char* free : {"aBerszamfejt", "aSegitseg", "aNevjegy", "aPeldanyValtas", "aKilepes", "aEjog"})
        EXPECT_TRUE(FindAction(QString::fromLatin1(free))->right.isEmpty()) << free;
}

TEST(MenuTable, PreconditionsInTheirOrderWithTheirRefusals)
{
    // Collects the keys in stored order, and the list comparison below is order sensitive. The
    // handler must exist in the table, because the result of FindEntry() is dereferenced at once.
    const auto keys = [](const char* handler) {
        QStringList k;
        for (const Precondition& p : FindEntry(QString::fromLatin1(handler))->preconditions)
            k << p.key;
        return k;
    };
    EXPECT_EQ(keys("aSzemelytorzsExecute"), (QStringList{"KIFIZETO", "SZERVHELY", "FEOR"}));
    EXPECT_EQ(keys("aBerszamfejtExecute"), (QStringList{"SZEMELY", "JOGCIM"}));
    EXPECT_EQ(keys("Brszmfejtselre1Click"), (QStringList{"SZEMELY", "JOGCIM"}));
    EXPECT_EQ(keys("aEjogCsoportExecute"), (QStringList{"EJOG", "ECSOPORT"}));
    EXPECT_EQ(keys("Csaldiptlk1Click"), QStringList{"SZEMELY"});
    EXPECT_EQ(keys("aKifizMFExecute"), QStringList{"BANKKOD"});
    // The 2023 settings count the rows of 2021.
    EXPECT_EQ(FindEntry(QStringLiteral("Belltsok3Click"))->preconditions,
              QList<Precondition>{TaxYearPrecondition(2021, true)});
    // The call passes 2021 while the first key ends in 2020, so the two years must not be aligned.
    EXPECT_EQ(FindEntry(QStringLiteral("Belltsok11Click"))->call.value, QStringLiteral("2021"));
    EXPECT_EQ(FindEntry(QStringLiteral("Belltsok11Click"))->preconditions.first().key,
              QStringLiteral("ZRK_ADO_GYF2020"));
    EXPECT_TRUE(FindEntry(QStringLiteral("GyjtsListk1Click"))->call.modal);
    EXPECT_FALSE(FindEntry(QStringLiteral("GyjtsListk2010Click"))->call.modal);
}

} // namespace

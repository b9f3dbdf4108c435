/*
 * Tests the switch of a running session to another instance without any window. The list of
 * instances comes from the common database and depends on the user; switchTo then moves the
 * session names and the connection together and records the change. Two kinds of failure are told
 * apart: a target database that does not open is reported in the outcome, while an error during
 * the later reconnection is thrown. Either way the session must end up where it started, with no
 * history row.
 */
#include "InstanceTestBed.h"

#include "core/instance/InstanceSwitch.h"
#include "core/session/SessionState.h"
#include "platform/data/DbError.h"

#include <gtest/gtest.h>

namespace {

// Keeps the order of the pairs, so the comparisons also check the sorting by name.
QStringList names(const QList<InstancePair>& pairs)
{
    QStringList result;
    for (const InstancePair& pair : pairs)
        result << pair.name;
    return result;
}

using InstanceSwitching = testsupport::InstanceTestBed;

// The user sees the linked instances that are not barred. Being an administrator lifts the need
// for a link, which adds Idegen Kft., but not the bar: Tiltott Zrt. is absent from both lists.
// Hiányzó Kft. is offered although its database does not exist, so listing does not try to
// connect.
TEST_F(InstanceSwitching, OffersTheOpenInstancesOfTheUserOrAllToAnAdministrator)
{
    InstanceSwitch instanceSwitch(dm());
    EXPECT_EQ(names(instanceSwitch.instances()),
              (QStringList{QStringLiteral("Demo Kft."), QStringLiteral("Hiányzó Kft."),
                           QStringLiteral("Második Bt.")}));

    SetAdminFlag(true);
    EXPECT_EQ(names(instanceSwitch.instances()),
              (QStringList{QStringLiteral("Demo Kft."), QStringLiteral("Hiányzó Kft."),
                           QStringLiteral("Idegen Kft."), QStringLiteral("Második Bt.")}));
}

TEST_F(InstanceSwitching, QueryOnlyUserSeesNoInstance)
{
    // Replaces the signed-in user 7 by a query-only session whose user id -1 has no links.
    SetSessionUser(QStringLiteral("Demo Kft."), QStringLiteral("LEKERDEZO"));
    SetUserId(-1);
    SetAdminFlag(false);
    SetReadOnlySession(true);
    EXPECT_TRUE(InstanceSwitch(dm()).instances().isEmpty());
}

TEST_F(InstanceSwitching, OnlyAnotherInstanceMayBeChosen)
{
    // The current instance is refused, which would otherwise mean reconnecting to the same place.
    EXPECT_FALSE(InstanceSwitch::mayChoose({QStringLiteral("Demo Kft."), instance->name()}));
    EXPECT_TRUE(InstanceSwitch::mayChoose({QStringLiteral("Második Bt."), second->name()}));
}

TEST_F(InstanceSwitching, MovesSessionAndConnectionAndRecordsTheSwitch)
{
    // Remembered before the switch, because the common database must stay the same while the
    // instance database changes.
    const QString commonDb = MasterDb();
    const InstanceSwitch::Outcome outcome =
        InstanceSwitch(dm()).switchTo({QStringLiteral("Második Bt."), second->name()});

    EXPECT_TRUE(outcome.switched);
    EXPECT_TRUE(outcome.message.isEmpty());
    EXPECT_EQ(InstanceDb(), second->name());
    EXPECT_EQ(InstanceName(), QStringLiteral("Második Bt."));
    EXPECT_EQ(UserName(), QStringLiteral("TESZT"));
    EXPECT_EQ(MasterDb(), commonDb);
    // Read from a table of the instance database, so it proves that the connection has moved and
    // not just the session's names.
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWHN")), QStringLiteral("Második Bt.")); // the new instance
    // The common database keeps the last instance per user, stored as the database name and not as
    // the displayed name.
    EXPECT_EQ(dm().GetCommonParam(QStringLiteral("USER_LOG"), QStringLiteral("TESZT")), second->name());
    EXPECT_FALSE(commonValue(QStringLiteral("SELECT lmd FROM zrk_param WHERE kod = 'USER_LOG'")).isNull());
    // The history entry holds the database name followed by a space and a hash sign.
    EXPECT_EQ(
        commonValue(QStringLiteral("SELECT ceg FROM zrk_belepes WHERE kod = 'USER_LOG' AND nev = 'TESZT'"))
            .toString(),
        second->name() + QStringLiteral(" #"));
    EXPECT_FALSE(commonValue(QStringLiteral("SELECT lmd FROM zrk_belepes")).isNull());
}

TEST_F(InstanceSwitching, DatabaseThatDoesNotOpenChangesNothing)
{
    // No exception is expected here: the caller gets a flag and a message ready to show.
    const InstanceSwitch::Outcome outcome =
        InstanceSwitch(dm()).switchTo({QStringLiteral("Hiányzó Kft."), missingDatabase()});

    EXPECT_FALSE(outcome.switched);
    EXPECT_EQ(outcome.message,
              QStringLiteral("Nem sikerült a zz_nincs_ilyen_adatbazis példányba csatlakozni !"));
    EXPECT_EQ(InstanceDb(), instance->name());
    EXPECT_EQ(InstanceName(), QStringLiteral("Demo Kft."));
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWHN")), QStringLiteral("Demo Kft."));
    // A failed attempt must not be recorded as a switch.
    EXPECT_EQ(historyRows(), 0);
}

TEST_F(InstanceSwitching, FailedReconnectionGoesBackToTheOldInstance)
{
    // The shared pay-element master names a database that does not exist: the reconnection fails.
    commonSql(QStringLiteral(
        "INSERT INTO zrk_param (kod, nev, ertek) VALUES ('JOGCIM', 'PELDANY', 'zz_nincs_ilyen_adatbazis')"));

    // The target itself opens this time, and the failure comes from the other database that the
    // reconnection needs. It reaches the caller as an exception, so there is no outcome to
    // examine.
    EXPECT_THROW(InstanceSwitch(dm()).switchTo({QStringLiteral("Második Bt."), second->name()}),
                 platform::DbError);
    EXPECT_EQ(InstanceDb(), instance->name());
    EXPECT_EQ(InstanceName(), QStringLiteral("Demo Kft."));
    // Reading the setting needs a working connection, so this also shows that the old one was
    // restored and not merely the names.
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWHN")), QStringLiteral("Demo Kft."));
    EXPECT_EQ(historyRows(), 0);
}

} // namespace

/*
 * Fills the fields of the contribution rates window, closes it with one of its two buttons and
 * checks the rows of the settings table. The window only updates rows that exist, so the first
 * test makes sure that each key has an empty row before it counts how many rows gained a value.
 * The field names are built from a kind, 1 to 5, and a suffix, the same pair that the keys are
 * made of. The other tests cover a key whose row is gone, the keys that a field accepts, and
 * leaving without a save.
 */
#include "reference/settings/TfTelepitJarSzaz.h"

#include "core/ui/OpenForms.h"
#include "platform/data/Query.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reference/settings/ContributionDefaults.h"
#include "tests/reference_settings/SettingsWindowFixture.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

class TfTelepitJarSzazTest : public testsupport::SettingsWindowFixture<TfTelepitJarSzaz> {
protected:
    QLineEdit& field(const QString& name) const { return driver->get<QLineEdit>(name); }
};

// Every key the window writes has its row in a new instance, so every field is stored.
TEST_F(TfTelepitJarSzazTest, EveryFieldIsStoredUnderItsOwnKey)
{
    open();
    EXPECT_EQ(OpenFormCount(), 1);
    const QStringList keys = contributiondefaults::allKeys();
    ASSERT_EQ(keys.size(), 85);
    EXPECT_EQ(keys.first(), QStringLiteral("PW1DEJ_S"));
    EXPECT_EQ(keys.last(), QStringLiteral("PW5ALKMIN2"));
    // The row has to exist, or the save would pass over the key, and has to be without a value, or
    // the count of valued rows below would not grow by 85.
    for (const QString& key : keys) {
        platform::Query row(
            dm().adoPeldany,
            QStringLiteral("SELECT COUNT(*) FROM zrk_puy WHERE nev = :nev AND kod IS NULL AND tipus = 'C'"));
        row.bind(QStringLiteral("nev"), key);
        row.open();
        EXPECT_EQ(row.field(0).asInt(), 1) << key.toStdString();
    }
    int n = 0;
    for (int kind = 1; kind <= 5; ++kind) {
        for (const contributiondefaults::Suffix& s : contributiondefaults::suffixes()) {
            const QString name = contributiondefaults::fieldName(kind, s.suffix);
            const QString value =
                s.input == contributiondefaults::Input::YesNo ? QStringLiteral("I") : QString::number(++n);
            field(name).setText(value);
        }
    }
    // Kind 5's two tax credits are separate keys.
    field(QStringLiteral("e5Aadojo")).setText(QStringLiteral("N"));
    // Settings that other parts of the schema seed with a value stay as they are.
    const int valuedBefore =
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_puy WHERE kod IS NOT NULL"));
    driver->press(QStringLiteral("BitBtn1"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(OpenFormCount(), 0);
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PW1DEJ_S")), QStringLiteral("1"));
    // The last field filled holds the final value of n, as the first holds 1.
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PW5ALKMIN2")), QString::number(n));
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PW5AADOJO")), QStringLiteral("N"));
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PW5KADOJO")), QStringLiteral("I"));
    // A lower count would mean that a key was passed over, a higher one that the save gave a value
    // to a foreign row.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_puy WHERE kod IS NOT NULL")),
              valuedBefore + 85);
}

TEST_F(TfTelepitJarSzazTest, KeyWithoutARowShowsEmptyAndStoresNothing)
{
    // Stored first and then deleted behind the window's back: the field must follow the missing
    // row and not the earlier value 10.
    dm().StoreSetting(QStringLiteral("PW2DNJ_S"), QStringLiteral("C"), QStringLiteral("10"), 5);
    instanceSql(QStringLiteral("DELETE FROM zrk_puy WHERE nev = 'PW2DNJ_S'"));
    instanceSql(QStringLiteral("UPDATE zrk_puy SET kod = '18.5' WHERE nev = 'PW1DTB_S'"));
    open();
    EXPECT_EQ(field(QStringLiteral("e1Dtb_s")).text(), QStringLiteral("18.5"));
    EXPECT_TRUE(field(QStringLiteral("e2Dnj_s")).text().isEmpty());
    field(QStringLiteral("e2Dnj_s")).setText(QStringLiteral("9"));
    driver->press(QStringLiteral("BitBtn1"));
    // The typed 9 finds no row to update and none is inserted, while the keys that have a row are
    // still saved.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_puy WHERE nev = 'PW2DNJ_S'")), 0);
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PW1DTB_S")), QStringLiteral("18.5"));
}

TEST_F(TfTelepitJarSzazTest, RateFieldsTakeDigitsPointAndSemicolonOnly)
{
    open();
    QLineEdit& rate = field(QStringLiteral("e1Dej_s"));
    rate.setFocus();
    // The comma and the letter are dropped one by one as they are typed: 1, 7, point, 5 and
    // semicolon remain.
    QTest::keyClicks(&rate, QStringLiteral("1,7a.5;"));
    EXPECT_EQ(rate.text(), QStringLiteral("17.5;"));
    QLineEdit& credit = field(QStringLiteral("e3Aadojo"));
    credit.setFocus();
    QTest::keyClicks(&credit, QStringLiteral("nI"));
    EXPECT_EQ(credit.text(), QStringLiteral("I"));
    // The field exists for kind 1 too, but it is kept out of sight.
    EXPECT_FALSE(field(QStringLiteral("e1Kadojo")).isVisible());
    // This button leaves without saving, so the rate typed above does not reach the store.
    driver->press(QStringLiteral("BitBtn2"));
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PW1DEJ_S")), QString());
}

} // namespace

/*
 * Checks how three groups of payroll settings are read from and written to the key rows of
 * zrk_puy, without any window. The groups treat a missing row differently: the role settings
 * create it, the first allowance categories and most declaration keys are only updated, and the
 * activity code is inserted. The tests therefore delete or add single rows before a save, then
 * look at the value, type, length and row count afterwards. They work on the fixture's instance
 * database, which the base SetUp has to prepare before a row is added.
 */
#include "core/settings/InstanceSettings.h"
#include "reference/payrollsettings/AllowanceCategories.h"
#include "reference/payrollsettings/DeclarationData.h"
#include "reference/payrollsettings/RoleSettings.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

class PayrollSettingsTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        instanceSql(
            QStringLiteral("INSERT INTO zrk_jt (jogcim, nev) VALUES (301, 'Egészségbiztosítási járulék')"));
    }
    // Builds a new reader for each call, so nothing held by an earlier one can hide what a save
    // has just written.
    QString stored(const QString& key) { return InstanceSettings(dm().adoPeldany).read(key); }
    AllowanceCategories allowances()
    {
        // The id source is a lambda that captures the fixture, so the returned object must not
        // outlive the test.
        return {dm().adoPeldany, [this] { return dm().NextId(); }};
    }
    DeclarationData declaration()
    {
        return {dm().adoPeldany, [this] { return dm().NextId(); }};
    }
    int rows(const QString& key)
    {
        // Counting rows tells a missing key from one stored empty, which stored() alone cannot:
        // both read as an empty string.
        return instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_puy WHERE nev = '%1'").arg(key));
    }
};

TEST_F(PayrollSettingsTest, RoleSettingsKnowTheirFortyFiveKeysOnce)
{
    EXPECT_EQ(RoleSettings::loadOrder().size(), 45);
    EXPECT_EQ(RoleSettings::keys().size(), 45);
    // With equal sizes, finding each key in the load order makes the two lists the same set,
    // provided keys() repeats none.
    for (const RoleSettings::Key& key : RoleSettings::keys())
        EXPECT_TRUE(RoleSettings::loadOrder().contains(key.key)) << key.key.toStdString();
}

TEST_F(PayrollSettingsTest, TheFirstSaveCreatesMissingRoleKeysAndStoresTheValues)
{
    // This row has type 'C' and value '9' on purpose: the save must replace the value, leave the
    // type alone and add no second row.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (5, 'PWEULE', 'C', '9', 4)"));
    QHash<QString, QString> values;
    values.insert(QStringLiteral("PWEULE"), QStringLiteral("301"));
    values.insert(QStringLiteral("PWBETEGSZABADSAGOK"), QStringLiteral("210,211"));
    values.insert(QStringLiteral("PWNYTFKI"), QStringLiteral("17"));
    values.insert(QStringLiteral("PWNYTVI"), QStringLiteral("18"));
    RoleSettings(dm().adoPeldany).save(values);

    // Every role key but the one that was there is created with type 'N'.
    QStringList roleKeys;
    // Quotes each key for the IN list, as in 'A','B'. Of the 45 keys, PWEULE keeps type 'C', which
    // leaves 44 of type 'N'.
    for (const QString& key : RoleSettings::loadOrder())
        roleKeys << QLatin1Char('\'') + key + QLatin1Char('\'');
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_puy WHERE tipus = 'N' AND nev IN (%1)")
                                .arg(roleKeys.join(QLatin1Char(',')))),
              44);
    EXPECT_EQ(rows(QStringLiteral("PWEULE")), 1);
    EXPECT_EQ(stored(QStringLiteral("PWEULE")), QStringLiteral("301"));
    EXPECT_EQ(stored(QStringLiteral("PWBETEGSZABADSAGOK")), QStringLiteral("210,211"));
    EXPECT_EQ(stored(QStringLiteral("PWNYTFKI")), QStringLiteral("17"));
    EXPECT_EQ(stored(QStringLiteral("PWNYTVI")), QStringLiteral("18"));
    // A created key: type 'N', length 8; the key not typed is stored empty.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT tipus FROM zrk_puy WHERE nev = 'PW_IK_jogcim'")).toString(),
        QStringLiteral("N"));
    // instanceCount returns the first column as a number, so here it reads the length itself and
    // counts nothing.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT hossz FROM zrk_puy WHERE nev = 'PW_IK_jogcim'")), 8);
    // QString() compares equal to a null and to an empty string, so this check does not tell which
    // of the two was stored.
    EXPECT_EQ(stored(QStringLiteral("PWKTUL1")), QString());
    // The old row keeps its own type.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT tipus FROM zrk_puy WHERE nev = 'PWEULE'")).toString(),
              QStringLiteral("C"));
}

TEST_F(PayrollSettingsTest, ElementNames)
{
    const RoleSettings settings(dm().adoPeldany);
    // Empty and "0" both mean that no element is chosen and get a fixed text. A code that names
    // nothing, such as 302 or 12a, gets an empty name, so callers can tell the two cases apart.
    EXPECT_EQ(settings.elementName(QString()), RoleSettings::noElement);
    EXPECT_EQ(settings.elementName(QStringLiteral("0")), RoleSettings::noElement);
    EXPECT_EQ(settings.elementName(QStringLiteral("301")), QStringLiteral("Egészségbiztosítási járulék"));
    EXPECT_EQ(settings.elementName(QStringLiteral("302")), QString());
    EXPECT_EQ(settings.elementName(QStringLiteral("12a")), QString());
}

TEST_F(PayrollSettingsTest, AllowancePercentagesOfTheFirstCategoriesAreOnlyUpdated)
{
    // The seeded rows of the first three categories; one of them removed.
    instanceSql(QStringLiteral("DELETE FROM zrk_puy WHERE nev = 'PWMUPO2'"));
    QHash<QString, QString> values;
    // Keys ending in N hold names, the others percentages. Each name contains its own key, so a
    // name stored under the wrong key would show up when read back.
    for (const QString& key : AllowanceCategories::allKeys())
        values.insert(key,
                      key.endsWith(QLatin1Char('N')) ? QStringLiteral("Név ") + key : QStringLiteral("50"));
    // This is the key PWMUPO7, checked below: its row exists but its kod is NULL.
    values.insert(AllowanceCategories::shiftKey(7), QString());
    allowances().save(values);

    EXPECT_EQ(stored(QStringLiteral("PWTULO1")), QStringLiteral("50"));
    EXPECT_EQ(stored(QStringLiteral("PWMUPO3")), QStringLiteral("50"));
    // A value was passed for this key too, but an update finds no row to change and none is
    // created.
    EXPECT_EQ(rows(QStringLiteral("PWMUPO2")), 0);
    EXPECT_EQ(stored(QStringLiteral("PWTULO_IK_N")), QStringLiteral("Név PWTULO_IK_N"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT hossz FROM zrk_puy WHERE nev = 'PWMUPO10N'")), 80);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT hossz FROM zrk_puy WHERE nev = 'PWTULO7'")), 3);
    // An empty percentage is stored as NULL.
    EXPECT_EQ(rows(QStringLiteral("PWMUPO7")), 1);
    EXPECT_TRUE(instanceValue(QStringLiteral("SELECT kod FROM zrk_puy WHERE nev = 'PWMUPO7'")).isNull());

    const QHash<QString, QString> back = allowances().load();
    for (const QString& key : AllowanceCategories::allKeys()) {
        // These two cannot come back as the plain value given: one has no row and the other was
        // saved empty.
        if (key != QLatin1String("PWMUPO2") && key != QLatin1String("PWMUPO7")) {
            EXPECT_EQ(back.value(key), values.value(key)) << key.toStdString();
        }
    }
}

TEST_F(PayrollSettingsTest, DeclarationDataUpdatesSeededKeysAndInsertsTheActivityCode)
{
    instanceSql(QStringLiteral("DELETE FROM zrk_puy WHERE nev = 'PWLCIMV'"));
    QHash<QString, QString> values;
    // Fills each updatable key first, so that the three inserts below replace or add only the
    // values the checks look at.
    for (const QString& key : DeclarationData::updatedKeys())
        values.insert(key, QStringLiteral("x"));
    values.insert(QStringLiteral("PWK_SZEM"), QStringLiteral("Kovács Éva"));
    // The row of this key was deleted above, so the value is dropped by the save and the key stays
    // missing.
    values.insert(QStringLiteral("PWLCIMV"), QStringLiteral("Szeged"));
    values.insert(DeclarationData::activityKey, QStringLiteral("6920"));
    declaration().save(values);

    EXPECT_EQ(stored(QStringLiteral("PWK_SZEM")), QStringLiteral("Kovács Éva"));
    EXPECT_EQ(rows(QStringLiteral("PWLCIMV")), 0);
    EXPECT_EQ(stored(QStringLiteral("PWTEAOR")), QStringLiteral("6920"));
    // The activity code takes the other path: its row is checked for the type and length that the
    // save gives it.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT tipus FROM zrk_puy WHERE nev = 'PWTEAOR'")).toString(),
              QStringLiteral("C"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT hossz FROM zrk_puy WHERE nev = 'PWTEAOR'")), 8);
    // Loading with the row missing gives an empty value, not an error.
    EXPECT_EQ(declaration().load().value(QStringLiteral("PWLCIMV")), QString());
}

TEST_F(PayrollSettingsTest, TheAddressLineKeepsBothBlanksAroundAnEmptyPart)
{
    // The town, PWCIMV, is left without a value. Postcode, blank, empty town, blank, street gives
    // the two blanks in the expected line.
    dm().StoreSetting(QStringLiteral("PWCIMI"), QStringLiteral("C"), QStringLiteral("1051"), 4);
    dm().StoreSetting(QStringLiteral("PWCIMU"), QStringLiteral("C"), QStringLiteral("Nádor utca 7."), 30);
    EXPECT_EQ(declaration().companyAddress(), QStringLiteral("1051  Nádor utca 7."));
}

} // namespace

#include "core/admin/InstanceRegister.h"
#include "core/login/LoginDirectory.h"
#include "tests/core_instance/InstanceTestBed.h"

#include <gtest/gtest.h>

namespace {

using Mode = InstanceRegister::Mode;
using Field = InstanceRegister::Field;

// Restarts the common id counter at 100, so the first id handed out is 101 and cannot meet the low
// ids of the test bed.
class InstanceRegisterTest : public testsupport::InstanceTestBed {
protected:
    void SetUp() override
    {
        InstanceTestBed::SetUp();
        // The test bed wrote its instances with ids of its own; new ones come after them.
        commonSql(QStringLiteral("DELETE FROM zrk_param WHERE kod = 'ZRK' AND nev = 'ID'"));
        commonSql(QStringLiteral("INSERT INTO zrk_param (kod, nev, ertek) VALUES ('ZRK', 'ID', '100')"));
    }

    // The session's own connection test, counting its calls.
    InstanceRegister instances()
    {
        // The third argument takes the place of the real connection test. It compares names only
        // and accepts the two databases of the test bed, so no connection is opened. The callbacks
        // capture the fixture, hence the register must not outlive it.
        return InstanceRegister(
            dm().adoKozos, [this] { return dm().NextCommonId(); },
            [this](const QString& database) {
                ++tests;
                tested = database;
                return database == second->name() || database == instance->name();
            });
    }

    // Starts at zero for each case, since the framework creates a new fixture object per test.
    int tests = 0;
    QString tested;
};

// One entry to validate, with the expected message, the field it belongs to and the number of
// connection attempts.
struct RefusalCase {
    const char* label;
    Mode mode;
    int id;
    const char* name;
    const char* physical; // "@second" stands for the second instance's database
    const char* message;  // empty: accepted
    Field field;
    // Zero shows that the answer was reached without trying the database.
    int connectionTests;
};

class Validation : public InstanceRegisterTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Validation, ChecksInOrder)
{
    const RefusalCase& c = GetParam();
    InstanceRegister::Entry entry;
    entry.id = c.id;
    entry.name = QString::fromUtf8(c.name);
    entry.physical = QString::fromUtf8(c.physical);
    // The name of that database is known only at run time, so the constant table carries a marker
    // that is replaced here.
    if (entry.physical == QLatin1String("@second"))
        entry.physical = second->name();
    const InstanceRegister::Refusal refusal = instances().validate(c.mode, entry);
    EXPECT_EQ(refusal.message, QString::fromUtf8(c.message));
    EXPECT_EQ(refusal.field, c.field);
    EXPECT_EQ(tests, c.connectionTests);
}

// " mAsTeR " is refused, so blanks and case do not matter for reserved names. On insert the
// connection is tried before the duplicate search, hence one attempt for DuplicateNameOnInsert. An
// update does not try it at all: instance 4 can be renamed though its database is missing. Two
// instances may share a physical database, but not a display name.
INSTANTIATE_TEST_SUITE_P(
    InstanceRegister, Validation,
    ::testing::Values(
        RefusalCase{"EmptyName", Mode::Insert, 0, "  ", "@second", "Kötelező kitölteni !", Field::Name, 0},
        RefusalCase{"EmptyPhysical", Mode::Insert, 0, "Új Kft.", " ", "Kötelező kitölteni !", Field::Physical,
                    0},
        RefusalCase{"MasterAnyCase", Mode::Insert, 0, "Új Kft.", " mAsTeR ",
                    "Ezt a példányt nem használhatja !", Field::Physical, 0},
        RefusalCase{"CommonDatabase", Mode::Update, 2, "Második Bt.", "zrk_quvex",
                    "Ezt a példányt nem használhatja !", Field::Physical, 0},
        RefusalCase{"MissingDatabase", Mode::Insert, 0, "Új Kft.", "zz_nincs", "A connect nem sikerült !",
                    Field::Physical, 1},
        RefusalCase{"RenameDoesNotConnect", Mode::Update, 4, "Hiányzó Kft. új néven",
                    "zz_nincs_ilyen_adatbazis", "", Field::None, 0},
        RefusalCase{"DuplicateNameOnInsert", Mode::Insert, 0, "Második Bt.", "@second",
                    "Ilyen néven már rögzített adatbázist !", Field::Name, 1},
        RefusalCase{"DuplicateNameOnRename", Mode::Update, 1, "Második Bt.", "@second",
                    "Ilyen néven már rögzített adatbázist !", Field::Name, 0},
        RefusalCase{"OwnNameKept", Mode::Update, 2, "Második Bt.", "@second", "", Field::None, 0},
        RefusalCase{"SharedPhysicalDatabase", Mode::Insert, 0, "Harmadik néven", "@second", "", Field::None,
                    1}),
    [](const ::testing::TestParamInfo<RefusalCase>& param) { return std::string(param.param.label); });

// Leaves out the third constructor argument, so the register uses its own connection test. A blank
// name gets a message of its own.
TEST_F(InstanceRegisterTest, TheSessionsConnectionTestFindsOnlyExistingDatabases)
{
    const InstanceRegister real(dm().adoKozos, [this] { return dm().NextCommonId(); });
    EXPECT_EQ(real.testMessage(second->name()), QStringLiteral("Connect sikerült !"));
    EXPECT_EQ(real.testMessage(missingDatabase()), QStringLiteral("Connect nem sikerült !"));
    EXPECT_EQ(real.testMessage(QStringLiteral("  ")), QStringLiteral("Ide nehéz lesz !"));
    InstanceRegister::Entry entry{0, QStringLiteral("Új Kft."), missingDatabase(), false};
    EXPECT_EQ(real.validate(Mode::Insert, entry).message, QStringLiteral("A connect nem sikerült !"));
    // The test created nothing: the database is still missing.
    EXPECT_EQ(real.testMessage(missingDatabase()), QStringLiteral("Connect nem sikerült !"));
}

TEST_F(InstanceRegisterTest, InsertTakesACommonIdAndRenameKeepsThePhysicalName)
{
    const InstanceRegister reg = instances();
    const int id =
        reg.save(Mode::Insert, {0, QStringLiteral(" Árvíztűrő Tükörfúrógép Kft. "), second->name(), true});
    // The counter stood at 100, so the first id is 101. The row read next shows that the blanks
    // around the display name were dropped and that the barred flag is stored as I.
    EXPECT_EQ(id, 101);
    EXPECT_EQ(commonValue(
                  QStringLiteral("SELECT pld || '|' || fiznev || '|' || tilt FROM zrk_peldany WHERE id = %1")
                      .arg(id)),
              QStringLiteral("Árvíztűrő Tükörfúrógép Kft.|%1|I").arg(second->name()));

    // The physical name passed here differs from the stored one on purpose: an update returns the
    // id and writes the name and the flag, but leaves the database as it was.
    EXPECT_EQ(
        reg.save(Mode::Update, {2, QStringLiteral("Második Bt. új"), QStringLiteral("valami_mas"), false}),
        2);
    EXPECT_EQ(commonValue(
                  QStringLiteral("SELECT pld || '|' || fiznev || '|' || tilt FROM zrk_peldany WHERE id = 2")),
              QStringLiteral("Második Bt. új|%1|N").arg(second->name()));
}

TEST_F(InstanceRegisterTest, BarringHidesFromLoginAndKeepsTheLinks)
{
    // The physical name can stay empty, as an update does not use it. The last value bars the
    // instance.
    instances().save(Mode::Update, {2, QStringLiteral("Második Bt."), {}, true});
    // Barring changes the instance row only; the user's link to it has to survive.
    EXPECT_EQ(commonValue(QStringLiteral("SELECT COUNT(*) FROM zrk_pld_user WHERE pld_id = 2")).toInt(), 1);
    LoginDirectory directory(dm().adoKozos);
    QStringList offered;
    for (const InstancePair& pair : directory.instances(QStringLiteral("N"), 7, {}))
        offered << pair.name;
    EXPECT_FALSE(offered.contains(QStringLiteral("Második Bt.")));
    // Guards against a false pass: an empty list would also lack the barred instance.
    EXPECT_TRUE(offered.contains(QStringLiteral("Demo Kft.")));
}

} // namespace

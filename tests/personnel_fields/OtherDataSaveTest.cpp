// The other-data page's save on both engines: the return code, the defaults of empty fields, the two
// flag strings and a refused number that leaves the person as it was.
#include "personnel/fields/OtherDataSave.h"

#include "../personnel_record/PersonRows.h"
#include "platform/data/DbError.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// Person 1 has a complete flag string, and two month rows that differ on purpose: March has no
// flags and February has a full set. A save for March therefore shows how missing flags are filled
// in and that other months are left alone.
class OtherDataSaveTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        personrows::insertPerson(dm().adoPeldany, {1, 101, QStringLiteral("Kovács Éva"),
                                                   QStringLiteral("8123456789"), QStringLiteral("123456789"),
                                                   QDate(9999, 12, 31), 1, QStringLiteral("1NN0N_INI")});
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, dio) VALUES (1, 2024, 3, NULL), "
                           "(1, 2024, 2, 'INNNNNNN')"));
    }

    // Input that the save accepts. A test changes a single field of it, so the outcome can be
    // traced to that field. The flag inputs keep their defaults.
    OtherData filled()
    {
        OtherData d;
        d.alkmin0 = 3;
        d.feor = QStringLiteral("4122");
        d.vegkiegho = QStringLiteral("2");
        d.a08ba = QStringLiteral("0");
        d.bszamf = QStringLiteral("0");
        d.sheet0809 = QStringLiteral("1");
        d.simplifiedColumnG = QStringLiteral("N");
        d.debt = true;
        return d;
    }

    // Returned as a variant, because the tests must tell a null column from an empty or zero one.
    QVariant person(const QString& column)
    {
        return instanceValue(QStringLiteral("SELECT %1 FROM zrk_kszt WHERE szem_id = 1").arg(column));
    }
};

TEST_F(OtherDataSaveTest, WritesCodesDefaultsAndBothFlagStrings)
{
    OtherData d = filled();
    d.monthFlags.kata = true;
    OtherDataSave(dm().adoPeldany, QStringLiteral("7")).save(1, 2024, 3, d);

    EXPECT_EQ(d.simplifiedKind, QStringLiteral("0"));
    // Three fields share this column, in this order: sheet0809 is 1, simplifiedKind is 0 and
    // simplifiedColumnG is N. The kind was not filled in, yet it needs its 0 to keep the N in
    // third place.
    EXPECT_EQ(person(QStringLiteral("a08")).toString(), QStringLiteral("10N"));
    EXPECT_EQ(person(QStringLiteral("alkmin2")).toString(), QStringLiteral("1101"));
    EXPECT_EQ(person(QStringLiteral("alkmin1")).toString(), QStringLiteral("0"));
    EXPECT_EQ(person(QStringLiteral("alkmin0")).toInt(), 3);
    EXPECT_EQ(person(QStringLiteral("feor")).toString(), QStringLiteral("4122"));
    // Fields left empty are not stored alike: this code becomes null, while szemely2 on the next
    // line becomes 0.
    EXPECT_TRUE(person(QStringLiteral("jkorkedv_kod")).isNull());
    EXPECT_EQ(person(QStringLiteral("szemely2")).toInt(), 0);
    EXPECT_EQ(person(QStringLiteral("vegkiegho")).toInt(), 2);
    EXPECT_EQ(person(QStringLiteral("tartozik")).toString(), QStringLiteral("I"));
    // The user id given to the constructor is recorded on the person's row.
    EXPECT_EQ(person(QStringLiteral("lmu")).toString(), QStringLiteral("7"));
    // The time-frame button read "Időkeretet nem használ": position 7 becomes N, 6 and 9 stay.
    EXPECT_EQ(person(QStringLiteral("dio")).toString(), QStringLiteral("0NN0N_NNI"));
    // A month row without a flag string gets N in position 1; the other month stays.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT dio FROM zrk_kszt2 WHERE szem_id = 1 AND honap = 3")).toString(),
        QStringLiteral("NIN0NNNN"));
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT dio FROM zrk_kszt2 WHERE szem_id = 1 AND honap = 2")).toString(),
        QStringLiteral("INNNNNNN"));
}

TEST_F(OtherDataSaveTest, ANumberFieldWithTextChangesNothing)
{
    OtherData d = filled();
    // The text 9x cannot be taken as a number, so the save must fail as a whole instead of storing
    // the fields around it.
    d.a08ba = QStringLiteral("9x");
    EXPECT_THROW(OtherDataSave(dm().adoPeldany, QStringLiteral("7")).save(1, 2024, 3, d), platform::DbError);
    EXPECT_EQ(person(QStringLiteral("dio")).toString(), QStringLiteral("1NN0N_INI"));
    // The person was inserted without this column, so a null here together with the old flag
    // string shows that neither the codes nor the flags were written.
    EXPECT_TRUE(person(QStringLiteral("a08")).isNull());
}

} // namespace

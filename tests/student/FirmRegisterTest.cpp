/*
 * Runs the firm register and the wage master against the instance database that the session
 * fixture opens. The helpers build a fresh register or wage object per call on the same connection
 * and id source, so what one call writes reaches the next through the tables. A firm is inserted
 * first and the id that comes back ties the later steps together: checks against the firm itself,
 * wages for it, and its deletion.
 */
#include "student/firms/FirmRegister.h"
#include "platform/data/DbError.h"
#include "student/wages/WageMaster.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

using student::Firm;
using student::FirmRegister;
using student::WageMaster;

class FirmRegisterTest : public testsupport::SessionFixture {
protected:
    FirmRegister firms()
    {
        return FirmRegister(dm().adoPeldany, [this] { return dm().NextId(); });
    }
    WageMaster wages()
    {
        return WageMaster(dm().adoPeldany, [this] { return dm().NextId(); });
    }
    int addFirm(const QString& name, qint64 number)
    {
        // The firm goes in with id 0; the real id is the return value, so callers that need the
        // firm later must keep it.
        return firms().insert(Firm{0, number, name, QStringLiteral("1117 Budapest"), {}, {}, {}, {}, 0});
    }
};

TEST_F(FirmRegisterTest, TheNextFirmNumberIsTheStartOrTheFirstGapAboveIt)
{
    // The start is text, as typed by a user; the numbers in taken are stored before the question
    // is asked.
    struct Case {
        const char* start;
        QList<qint64> taken;
        qint64 next;
    };
    // From 100 with 100, 101 and 103 taken, the search passes two numbers and stops at 102. In the
    // third case 100 itself is free, so 101 and 150 don't matter, and neither does 99 below the
    // start. An empty or blank start counts from 1. The last case does not fit in 32 bits.
    for (const Case& c : {Case{"100", {100, 101, 103}, 102}, Case{"100", {100, 101, 102, 103, 104, 105}, 106},
                          Case{"100", {101, 150, 99}, 100}, Case{"", {}, 1}, Case{" ", {1, 2}, 3},
                          Case{"24567890210", {24567890210LL}, 24567890211LL}}) {
        SCOPED_TRACE(c.start);
        // The cases share one table, so numbers left from the case before would shift the result.
        instanceSql(QStringLiteral("DELETE FROM zrk_ceg"));
        for (qint64 n : c.taken)
            addFirm(QStringLiteral("Cég %1").arg(n), n);
        EXPECT_EQ(firms().nextFirmNumber(QString::fromLatin1(c.start)), c.next);
    }
    // Text that is not a number throws instead of falling back to 1 as a blank does.
    EXPECT_THROW(firms().nextFirmNumber(QStringLiteral("12a")), std::invalid_argument);
}

TEST_F(FirmRegisterTest, TheEntryIsCheckedInOrderAndANameOnlyOnce)
{
    const int alma = addFirm(QStringLiteral("Árvíztűrő Kft."), 10000001);
    addFirm(QStringLiteral("Körte Bt."), 10000002);
    struct Case {
        const char* name;
        const char* seat;
        const char* number;
        // The id of the firm being edited, or 0 for a new one; a firm's own name must not count as
        // a duplicate.
        int changing;
        const char* column; // empty: passes
        QString message;
    };
    // Names are compared without regard to case, accented capitals included, or a trailing blank:
    // "árvíztűrő kft. " collides with "Árvíztűrő Kft.". With changing set to alma, that firm's own
    // name passes but the other firm's name is still refused.
    for (const Case& c :
         {Case{" ", "Győr", "1", 0, "megnevezes", FirmRegister::RequiredMessage},
          Case{"Új Kft.", "", "1", 0, "szekhely", FirmRegister::RequiredMessage},
          Case{"Új Kft.", "Győr", " ", 0, "adoszam", FirmRegister::RequiredMessage},
          Case{"árvíztűrő kft. ", "Győr", "1", 0, "megnevezes", FirmRegister::SameNameMessage},
          Case{"Árvíztűrő Kft.", "Győr", "1", alma, "", {}},
          Case{"KÖRTE BT.", "Győr", "1", alma, "megnevezes", FirmRegister::SameNameMessage},
          Case{"Új Kft.", "Győr", "1", 0, "", {}}}) {
        SCOPED_TRACE(c.name);
        const auto problem = firms().check(QString::fromUtf8(c.name), QString::fromUtf8(c.seat),
                                           QString::fromLatin1(c.number), c.changing);
        if (*c.column == '\0') {
            EXPECT_FALSE(problem.has_value());
            continue;
        }
        // The optional is dereferenced below, so the case must stop here when it is empty.
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->column, QString::fromLatin1(c.column));
        EXPECT_EQ(problem->message, c.message);
    }
}

TEST_F(FirmRegisterTest, AFirmIsSavedWholeAndDeletedOnlyWhenNothingNamesIt)
{
    Firm firm{0,
              24567890211LL,
              QStringLiteral("Őrségi Gyümölcsfeldolgozó és Árufuvarozó Szövetkezet"),
              QStringLiteral("9941 Őriszentpéter"),
              QStringLiteral(" "),
              QStringLiteral("0702001234"),
              QStringLiteral("Kiss-Szőllősi Ágnes"),
              QStringLiteral("+36 94 548 000"),
              1250000};
    firm.id = firms().insert(firm);
    const QList<Firm> listed = firms().list();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.first().number, 24567890211LL);
    EXPECT_EQ(listed.first().name, firm.name);
    EXPECT_EQ(listed.first().valueLimit, 1250000);
    // The single blank given for this field is stored as NULL, not as a blank.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_ceg WHERE telephely IS NULL")), 1);

    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kszt (szem_id, szemely, nev, szamfa, szamfb) VALUES (1, 1, 'Diák', 'N', 'N')"));
    // This wage row refers to the firm and is what blocks the deletion until it is removed.
    const int wage = wages().insert(1, firm.id, 1800, 0);
    // The refusal text is for asking beforehand; remove still fails with a database error when
    // called regardless, and the firm stays listed.
    EXPECT_FALSE(firms().deleteRefusal(firm.id).isEmpty());
    EXPECT_THROW(firms().remove(firm.id), platform::DbError);
    EXPECT_EQ(firms().list().size(), 1);
    wages().remove(wage);
    firms().remove(firm.id);
    EXPECT_TRUE(firms().list().isEmpty());
}

TEST_F(FirmRegisterTest, AStudentHasOneWagePerFirmAndAnUnknownKindSavesAsMonthly)
{
    const int firm = addFirm(QStringLiteral("Alma Kft."), 1);
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kszt (szem_id, szemely, nev, szamfa, szamfb) VALUES (1, 1, 'Diák', 'N', 'N')"));
    EXPECT_FALSE(
        wages().check(1, QStringLiteral("Alma Kft."), firm, QStringLiteral("1800"), true).has_value());
    const int id = wages().insert(1, firm, 1800, 1);
    // With the last argument true, a wage already stored for this student and firm is a problem;
    // with false, as when an existing wage is changed, the same input passes.
    const auto again = wages().check(1, QStringLiteral("Alma Kft."), firm, QStringLiteral("1900"), true);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->second, WageMaster::SameFirmMessage);
    EXPECT_FALSE(
        wages().check(1, QStringLiteral("Alma Kft."), firm, QStringLiteral("1900"), false).has_value());
    EXPECT_EQ(wages().check(1, QStringLiteral("Alma Kft."), firm, QStringLiteral(" "), false)->first,
              QStringLiteral("besbero"));
    EXPECT_EQ(wages().rows(1).first().kind, QStringLiteral("N"));
    // Choice 1 was stored as N; choice -1, which matches no kind, is stored as H. In the other
    // direction an unknown letter such as X gives -1.
    wages().change(id, 1900, -1);
    EXPECT_EQ(wages().rows(1).first().kind, QStringLiteral("H"));
    EXPECT_EQ(WageMaster::kindChoice(QStringLiteral("X")), -1);
    EXPECT_EQ(wages().firmIdByName(QStringLiteral("Alma Kft.")), firm);
}

} // namespace

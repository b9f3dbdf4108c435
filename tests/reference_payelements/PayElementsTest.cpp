/*
 * Tests the data side of pay elements against a real test database, without a window. A new
 * element is stored with kezeles 0, which makes it the one unplaced() returns until a move gives
 * it a place in the calculation order. The saves are checked for what they write and what they
 * keep: the calculation save first copies the old row into zrk_old_jt, the posting save does not.
 * Moves renumber the rows and record an event, and they depend on that event being written.
 */
#include "reference/payelements/PayElements.h"
#include "core/session/SessionState.h"
#include "platform/clock/Clock.h"
#include "platform/data/DbError.h"
#include "platform/data/StoredProc.h"
#include "reference/payelements/PayElementFlags.h"
#include "reference/procedures/ReferenceProcedures.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

class PayElementsTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerReferenceProcedures(procedures);
        // The three stamp functions supply the values written beside the data. The tests see the
        // first, "7", in cru of a new element and the second, "TESZT", in cru of a history row;
        // the third hands out new ids.
        elements = std::make_unique<PayElements>(dm().adoPeldany,
                                                 PayElements::Stamp{[] { return QStringLiteral("7"); },
                                                                    [] { return QStringLiteral("TESZT"); },
                                                                    [this] { return dm().NextId(); }});
        // The kezeles values 10 to 40 are all above 0, so no element waits for a place at the
        // start of a test.
        instanceSql(QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, kezeles) VALUES (100, 'Alapbér', 10), "
                                   "(110, 'Pótlék', 20), (150, 'Jutalom', 30), (500, 'Adó', 40)"));
    }

    // Returns the value as text whatever the column's type, so numbers are compared as strings
    // such as "20". The column name goes into the SQL as it is and must be a real column.
    QString column(int code, const char* name)
    {
        return instanceValue(QStringLiteral("SELECT %1 FROM zrk_jt WHERE jogcim = %2")
                                 .arg(QString::fromLatin1(name))
                                 .arg(code))
            .toString();
    }
    // Lists the codes by ascending kezeles. Rows that share a kezeles have no defined order, so
    // the result is only dependable while the values differ.
    QList<int> order()
    {
        platform::Query q(dm().adoPeldany, QStringLiteral("SELECT jogcim FROM zrk_jt ORDER BY kezeles"));
        q.open();
        QList<int> codes;
        for (q.first(); !q.eof(); q.next())
            codes << q.field(0).asInt();
        return codes;
    }

    platform::ScopedClock clock{QDateTime(QDate(2024, 3, 5), QTime(10, 30))};
    std::unique_ptr<PayElements> elements;
};

// One case of the creation rule. The name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct CreateCase {
    const char* name;
    const char* code;
    const char* text;
    bool isNew;
    bool allowed;
};

class NewElementRule : public ::testing::TestWithParam<CreateCase> {};

TEST_P(NewElementRule, CodeRangeAndNameLength)
{
    const CreateCase& c = GetParam();
    // fromLatin1() makes one character of each byte. With UTF-8 literals an accented letter
    // therefore counts as two, so "Bér" reaches mayCreate() as four characters and "Bérek" as six.
    EXPECT_EQ(PayElements::mayCreate(QString::fromLatin1(c.code), QString::fromLatin1(c.text), c.isNew),
              c.allowed);
}

// The codes 299, 300, 399 and 400 sit on both sides of the borders of the refused range 300 to
// 399. The blanks around a name do not count towards its length, and a code that is not new is
// refused even with a good name.
INSTANTIATE_TEST_SUITE_P(Cases, NewElementRule,
                         ::testing::Values(CreateCase{"Code299", "299", "Pótlék", true, true},
                                           CreateCase{"Code300", "300", "Pótlék", true, false},
                                           CreateCase{"Code399", "399", "Pótlék", true, false},
                                           CreateCase{"Code400", "400", "Pótlék", true, true},
                                           CreateCase{"FiveLetters", "12", "  Bérek ", true, true},
                                           CreateCase{"FourLettersInBlanks", "12", "  Bér  ", true, false},
                                           CreateCase{"ExistingCode", "100", "Alapbér", false, false},
                                           CreateCase{"EmptyCode", " ", "Pótlék", true, false}),
                         CaseName());

TEST_F(PayElementsTest, ANewElementGetsTheDefaultsAndWaitsForItsPlace)
{
    EXPECT_FALSE(elements->unplaced());
    // The apostrophe checks that the name reaches the database without breaking the statement.
    elements->create(120, QStringLiteral("O'Brien pótlék"), 2024);
    // The name is stored filled up with blanks to 30 characters, and szla below as nine blanks.
    EXPECT_EQ(column(120, "nev"), QStringLiteral("O'Brien pótlék").leftJustified(30, QLatin1Char(' ')));
    EXPECT_EQ(column(120, "dio"), payflags::newElementDio());
    // 0 marks an element without a place, which is what unplaced() looks for.
    EXPECT_EQ(column(120, "kezeles"), QStringLiteral("0"));
    EXPECT_EQ(column(120, "szalap"), QStringLiteral("4"));
    EXPECT_EQ(column(120, "forras"), QStringLiteral("2"));
    EXPECT_EQ(column(120, "szla"), QString(9, QLatin1Char(' ')));
    EXPECT_EQ(column(120, "ev"), QStringLiteral("2024"));
    EXPECT_EQ(column(120, "cru"), QStringLiteral("7"));
    EXPECT_GT(column(120, "id").toInt(), 0);
    const std::optional<PayElements::Element> waiting = elements->unplaced();
    // Fatal, because the next line dereferences the optional.
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->code, 120);
}

TEST_F(PayElementsTest, AnElementNamedByAPayItemIsNotDeleted)
{
    // This pay item is the one use of code 110 that useCount() finds.
    instanceSql(QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, fokifsz, osszeg) "
                               "VALUES (1, 1, 110, 2024, 3, 'A', 0, 1000)"));
    EXPECT_EQ(elements->useCount(110), 1);
    // remove() gets the use count from its caller. With 1 it refuses and the row stays; with 0, as
    // for code 150, it deletes.
    EXPECT_FALSE(elements->remove(110, elements->useCount(110)));
    EXPECT_TRUE(elements->element(110));
    EXPECT_TRUE(elements->remove(150, elements->useCount(150)));
    EXPECT_FALSE(elements->element(150));
    elements->rename(100, QStringLiteral("Havi alapbér"));
    EXPECT_EQ(elements->element(100)->name, QStringLiteral("Havi alapbér"));
}

TEST_F(PayElementsTest, TheCalculationSaveCopiesTheRowIntoTheHistoryFirst)
{
    // Gives the old row values that differ from the new ones, so that the history row can be told
    // from the saved one.
    instanceSql(QStringLiteral("UPDATE zrk_jt SET dio = 'NIIIIIIINI    INN  INI', idoadat = ' ', szszaz = 5 "
                               "WHERE jogcim = 100"));
    // szmod and szalap are indexes that count from 0 and are stored one higher: 1 becomes 2 and 22
    // becomes 23. szossz is an amount and is stored unchanged.
    PayElements::Calculation v;
    v.szmod = 1;
    v.szalap = 22;
    v.tipus = 0;
    v.szossz = 150000;
    v.idoadat = payflags::padded(QStringLiteral(" "), payflags::timeFactorLength);
    v.jogcok = QStringLiteral("N I");
    // All sixteen calculation flags and the seven tax flags are off, yet "INI" at positions 20 to
    // 22 comes through from the stored string.
    v.dio = payflags::calculationDio(QList<bool>(16, false), QStringLiteral("NIIIIIIINI    INN  INI"),
                                     QList<bool>(7, false));
    v.szszaz = QStringLiteral("12.50");
    elements->saveCalculation(100, v);

    // The history row must hold the values from before the save, so the copy has to be made before
    // the update.
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_old_jt WHERE jogcim = 100 AND cru = 'TESZT' "
                                     "AND dio = 'NIIIIIIINI    INN  INI' AND szszaz = 5")),
        1);
    EXPECT_EQ(column(100, "szmod"), QStringLiteral("2"));
    EXPECT_EQ(column(100, "szalap"), QStringLiteral("23"));
    EXPECT_EQ(column(100, "szossz"), QStringLiteral("150000"));
    // The blank inside "N I" is written as '_'.
    EXPECT_EQ(column(100, "jogcok"), QStringLiteral("N_I"));
    EXPECT_EQ(column(100, "dio").mid(19, 3), QStringLiteral("INI"));
    // Compared as a number in SQL, because the text form of "12.50" depends on the column type.
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jt WHERE jogcim = 100 AND szszaz = 12.5")), 1);

    // The posting save keeps the calculation positions and writes no history.
    elements->savePosting(100, false, true, false, QStringLiteral("4711"), QStringLiteral("4712"));
    EXPECT_EQ(column(100, "dio").left(19), v.dio.left(19));
    EXPECT_EQ(column(100, "dio").mid(19, 3), QStringLiteral("NIN"));
    EXPECT_EQ(column(100, "szla"), QStringLiteral("4711"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_old_jt")), 1);
}

TEST_F(PayElementsTest, MovingInTheCalculationOrderRenumbersEveryElement)
{
    elements->create(120, QStringLiteral("Új pótlék"), 2024);
    // Both elements are read before the move, so the event text shows the places they had then: 0
    // for the moved one and 10 for the other.
    const PayElements::Element moved = *elements->element(120);
    const PayElements::Element after = *elements->element(100);
    // The new order is numbered again in steps of 10: 100 gets 10, 120 gets 20, 110 gets 30, 150
    // gets 40 and 500 gets 50.
    elements->moveAfter(2024, moved, after);
    EXPECT_EQ(order(), (QList<int>{100, 120, 110, 150, 500}));
    EXPECT_EQ(column(120, "kezeles"), QStringLiteral("20"));
    EXPECT_FALSE(elements->unplaced());
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT szoveg FROM zrk_esemeny WHERE azonc = 'ZRK_JT'")).toString(),
        QStringLiteral("~~> Ez :Új pótlék (120) 0 kerüljön ~~~>"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT megj FROM zrk_esemeny WHERE azonc = 'ZRK_JT'")).toString(),
              QStringLiteral("~~> Ezután:Alapbér (100) 10"));

    // Moving an element down past others.
    elements->moveOrder(2024, 10, 50);
    EXPECT_EQ(order(), (QList<int>{120, 110, 150, 500, 100}));
    // A place that names no element changes nothing.
    elements->moveOrder(2024, 999, 10);
    EXPECT_EQ(order(), (QList<int>{120, 110, 150, 500, 100}));
}

TEST_F(PayElementsTest, AMoveWhoseEventCannotBeRecordedFailsAndLeavesTheOrder)
{
    const PayElements::Element moved = *elements->element(150);
    const PayElements::Element after = *elements->element(100);
    // The elements are read first; dropping the table then makes the event the one step of the
    // move that can fail.
    instanceSql(QStringLiteral("DROP TABLE zrk_esemeny"));
    EXPECT_THROW(elements->moveAfter(2024, moved, after), platform::DbError);
    // A move without its event must not survive, so the order is the same as before the call.
    EXPECT_EQ(order(), (QList<int>{100, 110, 150, 500}));
}

} // namespace

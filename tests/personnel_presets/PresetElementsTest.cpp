// Preset pay elements on both engines: the rows of the page, the month flags' rules, the count after a
// hand-over, and the two procedures behind "Számfejtésbe" and "Előkészítésbe".
#include "personnel/presets/PresetElements.h"

#include "../personnel_record/PersonRows.h"
#include "personnel/procedures/PersonnelProcedures.h"
#include "platform/data/StoredProc.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// Keeps preset pay elements for person 1 in zrk_kjt and follows them into zrk_jogc through the
// stored procedures. SetUp registers the procedures and creates the person and three pay elements.
// Tests then add rows built by element(), run handOver() for a period and read the resulting open
// items back as text with items(). Row ids come from a fixture counter starting at 800, so the
// first row a test adds is 800.
class PresetElementsTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // Has to happen before handOver() or the take-over test calls a procedure by name.
        database::registerPersonnelProcedures(procedures);
        personrows::insertPerson(dm().adoPeldany,
                                 {1, 101, QStringLiteral("Kovács Éva"), QStringLiteral("8123456789"),
                                  QStringLiteral("123456789"), QDate(9999, 12, 31)});
        // This 4 comes back as the fourth number of the lines items() returns, so the hand-over
        // copies it from the person to the item's kifsz.
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET aktkif = 4 WHERE szem_id = 1"));
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_jt (jogcim, nev, kezeles, dio2, szossz, szszaz) VALUES "
            "(1010, 'Alapbér', 10, 'NNNNNNN', 0, 0), (1200, 'Műszakpótlék', 30, 'NNNNINN', 0, 15), "
            "(3100, 'Étkezési hozzájárulás', 20, 'NNNNINN', 12000, 0)"));
    }

    PresetElements presets()
    {
        return PresetElements(dm().adoPeldany, [this] { return nextId_++; });
    }

    PresetElement element(int code, const QString& amount, const QList<int>& months)
    {
        PresetElement e;
        e.code = code;
        e.amount = amount;
        e.percent = QStringLiteral("0");
        e.limit = QStringLiteral("50000");
        e.arrears = QStringLiteral("1000");
        // Unset months hold a blank, the same value loadedFlag() gives for no month. The months
        // passed in count from 1, so March (3) sets index 2; values outside 1 to 12 would miss the
        // array.
        e.months.fill(QStringLiteral(" "));
        for (const int m : months)
            e.months[m - 1] = QStringLiteral("X");
        return e;
    }

    void handOver(int year, int month)
    {
        platform::StoredProc p(dm().adoPeldany, QStringLiteral("ZRK_szamfejtesbefelvesz"));
        // The parameters must be declared before param() can look them up by name.
        p.declareParameters();
        p.param(QStringLiteral("@xbszem_id")).setValue(1);
        p.param(QStringLiteral("@xbev")).setValue(year);
        p.param(QStringLiteral("@xbho")).setValue(month);
        p.execProc();
    }

    // "jogcim osszeg kezeles kifsz" of the person's open regular items of the period, by element.
    QStringList items(int year, int month)
    {
        // Items with a fokifsz other than 0 are left out, which hides the closed item one test
        // inserts. The fifth value is szemely, 101 for this person.
        platform::Query q(
            dm().adoPeldany,
            QStringLiteral("SELECT jogcim, osszeg, kezeles, kifsz, szemely FROM zrk_jogc WHERE szem_id = 1 "
                           "AND ev = :ev AND honap = :ho AND ab = 'A' AND fokifsz = 0 ORDER BY jogcim"));
        q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month).open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(q.field(0).asInt())
                       .arg(q.field(1).asInt())
                       .arg(q.field(2).asInt())
                       .arg(q.field(3).asInt())
                       .arg(q.field(4).asInt());
        return out;
    }

    int nextId_ = 800;
};

TEST(PresetMonthFlags, LoadTypeAndCaption)
{
    EXPECT_EQ(PresetElements::loadedFlag(QStringLiteral("X")), QStringLiteral("X"));
    EXPECT_EQ(PresetElements::loadedFlag(QString()), QStringLiteral(" ")); // empty is no month
    EXPECT_EQ(PresetElements::loadedFlag(QStringLiteral(" ")), QStringLiteral(" "));
    EXPECT_EQ(PresetElements::typedFlag(QStringLiteral("q")), QStringLiteral("X"));
    EXPECT_EQ(PresetElements::typedFlag(QStringLiteral(" ")), QStringLiteral(" "));
    EXPECT_EQ(PresetElements::handOverCaption(2), QStringLiteral("2 jogcím"));
}

// Ids follow the order of adding (3100 is 800, 1010 is 801), while list() sorts by kezeles and
// puts 1010 first. That is why the update and the removal of 800 concern rows[1].
TEST_F(PresetElementsTest, RowsFollowTheHandlingOrderAndKeepUntouchedValues)
{
    PresetElements p = presets();
    p.add(1, element(3100, QStringLiteral("12000"), {1, 2, 3}));
    p.add(1, element(1010, QStringLiteral("350000"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // A month flag stored empty reads as no month.
    instanceSql(QStringLiteral("UPDATE zrk_kjt SET a4 = '' WHERE id = 800"));
    QList<PresetElement> rows = p.list(1);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].code, 1010);
    EXPECT_EQ(rows[0].name, QStringLiteral("Alapbér"));
    EXPECT_EQ(rows[1].months[3], QStringLiteral(" "));
    EXPECT_EQ(rows[1].months[2], QStringLiteral("X"));

    PresetElement changed = rows[1];
    changed.amount = QStringLiteral("13000");
    changed.months[11] = QStringLiteral("X");
    p.modify(changed);
    rows = p.list(1);
    EXPECT_EQ(rows[1].amount, QStringLiteral("13000"));
    EXPECT_EQ(rows[1].limit, QStringLiteral("50000"));
    EXPECT_EQ(rows[1].arrears, QStringLiteral("1000"));
    EXPECT_EQ(rows[1].months[11], QStringLiteral("X"));
    // March is flagged on both elements. May is flagged on 1010 alone, since 3100 has months 1, 2,
    // 3 and the newly set 12.
    EXPECT_EQ(p.countFlagged(1, 3), 2);
    EXPECT_EQ(p.countFlagged(1, 5), 1);

    p.remove(800);
    EXPECT_EQ(p.list(1).size(), 1);
    EXPECT_EQ(p.elementName(1200), QStringLiteral("Műszakpótlék"));
    EXPECT_EQ(p.elementName(9999), QString());
}

TEST_F(PresetElementsTest, HandOverCreatesOneOpenItemPerElementAndUpdatesItAfter)
{
    PresetElements p = presets();
    p.add(1, element(1010, QStringLiteral("350000"), {3, 4}));
    p.add(1, element(3100, QStringLiteral("12000"), {4}));
    p.add(1, element(1200, QStringLiteral("0"), {3}));
    // With an amount of 0 and a percent of 15, the item of 1200 is expected to carry 15 in osszeg.
    instanceSql(QStringLiteral("UPDATE zrk_kjt SET szaz = 15 WHERE jogcim = 1200"));
    // A closed item of the period does not count as the open one.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, ev, honap, ab, jogcim, osszeg, kifsz, fokifsz) "
                       "VALUES (10, 1, 2024, 3, 'A', 1010, 340000, 3, 3)"));

    handOver(2024, 3);
    EXPECT_EQ(items(2024, 3),
              (QStringList{QStringLiteral("1010 350000 10 4 101"), QStringLiteral("1200 15 30 4 101")}));
    EXPECT_EQ(p.countFlagged(1, 3), 2);

    // A second hand-over after a change updates the open item.
    PresetElement base = p.list(1).at(0);
    // Index 0 is 1010, the element with the lowest kezeles. Its months come along from list(), so
    // March stays flagged for the second run.
    base.amount = QStringLiteral("360000");
    p.modify(base);
    handOver(2024, 3);
    EXPECT_EQ(items(2024, 3),
              (QStringList{QStringLiteral("1010 360000 10 4 101"), QStringLiteral("1200 15 30 4 101")}));
    // The closed item plus one open item for each of 1010 and 1200; a second run that inserted
    // instead of updating would give five.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc")), 3);
    // Ids are drawn from the sequence, each item its own.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(DISTINCT id) FROM zrk_jogc")), 3);

    handOver(2024, 4);
    EXPECT_EQ(items(2024, 4).size(), 2);
    // April added items for 1010 and 3100, raising the total from three to five. Month 13 has no
    // flag to match, so the total stays there.
    handOver(2024, 13);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc")), 5);
}

TEST_F(PresetElementsTest, TakeOverAddsTheMarkedElementsOnce)
{
    PresetElements p = presets();
    p.add(1, element(1200, QStringLiteral("0"), {1}));
    // The second run finds both marked elements present and must add nothing, so two rows remain.
    for (int run = 0; run < 2; ++run) {
        platform::StoredProc proc(dm().adoPeldany, QStringLiteral("ZRK_szt_elokeszitesbe"));
        proc.declareParameters();
        proc.param(QStringLiteral("@szem_id")).setValue(1);
        proc.execProc();
    }
    const QList<PresetElement> rows = p.list(1);
    ASSERT_EQ(rows.size(), 2);
    // 3100 is the row the procedure added: its amount 12000 comes from szossz, and it is the one
    // row flagged for July. It precedes 1200 because 20 sorts before 30.
    EXPECT_EQ(rows[0].code, 3100);
    EXPECT_EQ(rows[0].amount, QStringLiteral("12000"));
    EXPECT_EQ(p.countFlagged(1, 7), 1);
    EXPECT_EQ(rows[1].code, 1200); // the person's own row stays as it was
    EXPECT_EQ(rows[1].months[6], QStringLiteral(" "));
}

} // namespace

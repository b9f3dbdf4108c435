// The earlier employments on a real database: ZRK_emh_tido's employers and ranges, the change and the
// deletion with its event row.
#include "payroll/sickbase/EarlierEmployers.h"

#include "payroll/procedures/sickbase/SickBaseProcedures.h"
#include "platform/clock/Clock.h"
#include "platform/data/StoredProc.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

using sickbase::EarlierEmployer;
using sickbase::EarlierEmployers;

namespace {

// Exercises the store of earlier employments for person 1, who joined here on 2024-01-01, a day
// that earlier employments must end before. A test adds an employer, takes its id from
// employers(), changes ranges by that id, and compares the stored month rows through rows(). The
// add and range calls answer with an empty text when they succeed and with the reason when they
// refuse.
class EarlierEmployersTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerSickBaseProcedures(procedures);
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, belep, szamfa, szamfb) VALUES "
                           "(1, 10, 'Kovács Anna', '2024-01-01', 'N', 'N')"));
        // The store needs the open connection, so it is made here and not in a member initialiser,
        // which would run before SetUp.
        store = std::make_unique<EarlierEmployers>(dm().adoPeldany);
    }

    // The employer's time rows as "month:code:first-last/days".
    QString rows(int employer)
    {
        QStringList parts;
        for (const sickbase::EarlierTime& t : store->timeRows(1, employer))
            parts << QStringLiteral("%1:%2:%3-%4/%5")
                         .arg(t.month)
                         .arg(t.code)
                         .arg(t.firstDay)
                         .arg(t.lastDay)
                         .arg(t.days);
        return parts.join(QLatin1Char(' '));
    }

    // Fixes the current time at 5 March 2024, so results do not depend on the day the tests run.
    platform::ScopedClock clock{QDateTime(QDate(2024, 3, 5), QTime(10, 30))};
    std::unique_ptr<EarlierEmployers> store;
};

// Follows one employment from plain worked time (code 10) through a sick-pay range and back.
// Leaving on 2023.12.31, the day before the person joined here, is still accepted.
TEST_F(EarlierEmployersTest, ANewEmployerIsWorkedTimeAndARangeCarriesItsKindUntilGivenBack)
{
    EXPECT_EQ(store->add(1, QStringLiteral("2023.10.16"), QStringLiteral("2023.12.31"),
                         QStringLiteral("Első Kft.")),
              QString());
    const QList<EarlierEmployer> list = store->employers(1);
    ASSERT_EQ(list.size(), 1);
    const int id = list.first().id;
    EXPECT_EQ(list.first().joined, QDate(2023, 10, 16));
    EXPECT_EQ(list.first().name, QStringLiteral("Első Kft."));
    EXPECT_EQ(rows(id), QStringLiteral("10:10:16-31/16 11:10:1-30/30 12:10:1-31/31"));

    // A sick-pay range across a month end splits both months.
    EXPECT_EQ(store->setRange(1, id, QStringLiteral("2023.11.28"), QStringLiteral("2023.12.03"), 22),
              QString());
    EXPECT_EQ(rows(id),
              QStringLiteral("10:10:16-31/16 11:10:1-27/27 11:22:28-30/3 12:22:1-3/3 12:10:4-31/28"));
    // A copy taken before the giving back: index 2 is the November part, index 3 the December
    // part. The first call below already changes the stored rows, so indexes read afresh would no
    // longer fit.
    const QList<sickbase::EarlierTime> times = store->timeRows(1, id);
    EXPECT_EQ(times.at(2).codeName, QStringLiteral("Táppénz"));
    EXPECT_EQ(times.at(2).firstText(), QStringLiteral("2023.11.28"));

    // Given back to worked time, the months are whole again.
    EXPECT_EQ(store->setRange(1, id, times.at(3).firstText(), times.at(3).lastText(), 10), QString());
    // With the second part returned, the worked rows on both sides join again; neither month keeps
    // a split at the old range's edges.
    EXPECT_EQ(store->setRange(1, id, times.at(2).firstText(), times.at(2).lastText(), 10), QString());
    EXPECT_EQ(rows(id), QStringLiteral("10:10:16-31/16 11:10:1-30/30 12:10:1-31/31"));
}

// One valid employment is stored first, and then each case breaks a single rule with its other
// arguments in order, so the message shows which check refused it. The texts are compared in full,
// including the name or date filled into them.
TEST_F(EarlierEmployersTest, RefusedCallsGiveTheirReasonAndStoreNothing)
{
    ASSERT_EQ(store->add(1, QStringLiteral("2022.01.01"), QStringLiteral("2022.06.30"),
                         QStringLiteral("Első Kft.")),
              QString());
    const int id = store->employers(1).first().id;
    const QString before = rows(id);
    struct Case {
        const char* what;
        std::function<QString()> call;
        QString message;
    };
    const QList<Case> cases{
        {"joining date not whole",
         [&] {
             return store->add(1, QStringLiteral("2023.  .  "), QStringLiteral("2023.05.01"),
                               QStringLiteral("X"));
         },
         QStringLiteral("Hibás a belépés dátuma.")},
        {"leaving before joining",
         [&] {
             return store->add(1, QStringLiteral("2023.05.01"), QStringLiteral("2023.04.30"),
                               QStringLiteral("X"));
         },
         QStringLiteral("A kilépés dátuma korábbi a belépés dátumánál.")},
        {"no name",
         [&] {
             return store->add(1, QStringLiteral("2023.01.01"), QStringLiteral("2023.04.30"),
                               QStringLiteral(" "));
         },
         QStringLiteral("Hiányzik a munkahely neve.")},
        {"overlaps another earlier employer",
         [&] {
             // The new employment starts on the other's last day; one shared day is already an
             // overlap.
             return store->add(1, QStringLiteral("2022.06.30"), QStringLiteral("2022.08.01"),
                               QStringLiteral("X"));
         },
         QStringLiteral("Az időszak átfedi egy másik előző munkahely idejét: Első Kft.")},
        {"reaches the joining day here",
         [&] {
             // Leaving on the joining day itself is refused.
             return store->add(1, QStringLiteral("2023.06.01"), QStringLiteral("2024.01.01"),
                               QStringLiteral("X"));
         },
         QStringLiteral("Az előző munkahelyen töltött idő nem érheti el a belépés napját (2024.01.01).")},
        {"range outside the employment",
         [&] {
             // Part of this range lies inside the employment, but it is refused as a whole and not
             // cut to fit.
             return store->setRange(1, id, QStringLiteral("2022.06.20"), QStringLiteral("2022.07.02"), 22);
         },
         QStringLiteral("Az időszak kívül esik az előző munkahelyen töltött időn.")},
        {"range backwards",
         [&] {
             return store->setRange(1, id, QStringLiteral("2022.03.20"), QStringLiteral("2022.03.02"), 22);
         },
         QStringLiteral("A kezdet későbbi a végénél.")},
        {"no time factor",
         [&] {
             return store->setRange(1, id, QStringLiteral("2022.03.01"), QStringLiteral("2022.03.02"), 0);
         },
         QStringLiteral("Nincs megadva az időtényező.")},
        {"another person's employer",
         [&] {
             // The id exists but belongs to person 1, so the lookup has to match the person as
             // well as the id.
             return store->setRange(2, id, QStringLiteral("2022.03.01"), QStringLiteral("2022.03.02"), 22);
         },
         QStringLiteral("Nincs ilyen előző munkahely.")},
    };
    // The cases share one database, so the state is checked after each call; a case that stored
    // something is then named by its own text and not blamed on a later one.
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), c.message) << c.what;
        EXPECT_EQ(store->employers(1).size(), 1) << c.what;
        EXPECT_EQ(rows(id), before) << c.what;
    }
}

// Two employers are stored so that the deletion can be seen to take one and leave the other's rows
// whole.
TEST_F(EarlierEmployersTest, DeletingAnEmployerTakesItsTimeRowsAndLeavesOneEvent)
{
    ASSERT_EQ(store->add(1, QStringLiteral("2022.01.01"), QStringLiteral("2022.02.28"),
                         QStringLiteral(
                             "Árvíztűrő Tükörfúrógép Gyártó és Kereskedelmi Korlátolt Felelősségű Társaság")),
              QString());
    ASSERT_EQ(store->add(1, QStringLiteral("2023.01.01"), QStringLiteral("2023.01.31"),
                         QStringLiteral("Második Bt.")),
              QString());
    const QList<EarlierEmployer> list = store->employers(1);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.first().name, QStringLiteral("Második Bt.")); // latest joining first
    // The later joining comes first, so index 1 is the older employment with the long name.
    const EarlierEmployer doomed = list.at(1);

    EXPECT_TRUE(store->remove(doomed, 10, QStringLiteral("Szentgyörgyi-Kovács Árpád")));

    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tp_emh WHERE szem_id = 1")), 1);
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tp_tido WHERE emh_id = %1").arg(doomed.id)),
        0);
    EXPECT_EQ(rows(list.first().id), QStringLiteral("1:10:1-31/31"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_esemeny")), 1);
    // The event text shortens long names: the user's to 15 characters, the employer's to its first
    // three words (29 characters). The dates are those of the deleted employment.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szoveg FROM zrk_esemeny")).toString(),
              QStringLiteral(
                  "10#-->Szentgyörgyi-Ko~~2022.01.01-2022.02.28<>Árvíztűrő Tükörfúrógép Gyártó<> törlése"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT tipus || '|' || megj || '|' || azonc FROM zrk_esemeny"))
                  .toString(),
              QStringLiteral("TP>ElőzőMhTörlése| rögzítését az idöadatok közé nem kérte |ZRK_TP_EMH"));
}

// Dropping the table makes the event insert fail. The false result therefore reports the missing
// event and not a failed deletion: the employer and its time rows are gone all the same.
TEST_F(EarlierEmployersTest, AFailedEventRowDoesNotStopTheDeletion)
{
    ASSERT_EQ(store->add(1, QStringLiteral("2022.01.01"), QStringLiteral("2022.02.28"),
                         QStringLiteral("Első Kft.")),
              QString());
    instanceSql(QStringLiteral("DROP TABLE zrk_esemeny"));
    EXPECT_FALSE(store->remove(store->employers(1).first(), 10, QStringLiteral("Kovács Anna")));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tp_emh")), 0);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tp_tido")), 0);
}

} // namespace

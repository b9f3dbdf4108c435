// The master-data intake's takeover (a worker created or updated) and the firm takeover.
#include "student/takeover/MasterDataTakeover.h"
#include "platform/clock/Clock.h"
#include "student/takeover/FirmTakeover.h"
#include "tests/student/TakeoverFixture.h"

#include <gtest/gtest.h>

namespace {

using student::MasterDataTakeover;

// Fixes the clock inside the period of the tests, so that the time in an error report can be
// compared as text.
class MasterDataTakeoverTest : public testsupport::TakeoverFixture {
protected:
    void SetUp() override
    {
        TakeoverFixture::SetUp();
        platform::Clock::set(QDateTime(QDate(2024, 3, 18), QTime(9, 30)));
    }
    void TearDown() override
    {
        // The clock is set through static calls, so a fixed time left behind would carry over into
        // later tests.
        platform::Clock::reset();
        TakeoverFixture::TearDown();
    }
    // A new takeover is built per call from the current settings, so a test must change settings
    // before calling this. Messages to the user end up in told.
    MasterDataTakeover::Result takeOver(qint64 id)
    {
        return MasterDataTakeover(
                   dm().adoPeldany, outside, [this] { return dm().NextId(); }, QStringLiteral("7"), settings,
                   teller())
            .takeOver(id);
    }
};

TEST_F(MasterDataTakeoverTest, AnUnknownTaxNumberCreatesTheWorkerWithTheOpenDatesAndTheAccount)
{
    // Both rounds run in the same database. The staging id and the tax number differ between them,
    // because a tax number already known would lead to an update instead of a new worker.
    for (const bool codeIsNumber : {false, true}) {
        SCOPED_TRACE(codeIsNumber);
        settings.accountCodeIsNumber = codeIsNumber;
        const qint64 id = codeIsNumber ? 41 : 40;
        Staged record{id, QStringLiteral("0100000")};
        record.taxId = codeIsNumber ? QStringLiteral("8000000002") : QStringLiteral("8000000001");
        // Without an entry date the worker starts on the first day of the intake month, 2024-03-01
        // below; a missing exit date becomes 9999-12-31.
        record.entry.clear();
        record.taxCredit = QStringLiteral("1");
        stage(record);
        const MasterDataTakeover::Result result = takeOver(id);
        ASSERT_TRUE(result.taken);
        EXPECT_TRUE(result.created);
        EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
        const QString person = QString::number(result.personId);
        EXPECT_EQ(
            column(QStringLiteral("SELECT szerv || ':' || kifh || ':' || belep || ':' || kilep FROM zrk_kszt "
                                  "WHERE szem_id = ") +
                   person),
            QStringList{QStringLiteral("1:1:2024-03-01:9999-12-31")});
        EXPECT_EQ(
            instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt2 WHERE adojo = 'I' AND adojo5 = 'I' "
                                         "AND szem_id = ") +
                          person),
            12);
        // The setting decides the account code alone: 0 when it is on, 4 when it is off. Bank and
        // text are the same in both rounds.
        EXPECT_EQ(column(QStringLiteral(
                             "SELECT kod || ':' || bank || ':' || szoveg FROM zrk_utalas WHERE szem_id = ") +
                         person),
                  QStringList{(codeIsNumber ? QStringLiteral("0") : QStringLiteral("4")) +
                              QStringLiteral(":4:munkabér")});
        // The first character of the status goes from 0 to 1 for a created worker, and szemely
        // receives the personnel number, not the person id used in the queries above. The outside
        // table must show the same, or the two sides would disagree about whether the record is
        // done.
        EXPECT_EQ(
            column(QStringLiteral("SELECT tulajdonsagok || ':' || szemely FROM adok_kapok WHERE id = %1")
                       .arg(id)),
            QStringList{QStringLiteral("1100000:%1").arg(result.number)});
        EXPECT_EQ(outsideValue(
                      QStringLiteral("SELECT tulajdonsagok || ':' || szemely FROM adok_kapok WHERE id = %1")
                          .arg(id))
                      .toString(),
                  QStringLiteral("1100000:%1").arg(result.number));
    }
    // Two rounds must give two different personnel numbers.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(DISTINCT szemely) FROM zrk_kszt")), 2);
}

// A personnel number of 0 must still count as a match: a test for "number not zero" would create a
// second worker in the first case.
TEST_F(MasterDataTakeoverTest, AKnownPersonIsUpdatedAlsoWithPersonnelNumberZero)
{
    struct Case {
        const char* name;
        int number;             // the person's personnel number
        const char* occupation; // the setting; the stored one is "9999"
        const char* email;
        const char* street;
        const char* feor;
        const char* mark;
        const char* outsideStatus;
    };
    // The cases change several inputs together, so they show two complete outcomes and not which
    // single input causes a mark. The outside row starts as 0A1A1 in both: the first case turns
    // its third character to 0, the second turns its first to 1.
    const Case cases[] = {
        {"number 0, same address, no e-mail, no occupation", 0, "", "", "Király utca 5.", "9999", "A",
         "0A0A1"},
        {"moved, with e-mail and occupation", 55, "5111", "diak@example.hu", "Rákóczi út 1.", "5111", "B",
         "1A1A1"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter keeps the rows of the two cases apart, since nothing is deleted between
        // them: persons 4001 and 4002, tax numbers ending in 1 and 2, staging ids 41 and 42.
        ++n;
        const int person = 4000 + n;
        const QString tax = QStringLiteral("810000000%1").arg(n);
        knownWorker(person, c.number, tax);
        // A known stored value makes it visible that an empty occupation setting leaves the field
        // alone, while 5111 replaces it.
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET feor = '9999' WHERE szem_id = %1").arg(person));
        // An old e-mail address that the update has to replace or remove.
        instanceSql(QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, kodch) VALUES (%1, %2, 'CE', "
                                   "'regi@example.hu')")
                        .arg(8000 + n)
                        .arg(person));
        // Both placeholders are %1, and one arg call fills both, so the row's id equals the person
        // id.
        instanceSql(QStringLiteral(
                        "INSERT INTO zrk_utalas (id, szem_id, kod, nev, acimi, acimv, acimu, bszam, szoveg, "
                        "bank) VALUES (%1, %1, 4, 'Árvai-Szőllősi  Borbála', '7621', 'Pécs', 'Király utca "
                        "5.', '117730160123456700000000', 'munkabér', 4)")
                        .arg(person));
        // An item of the month before the intake, with mark A. The outside row inserted next
        // points to it through jogc_id, which is how the takeover can reach both.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, fokifsz, osszeg, mf, "
                           "partner) VALUES (%1, %2, 106, 2024, 2, 'A', 9, 50000, 'A', 1)")
                .arg(9000 + n)
                .arg(person));
        platform::Query(outside,
                        QStringLiteral("INSERT INTO adok_kapok_fnvb (id, tulajdonsagok, jogc_id) VALUES "
                                       "(:id, '0A1A1', :j)"))
            .bind(QStringLiteral("id"), n)
            .bind(QStringLiteral("j"), 9000 + n)
            .execSql();
        settings.occupation = QString::fromLatin1(c.occupation);
        Staged record{40 + n, QStringLiteral("0100000")};
        record.taxId = tax;
        record.email = QString::fromLatin1(c.email);
        record.street = QString::fromUtf8(c.street);
        record.taxCredit = QStringLiteral("3");
        stage(record);
        const MasterDataTakeover::Result result = takeOver(40 + n);
        ASSERT_TRUE(result.taken);
        EXPECT_FALSE(result.created);
        EXPECT_EQ(result.personId, person);
        EXPECT_EQ(column(QStringLiteral(
                             "SELECT feor || ':' || acimu || ':' || kilep FROM zrk_kszt WHERE szem_id = %1")
                             .arg(person)),
                  QStringList{QString::fromLatin1(c.feor) + QLatin1Char(':') + QString::fromUtf8(c.street) +
                              QStringLiteral(":9999-12-31")});
        // The stored address is replaced, not joined by a second one, and a record without an
        // e-mail removes it.
        EXPECT_EQ(column(QStringLiteral("SELECT kodch FROM zrk_kszt3 WHERE tipus = 'CE' AND szem_id = %1")
                             .arg(person)),
                  c.email[0] ? QStringList{QString::fromLatin1(c.email)} : QStringList{});
        // The AL address row is written even when the street has not changed, as in the first
        // case.
        EXPECT_EQ(
            column(
                QStringLiteral("SELECT utca FROM zrk_cim WHERE tipus = 'AL' AND szem_id = %1").arg(person)),
            QStringList{QString::fromUtf8(c.street)});
        // Tax credit 3 leaves a single month that is not N: month 3, with T in both columns.
        // Credit 1 in the creation test filled twelve months instead.
        EXPECT_EQ(
            column(QStringLiteral("SELECT honap || adojo || adojo5 FROM zrk_kszt2 WHERE adojo <> 'N' AND "
                                  "szem_id = %1")
                       .arg(person)),
            QStringList{QStringLiteral("3TT")});
        EXPECT_EQ(column(QStringLiteral("SELECT mf FROM zrk_jogc WHERE szem_id = %1").arg(person)),
                  QStringList{QString::fromLatin1(c.mark)});
        EXPECT_EQ(
            outsideValue(QStringLiteral("SELECT tulajdonsagok FROM adok_kapok_fnvb WHERE id = %1").arg(n))
                .toString(),
            QString::fromLatin1(c.outsideStatus));
        // An updated worker leaves a leading 2 where a created one leaves 1, again in both tables.
        EXPECT_EQ(column(QStringLiteral("SELECT tulajdonsagok FROM adok_kapok WHERE id = %1").arg(40 + n)),
                  QStringList{QStringLiteral("2100000")});
        EXPECT_EQ(
            outsideValue(QStringLiteral("SELECT tulajdonsagok FROM adok_kapok WHERE id = %1").arg(40 + n))
                .toString(),
            QStringLiteral("2100000"));
    }
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
}

// A failed update must leave nothing half done: the user gets the details, the worker keeps the
// old data and the record can be taken over again.
TEST_F(MasterDataTakeoverTest, AFailingUpdateTellsItsCodeAndKeepsTheRecordPending)
{
    knownWorker(4100, 12, QStringLiteral("8200000001"));
    // The e-mail record's id, the first one the update draws, is taken.
    instanceSql(QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus) VALUES (%1, 1, 'CE')")
                    .arg(dm().NextId() + 1));
    // Nothing may draw an id between the insert above and the takeover. NextId was drawn once and
    // the number after it was occupied; one more draw would move the takeover past the collision
    // and the update would succeed.
    Staged record{50, QStringLiteral("0100000")};
    record.taxId = QStringLiteral("8200000001");
    record.email = QStringLiteral("diak@example.hu");
    record.street = QStringLiteral("Rákóczi út 1.");
    stage(record);
    EXPECT_FALSE(takeOver(50).taken);
    // The three messages are the error code, the time and the failing statement. The indexes below
    // need exactly this many.
    ASSERT_EQ(told.size(), 3);
    EXPECT_EQ(told.at(0),
              QStringLiteral("Hiba lépett fel!  A hiba kódja: T1/2. Kérem, hogy a következő két üzenetet "
                             "továbbítsa a fejlesztőnek!"));
    EXPECT_EQ(told.at(1), QStringLiteral("2024.03.18 09:30:00"));
    EXPECT_TRUE(told.at(2).startsWith(QStringLiteral("INSERT INTO zrk_kszt3")));
    // The leading 0 keeps the record pending.
    EXPECT_EQ(column(QStringLiteral("SELECT tulajdonsagok FROM adok_kapok WHERE id = 50")),
              QStringList{QStringLiteral("0100000")});
    // No address row is left, the worker has no e-mail row, and the stored TAJ number is
    // unchanged.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_cim")), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT kodch FROM zrk_kszt3 WHERE szem_id = 4100")), QStringList{});
    EXPECT_EQ(column(QStringLiteral("SELECT tajsz FROM zrk_kszt WHERE szem_id = 4100")),
              QStringList{QStringLiteral("111111110")});
}

// The firm number alone decides whether a firm is already registered; the name has no part in it.
TEST_F(MasterDataTakeoverTest, AFirmIsRegisteredOnceByItsNumberWithItsTextsCut)
{
    student::FirmTakeover firms(dm().adoPeldany, [this] { return dm().NextId(); });
    // The registered number is passed over, whatever its name.
    EXPECT_FALSE(firms.takeOver({10000001, QStringLiteral("Más Név Kft."), QStringLiteral("Győr"), {}, {}}));
    // The registered name under another number is a firm of its own.
    const QString longName = QStringLiteral("Őrségi Gyümölcsfeldolgozó ") + QString(110, QLatin1Char('x'));
    // The name has 26 + 110 = 136 characters and is cut to 120. The other texts are 90, 60 and 40
    // characters long, each ten over its limit.
    EXPECT_TRUE(firms.takeOver({20000002, longName, QString(90, QLatin1Char('c')),
                                QString(60, QLatin1Char('u')), QString(40, QLatin1Char('9'))}));
    EXPECT_TRUE(firms.takeOver(
        {30000003, QStringLiteral("Alma Kft."), QStringLiteral("7621 Pécs Fő utca 1."), {}, {}}));
    EXPECT_EQ(column(QStringLiteral("SELECT megnevezes FROM zrk_ceg WHERE adoszam = 20000002")),
              QStringList{longName.left(120)});
    // The one address text fills both szekhely and telephely, so 90 characters become 80 twice;
    // the contact is cut to 50 and the phone to 30. A NULL in one of the columns would make the
    // whole sum NULL and fail the comparison.
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT LENGTH(szekhely) + LENGTH(telephely) + LENGTH(ugyintezo) + "
                                     "LENGTH(telefon_ugyintezo) FROM zrk_ceg WHERE adoszam = 20000002")),
        80 + 80 + 50 + 30);
    // The refused takeover did not rename the firm either.
    EXPECT_EQ(column(QStringLiteral("SELECT megnevezes FROM zrk_ceg WHERE adoszam = 10000001")),
              QStringList{QStringLiteral("Alma Kft.")});
    // One firm was there before, and two of the three calls added one.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_ceg")), 3);
}

// A given date passes through unchanged. A blank entry becomes the first of the given month with
// the month padded to two digits, so 2024 and 3 give 2024.03.01; an empty exit becomes 9999.12.31.
// These are dotted texts, unlike the dates stored for a worker.
TEST(MasterDataDates, TheOpenDatesOfARecord)
{
    EXPECT_EQ(MasterDataTakeover::exitText(QString()), QStringLiteral("9999.12.31"));
    EXPECT_EQ(MasterDataTakeover::exitText(QStringLiteral("2024.06.30")), QStringLiteral("2024.06.30"));
    EXPECT_EQ(MasterDataTakeover::entryText(QStringLiteral(" "), 2024, 3), QStringLiteral("2024.03.01"));
    EXPECT_EQ(MasterDataTakeover::entryText(QStringLiteral("2024.02.15"), 2024, 3),
              QStringLiteral("2024.02.15"));
}

} // namespace

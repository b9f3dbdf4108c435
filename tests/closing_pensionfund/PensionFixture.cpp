/*
 * Fills a test instance with a small pension fund world: funds, employer settings, codes, persons,
 * memberships and month rows. SetUp prepares the session first, registers the closing procedures
 * and then inserts the data through the three add methods, which tests also call to extend it. The
 * four persons are chosen so that each meets a different case of the selection, and the tests'
 * expected totals rest on the amounts given here.
 */
#include "tests/closing_pensionfund/PensionFixture.h"

#include "closing/procedures/ClosingProcedures.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace testsupport {

void PensionFixture::SetUp()
{
    // Has to run first: the statements and settings below need the session's open instance.
    SessionFixture::SetUp();
    database::registerClosingProcedures(procedures);
    instanceSql(
        QStringLiteral("INSERT INTO zrk_ptar (penztar, nev, szla) VALUES ('12', 'Példa Magánnyugdíjpénztár', "
                       "'123456789')"));
    instanceSql(QStringLiteral("INSERT INTO zrk_ptar (penztar, nev, szla) VALUES ('30', 'Önkéntes Kassza', "
                               "'987654321')"));
    const QList<std::pair<const char*, QString>> settings{
        {"PWHN", QStringLiteral("Minta Kft.")},
        {"PWCIMI", QStringLiteral("1111")},
        {"PWCIMV", QStringLiteral("Budapest")},
        {"PWCIMU", QStringLiteral("Fő utca 1.")},
        {"PWADO", QStringLiteral("12345678242")},
        {"PWMNB", QStringLiteral("117730161111101800000000")},
        {"PWKSH", QStringLiteral("12345678691111311")},
        {"PWTBSZ", QStringLiteral("1234567890")},
        {"PWK_SZEM", QStringLiteral("Kiss Péter")},
        {"PWK_TEL", QStringLiteral("0612345678")},
        {"PWNYTHAT", QStringLiteral("1")}};
    // StoreSetting takes the key as a QString, so the plain character keys are converted; each
    // value is stored with type 'C' and length argument 100.
    for (const auto& [key, value] : settings)
        dm().StoreSetting(QString::fromLatin1(key), QStringLiteral("C"), value, 100);

    instanceSql(QStringLiteral("INSERT INTO zrk_kod (tipus, kod, nev) VALUES ('S', 1, 'Központ'), "
                               "('S', 2, 'Telephely'), ('K', 1, 'Pénztár'), ('K', 2, 'Bank')"));
    // Persons are inserted with ids 1 to 4 and numbers 101 to 104. Memberships and month rows
    // refer to the id, while lists and filters show the number.
    addPerson(1, 101, QStringLiteral("Kovács Éva"));
    addPerson(2, 102, QStringLiteral("Nagy Béla"));
    addPerson(3, 103, QStringLiteral("Szabó Ádám"), 2, 2);
    addPerson(4, 104, QStringLiteral("Tóth Zsuzsa"));
    // Kovács: an old membership of the fund that ended, and the current one with a supplement.
    addMembership(11, 1, fund, 1, QDate(2005, 1, 1), QDate(2009, 12, 31));
    // The end date 9999.12.31 stands for a membership still running. Together with row 11 it gives
    // Kovács two rows in the same fund, of which a March list may show just this one.
    addMembership(12, 1, fund, 1, QDate(2010, 1, 1), QDate(9999, 12, 31), 1.0, 0);
    // Nagy: joined in the month, no end date.
    addMembership(13, 2, fund, 1, QDate(2024, 3, 10), QDate());
    // Szabó: left before the month.
    addMembership(14, 3, fund, 1, QDate(2010, 1, 1), QDate(2024, 2, 29));
    // Tóth: a voluntary fund only, and no month row for March.
    addMembership(15, 4, QStringLiteral("30"), 2, QDate(2015, 1, 1), QDate(9999, 12, 31));
    // Kovács and Nagy together give a base of 300000 + 180000 = 480000 and a fee of 24000 + 14400
    // = 38400, the totals a March return must show. Szabó's row exists too, so what keeps him out
    // is his membership, not a lack of data.
    addMonth(1, 2024, 3, 300000, 24000);
    addMonth(2, 2024, 3, 180000, 14400);
    addMonth(3, 2024, 3, 200000, 16000);
    addMonth(4, 2024, 2, 250000, 0);
}

void PensionFixture::addPerson(int id, int number, const QString& name, int unit, int payPoint)
{
    platform::Query q(
        dm().adoPeldany,
        QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, tajsz, szerv, kifh, alkmin3) "
                       "VALUES (:id, :number, :name, :taj, :unit, :pay, '20')"));
    // The taj value is the id repeated as nine digits, for example 2 becomes 222222222. That holds
    // for ids 1 to 9; a larger id gives a longer number.
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("number"), number)
        .bind(QStringLiteral("name"), name)
        .bind(QStringLiteral("taj"), QStringLiteral("%1").arg(id * 111111111, 9, 10, QLatin1Char('0')))
        .bind(QStringLiteral("unit"), unit)
        .bind(QStringLiteral("pay"), payPoint);
    q.execSql();
}

void PensionFixture::addMembership(int id, int person, const QString& fundCode, int kind, const QDate& from,
                                   const QDate& to, double percent, double amount)
{
    platform::Query q(
        dm().adoPeldany,
        QStringLiteral("INSERT INTO zrk_ptag (id, szem_id, penztar, tip, belep, kilep, szaz, osszeg, elso) "
                       "VALUES (:id, :person, :fund, :kind, :from, :to, :percent, :amount, 0)"));
    // An invalid end date is bound as an empty QVariant of type QDate, so the column becomes null
    // and not some made-up day. Nagy's open membership depends on this.
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("person"), person)
        .bind(QStringLiteral("fund"), fundCode)
        .bind(QStringLiteral("kind"), kind)
        .bind(QStringLiteral("from"), from)
        .bind(QStringLiteral("to"), to.isValid() ? QVariant(to) : QVariant(QMetaType::fromType<QDate>()))
        .bind(QStringLiteral("percent"), percent)
        .bind(QStringLiteral("amount"), amount);
    q.execSql();
}

void PensionFixture::addMonth(int person, int year, int month, double base, double fee)
{
    // Adds a row without replacing one, so a person who already has the month would get a second.
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap, nyjalapt, nyjlevt) "
                                     "VALUES (:person, :year, :month, :base, :fee)"));
    q.bind(QStringLiteral("person"), person)
        .bind(QStringLiteral("year"), year)
        .bind(QStringLiteral("month"), month)
        .bind(QStringLiteral("base"), base)
        .bind(QStringLiteral("fee"), fee);
    q.execSql();
}

} // namespace testsupport

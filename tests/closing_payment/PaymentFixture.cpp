/*
 * Fills a test database with one small company for the payment lists and offers helpers to add to
 * it. SetUp registers the procedures, stores the company settings and codes, then enters the pay
 * elements, three persons and their items through the same helpers a test can call later. Tests
 * start a procedure with run, or write list rows directly with addListRow when they need a list
 * without running one. The three persons differ in what is payable: a net after deductions, a
 * gross with none, and nothing.
 */
#include "tests/closing_payment/PaymentFixture.h"

#include "closing/procedures/payment/PaymentListProcedures.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace testsupport {

void PaymentFixture::SetUp()
{
    SessionFixture::SetUp();
    database::registerPaymentListProcedures(procedures);
    const QList<std::pair<const char*, QString>> settings{
        {"PWHN", QStringLiteral("Minta Kft.")},   {"PWCIMI", QStringLiteral("1111")},
        {"PWCIMV", QStringLiteral("Budapest")},   {"PWCIMU", QStringLiteral("Fő utca 1.")},
        {"PWADO", QStringLiteral("12345678242")}, {"PWNAPEV", QStringLiteral("2024")},
        {"PWNAPHO", QStringLiteral("4")}};
    for (const auto& [key, value] : settings)
        dm().StoreSetting(QString::fromLatin1(key), QStringLiteral("C"), value, 100);
    instanceSql(QStringLiteral("INSERT INTO zrk_kod (tipus, kod, nev) VALUES ('S', 1, 'Központ'), "
                               "('S', 2, 'Telephely'), ('K', 1, 'Pénztár'), ('K', 2, 'Bank'), "
                               "('S1', 1, 'Munkaviszony'), ('S2', 1, 'Aktív')"));
    // Character 15 of the flags says whether the element counts in the payable amount.
    instanceSql(QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, tipus, kezeles, dio) VALUES "
                               "(100, 'Alapbér', 1, 100, 'NNNNNNNNNNNNNNI'), (150, 'Természetbeni juttatás', "
                               "1, 150, 'NNNNNNNNNNNNNNN'), "
                               "(400, 'Személyi jövedelemadó', 2, 400, 'NNNNNNNNNNNNNNI'), "
                               "(410, 'Társadalombiztosítási járulék', 3, 410, 'NNNNNNNNNNNNNNI'), "
                               "(600, 'Szakszervezeti tagdíj', 6, 600, 'NNNNNNNNNNNNNNI')"));
    // The last two arguments are the unit and the pay place, which refer to the S and K codes
    // entered above.
    addPerson(1, 101, QStringLiteral("Kovács Éva"), 1, 1);
    addPerson(2, 102, QStringLiteral("Ábel Ödön"), 1, 2);
    addPerson(3, 103, QStringLiteral("Szabó Ádám"), 2, 2);
    // Kovács: 300 000 gross, 10 000 in kind, 45 000 tax, 55 500 contribution, 2 500 fee: 197 000 net.
    addItem(1, 100, 300000);
    // Element 150 has N as its 15th flag, so these 10000 stay out of the payable amount: 300000 -
    // 45000 - 55500 - 2500 = 197000.
    addItem(1, 150, 10000);
    addItem(1, 400, 45000);
    addItem(1, 410, 55500);
    addItem(1, 600, 2500);
    // Ábel: 123 457 gross, nothing deducted.
    addItem(2, 100, 123457);
    // Szabó: in kind only, so nothing payable; and an open item of April.
    addItem(3, 150, 5000);
    // Closing 0 and month 4 set this item apart from the others, so the 200000 must not turn up as
    // payable.
    addItem(3, 100, 200000, 0, 4);
}

// The tax number is made from the id, 84 followed by the id padded to eight digits, so id 1 gives
// 8400000001 and different ids give different numbers. The leaving date in 9999 stands for a
// person who has not left.
void PaymentFixture::addPerson(int id, int number, const QString& name, int unit, int payPlace)
{
    platform::Query q(
        dm().adoPeldany,
        QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, adosz, szerv, kifh, jogvi, allom, "
                       "belep, kilep) VALUES (:id, :number, :name, :adosz, :unit, :pay, 1, 1, :belep, "
                       ":kilep)"));
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("number"), number)
        .bind(QStringLiteral("name"), name)
        .bind(QStringLiteral("adosz"), QStringLiteral("84%1").arg(id, 8, 10, QLatin1Char('0')))
        .bind(QStringLiteral("unit"), unit)
        .bind(QStringLiteral("pay"), payPlace)
        .bind(QStringLiteral("belep"), QDate(2020, 1, 1))
        .bind(QStringLiteral("kilep"), QDate(9999, 12, 31));
    q.execSql();
}

// Adds one item of 2024; the year is fixed in the statement. Deductions are passed as positive
// amounts too, so the sign has to come from the element. Item ids come from a running counter and
// follow the order of the calls.
void PaymentFixture::addItem(int person, int element, double amount, int closing, int month,
                             const QString& run)
{
    platform::Query q(
        dm().adoPeldany,
        QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, fokifsz, osszeg) "
                       "VALUES (:id, :person, :element, 2024, :month, :ab, :closing, :amount)"));
    q.bind(QStringLiteral("id"), nextItem++)
        .bind(QStringLiteral("person"), person)
        .bind(QStringLiteral("element"), element)
        .bind(QStringLiteral("month"), month)
        .bind(QStringLiteral("ab"), run)
        .bind(QStringLiteral("closing"), closing)
        .bind(QStringLiteral("amount"), amount);
    q.execSql();
}

// Sets the values by position from parameter 1, so the list must follow the order in which the
// procedure declares them.
void PaymentFixture::run(const QString& procedure, const QList<QVariant>& values)
{
    platform::StoredProc proc(dm().adoPeldany, procedure);
    proc.declareParameters();
    for (int i = 0; i < values.size(); ++i)
        proc.param(i + 1).setValue(values.at(i));
    proc.execProc();
}

// Builds the insert from the columns given: a single n0 becomes (id, ssz, n0) with (:id, :ssz,
// :n0). The names go into the statement as text and must be real columns. As id and ssz are always
// added, they must not be in the list again.
void PaymentFixture::addListRow(int listId, int ssz, const QList<std::pair<QString, QVariant>>& values)
{
    QStringList columns{QStringLiteral("id"), QStringLiteral("ssz")};
    QStringList marks{QStringLiteral(":id"), QStringLiteral(":ssz")};
    for (const auto& [column, value] : values) {
        columns << column;
        marks << QStringLiteral(":") + column;
    }
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("INSERT INTO zrk_wlist (%1) VALUES (%2)")
                          .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("id"), listId).bind(QStringLiteral("ssz"), ssz);
    // Uses the column name as the parameter name, matching the marks built above.
    for (const auto& [column, value] : values)
        q.bind(column, value);
    q.execSql();
}

} // namespace testsupport

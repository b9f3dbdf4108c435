/*
 * Fills the instance database with a small payroll shared by the certificate and tax run tests:
 * persons, return lines, pay items and settings. SetUp does this for each test, after registering
 * the returns procedures and setting up the session. The helpers add items and settings, change a
 * line's rule or read back a saved line. The lists and sums the tests expect follow from these
 * rows, so changing one can alter results in several tests.
 */
#include "tests/returns/CertificateFixture.h"

#include "core/settings/InstanceSettings.h"
#include "platform/data/Query.h"
#include "returns/procedures/ReturnsProcedures.h"

namespace testsupport {

// A derived fixture that overrides this has to call it before using the tables. It can register
// further procedures ahead of that call, as AnnualTaxRunTest does.
void CertificateFixture::SetUp()
{
    database::registerReturnsProcedures(procedures);
    SessionFixture::SetUp();
    // kilep is the leaving date, with 9999-12-31 for persons who have not left. Person 3 leaves on
    // the last day of 2023 and so counts for the year but not as in service at its end. Persons 3
    // and 4 have empty lnev and anev.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kszt (szem_id, szemely, nev, adosz, lnev, anev, szulh, szuldat, acimi, acimv, "
        "acimu, "
        "kilep, neme) VALUES "
        "(1, 101, 'Kovács Anna', '8123456789', 'Kiss Anna', 'Nagy Éva', 'Győr', '1980-05-06', '1111', "
        "'Budapest', 'Fő utca 1.', '9999-12-31', 2), "
        "(2, 102, 'Árvíztűrő Tükörfúrógép Őrzője Ödönnéné', '8234567890', 'Ő', 'Ű', "
        "'Hódmezővásárhely', '1975-01-02', '6800', 'Hódmezővásárhely', 'Szentháromság tér 12.', "
        "'9999-12-31', 2), "
        "(3, 103, 'Balogh Béla', '8345678901', '', '', 'Pécs', '1990-07-08', '7600', 'Pécs', 'Kossuth tér "
        "2.', "
        "'2023-12-31', 1), "
        "(4, 104, 'Csonka Csaba', '8456789012', '', '', 'Eger', '1985-03-04', '3300', 'Eger', 'Dobó tér 1.', "
        "'2022-06-30', 1)"));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_ado_gyf (id, ev, tipus, sor, sorrend, megjelen_sor, szoveg, m1_kell, m2_kell, "
        "m3_kell, "
        "m4_kell, ho_kell, gyujtes, hh) VALUES "
        "(1, 2023, 'M30', 1, 10, '1.', 'Bérjövedelem', 'I', 'I', 'N', 'I', 'I', '', '1'), "
        "(2, 2023, 'M30', 2, 20, '2.', 'Egyéb jövedelem', 'I', 'N', 'N', 'N', 'N', '', '1'), "
        "(3, 2023, 'M30', 4, 30, '4.', 'Összevont adóalap', 'I', 'N', 'N', 'N', 'N', '', '1'), "
        "(4, 2023, 'M30', 653, 40, '653.', 'Adókülönbözet', 'N', 'I', 'N', 'N', 'N', '', '1'), "
        "(5, 2023, 'M30', 655, 50, '655.', 'Munkáltatói adómegállapítás', 'I', 'I', 'N', 'N', 'N', '', '1'), "
        "(6, 2023, 'M29', 900, 60, '900.', 'Csak az M29-en', 'I', 'N', 'N', 'N', 'N', '', ' 2'), "
        "(7, 2022, 'M30', 1, 10, '1.', 'Bérjövedelem', 'I', 'N', 'N', 'N', 'N', '', '1')"));
    // Pay items of 2023 for persons 1 to 3 (person 4 left in 2022 and has items of 2022 only).
    item(101, 1, 100, 2023, 1, QStringLiteral("300000"));
    item(102, 1, 100, 2023, 2, QStringLiteral("300000"));
    // The only amount with a fraction, so a sum that includes it shows the rounding to whole
    // numbers.
    item(103, 1, 150, 2023, 2, QStringLiteral("12345.50"));
    item(104, 1, 200, 2023, 3, QStringLiteral("50000"));
    // Entered as not closed, which keeps it out of the collected sum although its element and year
    // would fit.
    item(105, 1, 100, 2023, 4, QStringLiteral("310000"), false);
    item(106, 1, 100, 2022, 12, QStringLiteral("290000"));
    item(201, 2, 100, 2023, 5, QStringLiteral("400000"));
    item(301, 3, 100, 2023, 6, QStringLiteral("250000"));
    item(401, 4, 100, 2022, 6, QStringLiteral("250000"));
    setting(QStringLiteral("PWHN"), QStringLiteral("Minta & Társa Kft."));
    setting(QStringLiteral("PWADO"), QStringLiteral("12345678242"));
    setting(QStringLiteral("PWCIMI"), QStringLiteral("1111"));
    setting(QStringLiteral("PWCIMV"), QStringLiteral("Budapest"));
    setting(QStringLiteral("PWCIMU"), QStringLiteral("Fő utca 1."));
    setting(QStringLiteral("PWCCIMV"), QStringLiteral("Budapest"));
}

// closed sets only fokifsz; kifsz is 1 either way. Calls that leave it out count as closed, as the
// collected sum of items 101 to 103 shows. The amount is passed as text and cast in SQL, so
// 12345.50 reaches the column without going through a binary floating-point value.
void CertificateFixture::item(int id, int person, int element, int year, int month, const QString& amount,
                              bool closed)
{
    platform::Query q(
        dm().adoPeldany,
        QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, osszeg) "
                       "VALUES (:id, :p, :j, :y, :m, 'A', 1, :f, CAST(:o AS NUMERIC(15, 2)))"));
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("j"), element)
        .bind(QStringLiteral("y"), year)
        .bind(QStringLiteral("m"), month)
        .bind(QStringLiteral("f"), closed ? 1 : 0)
        .bind(QStringLiteral("o"), amount)
        .execSql();
}

// Gives the months and the four values separated by spaces, such as "12 100 360000 0 -1500", or an
// empty string when nothing is saved. No year is needed because the line id already belongs to
// one. Only the first row found is read, so a duplicate has to be checked with a count.
QString CertificateFixture::row(int person, int lineId)
{
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("SELECT ho, o1, o2, o3, o4 FROM zrk_ado_tetel WHERE szem_id = :p "
                                     "AND gyf_id = :g"));
    q.bind(QStringLiteral("p"), person).bind(QStringLiteral("g"), lineId).open();
    if (q.isEmpty())
        return {};
    QStringList values;
    for (int i = 0; i < 5; ++i)
        values << QString::number(q.field(i).asInt());
    return values.join(QLatin1Char(' '));
}

// Replaces the rule of one line of one year. An id that does not exist changes no row and gives no
// error here.
void CertificateFixture::setRule(int lineId, const QString& rule)
{
    platform::Query q(dm().adoPeldany, QStringLiteral("UPDATE zrk_ado_gyf SET gyujtes = :r WHERE id = :id"));
    q.bind(QStringLiteral("r"), rule).bind(QStringLiteral("id"), lineId).execSql();
}

// Stores through InstanceSettings instead of inserting a row directly, so the tests' settings take
// the same path as the program's. NextId is passed as a callback and runs only if store asks for
// an id.
void CertificateFixture::setting(const QString& key, const QString& value)
{
    InstanceSettings(dm().adoPeldany).store(key, QStringLiteral("C"), value, 100, [this] {
        return dm().NextId();
    });
}

} // namespace testsupport

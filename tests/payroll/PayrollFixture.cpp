/*
 * Builds a small payroll database for one person, runs the real calculation procedures against it
 * and reads the result rows back as plain text. Setting up a test registers the procedures, then
 * writes the pay elements, the settings that point to the computed ones, the person and two bank
 * accounts. A test then adds its claims, dependants, court orders and items, and only after that
 * calculates, since the procedures work from the stored rows. The fixture's year and month tie
 * together what is written and what is read.
 */
#include "tests/payroll/PayrollFixture.h"

#include "payroll/calculation/Money.h"
#include "payroll/procedures/PayrollProcedures.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace testsupport {

namespace {

// A `dio` with the given positions 'I' and the rest 'N'.
QString flags(const QList<int>& yes)
{
    // Positions count from 1, so 3 and 15 set characters 2 and 14 of the string; a position must
    // lie between 1 and 30.
    QString s(30, QLatin1Char('N'));
    for (int p : yes)
        s[p - 1] = QLatin1Char('I');
    return s;
}

} // namespace

void PayrollFixture::SetUp()
{
    SessionFixture::SetUp();
    database::registerPayrollProcedures(procedures);
    struct Element {
        // `kind` goes to `tipus`: 1 for earnings, 2 and 3 for the computed tax and contribution, 5
        // for the garnishment, 6 for the union fee and the transfer. `taxMode` goes to `admod`: 1
        // on wage and sick pay, 2 on the bonus (not regular), 0 on the tax-free commuting.
        int code, order, kind, taxMode;
        QString dio;
    };
    // Positions 7 and 8 mark the earnings that bear the full contributions; sick pay has 3
    // instead, for the pension part alone. Position 15 is on every element except 520, the
    // employer's tax, which leaves the net untouched.
    const QList<int> wage{7, 8, 15};
    const QList<Element> elements{
        {100, 10, 1, 1, flags(wage)},    {150, 20, 1, 2, flags(wage)}, {160, 30, 1, 0, flags({15})},
        {210, 40, 1, 1, flags({3, 15})}, {600, 60, 6, 0, flags({15})}, {500, 500, 2, 1, flags({15})},
        {510, 510, 3, 0, flags({15})},   {520, 520, 2, 0, flags({})},  {610, 610, 5, 0, flags({15})},
        {950, 950, 6, 0, flags({15})},
    };
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, kezeles, tipus, admod, dio) "
                                     "VALUES (:j, :n, :k, :t, :a, :d)"));
    for (const Element& e : elements)
        q.bind(QStringLiteral("j"), e.code)
            .bind(QStringLiteral("n"), QStringLiteral("Jogcím %1").arg(e.code))
            .bind(QStringLiteral("k"), e.order)
            .bind(QStringLiteral("t"), e.kind)
            .bind(QStringLiteral("a"), e.taxMode)
            .bind(QStringLiteral("d"), e.dio)
            .execSql();
    // These codes must match the element rows above and the numbers the tests pass to itemValue.
    setSetting(QStringLiteral("PWADORLE"), QStringLiteral("500"));
    setSetting(QStringLiteral("PWTBJ300"), QStringLiteral("510"));
    setSetting(QStringLiteral("PWSZOCHOLE"), QStringLiteral("520"));
    setSetting(QStringLiteral("PWLETILTAS"), QStringLiteral("610"));
    setSetting(QStringLiteral("PWBANKIUT"), QStringLiteral("950"));
    addPerson(person, 101);
    // Account `kod` 1 is the person's own, the target of the transfer; `kod` 2 is the payee, whose
    // id 12 every court order refers to. The person id is written as 1 here and in several
    // statements below.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_utalas (id, szem_id, kod, bszam) VALUES (11, 1, 1, '1177301600000001')"));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_utalas (id, szem_id, kod, bszam) VALUES (12, 1, 2, '1040000000000002')"));
}

void PayrollFixture::addPerson(int id, int number)
{
    // The 1980 birth date keeps the under-25 exemption out of a case unless setBirthDate changes
    // it.
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, aktkif, szuldat, d3, "
                                     "d4) VALUES (:id, :n, :nev, 3, :szul, 'K1', 'P2')"));
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("n"), number)
        .bind(QStringLiteral("nev"), QStringLiteral("Dolgozó %1").arg(number))
        .bind(QStringLiteral("szul"), QDate(1980, 6, 15))
        .execSql();
}

void PayrollFixture::setBirthDate(const QDate& day)
{
    platform::Query q(dm().adoPeldany, QStringLiteral("UPDATE zrk_kszt SET szuldat = :d WHERE szem_id = 1"));
    q.bind(QStringLiteral("d"), day).execSql();
}

void PayrollFixture::setSetting(const QString& key, const QString& value)
{
    // Update first, insert only when no row was changed: setting a key twice replaces its value
    // instead of adding a second row.
    platform::Query update(dm().adoPeldany, QStringLiteral("UPDATE zrk_puy SET kod = :v WHERE nev = :k"));
    if (update.bind(QStringLiteral("v"), value).bind(QStringLiteral("k"), key).execSql() > 0)
        return;
    platform::Query insert(
        dm().adoPeldany,
        QStringLiteral("INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (0, :k, 'N', :v, 8)"));
    insert.bind(QStringLiteral("v"), value).bind(QStringLiteral("k"), key).execSql();
}

void PayrollFixture::claim(bool firstMarriage, bool personalAllowance)
{
    // A plain insert that does not look for an existing row of the month, so call it before
    // setMonthFlags, which keeps the row it finds.
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, frisshazas_alap, "
                                     "testi_alap) VALUES (1, :ev, :ho, :f, :t)"));
    q.bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("f"), firstMarriage ? 33335 : 0)
        .bind(QStringLiteral("t"), personalAllowance ? 88933 : 0)
        .execSql();
}

void PayrollFixture::setMonthFlags(const QString& flags, const QString& familyShare)
{
    // Makes sure the update below has a row to change, without losing amounts that claim() stored.
    // QString::arg fills both occurrences of each marker.
    instanceSql(QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap) SELECT 1, %1, %2 WHERE NOT EXISTS "
                               "(SELECT 1 FROM zrk_kszt2 WHERE szem_id = 1 AND ev = %1 AND honap = %2)")
                    .arg(year)
                    .arg(month));
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("UPDATE zrk_kszt2 SET dio = :d, k_gyerek = CAST(:k AS NUMERIC(15, 2)) "
                                     "WHERE szem_id = 1 AND ev = :ev AND honap = :ho"));
    // An empty share is stored as NULL, which differs from a share of 0.
    q.bind(QStringLiteral("d"), flags)
        .bind(QStringLiteral("k"), familyShare.isEmpty() ? QVariant() : QVariant(familyShare))
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .execSql();
}

void PayrollFixture::addItem(int element, const QString& amount, const QString& run, int who, int closing,
                             int itemMonth)
{
    // The counter runs on through all tests of the process, so a test must not count on a
    // particular id.
    static int nextId = 5000;
    platform::Query q(
        dm().adoPeldany,
        QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, osszeg) "
                       "VALUES (:id, :p, :j, :ev, :ho, :ab, 3, :fok, CAST(:o AS NUMERIC(15, 2)))"));
    q.bind(QStringLiteral("id"), ++nextId)
        .bind(QStringLiteral("p"), who)
        .bind(QStringLiteral("j"), element)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), itemMonth)
        .bind(QStringLiteral("ab"), run)
        .bind(QStringLiteral("fok"), closing)
        .bind(QStringLiteral("o"), amount)
        .execSql();
}

void PayrollFixture::addDependant(const QString& monthCodes)
{
    platform::Query q(
        dm().adoPeldany,
        QStringLiteral("INSERT INTO zrk_csp (szem_id, nev, honapok) VALUES (1, 'Gyermek', :h)"));
    // One character per month: in "003000000000" only March has a code. The text is padded with
    // spaces to 24.
    q.bind(QStringLiteral("h"), monthCodes.leftJustified(24)).execSql();
}

void PayrollFixture::addCourtOrder(const QString& fixed, const QString& rate, const QString& owed,
                                   const QString& protectedNet)
{
    // Amounts travel as text and are cast in SQL. An `owed` of 0 sets no limit: the 33 % case with
    // 0 still takes 87,780.
    static int nextId = 8000;
    platform::Query q(
        dm().adoPeldany,
        QStringLiteral("INSERT INTO zrk_bvmtk (id, szem_id, hat_szam, osszeg, szazalek, hatralek, also, "
                       "utalas_id) VALUES (:id, 1, 'V.1234/2024', CAST(:o AS NUMERIC(15, 2)), "
                       "CAST(:s AS NUMERIC(5, 2)), CAST(:h AS NUMERIC(15, 2)), "
                       "CAST(:a AS NUMERIC(15, 2)), 12)"));
    q.bind(QStringLiteral("id"), ++nextId)
        .bind(QStringLiteral("o"), fixed)
        .bind(QStringLiteral("s"), rate)
        .bind(QStringLiteral("h"), owed)
        .bind(QStringLiteral("a"), protectedNet)
        .execSql();
}

void PayrollFixture::callProcedure(const QString& procedure, const QList<int>& values)
{
    platform::StoredProc sp(dm().adoPeldany, procedure);
    sp.declareParameters();
    // Parameters are numbered from 1 and filled by position, so calculate's person, year and month
    // must keep that order.
    for (int i = 0; i < values.size(); ++i)
        sp.param(i + 1).setValue(values.at(i));
    sp.execProc();
}

void PayrollFixture::calculate(const QString& procedure, int who, int y, int m)
{
    callProcedure(procedure, {who, y, m});
}

QString PayrollFixture::plain(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    // Text that reads as a number goes on to be formatted like one; other text only loses its
    // padding.
    if (value.typeId() == QMetaType::QString) {
        bool number = false;
        payroll::parseMoney(value.toString(), &number);
        if (!number)
            return value.toString().trimmed();
    }
    const payroll::Money m = payroll::moneyFromValue(value);
    // Money counts hundredths: 26,600,000 gives "266000", while 6,650,050 keeps its fillér as
    // "66500.50".
    return m % 100 == 0 ? QString::number(m / 100) : payroll::moneyText(m);
}

QString PayrollFixture::itemValue(int element, const QString& column, const QString& run)
{
    // A column name cannot be bound, so it is put into the SQL text. Only rows with `fokifsz` 0
    // are seen.
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("SELECT %1 FROM zrk_jogc WHERE szem_id = 1 AND jogcim = :j AND "
                                     "ev = :ev AND honap = :ho AND ab = :ab AND fokifsz = 0")
                          .arg(column));
    q.bind(QStringLiteral("j"), element)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("ab"), run)
        .open();
    // An empty result means no item or a NULL column. Duplicates come back as "2 items", so a
    // comparison fails instead of picking one row.
    if (q.recordCount() != 1)
        return q.isEmpty() ? QString() : QStringLiteral("%1 items").arg(q.recordCount());
    return plain(q.field(0).value());
}

int PayrollFixture::itemCount(const QString& run, int who)
{
    // Counts entered and computed items together, over all months and closings: one wage gives 1 +
    // 4 = 5.
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE szem_id = :p AND ab = :ab"));
    q.bind(QStringLiteral("p"), who).bind(QStringLiteral("ab"), run).open();
    return q.field(0).asInt();
}

QString PayrollFixture::monthValue(const QString& column, int who)
{
    // The month row has no run in its key, so after two runs it shows the month's total: 266,000 +
    // 53,200 - 19,200 = 300,000.
    platform::Query q(
        dm().adoPeldany,
        QStringLiteral("SELECT %1 FROM zrk_havi WHERE szem_id = :p AND ev = :ev AND honap = :ho")
            .arg(column));
    q.bind(QStringLiteral("p"), who)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .open();
    return q.isEmpty() ? QString() : plain(q.field(0).value());
}

} // namespace testsupport

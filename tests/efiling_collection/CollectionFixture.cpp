/*
 * Fills the instance database with small, predictable records for the monthly collection and reads
 * the resulting sheet rows back in a form that tests can compare as text. SetUp registers the
 * e-filing procedures and starts the session; after that each helper runs its own statement at
 * once, so a test calls them in the order its data needs. Columns that the tests do not vary get
 * fixed values, and time rows, pay items and month totals take their ids from counters. sheetRow
 * writes the same table, zrk_0608_j, that rowText, rowCodes and monthRowCount read, so a test can
 * also seed rows and see whether a run removes them.
 */
#include "tests/efiling_collection/CollectionFixture.h"

#include "efiling/procedures/EfilingProcedures.h"
#include "platform/data/Query.h"

namespace testsupport {

void CollectionFixture::SetUp()
{
    // Registered before the base SetUp, so the procedures are in place when the session is set up.
    database::registerEfilingProcedures(procedures);
    SessionFixture::SetUp();
}

void CollectionFixture::addPerson(const Person& p)
{
    // One bind of :id fills both szem_id and szemely, which makes the record its own person. The
    // two literal identifiers and the birth date are the same for each person added, so tests must
    // tell persons apart by id or name.
    platform::Query q(
        dm().adoPeldany,
        QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, alkmin1, jogvi, belep, kilep, "
                       "a08ba, adosz, tajsz, szuldat) VALUES (:id, :id, :nev, :q, :j, :b, :k, :o, "
                       "'8412721233', '123456788', :sz)"));
    q.bind(QStringLiteral("id"), p.id)
        .bind(QStringLiteral("nev"), p.name)
        .bind(QStringLiteral("q"), p.quality)
        .bind(QStringLiteral("j"), p.jogvi)
        .bind(QStringLiteral("b"), p.entry)
        .bind(QStringLiteral("k"), p.leave)
        .bind(QStringLiteral("o"), p.order)
        .bind(QStringLiteral("sz"), QDate(1980, 1, 1))
        .execSql();
}

void CollectionFixture::addTimeRow(int person, int year, int month, int code, int from, int to, int closing)
{
    // The counter is static and raised before use: the first row gets 7001, and ids go on rising
    // across the tests of one process instead of starting again.
    static int id = 7000;
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("INSERT INTO zrk_tido (id, szem_id, szemely, ev, honap, kod, "
                                     "tol, ig, ab, fokifsz) VALUES (:id, :p, :p, :ev, :ho, :kod, "
                                     ":tol, :ig, 'B', :f)"));
    q.bind(QStringLiteral("id"), ++id)
        .bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("kod"), code)
        .bind(QStringLiteral("tol"), from)
        .bind(QStringLiteral("ig"), to)
        .bind(QStringLiteral("f"), closing)
        .execSql();
}

void CollectionFixture::addPayItem(int person, int year, int month, int element, qint64 amount, int closing)
{
    // Counts from 8001 in the same way. The ranges of the three counters may meet without harm, as
    // each serves a different table.
    static int id = 8000;
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, "
                                     "fokifsz, osszeg) VALUES (:id, :p, :j, :ev, :ho, 'A', 1, :f, :o)"));
    q.bind(QStringLiteral("id"), ++id)
        .bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("j"), element)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("f"), closing)
        .bind(QStringLiteral("o"), amount)
        .execSql();
}

void CollectionFixture::addPayElement(int element, int kind)
{
    // Only the code, name and kind are filled. The row codes that lead an element to the sheet
    // have to be set afterwards by an UPDATE.
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, tipus) VALUES (:j, 'Elem', :t)"));
    q.bind(QStringLiteral("j"), element).bind(QStringLiteral("t"), kind).execSql();
}

void CollectionFixture::addMonthTotals(int person, int year, int month,
                                       const QList<std::pair<QString, qint64>>& values)
{
    static int id = 9000;
    QString columns = QStringLiteral("id, szem_id, ev, honap, ver");
    QString data = QStringLiteral(":id, :p, :ev, :ho, 1");
    // Each name serves as column and as parameter: dtbjalap adds ", dtbjalap" to the columns and
    // ", :dtbjalap" to the values. It must therefore be a real column of zrk_havi and differ from
    // the parameters id, p, ev and ho.
    for (const auto& [column, value] : values) {
        Q_UNUSED(value)
        columns += QStringLiteral(", ") + column;
        data += QStringLiteral(", :") + column;
    }
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("INSERT INTO zrk_havi (%1) VALUES (%2)").arg(columns, data));
    q.bind(QStringLiteral("id"), ++id)
        .bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month);
    for (const auto& [column, value] : values)
        q.bind(column, value);
    q.execSql();
}

void CollectionFixture::sheetRow(int person, int year, int month, int row,
                                 const QList<std::pair<int, qint64>>& values, int page)
{
    QString columns = QStringLiteral("szem_id, ev, ho, lap, sor");
    // The column list has lap before sor, so page is filled in ahead of row, against the order of
    // the method's parameters.
    QString data = QStringLiteral("%1, %2, %3, %4, %5").arg(person).arg(year).arg(month).arg(page).arg(row);
    for (const auto& [column, value] : values) {
        columns += QStringLiteral(", ertek_%1").arg(column);
        // Column 7 goes in as quoted text and the others as numbers: {7, 5} gives '5', {3, 5}
        // gives 5. With an empty list the row is written blank.
        data += column == 7 ? QStringLiteral(", '%1'").arg(value) : QStringLiteral(", %1").arg(value);
    }
    instanceSql(QStringLiteral("INSERT INTO zrk_0608_j (%1) VALUES (%2)").arg(columns, data));
}

QString CollectionFixture::rowText(int person, int year, int month, int row)
{
    QStringList columns;
    for (int c = 1; c <= 12; ++c)
        columns << QStringLiteral("ertek_%1").arg(c);
    // Reads page 1 only, so a row that exists just on a later page counts as missing here.
    platform::Query q(
        dm().adoPeldany,
        QStringLiteral("SELECT %1 FROM zrk_0608_j WHERE szem_id = :p AND ev = :ev AND ho = :ho AND "
                       "sor = :sor AND lap = 1")
            .arg(columns.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("sor"), row)
        .open();
    // Keeps a missing row ("none") apart from a blank one, which gives an empty string.
    if (q.isEmpty())
        return QStringLiteral("none");
    QStringList parts;
    for (int c = 0; c < 12; ++c) {
        // Skips nulls but keeps zeros, so "3=0" means that a 0 was really stored. Fields count
        // from 0 and the sheet columns from 1.
        if (!q.field(c).isNull())
            parts << QStringLiteral("%1=%2").arg(c + 1).arg(q.field(c).asString().trimmed());
    }
    return parts.join(QLatin1Char(' '));
}

QList<int> CollectionFixture::rowCodes(int person, int year, int month)
{
    // Covers all pages, unlike rowText, so a code comes up once for each page that has it.
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("SELECT sor FROM zrk_0608_j WHERE szem_id = :p AND ev = :ev "
                                     "AND ho = :ho ORDER BY sor, lap"));
    q.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .open();
    QList<int> codes;
    for (q.first(); !q.eof(); q.next())
        codes << q.field(0).asInt();
    return codes;
}

int CollectionFixture::monthRowCount(int year, int month)
{
    return instanceCount(
        QStringLiteral("SELECT COUNT(*) FROM zrk_0608_j WHERE ev = %1 AND ho = %2").arg(year).arg(month));
}

efiling::PersonMonth CollectionFixture::personMonth(const QString& quality)
{
    // Builds the state in memory only and stores nothing; a test that needs person 1 in the
    // database adds it separately. The window bounds are dates written as yyyymmdd numbers.
    efiling::PersonMonth p;
    p.person = 1;
    p.name = QStringLiteral("Kiss Anna");
    p.quality = quality;
    p.windowFirst = 20240301;
    p.windowLast = 20240331;
    p.taxAdvance = 777;
    return p;
}

} // namespace testsupport

/*
 * Fills a session's database with a small fixed payroll and turns what the summaries produce into
 * plain text that tests can compare. SetUp writes the company settings first, then the calendar,
 * code tables, persons and their February figures, which refer to each other by unit code, element
 * code and szem_id. A test then runs a summary, which leaves its result in zrk_wlist under a list
 * id, and rows() reads that list back. For printouts, allTexts() flattens the computed pages
 * instead, and saveSample() can also keep them as PDF files.
 */
#include "tests/queries_summaries/SummaryFixture.h"

#include "platform/data/Query.h"
#include "platform/report/ReportExporter.h"
#include "queries/procedures/QueriesProcedures.h"

#include <QDir>

namespace summarytest {

void SummaryFixture::SetUp()
{
    // The base set-up runs first because the statements below use the inherited dm(), procedures
    // and instanceSql().
    SessionFixture::SetUp();
    database::registerQueriesProcedures(procedures);
    dm().StoreSetting(QStringLiteral("PWHN"), QStringLiteral("C"), QStringLiteral("Árvíztűrő Kft."), 80);
    // Postcode, town and street are stored apart and come together in the printed header as "1051,
    // Budapest  Nádor utca 7.".
    dm().StoreSetting(QStringLiteral("PWCIMI"), QStringLiteral("C"), QStringLiteral("1051"), 4);
    dm().StoreSetting(QStringLiteral("PWCIMV"), QStringLiteral("C"), QStringLiteral("Budapest"), 20);
    dm().StoreSetting(QStringLiteral("PWCIMU"), QStringLiteral("C"), QStringLiteral("Nádor utca 7."), 30);
    dm().StoreSetting(QStringLiteral("PWADO"), QStringLiteral("C"), QStringLiteral("12345676241"), 14);
    // Year and month of the current period, 2024/3. The period lists end here and preselect the
    // month before, 2024/2, which is why the figures below belong mostly to February.
    dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("N"), QStringLiteral("2024"), 4);
    dm().StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("N"), QStringLiteral("3"), 2);
    // Two rows test the filter of the period list: 2024/4 lies after the current period, and the
    // row with azonosito 1 belongs to another calendar. Five months remain.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho, honev) VALUES (0, 2023, 11, 'november'), "
                       "(0, 2023, 12, 'december'), (0, 2024, 1, 'január'), (0, 2024, 2, 'február'), "
                       "(0, 2024, 3, 'március'), (0, 2024, 4, 'április'), (1, 2024, 2, 'február')"));
    // Persons refer to kod and not to id: pay point 2 is the row with id 4.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (1, 'S', 1, 'Bérügy'), (2, 'S', 2, "
                       "'Gyártás és karbantartás'), (3, 'K', 1, 'Központ'), (4, 'K', 2, 'Győri telephely')"));
    // Payable when the 15th mark of dio is 'I'.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, tipus, dio) VALUES (100, 'Alapbér', 1, "
                       "'NNNNNNNNNNNNNNIN'), (160, 'Munkába járás költségtérítése', 1, 'NNNNNNNNNNNNNNNN'), "
                       "(510, 'Társadalombiztosítási járulék', 3, 'NNNNNNNNNNNNNNNN'), (600, "
                       "'Szakszervezeti tagdíj', 6, 'NNNNNNNNNNNNNNIN')"));
    // The szem_id keys the items, month results and time rows, while szemely is the number that is
    // shown and used in the person range. Note that startig is dotted text, unlike the dates
    // beside it.
    instanceSql(QStringLiteral(
                    "INSERT INTO zrk_kszt (szem_id, szemely, nev, szerv, kifh, jogvi, allom, mrendn, feor, "
                    "belep, kilep, starttipus, startig) VALUES "
                    "(1, 10, 'Ábel Éva', 1, 1, 1, 0, 8, '2511', '2020-01-01', NULL, 0, NULL), "
                    "(2, 20, 'Csonka Béla', 2, 1, 1, 0, 6, '8211', '2024-02-15', NULL, 0, NULL), "
                    "(3, 30, '") +
                longName +
                QStringLiteral("', 1, 2, 2, 0, 8, NULL, '2023-01-01', '2024-02-10', 2, '2024.12.31'), "
                               "(4, 0, 'Külső Kata', 1, 1, 1, 0, 8, '2511', '2020-01-01', NULL, 0, NULL)"));
    // Element 100 adds up to 500000 + 300000 + 100000 = 900000 in February. Items 7 and 8 must
    // stay out of that sum: one is January's, the other belongs to person 0.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, osszeg) VALUES "
        "(1, 1, 100, 2024, 2, 500000), (2, 1, 160, 2024, 2, 20000), (3, 1, 510, 2024, 2, 92500), "
        "(4, 1, 600, 2024, 2, 5000), (5, 2, 100, 2024, 2, 300000), (6, 3, 100, 2024, 2, 100000), "
        "(7, 1, 100, 2024, 1, 480000), (8, 4, 100, 2024, 2, 999999)"));
    // In each row netto is brutto less levonas, for example 520000 - 172500 = 347500. A changed
    // amount also changes the expected totals of the summary, the statistics and the wage file.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap, brutto, netto, levonas, adoelo, tbjalapn, "
                       "tbjlevn, startalap, startlev) VALUES "
                       "(1, 2024, 2, 520000, 347500, 172500, 75000, 500000, 92500, 0, 0), "
                       "(2, 2024, 2, 300000, 199500, 100500, 45000, 300000, 55500, 0, 0), "
                       "(3, 2024, 2, 100000, 66500, 33500, 15000, 100000, 18500, 100000, 13000), "
                       "(1, 2024, 1, 480000, 319200, 160800, 72000, 480000, 88800, 0, 0)"));
    // The hours are totals over the days tol to ig: 16 hours on days 1 to 2 become 8 a day, 12
    // hours on days 15 to 16 become 6.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_tido (id, szem_id, szemely, ev, honap, kod, tol, ig, nap1, nap2, ora) "
        "VALUES (1, 1, 10, 2024, 2, 10, 1, 2, 2, 2, 16), (2, 1, 10, 2024, 2, 21, 5, 6, 2, 2, 16), "
        "(3, 1, 10, 2024, 2, 62, 1, 1, 1, 1, 2.5), (4, 2, 20, 2024, 2, 10, 15, 16, 2, 2, 12)"));
}

QStringList SummaryFixture::rows(int listId, const QString& columns, const QString& condition)
{
    // Both texts go into one arg() call, so a percent sign inside the columns is not replaced
    // again. The condition is pasted in as raw SQL, and its leading " AND " also keeps it apart
    // from the :id placeholder.
    platform::Query q(
        dm().adoPeldany,
        QStringLiteral("SELECT %1 FROM zrk_wlist WHERE id = :id%2 ORDER BY nt0, ssz")
            .arg(columns, condition.isEmpty() ? QString() : QStringLiteral(" AND ") + condition));
    q.bind(QStringLiteral("id"), listId).open();
    QStringList texts;
    for (q.first(); !q.eof(); q.next()) {
        QStringList cells;
        for (int c = 0; c < q.fieldCount(); ++c) {
            // Numbers read alike from both engines: no trailing zeros of a server's NUMERIC.
            const platform::Field f = q.field(c);
            // A null and an empty text both give an empty cell, so the expected lines cannot tell
            // them apart.
            if (f.isNull())
                cells << QString();
            else if (q.numericFields().at(c))
                cells << QString::number(f.asFloat(), 'g', 15);
            else
                cells << f.asString();
        }
        texts << cells.join(QLatin1Char('|'));
    }
    return texts;
}

QString SummaryFixture::allTexts(const platform::ReportDocument& document)
{
    // Page breaks leave no trace in the joined text. Tests put '|' on both sides of a pattern to
    // match whole printed texts.
    QStringList texts;
    for (const platform::ReportPage& page : document.pages)
        texts << page.texts();
    return texts.join(QLatin1Char('|'));
}

void SummaryFixture::saveSample(const platform::ReportDocument& document, const QString& name)
{
    // Without the environment variable nothing is written, so an ordinary run leaves no files
    // behind.
    if (qEnvironmentVariableIsEmpty("ZRK_REPORT_SAMPLES"))
        return;
    QDir().mkpath(qEnvironmentVariable("ZRK_REPORT_SAMPLES"));
    platform::ReportExporter::exportToFile(document, platform::ExportFormat::Pdf,
                                           QDir(qEnvironmentVariable("ZRK_REPORT_SAMPLES")).filePath(name));
}

} // namespace summarytest

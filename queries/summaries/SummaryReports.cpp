/*
 * Reads work-list rows of one list id and shapes them into the variables and datasets that the
 * report layouts print. Each build method fills a ReportData with the company block, the list id
 * and its rows, then hands it to a shared ListReport together with a layout name. Rows that print
 * as stored go through a query-backed dataset; rows with columns to be blanked are copied into a
 * memory dataset first. The per-person statistics at the end stand apart: they sum a month
 * straight from the statistics table and return plain structs.
 */
#include "queries/summaries/SummaryReports.h"

#include "core/listreport/ListReport.h"
#include "core/worklist/CompanyBlock.h"
#include "platform/data/Query.h"
#include "platform/report_query/QueryDataSet.h"

#include <memory>

namespace queries {

using platform::Query;

namespace {

// The column list is pasted into the SQL text, so it must be a fixed list from this code; the id
// and the section are bound as values. With section "0" the filter becomes "WHERE id = :id AND nt0
// = :s"; without a section the rows of all sections come back.
std::shared_ptr<platform::QueryDataSet> rows(platform::Connection& db, int listId, const QString& columns,
                                             const QString& section = {})
{
    Query q(db, QStringLiteral("SELECT %1 FROM zrk_wlist WHERE id = :id%2 ORDER BY ssz")
                    .arg(columns, section.isEmpty() ? QString() : QStringLiteral(" AND nt0 = :s")));
    q.bind(QStringLiteral("id"), listId);
    // The :s placeholder exists only when a section was given, so it is bound under the same
    // condition.
    if (!section.isEmpty())
        q.bind(QStringLiteral("s"), section);
    q.open();
    return std::make_shared<platform::QueryDataSet>(q);
}

// A number shown blank when it is zero or missing.
QVariant blankIfZero(const platform::Field& field)
{
    // The result holds either a number or an empty text. The comparison is exact, so 0.004 stays a
    // number and is not blanked here.
    return field.isNull() || field.asFloat() == 0.0 ? QVariant(QString()) : QVariant(field.asFloat());
}

// The period line of a section-0 row of the monthly summary.
QString periodLine(platform::Connection& db, int listId, int ssz, const QString& suffix)
{
    // The row holds the year in n0 and the month in n1; ssz picks which of the section's rows is
    // read.
    Query row(db, QStringLiteral("SELECT n0, n1 FROM zrk_wlist WHERE id = :id AND ssz = :ssz AND nt0 = '0'"));
    row.bind(QStringLiteral("id"), listId).bind(QStringLiteral("ssz"), ssz).open();
    if (row.isEmpty())
        return {};
    const int year = row[QStringLiteral("n0")].asInt();
    const int month = row[QStringLiteral("n1")].asInt();
    Query name(db,
               QStringLiteral("SELECT honev FROM zrk_pszak WHERE azonosito = 0 AND ev = :ev AND ho = :ho"));
    name.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month).open();
    if (name.isEmpty())
        return {};
    // With year 2024, honev "március " and suffix " - tól" this gives "2024  március - tól". The
    // name is trimmed because the suffix brings its own leading blank.
    return QStringLiteral("%1  %2%3")
        .arg(year)
        .arg(name[QStringLiteral("honev")].asString().trimmed(), suffix);
}

// The function-local static is constructed on the first call and then shared by later builds; the
// two functions below work the same way.
const ListReport& summaryShell()
{
    static const ListReport report(QStringLiteral("TfOsszesito_rep"));
    return report;
}

const ListReport& statisticsShell()
{
    static const ListReport report(QStringLiteral("TfStatisztika_havi_rep"));
    return report;
}

const ListReport& wageTableShell()
{
    static const ListReport report(QStringLiteral("TfLista_bertabla_dyx"));
    return report;
}

} // namespace

void setSummaryCompany(platform::Connection& instance, platform::ReportData& data)
{
    const CompanyBlock block = CompanyBlock::read(instance);
    data.setVariable(QStringLiteral("company1"), block.name);
    data.setVariable(QStringLiteral("company2"), block.postalCode + QStringLiteral(", ") + block.town +
                                                     QStringLiteral("  ") + block.street);
    data.setVariable(QStringLiteral("company3"), QStringLiteral("Adószám: ") + block.taxNumber);
}

platform::ReportData MonthlySummaryReport::openData(platform::Connection& db, int listId)
{
    platform::ReportData data;
    setSummaryCompany(db, data);
    data.setVariable(QStringLiteral("listId"), listId);
    // Rows 1 and 2 of section 0 give the two ends of the period; the same section also feeds the
    // dataset s0.
    data.setVariable(QStringLiteral("from"), periodLine(db, listId, 1, QStringLiteral(" - tól")));
    data.setVariable(QStringLiteral("to"), periodLine(db, listId, 2, QStringLiteral(" - ig.")));
    data.addDataSet(QStringLiteral("s0"), rows(db, listId, QStringLiteral("ch0"), QStringLiteral("0")));
    data.addDataSet(QStringLiteral("s1"), rows(db, listId, QStringLiteral("nev, ch0"), QStringLiteral("1")));
    // These sections are copied row by row because n2 and n3 have to be blanked on the way. The
    // values in addRow must stand in the same order as the column names given to the dataset.
    for (const char* section : {"2", "3", "4"}) {
        Query q(db,
                QStringLiteral(
                    "SELECT n1, ch0, n2, n3, ch1 FROM zrk_wlist WHERE id = :id AND nt0 = :s ORDER BY ssz"));
        q.bind(QStringLiteral("id"), listId).bind(QStringLiteral("s"), QString::fromLatin1(section)).open();
        auto set = std::make_shared<platform::MemoryDataSet>(
            QStringList{QStringLiteral("n1"), QStringLiteral("ch0"), QStringLiteral("n2"),
                        QStringLiteral("n3"), QStringLiteral("ch1")});
        for (q.first(); !q.eof(); q.next())
            set->addRow({q[QStringLiteral("n1")].asInt(), q[QStringLiteral("ch0")].asString(),
                         blankIfZero(q[QStringLiteral("n2")]), blankIfZero(q[QStringLiteral("n3")]),
                         q[QStringLiteral("ch1")].asString()});
        data.addDataSet(QStringLiteral("s") + QString::fromLatin1(section), set);
    }
    data.addDataSet(QStringLiteral("s6"),
                    rows(db, listId, QStringLiteral("ch0, n1, ch1, ch2"), QStringLiteral("6")));
    return data;
}

// Returns a plain document, not an optional: the layout is fixed to "O", and the dereference
// relies on the shell knowing it.
platform::ReportDocument MonthlySummaryReport::build(platform::Connection& db, int listId,
                                                     const platform::ReportRunOptions& options)
{
    // The summary always prints: a list without rows gives the header and the section titles.
    return *summaryShell().build(QStringLiteral("O"), openData(db, listId), options);
}

std::optional<platform::ReportDocument>
MonthlyStatisticsReport::build(platform::Connection& db, int listId, QChar layout,
                               const platform::ReportRunOptions& options)
{
    platform::ReportData data;
    setSummaryCompany(db, data);
    data.setVariable(QStringLiteral("listId"), listId);
    if (layout == u'S') {
        data.addDataSet(QStringLiteral("rows"), rows(db, listId, QStringLiteral("ch0, ch1")));
    } else if (layout == u'T') {
        Query q(db, QStringLiteral(
                        "SELECT ch0, ch1, ch2, ch3, ch4, ch5 FROM zrk_wlist WHERE id = :id ORDER BY ssz"));
        q.bind(QStringLiteral("id"), listId).open();
        auto set = std::make_shared<platform::MemoryDataSet>(
            QStringList{QStringLiteral("ch0"), QStringLiteral("ch1"), QStringLiteral("ch2"),
                        QStringLiteral("ch3"), QStringLiteral("ch4"), QStringLiteral("ch5")});
        // Columns a, c and d print blank when zero; b prints its zero.
        const auto blankZero = [](const QString& text) {
            bool ok = false;
            const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            return ok && value == 0.0 ? QString() : text;
        };
        for (q.first(); !q.eof(); q.next())
            set->addRow({q[QStringLiteral("ch0")].asString(), q[QStringLiteral("ch1")].asString(),
                         blankZero(q[QStringLiteral("ch2")].asString()), q[QStringLiteral("ch3")].asString(),
                         blankZero(q[QStringLiteral("ch4")].asString()),
                         blankZero(q[QStringLiteral("ch5")].asString())});
        data.addDataSet(QStringLiteral("rows"), set);
    } else {
        return std::nullopt;
    }
    return statisticsShell().build(QString(layout), data, options);
}

std::optional<platform::ReportDocument> WageTableReport::build(platform::Connection& db, int listId,
                                                               const QString& kind,
                                                               const platform::ReportRunOptions& options)
{
    // Checked before any query runs, and case matters: "b" or "S" gives nothing. Both kinds read
    // the same columns and differ in the layout alone.
    if (kind != QLatin1String("B") && kind != QLatin1String("s"))
        return std::nullopt;
    platform::ReportData data;
    setSummaryCompany(db, data);
    data.setVariable(QStringLiteral("listId"), listId);
    data.addDataSet(QStringLiteral("rows"), rows(db, listId, QStringLiteral("nev, ch0")));
    return wageTableShell().build(kind, data, options);
}

// The two loops over the rows 1 to 12 must keep the same limits: 8 for the a columns, 9 for b and
// 12 for c. The second loop reads back by name the sums that the first one put into the statement.
QList<PersonStatistics> readPersonStatistics(platform::Connection& db, int year, int month)
{
    QStringList sums;
    for (int row = 1; row <= 12; ++row) {
        // Pads to two digits, so row 3 gives "SUM(s.o03a) AS o03a"; one arg call fills both
        // places.
        const QString n = QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
        if (row <= 8)
            sums << QStringLiteral("SUM(s.o%1a) AS o%1a").arg(n);
        if (row <= 9)
            sums << QStringLiteral("SUM(s.o%1b) AS o%1b").arg(n);
        sums << QStringLiteral("SUM(s.o%1c) AS o%1c").arg(n);
    }
    // The inner join leaves out persons without a statistics row in the month, and several rows of
    // one person are added into one.
    Query q(db, QStringLiteral(
                    "SELECT k.szemely, k.nev, k.belep, k.kilep, k.feor, %1, SUM(s.nap) AS nap FROM "
                    "zrk_stat_havi_a s JOIN zrk_kszt k ON k.szem_id = s.szem_id WHERE s.ev = :ev AND s.ho "
                    "= :ho GROUP BY k.szemely, k.nev, k.belep, k.kilep, k.feor ORDER BY k.szemely")
                    .arg(sums.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month).open();
    QList<PersonStatistics> persons;
    for (q.first(); !q.eof(); q.next()) {
        PersonStatistics p;
        p.number = q[QStringLiteral("szemely")].asInt();
        p.name = q[QStringLiteral("nev")].asString();
        p.entry = q[QStringLiteral("belep")].asDate();
        p.leave = q[QStringLiteral("kilep")].asDate();
        p.feor = q[QStringLiteral("feor")].asString().trimmed();
        // The row number is also the array index, so element 0 of a, b and c stays zero.
        for (int row = 1; row <= 12; ++row) {
            const QString n = QStringLiteral("o%1").arg(row, 2, 10, QLatin1Char('0'));
            if (row <= 8)
                p.a[row] = q[n + u'a'].asFloat();
            if (row <= 9)
                p.b[row] = q[n + u'b'].asFloat();
            p.c[row] = q[n + u'c'].asFloat();
        }
        p.days = q[QStringLiteral("nap")].asInt();
        persons.append(p);
    }
    return persons;
}

} // namespace queries

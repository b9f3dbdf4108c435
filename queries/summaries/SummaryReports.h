#pragma once

#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportEngine.h"

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace platform {
class Connection;
}

namespace queries {

// The company block of the summary reports' page header: $company1 the name, $company2 "postcode,
// city  street" (postcode and city without trailing blanks), $company3 "Adószám: " and the tax number.
void setSummaryCompany(platform::Connection& instance, platform::ReportData& data);

// The monthly summary ("Havi összesítő") of a work list (TfOsszesito_rep.xml, layout "O").
// Datasets: s0 (ch0), s1 (nev, ch0), s2, s3, s4 (n1, ch0, n2, n3, ch1; the amounts as texts, blank when
// zero), s6 (ch0, n1, ch1, ch2), each in ssz order. Variables: the company block, $listId, $from and $to
// (the period lines: year, two blanks, the month's name and " - tól" / " - ig."; blank when section 0
// lacks the row or the calendar the month).
class MonthlySummaryReport {
public:
    static platform::ReportData openData(platform::Connection& instance, int listId);
    static platform::ReportDocument build(platform::Connection& instance, int listId,
                                          const platform::ReportRunOptions& options = {});
};

// The monthly statistics (TfStatisztika_havi_rep.xml): layout 'S' prints ch0 and ch1 of the rows,
// layout 'T' the row number, title and the columns a to d (ch2 to ch5; a, c and d blank when zero).
// Dataset rows in ssz order; any other layout gives nothing.
class MonthlyStatisticsReport {
public:
    static std::optional<platform::ReportDocument> build(platform::Connection& instance, int listId,
                                                         QChar layout,
                                                         const platform::ReportRunOptions& options = {});
};

// The student wage table ("B", portrait) and the start-card list ("s", landscape) of
// TfLista_bertabla_dyx.xml: nev and ch0 of the rows in ssz order; any other kind gives nothing.
class WageTableReport {
public:
    static std::optional<platform::ReportDocument> build(platform::Connection& instance, int listId,
                                                         const QString& kind,
                                                         const platform::ReportRunOptions& options = {});
};

// The statistics viewer's per-person sums of a month over zrk_stat_havi_a.
struct PersonStatistics {
    int number = 0; // szemely
    QString name;
    QDate entry;
    QDate leave;
    QString feor;
    double a[9] = {};  // o01a .. o08a (index 1 to 8)
    double b[10] = {}; // o01b .. o09b
    double c[13] = {}; // o01c .. o12c
    int days = 0;      // nap
};
QList<PersonStatistics> readPersonStatistics(platform::Connection& instance, int year, int month);

} // namespace queries

#pragma once

#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportEngine.h"

#include <QList>
#include <QString>

#include <optional>

namespace platform {
class Connection;
} // namespace platform

namespace returns {

// The company tax number as the certificates print it: characters 1 to 8, "-", character 9, "-",
// characters 10 and 11 ("12345678-2-42"); a shorter number keeps the parts it has.
QString SplitTaxNumber(const QString& taxNumber);

// The M30 certificate of a year: its code line, the beginning of its title and the row kinds (nt0)
// whose sections it prints.
struct M30Year {
    QString codeLine;
    QString title;
    QList<int> kinds;
};
// Nothing for a year outside 2007 to 2023. The years 2016 to 2020 carry their own year in the code line
// and the title.
std::optional<M30Year> M30YearFor(int year);

// The annual certificates printed from a run's work list (reports/Tflista_ado_07M30_nyomtat.xml):
// "M30" (layout "M30", one certificate per person row of kind 10, its sections by n0), "T29" (layout
// "T29", the arrears notice per person row of kind 73, by name) and "XXX" (layout "XXX", the tax
// assessment per person row of kind 73, by ssz). Nothing for another form, or for an M30 year outside
// the table. Database errors (DbError) reach the caller.
class CertificateReport {
public:
    static std::optional<platform::ReportData> openData(platform::Connection& db, int listId,
                                                        const QString& form, int year);
    static std::optional<platform::ReportDocument> build(platform::Connection& db, int listId,
                                                         const QString& form, int year,
                                                         const platform::ReportRunOptions& options = {});
};

// The 2009 tax-credit declaration (kind 1: a page per group n0) and the 2008 special-tax certificate
// (kind 2: a page per person row whose n0 is the list id; nothing without one), in
// reports/TfAdotetel_rep1.xml.
class DeclarationReport {
public:
    static std::optional<platform::ReportDocument> build(platform::Connection& db, int listId, int kind,
                                                         const platform::ReportRunOptions& options = {});
};

} // namespace returns

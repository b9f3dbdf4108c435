#pragma once

#include "platform/report/LayoutBook.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportEngine.h"

#include <QString>

#include <optional>

// What every list printer's report does once its data is open: the printing window's layouts, read
// once from its template file, and the run of one of them over the report's data sets and variables.
// A list report keeps one shell for its lifetime (a function-local static) and adds only its data:
//
//   const ListReport& shell()
//   {
//       static const ListReport report(QStringLiteral("TfJtlista_rep"), QStringLiteral("elements"));
//       return report;
//   }
//   ... return shell().build(QStringLiteral("J"), openData(dm, listId), options);
//
// The run's time is the program's clock unless the options give one.
class ListReport {
public:
    // The layouts of the printing window's template file (ReportTemplatePath); a list with no row in
    // the data set `required` prints nothing (empty: the list always prints).
    explicit ListReport(const QString& printerName, const QString& required = {});
    ListReport(platform::LayoutBook layouts, const QString& required);

    const platform::LayoutBook& layouts() const { return layouts_; }
    const QString& requiredDataSet() const { return required_; }

    // The pages of the code's layout over the data; nothing when the file has no layout of the code or
    // the required data set holds no row. Template errors (ReportError) reach the caller.
    std::optional<platform::ReportDocument> build(const QString& code, const platform::ReportData& data,
                                                  const platform::ReportRunOptions& options = {}) const;

private:
    platform::LayoutBook layouts_;
    QString required_;
};

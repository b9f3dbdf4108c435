#pragma once

#include "platform/report/ReportDocument.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace platform {

// The computed report as one grid, for the spreadsheet exports: each distinct left edge of a text
// becomes a column, each distinct top within a band a row. Page headers come from the first page,
// page footers from the last, and headers repeated on continuation pages are left out, so the rows
// run on as one table. Lines and frames are not carried over.
struct SheetCell {
    int column = 0;
    QString text;
    QVariant value; // a number when the text shows one numeric value
    int font = 0;   // index into ReportDocument::fonts
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct SheetRow {
    double heightMm = 0;
    std::vector<SheetCell> cells; // ordered by column
};

struct ReportSheet {
    std::vector<double> columnWidthsMm;
    std::vector<SheetRow> rows;

    static ReportSheet fromDocument(const ReportDocument& document);
    // A worksheet name: at most 31 characters, none of []:*?/\ , never empty.
    static QString sheetName(const QString& reportName);
};

} // namespace platform

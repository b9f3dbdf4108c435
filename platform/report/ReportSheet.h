#pragma once

#include "platform/report/ReportDocument.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace platform {

// The computed report as a worksheet of data, for the spreadsheet exports. The columns are those
// of the report's table (the data row with the most texts); every printed line becomes one row,
// each text in the column under which it starts, a text that spans several columns merged across
// them. Page headers come from the first page, page footers from the last, and bands repeated on
// continuation pages are left out, so the rows run on as one table with the column headings once
// at the top (frozen). The page number goes to the print header. Texts that show a number, a date
// or a date and time become typed cells. Lines and frames are not carried over. A page that the
// report starts on its own (a person's payslip) starts a page of the printed sheet too.
enum class SheetValue { Text, Number, Date, DateTime };

struct SheetCell {
    int column = 0;
    int lastColumn = 0; // merged up to this column; equal to column when not merged
    QString text;
    SheetValue type = SheetValue::Text;
    double number = 0;
    int decimals = 0;     // of a number as printed
    bool grouped = false; // a number shown with a thousands separator
    QString unit;         // printed after the number ("Ft"), kept in the number format
    QDateTime dateTime;   // a date (midnight) or a date and time
    int font = 0;         // index into ReportDocument::fonts
    Qt::Alignment alignment = Qt::AlignLeft;

    // The Excel number format of a typed cell ("#,##0.00", "yyyy.mm.dd"); empty for text.
    QString numberFormat() const;
};

struct SheetRow {
    std::vector<SheetCell> cells; // ordered by column
    bool headings = false;        // the column headings of the table
    bool pageBreak = false;       // the printed sheet starts a page here (a report page of its own)
};

struct ReportSheet {
    std::vector<double> columnWidths; // in characters of the default font
    std::vector<SheetRow> rows;
    int frozenRows = 0;  // rows kept at the top when scrolling (down to the column headings)
    QString printHeader; // the page header of the printed sheet in Excel's codes ("&ROldalszám: &P/&N")
    bool landscape = false;

    static ReportSheet fromDocument(const ReportDocument& document);
    // A worksheet name: at most 31 characters, none of []:*?/\ , never empty.
    static QString sheetName(const QString& reportName);
    // The typed value of a printed text: Hungarian numbers ("1 234,50", "-12"; a code with leading
    // zeros stays text), dates (yyyy.MM.dd) and date-times (yyyy.MM.dd HH:mm[:ss]). plainNumber: the
    // text is a number in its plain form ("1234.5").
    static SheetCell typed(const QString& text, bool plainNumber = false);
};

} // namespace platform

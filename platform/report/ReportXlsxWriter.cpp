/*
 * Writes the rows of a ReportSheet into an XLSX workbook and copies the finished file to the
 * caller's device. The library builds the workbook in a temporary folder, page setup and breaks
 * first and then the cells from top to bottom, with XlsxFormats supplying one shared format for
 * cells that look alike. Nothing reaches the device until the workbook has closed without error. A
 * failure on the way ends in a ReportError through fail().
 */
#include "platform/report/ReportError.h"
#include "platform/report/ReportSheet.h"
#include "platform/report/ReportWriters.h"

#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <map>
#include <tuple>
#include <vector>

#include <xlsxwriter.h>

namespace platform {

namespace {

// Keeps one library format for each distinct look, so a long list doesn't create a format per
// cell. The workbook owns the formats and frees them when it closes, so no pointer from here may
// be used after workbook_close(). The document is held by reference and must outlive this object.
class XlsxFormats {
public:
    XlsxFormats(lxw_workbook* workbook, const ReportDocument& document)
        : workbook_(workbook), document_(document)
    {
    }

    // Returns the cached format for the cell's look, or builds and remembers it on first use.
    lxw_format* of(const SheetCell& cell, bool heading)
    {
        const QString numberFormat = cell.numberFormat();
        // The key must hold everything the code below reads. Heading is part of it because it adds
        // bold type and a bottom line: a heading and a plain cell with font 0 get two formats.
        const auto key = std::make_tuple(cell.font, static_cast<int>(cell.alignment), numberFormat, heading);
        const auto it = formats_.find(key);
        if (it != formats_.end())
            return it->second;
        // A font index outside the document's list gets a default ReportFont. A negative index
        // becomes a huge size_t and fails the same test.
        const ReportFont font = static_cast<size_t>(cell.font) < document_.fonts.size()
                                    ? document_.fonts[static_cast<size_t>(cell.font)]
                                    : ReportFont();
        lxw_format* format = workbook_add_format(workbook_);
        const QByteArray family = font.family.toUtf8();
        format_set_font_name(format, family.constData());
        format_set_font_size(format, font.pointSize);
        if (font.bold || heading)
            format_set_bold(format);
        if (font.italic)
            format_set_italic(format);
        if (font.underline)
            format_set_underline(format, LXW_UNDERLINE_SINGLE);
        if (heading)
            format_set_bottom(format, LXW_BORDER_THIN);
        // Right wins over centre, and whatever is neither of them goes left.
        format_set_align(format, (cell.alignment & Qt::AlignRight)     ? LXW_ALIGN_RIGHT
                                 : (cell.alignment & Qt::AlignHCenter) ? LXW_ALIGN_CENTER
                                                                       : LXW_ALIGN_LEFT);
        // Vertical alignment is a separate property of the format, so this call doesn't undo the
        // horizontal one above.
        format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
        // Without a number format the cell keeps Excel's General format.
        if (!numberFormat.isEmpty()) {
            const QByteArray numFormat = numberFormat.toUtf8();
            format_set_num_format(format, numFormat.constData());
        }
        formats_.emplace(key, format);
        return format;
    }

private:
    lxw_workbook* workbook_;
    const ReportDocument& document_;
    std::map<std::tuple<int, int, QString, bool>, lxw_format*> formats_;
};

// Copies the date and time fields as the value holds them, with no time zone conversion;
// milliseconds are dropped.
lxw_datetime dateTimeOf(const QDateTime& value)
{
    lxw_datetime result{};
    result.year = value.date().year();
    result.month = value.date().month();
    result.day = value.date().day();
    result.hour = value.time().hour();
    result.min = value.time().minute();
    result.sec = value.time().second();
    return result;
}

// Being noreturn, it lets callers use the checked pointer right after the test without an else
// branch.
[[noreturn]] void fail(const QString& what)
{
    throw ReportError(QStringLiteral("Az XLS fájl nem írható: %1").arg(what));
}

} // namespace

void ReportXlsxWriter::write(const ReportDocument& document, QIODevice& device)
{
    const ReportSheet sheet = ReportSheet::fromDocument(document);
    // libxlsxwriter writes files only: build the workbook in a private folder, then copy it out.
    QTemporaryDir folder;
    if (!folder.isValid())
        fail(folder.errorString());
    // The library takes plain char paths, so both are encoded as the system's file names. The
    // folder and all in it are removed when write() ends, by return or by exception.
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("report.xlsx")));
    const QByteArray tmp = QFile::encodeName(folder.path());

    lxw_workbook_options options{};
    // Constant memory flushes each row to a temporary file once the next one begins, so cells must
    // be written in ascending row order. Those temporary files go into the same private folder.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char*>(tmp.constData());
    lxw_workbook* workbook = workbook_new_opt(path.constData(), &options);
    if (!workbook)
        fail(QStringLiteral("the workbook cannot be created"));
    const QByteArray name = ReportSheet::sheetName(document.name).toUtf8();
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, name.constData());
    if (!worksheet) {
        // Closing also frees the workbook, so it has to come before the exception.
        workbook_close(workbook);
        fail(QStringLiteral("the worksheet cannot be created"));
    }
    // Printed as the report: its orientation, A4, as wide as one page, the page number in the header.
    if (sheet.landscape)
        worksheet_set_landscape(worksheet);
    else
        worksheet_set_portrait(worksheet);
    worksheet_set_paper(worksheet, 9); // A4
    // One page wide; the 0 leaves the number of pages downwards open.
    worksheet_fit_to_pages(worksheet, 1, 0);
    if (!sheet.printHeader.isEmpty()) {
        // Excel allows at most 255 characters in a header, so a longer one is cut.
        const QByteArray header = sheet.printHeader.left(250).toUtf8();
        worksheet_set_header(worksheet, header.constData());
    }
    // A page break before every row that starts a report page of its own (Excel keeps 1023); a list
    // without them prints its frozen headings on every page (a page of its own has its own headings).
    std::vector<lxw_row_t> breaks;
    for (size_t r = 0; r < sheet.rows.size() && breaks.size() < 1023; ++r) {
        if (sheet.rows[r].pageBreak)
            breaks.push_back(static_cast<lxw_row_t>(r));
    }
    if (sheet.frozenRows > 0) {
        // The split lies below the frozen rows: with frozenRows 2, rows 0 and 1 stay in view, and
        // the same two are repeated in print.
        worksheet_freeze_panes(worksheet, static_cast<lxw_row_t>(sheet.frozenRows), 0);
        if (breaks.empty())
            worksheet_repeat_rows(worksheet, 0, static_cast<lxw_row_t>(sheet.frozenRows - 1));
    }
    if (!breaks.empty()) {
        // The library reads the array up to a 0, so breaks before rows 40 and 80 are passed as 40,
        // 80, 0.
        breaks.push_back(0);
        worksheet_set_h_pagebreaks(worksheet, breaks.data());
    }

    for (size_t c = 0; c < sheet.columnWidths.size(); ++c) {
        const auto column = static_cast<lxw_col_t>(c);
        worksheet_set_column(worksheet, column, column, sheet.columnWidths[c], nullptr);
    }
    XlsxFormats formats(workbook, document);
    lxw_error error = LXW_NO_ERROR;
    // Rows go strictly downwards, as constant memory requires, and stop at the first error.
    for (size_t r = 0; r < sheet.rows.size() && error == LXW_NO_ERROR; ++r) {
        const SheetRow& row = sheet.rows[r];
        const auto rowIndex = static_cast<lxw_row_t>(r);
        for (const SheetCell& cell : row.cells) {
            const auto column = static_cast<lxw_col_t>(cell.column);
            lxw_format* format = formats.of(cell, row.headings);
            switch (cell.type) {
            case SheetValue::Number:
                error = worksheet_write_number(worksheet, rowIndex, column, cell.number, format);
                break;
            case SheetValue::Date:
            case SheetValue::DateTime: {
                // Excel stores dates as serial numbers; the cell's number format is what makes
                // them show as a date or a date with time.
                lxw_datetime value = dateTimeOf(cell.dateTime);
                error = worksheet_write_datetime(worksheet, rowIndex, column, &value, format);
                break;
            }
            case SheetValue::Text: {
                const QByteArray text = cell.text.toUtf8();
                // A merge needs at least two cells, so a text in a single column is written as a
                // plain string. The merge stays within the current row, which constant memory can
                // still handle.
                if (cell.lastColumn > cell.column)
                    error = worksheet_merge_range(worksheet, rowIndex, column, rowIndex,
                                                  static_cast<lxw_col_t>(cell.lastColumn), text.constData(),
                                                  format);
                else
                    error = worksheet_write_string(worksheet, rowIndex, column, text.constData(), format);
                break;
            }
            }
            // Leaves only the cell loop; the row loop then ends on its own condition.
            if (error != LXW_NO_ERROR)
                break;
        }
    }
    // Closed before either error is looked at, because this both writes the file and frees the
    // workbook. A cell error is reported first, as it came earlier.
    const lxw_error closed = workbook_close(workbook);
    if (error != LXW_NO_ERROR)
        fail(QString::fromUtf8(lxw_strerror(error)));
    if (closed != LXW_NO_ERROR)
        fail(QString::fromUtf8(lxw_strerror(closed)));

    // Declared after the folder, so the file is closed before the folder is removed.
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        fail(file.errorString());
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = file.read(buffer, sizeof buffer);
        if (n < 0)
            fail(file.errorString());
        if (n == 0)
            break;
        // A partial write counts as a failure too.
        if (device.write(buffer, n) != n)
            fail(device.errorString());
    }
}

} // namespace platform

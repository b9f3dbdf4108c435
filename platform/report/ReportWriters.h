#pragma once

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportEngine.h"

#include <memory>

class QIODevice;

namespace platform {

// Writers of the computed report. Each writes to an open device and throws ReportError when the
// device refuses the data; file export goes through ReportExporter, which keeps no half file.

// Rich Text Format 1.x for word processors: Windows-1250 declared (\ansicpg1250), every character
// outside ASCII written as \uN with its Windows-1250 byte as the fallback; every page a section of
// its own that starts a new page, its texts of one line a paragraph with tab stops at their places,
// frames only for what cannot flow (texts of several lines or with frames, rectangles).
class ReportRtfWriter {
public:
    static void write(const ReportDocument& document, QIODevice& device);
};

// The Excel XML workbook (SpreadsheetML 2003): one worksheet with the rows of ReportSheet.
class ReportExcelXmlWriter {
public:
    static void write(const ReportDocument& document, QIODevice& device);
};

// An XLSX workbook through libxlsxwriter: one worksheet with the rows of ReportSheet; numbers
// stay numbers.
class ReportXlsxWriter {
public:
    static void write(const ReportDocument& document, QIODevice& device);
};

// PDF through Qt, every page in the report's page size.
class ReportPdfWriter {
public:
    static void write(const ReportDocument& document, QIODevice& device);
};

// The same PDF written page by page as a streamed run hands the pages over: each page goes into the
// device as it is painted, nothing of the file is kept. finish() ends the file; it and the pages
// throw ReportError when the device refused data.
class ReportPdfStream : public ReportPageSink {
public:
    ReportPdfStream(const QString& name, const PageSetup& page, QIODevice& device);
    ~ReportPdfStream() override;

    void page(const ReportPage& page, const std::vector<ReportFont>& fonts) override;
    void finish();

private:
    struct Writer;
    std::unique_ptr<Writer> writer_;
};

// One page as an image ("bmp", "tiff", "jpeg") at the given resolution, white background.
class ReportImageWriter {
public:
    static constexpr double DefaultDpi = 150.0;
    static void write(const ReportDocument& document, int page, const QByteArray& format, QIODevice& device,
                      double dpi = DefaultDpi);
};

} // namespace platform

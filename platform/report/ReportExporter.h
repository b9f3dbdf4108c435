#pragma once

#include "platform/report/ReportDocument.h"

#include <QString>
#include <QStringList>

#include <vector>

class QIODevice;

namespace platform {

enum class ExportFormat { Pdf, Rtf, Xlsx, ExcelXml, Bmp, Tiff, Jpeg };

struct ExportFormatInfo {
    ExportFormat format;
    QString caption;   // shown on the preview's export menu
    QString extension; // without the dot
    QString filter;    // for the file choice
    bool perPage;      // one file per page (images)
};

// Writes the computed report to files in each export format.
class ReportExporter {
public:
    static const std::vector<ExportFormatInfo>& formats();
    static const ExportFormatInfo& info(ExportFormat format);
    // False for an image format whose Qt image plugin is not installed (TIFF needs the
    // qt6-image-formats-plugins package).
    static bool isAvailable(ExportFormat format);

    // Writes a whole-document format (PDF, RTF, XLSX, Excel XML) to a device; for the image
    // formats the first page. Throws ReportError when the device refuses the data.
    static void write(const ReportDocument& document, ExportFormat format, QIODevice& device);

    // Writes to a file through QSaveFile, so that a failed write leaves the old file (or none).
    // Image formats write one file per page: page 1 at the path, page n at "<name>_<n>.<ext>";
    // they are committed only when every page has been written. Returns the files written;
    // throws ReportError on failure.
    static QStringList exportToFile(const ReportDocument& document, ExportFormat format, const QString& path);

    // The files an image export writes for a path.
    static QStringList pageFileNames(const QString& path, int pageCount);

    // A file name from a report name: path separators, parent references and characters that
    // file systems refuse are removed.
    static QString safeFileName(const QString& name);
};

} // namespace platform

/*
 * Turns a computed report into a chosen format, on a device or in files on disk. One table
 * describes the formats and one switch hands the document to the matching writer. The file export
 * joins the two: the table tells whether a format takes one file per page, and the switch fills
 * each file. Files get their final names only after all of them have been written.
 */
#include "platform/report/ReportExporter.h"

#include "platform/report/ReportError.h"
#include "platform/report/ReportWriters.h"
#include "platform/text/OutputPath.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include <memory>

namespace platform {

namespace {

// An empty result means that the format is not an image; isAvailable relies on this.
QByteArray imageFormatOf(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Bmp:
        return "bmp";
    case ExportFormat::Tiff:
        return "tiff";
    case ExportFormat::Jpeg:
        return "jpeg";
    default:
        return {};
    }
}

// The page index, counted from 0, matters to the image formats only; the others write the whole
// document.
void writeTo(const ReportDocument& document, ExportFormat format, int page, QIODevice& device)
{
    switch (format) {
    case ExportFormat::Pdf:
        ReportPdfWriter::write(document, device);
        break;
    case ExportFormat::Rtf:
        ReportRtfWriter::write(document, device);
        break;
    case ExportFormat::Xlsx:
        ReportXlsxWriter::write(document, device);
        break;
    case ExportFormat::ExcelXml:
        ReportExcelXmlWriter::write(document, device);
        break;
    case ExportFormat::Bmp:
    case ExportFormat::Tiff:
    case ExportFormat::Jpeg:
        ReportImageWriter::write(document, page, imageFormatOf(format), device);
        break;
    }
}

} // namespace

const std::vector<ExportFormatInfo>& ReportExporter::formats()
{
    // Built once and kept for the life of the program, so the references that info() returns stay
    // valid.
    static const std::vector<ExportFormatInfo> all = {
        {ExportFormat::Pdf, QStringLiteral("PDF"), QStringLiteral("pdf"), QStringLiteral("PDF fájl (*.pdf)"),
         false},
        {ExportFormat::Xlsx, QStringLiteral("XLS"), QStringLiteral("xlsx"),
         QStringLiteral("Excel munkafüzet (*.xlsx)"), false},
        {ExportFormat::ExcelXml, QStringLiteral("Excel XML"), QStringLiteral("xml"),
         QStringLiteral("Excel XML munkafüzet (*.xml)"), false},
        {ExportFormat::Rtf, QStringLiteral("RTF"), QStringLiteral("rtf"),
         QStringLiteral("RTF dokumentum (*.rtf)"), false},
        {ExportFormat::Bmp, QStringLiteral("BMP"), QStringLiteral("bmp"), QStringLiteral("BMP kép (*.bmp)"),
         true},
        {ExportFormat::Tiff, QStringLiteral("TIFF"), QStringLiteral("tif"),
         QStringLiteral("TIFF kép (*.tif *.tiff)"), true},
        {ExportFormat::Jpeg, QStringLiteral("JPEG"), QStringLiteral("jpg"),
         QStringLiteral("JPEG kép (*.jpg *.jpeg)"), true},
    };
    return all;
}

const ExportFormatInfo& ReportExporter::info(ExportFormat format)
{
    for (const ExportFormatInfo& i : formats()) {
        if (i.format == format)
            return i;
    }
    // A format absent from the table gets the first entry, PDF, so the reference always points at
    // a real one.
    return formats().front();
}

bool ReportExporter::isAvailable(ExportFormat format)
{
    const QByteArray image = imageFormatOf(format);
    // Document formats are always available; an image format depends on the image plugins that Qt
    // finds at run time.
    return image.isEmpty() || QImageWriter::supportedImageFormats().contains(image);
}

void ReportExporter::write(const ReportDocument& document, ExportFormat format, QIODevice& device)
{
    // One device takes one image, so an image format writes the first page only.
    writeTo(document, format, 0, device);
}

// The first page keeps the path as given and later ones get their number: 3 pages of
// "out/list.tif" give list.tif, list_2.tif and list_3.tif in the same folder.
QStringList ReportExporter::pageFileNames(const QString& path, int pageCount)
{
    QStringList names{path};
    const QFileInfo file(path);
    const QString suffix = file.suffix();
    // The extra 1 is the dot. Only the last suffix is cut, so "a.b.tif" has the stem "a.b".
    const QString stem = suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1);
    for (int p = 2; p <= pageCount; ++p)
        names.append(suffix.isEmpty() ? QStringLiteral("%1_%2").arg(stem).arg(p)
                                      : QStringLiteral("%1_%2.%3").arg(stem).arg(p).arg(suffix));
    return names;
}

QStringList ReportExporter::exportToFile(const ReportDocument& document, ExportFormat format,
                                         const QString& path)
{
    const bool perPage = info(format).perPage;
    const QStringList names =
        perPage ? pageFileNames(path, std::max(1, document.pageCount())) : QStringList{path};
    // QSaveFile writes to a temporary file. An exception before the commits destroys the files in
    // this list uncommitted, which leaves existing files of those names untouched.
    std::vector<std::unique_ptr<QSaveFile>> files;
    for (int i = 0; i < names.size(); ++i) {
        auto file = std::make_unique<QSaveFile>(names[i]);
        if (!file->open(QIODevice::WriteOnly))
            throw ReportError(QStringLiteral("%1 cannot be written: %2").arg(names[i], file->errorString()));
        try {
            writeTo(document, format, i, *file);
        } catch (const ReportError& e) {
            // Puts the file name before the writer's message; exceptions of other types pass
            // through unchanged.
            throw ReportError(QStringLiteral("%1: %2").arg(names[i], e.message()));
        }
        files.push_back(std::move(file));
    }
    for (int i = 0; i < names.size(); ++i) {
        // The commit moves the file to its final name; it also fails when an earlier write to the
        // file did.
        if (!files[static_cast<size_t>(i)]->commit())
            throw ReportError(QStringLiteral("%1 cannot be written: %2")
                                  .arg(names[i], files[static_cast<size_t>(i)]->errorString()));
    }
    return names;
}

QString ReportExporter::safeFileName(const QString& name)
{
    return OutputPath::safePart(name, QStringLiteral("lista"));
}

} // namespace platform

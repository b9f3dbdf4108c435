/*
 * Paints computed report pages onto a PDF or a bitmap through the shared painting classes. A PDF
 * stream is started by its constructor, takes pages one after another and has to be closed with
 * finish(), where a failed ending or a refused write becomes a ReportError; the document writer is
 * that sequence run over the pages. The image path paints one page on white and passes the bitmap
 * to Qt's encoder.
 */
#include "platform/report/ReportError.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportWriters.h"

#include <QIODevice>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace platform {

namespace {

const char* const NotMade = "A PDF fájl nem készíthető el.";

// Passes the PDF engine's output on to the target device and remembers a refused write: Qt's PDF
// engine does not report one itself.
class RefusalGuard : public QIODevice {
public:
    explicit RefusalGuard(QIODevice& target) : target_(target)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool refused() const { return refused_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        // A short write counts as refused. After the first one the target is left alone, so
        // nothing is appended behind a gap.
        if (refused_ || target_.write(data, size) != size) {
            refused_ = true;
            return -1;
        }
        return size;
    }

private:
    QIODevice& target_;
    bool refused_ = false;
};

} // namespace

// The member order matters: pdf writes into guard and painter paints on pdf, and destruction runs
// in reverse, so the painter goes while its device still exists.
struct ReportPdfStream::Writer {
    explicit Writer(QIODevice& device) : target(device), guard(device), pdf(&guard) {}

    QIODevice& target;
    RefusalGuard guard;
    QPdfWriter pdf;
    QPainter painter;
    ReportPagePainter pages;
    int pageCount = 0;
};

ReportPdfStream::ReportPdfStream(const QString& name, const PageSetup& page, QIODevice& device)
    : writer_(std::make_unique<Writer>(device))
{
    QPdfWriter& pdf = writer_->pdf;
    const QSizeF size = page.sizeMm;
    const bool landscape = size.width() > size.height();
    // QPageSize takes the upright size and the orientation turns it: 297 x 210 mm is passed as 210
    // x 297, Landscape. Zero margins put the painter's origin at the paper's corner.
    pdf.setPageLayout(QPageLayout(QPageSize(landscape ? size.transposed() : size, QPageSize::Millimeter),
                                  landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    pdf.setResolution(600);
    pdf.setTitle(name);
    pdf.setCreator(QStringLiteral("Kalinor Quvex"));
    if (!writer_->painter.begin(&pdf))
        throw ReportError(QString::fromUtf8(NotMade));
}

ReportPdfStream::~ReportPdfStream() = default;

void ReportPdfStream::page(const ReportPage& page, const std::vector<ReportFont>& fonts)
{
    // Beginning the painter has already opened the first page, so a new one is started only from
    // the second on.
    if (writer_->pageCount++ > 0)
        writer_->pdf.newPage();
    writer_->pages.paint(page, fonts, writer_->painter);
}

void ReportPdfStream::finish()
{
    // Ending the painter writes the tail of the PDF, so the guard can be asked only afterwards.
    if (!writer_->painter.end())
        throw ReportError(QString::fromUtf8(NotMade));
    if (writer_->guard.refused())
        throw ReportError(QStringLiteral("A PDF fájl nem írható: %1").arg(writer_->target.errorString()));
}

void ReportPdfWriter::write(const ReportDocument& document, QIODevice& device)
{
    ReportPdfStream pdf(document.name, document.page, device);
    for (const ReportPage& page : document.pages)
        pdf.page(page, document.fonts);
    pdf.finish();
}

void ReportImageWriter::write(const ReportDocument& document, int page, const QByteArray& format,
                              QIODevice& device, double dpi)
{
    const QSize size = ReportPainter::pixelSize(document, dpi);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Qt stores dots per metre: 300 dpi gives 11811.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    {
        // The painter lives in its own block so that it has ended before the image is encoded.
        QPainter painter(&image);
        ReportPainter::paintPage(document, page, painter);
    }
    QImageWriter writer(&device, format);
    if (format == "jpeg" || format == "jpg")
        writer.setQuality(90);
    if (format == "tiff" || format == "tif")
        writer.setCompression(1); // LZW
    if (!writer.write(image))
        throw ReportError(QStringLiteral("A(z) %1 kép nem írható: %2")
                              .arg(QString::fromLatin1(format).toUpper(), writer.errorString()));
}

} // namespace platform

#include "platform/report/ReportError.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportWriters.h"

#include <QBuffer>
#include <QIODevice>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace platform {

void ReportPdfWriter::write(const ReportDocument& document, QIODevice& device)
{
    // Qt's PDF engine does not report refused writes: build the file in memory, then hand it over.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        const QSizeF size = document.page.sizeMm;
        const bool landscape = size.width() > size.height();
        writer.setPageLayout(
            QPageLayout(QPageSize(landscape ? size.transposed() : size, QPageSize::Millimeter),
                        landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                        QPageLayout::Millimeter));
        writer.setResolution(600);
        writer.setTitle(document.name);
        writer.setCreator(QStringLiteral("Kalinor Quvex"));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(QStringLiteral("A PDF fájl nem készíthető el."));
        for (int p = 0; p < document.pageCount(); ++p) {
            if (p > 0)
                writer.newPage();
            ReportPainter::paintPage(document, p, painter);
        }
        if (!painter.end())
            throw ReportError(QStringLiteral("A PDF fájl nem készíthető el."));
    }
    const QByteArray& pdf = buffer.data();
    if (device.write(pdf) != pdf.size())
        throw ReportError(QStringLiteral("A PDF fájl nem írható: %1").arg(device.errorString()));
}

void ReportImageWriter::write(const ReportDocument& document, int page, const QByteArray& format,
                              QIODevice& device, double dpi)
{
    const QSize size = ReportPainter::pixelSize(document, dpi);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    {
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

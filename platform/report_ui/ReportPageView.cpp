/*
 * Paints one report page into an image on the first paint event and draws that image on later
 * ones. Page and zoom changes go through invalidate(), which drops the image and resizes the
 * widget, so the next paint builds it anew.
 */
#include "platform/report_ui/ReportPageView.h"

#include "platform/report/ReportPainter.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace platform {

ReportPageView::ReportPageView(std::shared_ptr<const ReportDocument> document, QWidget* parent)
    : QWidget(parent), document_(std::move(document))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(sizeHint());
}

double ReportPageView::dpi() const
{
    return logicalDpiX() * zoom_;
}

QSize ReportPageView::sizeHint() const
{
    return ReportPainter::pixelSize(*document_, dpi());
}

void ReportPageView::setPage(int page)
{
    if (page == page_)
        return;
    page_ = page;
    invalidate();
}

void ReportPageView::setZoom(double zoom)
{
    // Zoom factors come from multiplication, so tiny differences don't cost a repaint.
    if (std::abs(zoom - zoom_) < 1e-9)
        return;
    zoom_ = zoom;
    invalidate();
}

void ReportPageView::invalidate()
{
    cache_ = QImage();
    resize(sizeHint());
    updateGeometry();
    update();
}

void ReportPageView::paintEvent(QPaintEvent*)
{
    if (cache_.isNull()) {
        // The image is made in physical pixels to stay sharp: 96 dpi at zoom 1.5 on a screen of
        // ratio 2 gives 288 dpi.
        const double dpr = devicePixelRatioF();
        cache_ = QImage(ReportPainter::pixelSize(*document_, dpi() * dpr), QImage::Format_RGB32);
        cache_.fill(Qt::white);
        const int dotsPerMeter = static_cast<int>(std::lround(dpi() * dpr / 0.0254));
        cache_.setDotsPerMeterX(dotsPerMeter);
        cache_.setDotsPerMeterY(dotsPerMeter);
        QPainter imagePainter(&cache_);
        ReportPainter::paintPage(*document_, page_, imagePainter);
        imagePainter.end();
        // Set after painting, so that the page is laid out in physical pixels and only the drawing
        // below scales it.
        cache_.setDevicePixelRatio(dpr);
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), cache_);
}

void ReportPageView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}

} // namespace platform

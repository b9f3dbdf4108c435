#pragma once

#include "platform/report/ReportDocument.h"

#include <QImage>
#include <QWidget>

#include <memory>

namespace platform {

// Shows one computed page at a zoom factor (1.0: real size on the screen). The page is painted
// once into an image and kept until the page or the zoom changes.
class ReportPageView : public QWidget {
    Q_OBJECT

public:
    explicit ReportPageView(std::shared_ptr<const ReportDocument> document, QWidget* parent = nullptr);

    void setPage(int page);
    void setZoom(double zoom);
    int page() const { return page_; }
    double zoom() const { return zoom_; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double dpi() const;
    void invalidate();

    std::shared_ptr<const ReportDocument> document_;
    int page_ = 0;
    double zoom_ = 1.0;
    QImage cache_;
};

} // namespace platform

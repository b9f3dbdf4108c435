/*
 * Makes a label clickable: releasing the mouse runs the stored action through the guard, after
 * QLabel's own handling of the event.
 */
#include "platform/ui/ClickLabel.h"

#include "platform/ui/ErrorGuard.h"

namespace platform {

ClickLabel::ClickLabel(const QString& name, std::function<void()> clicked, QWidget* parent)
    : QLabel(parent), clicked_(std::move(clicked))
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    runGuarded(clicked_);
}

} // namespace platform

#include "core/ui/WindowPlacement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace {

QRect availableArea(const QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Applies the layout changes that are still pending (a picture or a list put in while the window
// shows): a nested widget's change reaches the window one layout request at a time.
void settleSize(QWidget& window)
{
    for (int pass = 0; pass < 8; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QLayout* layout = window.layout())
        layout->activate();
}

// Moves the window so that its frame takes the place, kept inside the available area.
void moveFrame(QWidget& window, const QRect& frame)
{
    const QRect area = availableArea(window);
    window.move(area.isValid() ? KeptInside(frame, area).topLeft() : frame.topLeft());
}

} // namespace

QRect KeptInside(const QRect& frame, const QRect& area)
{
    QRect kept = frame;
    if (kept.right() > area.right())
        kept.moveRight(area.right());
    if (kept.bottom() > area.bottom())
        kept.moveBottom(area.bottom());
    if (kept.left() < area.left())
        kept.moveLeft(area.left());
    if (kept.top() < area.top())
        kept.moveTop(area.top());
    return kept;
}

void KeepInsideScreen(QWidget& window)
{
    settleSize(window);
    moveFrame(window, window.frameGeometry());
}

void CentreOnScreen(QWidget& window)
{
    settleSize(window);
    QRect frame = window.frameGeometry();
    frame.moveCenter(availableArea(window).center());
    moveFrame(window, frame);
}

void CentreOnOwner(QWidget& window)
{
    const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible()) {
        CentreOnScreen(window);
        return;
    }
    settleSize(window);
    QRect frame = window.frameGeometry();
    frame.moveCenter(owner->frameGeometry().center());
    moveFrame(window, frame);
}

void PlaceBeside(QWidget& window, const QWidget& owner, const QPoint& offset)
{
    settleSize(window);
    QRect frame = window.frameGeometry();
    frame.moveTopLeft(owner.frameGeometry().topLeft() + offset);
    moveFrame(window, frame);
}

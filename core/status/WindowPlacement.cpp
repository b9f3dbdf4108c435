/*
 * Both functions centre the whole frame, title bar and borders included, and move the window by
 * the frame's top left corner, which is the point QWidget::move expects.
 */
#include "core/status/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

void CentreOnOwner(QWidget& window)
{
    const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    // A hidden owner has no position the user can see, so the screen is used instead.
    if (!owner || !owner->isVisible()) {
        CentreOnScreen(window);
        return;
    }
    QRect frame = window.frameGeometry();
    frame.moveCenter(owner->frameGeometry().center());
    window.move(frame.topLeft());
}

/*
 * Holds a page's read callback back until the page is visible, with one pending flag and an event
 * filter on the page.
 */
#include "personnel/record/pages/ReadWhenShown.h"

#include "platform/ui/ErrorGuard.h"

#include <QEvent>
#include <QWidget>

namespace recordpage {

ReadWhenShown::ReadWhenShown(QWidget* page, std::function<void()> read)
    : QObject(page), page_(page), read_(std::move(read))
{
    page_->installEventFilter(this);
}

void ReadWhenShown::personShown()
{
    pending_ = true;
    if (page_->isVisible())
        ensureRead();
}

void ReadWhenShown::ensureRead()
{
    if (pending_)
        readNow();
}

void ReadWhenShown::readNow()
{
    // Cleared before the callback runs, so a showing or an ensureRead during the read does not
    // start it a second time.
    pending_ = false;
    try {
        read_();
    } catch (...) {
        pending_ = true; // the next showing or use tries again
        throw;
    }
}

bool ReadWhenShown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == page_ && event->type() == QEvent::Show && pending_)
        platform::runGuarded([this] { ensureRead(); });
    return QObject::eventFilter(watched, event);
}

} // namespace recordpage

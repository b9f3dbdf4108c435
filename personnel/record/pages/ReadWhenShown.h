#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace recordpage {

// The rows of a record page read when they can be seen. A person shown while the page is out of sight
// leaves the page unread; its next showing reads it before it is painted, and a save, a row action or
// a check that needs the page's rows reads it first (ensureRead). The clerk sees what an immediate
// read would have shown, and a page never opened costs no statement.
class ReadWhenShown : public QObject {
public:
    ReadWhenShown(QWidget* page, std::function<void()> read);

    // Another person (or none) is shown: reads now while the page is in sight, else on its showing.
    void personShown();
    // Reads now when a person was shown since the page's last read.
    void ensureRead();
    // Reads now in any case (a page's "Mégsem").
    void readNow();
    bool isPending() const { return pending_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* page_;
    std::function<void()> read_;
    bool pending_ = false;
};

} // namespace recordpage

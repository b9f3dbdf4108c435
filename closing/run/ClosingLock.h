#pragma once

#include <QChar>
#include <QString>

namespace platform {
class Connection;
}

namespace closing {

// Holds one kind of closing for the instance while it runs ('A' the month-end and 'B' the ad-hoc
// payment closing, 'H' the month's closing), so that a second closing of the kind, by another clerk or
// another window, is refused with who runs it and since when. The hold is a row of `zrk_zaras_fut`
// written and removed in transactions of their own; a row whose session is gone (a program killed or
// cut off) no longer holds, and the next closing takes it over.
class ClosingLock {
public:
    ClosingLock(platform::Connection& db, QChar kind, QString holder);
    ~ClosingLock();
    ClosingLock(const ClosingLock&) = delete;
    ClosingLock& operator=(const ClosingLock&) = delete;

    // Takes the hold; throws DbError with the Hungarian refusal when a live session holds the kind.
    void acquire();
    // Gives the hold back (the destructor does it too); never fails.
    void release() noexcept;

    // "A hóvégi kifizetés zárását" and the like, for the messages.
    static QString kindText(QChar kind);

private:
    platform::Connection& db_;
    QChar kind_;
    QString holder_;
    QString session_;
    bool held_ = false;
};

} // namespace closing

#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace platform {
class Connection;
}

namespace student {

// An outside firm as the firm page lists it.
struct OutsideFirm {
    qint64 number = 0; // adoszam
    QString name;
    QString address; // the seat's postcode, town and street joined by blanks
    QString contacts;
    QString phone;
};

// The firm page's takeover: an outside firm whose number is not registered yet becomes a client firm,
// its texts cut to the register's columns; a registered number is passed over.
class FirmTakeover {
public:
    FirmTakeover(platform::Connection& instance, std::function<int()> nextId);
    // True when the firm was registered now.
    bool takeOver(const OutsideFirm& firm);

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
};

} // namespace student

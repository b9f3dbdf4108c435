#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Connection;
}

namespace dbadmin {

// One company instance as the version tool lists it.
struct InstanceLine {
    int id = 0;       // the register's id
    QString line;     // name cut to 14 characters, then " /year_month/persons" or "#nincs adat#"
    QString database; // trimmed
    QString version;  // the installed version; empty when none
};

// What the listing gave: every instance read, and the error of the first instance database that could
// not be opened (the listing stops there; the lines before it stay).
struct InstanceListing {
    QList<InstanceLine> lines;
    QString error;
};

// The instances of the common database's register (barred ones included) by name, each instance
// database opened once to read its installed version, current period and number of persons.
class InstanceList {
public:
    using ConnectionStringFor = std::function<QString(const QString& database)>;

    InstanceList(platform::Connection& common, ConnectionStringFor connectionStringFor);

    InstanceListing load() const;

    // The line of an instance: its name as stored, padded with blanks and cut to 14 characters, then
    // the tail.
    static QString lineText(const QString& name, const QString& tail);
    static QString noVersionTail(); // "#nincs adat#"

private:
    platform::Connection& common_;
    ConnectionStringFor connectionStringFor_;
};

} // namespace dbadmin

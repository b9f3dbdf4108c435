#pragma once

#include <QString>

#include <functional>

namespace platform {
class Connection;
}

// The postcode register `zrk_pirsz` (postcode, city, county), read only, and the rules by which a
// postcode fills its city field. Budapest postcodes start with "1".
class PostcodeRegister {
public:
    static inline const QString budapest = QStringLiteral("Budapest");

    explicit PostcodeRegister(platform::Connection& db);

    // The city of the trimmed postcode; empty when the register does not have it.
    QString city(const QString& postcode) const;

    using Lookup = std::function<QString(const QString& postcode)>;

    // The record window's city field after its postcode changed: emptied with the postcode; a
    // Budapest postcode fills an empty city with "Budapest"; any other postcode gives the register's
    // city (empty when not found), "Budapest" never staying.
    static QString cityForRecord(const QString& postcode, const QString& city, const Lookup& lookup);
    // The address dialog's city after its postcode changed: a filled city is never changed; an empty
    // one becomes "Budapest" for a Budapest postcode, else the register's city.
    static QString cityForDialog(const QString& postcode, const QString& city, const Lookup& lookup);

private:
    platform::Connection& db_;
};

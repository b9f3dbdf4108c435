#pragma once

#include <QHash>
#include <QString>

namespace platform {
class Connection;
}

// The person's leave row of a year (zrk_pszab) as the "Szabadságok" page shows and stores it, and the
// page's computed figures. The columns go by name: "max11" ... "max20", "edk11" ... "edk20",
// "eszab11" ... "eszab19", "potszab", "kormax", "maxbetn", "edkbetn", "szabmegv", "szabmegvki".
class LeaveSheet {
public:
    struct Values {
        bool found = false;
        QHash<QString, int> columns;
        int value(const QString& column) const { return columns.value(column, 0); }
    };

    struct Figures {
        QHash<int, int> available; // kinds 11 to 17: entitled - used
        int paidEntitled = 0;      // max11 + ... + max17
        int paidUsed = 0;          // edk11 + ... + edk17
        int paidAvailable = 0;     // entitled - used - redemption paid out
        int sickAvailable = 0;     // maxbetn - edkbetn
    };

    explicit LeaveSheet(platform::Connection& db) : db_(db) {}

    Values load(int personId, int year) const;
    // Stores the page's values into the row of the year: max11 = base + additional, the initially
    // available days take the entitlements being stored. A person without a row changes nothing
    // (false).
    bool store(int personId, int year, int baseDays, const Values& values);

    // The page's computed fields from the entitled, used and redemption values.
    static Figures figures(const Values& values);

private:
    platform::Connection& db_;
};

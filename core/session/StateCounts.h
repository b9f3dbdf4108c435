#pragma once

#include <QString>

namespace platform {
class Connection;
} // namespace platform

// The counts behind the main menu's preconditions and its year-end entries: each key runs one count
// on the instance database (the rights keys on the common database) and gives the first column of
// the first row. Every method throws DbError on a database failure.
class StateCounts {
public:
    StateCounts(platform::Connection& instance, platform::Connection& common)
        : instance_(instance), common_(common)
    {
    }

    // The counts of the instance database by key; any other key is an error (DbError).
    int stateCount(const QString& key);
    // The rows of the common database's rights table "EJOG" (zrk_ejog) or "ECSOPORT" (zrk_csoport);
    // any other key is an error (DbError).
    int rightsTableCount(const QString& key);
    // What the main menu counts: the keys above, the rights tables for "EJOG" and "ECSOPORT", the
    // annual tax rows of any year ("ZRK_ADO_GYF" + year) and the keys of the two hidden year-end
    // entries ("2009_EVZARAS_2010_EVRE" open pay items of 2009, "2010_EVZARAS_2010_EVRE" monthly
    // rows of 2010, "2009_EVZARAS_2009_EVE" the current year setting at 2009), counted the way
    // their neighbours of 2013 and 2014 are.
    int menuCount(const QString& key);

private:
    platform::Connection& instance_;
    platform::Connection& common_;
};

#pragma once

#include <QString>

class TDataModule1;

// The counts behind the main menu's preconditions and its year-end entries: each key runs one count
// on the instance database (the rights keys on the common database) and gives the first column of
// the first row. Every method throws DbError on a database failure.
class StateCounts {
public:
    explicit StateCounts(TDataModule1& dm) : dm_(dm) {}

    // The keys of TDataModule1::StateCount; any other key is an error (DbError).
    int stateCount(const QString& key);
    // What the main menu counts: the keys above, the rights tables for "EJOG" and "ECSOPORT", the
    // annual tax rows of any year ("ZRK_ADO_GYF" + year) and the keys of the two hidden year-end
    // entries ("2009_EVZARAS_2010_EVRE" open pay items of 2009, "2010_EVZARAS_2010_EVRE" monthly
    // rows of 2010, "2009_EVZARAS_2009_EVE" the current year setting at 2009), counted the way
    // their neighbours of 2013 and 2014 are.
    int menuCount(const QString& key);

private:
    TDataModule1& dm_;
};

#pragma once

#include "personnel/fields/FlagStrings.h"

#include <QString>

namespace platform {
class Connection;
}

// What "Rendben" of the record's "Egyéb " page reads from its controls, as texts where the page holds
// texts.
struct OtherData {
    QString alkmin1;        // second part of the employment quality ("0" when empty)
    int alkmin0 = 0;        // first part: the combo's item index
    QString alkmin2;        // insurance-relationship code ("1101" when empty)
    QString feor;           // FEOR number (null when blank)
    QString szemely2;       // outside identifier ("0" when empty)
    QString jkorkedvKod;    // early-retirement job code (null when blank)
    QString vegkiegho;      // severance months
    QString a08ba;          // inclusion in the monthly return
    QString bszamf;         // active (0) or passive (99)
    QString szemely08Apa;   // personnel number to file together with
    bool debt = false;      // "Igen" of the debt combo
    QString sheet0809;      // characters 1, 2, 3 of a08
    QString simplifiedKind; // "0" when empty (the save writes it back to the field)
    QString simplifiedColumnG;
    flagstrings::PersonFlagInput personFlags;
    flagstrings::MonthFlagInput monthFlags;
};

// The other-data page's save: the return code `a08`, the person row's codes with its flag string
// (position 6 and positions from 9 on kept as stored) and the flag string of the person's month row of
// the period. One transaction: a failure leaves the person as it was.
class OtherDataSave {
public:
    OtherDataSave(platform::Connection& instance, QString userId);

    // Fills the empty simplified-employment kind with "0" and writes; throws DbError (a number field
    // that holds no whole number included, naming the text).
    void save(int personId, int year, int month, OtherData& data);

    static QString a08(const OtherData& data);

private:
    platform::Connection& db_;
    QString user_;
};

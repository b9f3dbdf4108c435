#pragma once

#include <QList>
#include <QString>

#include <array>

namespace platform {
class Connection;
}

// One row of the entry data sheet as the page shows it: the year's template row with the person's
// entered values, when there are any.
struct EntrySheetRow {
    QString code;                                         // `sor`, for example "01."
    QString text;                                         // `szoveg`
    std::array<QString, 4> amounts;                       // columns A to D as stored; empty without an entry
    QString month;                                        // `ho`
    std::array<bool, 4> fillable{true, true, true, true}; // `lehet_a` .. `lehet_d` not "N"
    bool monthFillable = true;                            // `lehet_ho` not "N"
    bool entered = false;                                 // the person has a "B" row of this code
};

// The person record's "Belépő adatlap": the template rows of a year (zrk_belap0) joined with the
// person's entry-sheet rows (zrk_belap, kind "B").
class EntrySheet {
public:
    EntrySheet(platform::Connection& instance, QString userId);

    // Writes the rows of the shared template (SheetTemplate) that the year lacks; the rows written.
    int ensureTemplate(int year);
    // The year's template rows of the entry sheet's codes (the template first completed), in row-code
    // order.
    QList<EntrySheetRow> rows(int personId, int year);
    // Stores the amounts and the month of one row: the person's row is inserted at the first accept of
    // the code and updated afterwards; empty amounts store 0. One transaction.
    void store(int personId, int year, const QString& code, const std::array<QString, 4>& amounts,
               const QString& month);

    static QString statusText(bool fillable); // "*" / "Nem választható"

private:
    platform::Connection& db_;
    QString user_;
};

#pragma once

#include "core/query/Select.h"
#include "personnel/lists/PersonnelList.h"

#include <QString>

#include <optional>

namespace platform {
class Connection;
}

namespace closing {

// The bank-account check list ("Bankszámos lista") without its window: the range of persons (personnel
// number, name, organisational unit, pay place; bounds included), the persons of a range in the chosen
// order, and the range kept in the work list (ZRK_ures) for the printer. Every bound is bound.
class BankCheckList {
public:
    enum Order { ByNumber = 0, ByName = 1 };
    // A pair of code bounds, as the personnel list has them: a code list without entries gives no
    // bounds, and then the pair does not narrow.
    using CodeRange = PersonnelList::CodeRange;
    struct Range {
        int numberFrom = 0;
        int numberTo = 0;
        QString nameFrom;
        QString nameTo;
        CodeRange unit;    // szerv, codes of type 'S'
        CodeRange payment; // kifh, codes of type 'K'
        int order = ByNumber;
    };

    explicit BankCheckList(platform::Connection& db) : db_(db) {}

    // The persons of the range (szem_id, szemely, nev) over zrk_kszt as "k", by personnel number or by
    // name (Hungarian order, then personnel number).
    static query::Select persons(const Range& range);
    // The persons' transfer accounts (szem_id, bank, kod, nev, acimi, acimv, acimu, szoveg, bszam), by
    // person in the range's order, then bank and account code.
    static query::Select accounts(const Range& range);

    // An account number as the list prints it: characters 1 to 8, "-", 9 to 16, "-", 17 to 24.
    static QString accountText(const QString& number);

    // Hands the range to ZRK_ures under the list id.
    void keep(int listId, const Range& range) const;
    // The range kept under the list id (none when the work list has no row with it).
    std::optional<Range> kept(int listId) const;

private:
    platform::Connection& db_;

    static query::Condition condition(const Range& range);
};

} // namespace closing

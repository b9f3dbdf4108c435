#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace platform {
class Connection;
}

namespace payroll {

// The run of a pay item: 'A' the month-end run, 'B' the ad-hoc run.
enum class Run { MonthEnd, AdHoc };
QString RunLetter(Run run); // "A" / "B"

// The value fields of a pay item, whole numbers.
struct PayItemValues {
    qint64 amount = 0;     // osszeg
    qint64 low = 0;        // also
    qint64 high = 0;       // felso
    qint64 correction = 0; // korrekcio (and szazalek)
    qint64 frame = 0;      // keret
    qint64 remainder = 0;  // hatralek
    int partner = 0;       // partner
};

// What the pay-item work reads of a pay element.
struct PayElementInfo {
    int code = 0;
    QString name;
    int handling = 0;  // kezeles
    int calcMode = 0;  // szmod
    int type = 0;      // tipus
    int taxBase = 0;   // adalap
    int companion = 0; // felveszvele
};

// What the pay-item work reads of a person.
struct PersonInfo {
    int personId = 0;
    int number = 0; // szemely
    QString name;
    int paymentNumber = 0; // aktkif
    QString d3;
    QString d4;
    QString taxId;
};

// One pay item with what the item pages show of its element.
struct PayItem {
    int id = 0;
    int personId = 0;
    int element = 0;
    QString elementName;
    int elementType = 0;          // tipus of the element
    bool countsInPayable = false; // character 15 of the element's dio is 'I'
    Run run = Run::MonthEnd;
    int year = 0;
    int month = 0;
    int closing = 0;        // fokifsz
    QString failedTransfer; // mf
    PayItemValues values;
};

// The pay items of `zrk_jogc`: reading the open items of a person's run, adding, changing and deleting
// open items. A saved change of an item makes the person's run not calculated any more (the calculated
// mark belongs to the items it was computed from), in the same transaction as the change, so no
// payment closing picks up a person whose items changed after the calculation.
class PayItems {
public:
    // user: the stamp of the audit columns; nextId: the instance's id sequence.
    PayItems(platform::Connection& instance, QString user, std::function<int()> nextId);

    std::optional<PayElementInfo> element(int code);
    std::optional<PersonInfo> person(int personId);
    std::optional<PayItem> item(int id);
    // The person's open item of the element in the period and run, if any.
    std::optional<int> openItemOf(int personId, int element, int year, int month, Run run);
    // The person's open items of the period and run, ordered by the element's handling order.
    QList<PayItem> openItems(int personId, int year, int month, Run run);
    // The pay elements (code above 0) without an open item of the person in the period and run, by code.
    QList<std::pair<int, QString>> elementsWithoutOpenItem(int personId, int year, int month, Run run);
    // The account number of the person's transfer target with that code (empty when none).
    QString transferAccount(int personId, int code);

    // Adds an open item of the element (and, when the element names a companion that the person has no
    // open item of in the period and run, a zero companion item); returns the new item's id. Refuses
    // (std::invalid_argument) a missing element and an element that already has an open item.
    int add(int personId, int element, int year, int month, Run run, const PayItemValues& values);
    // Adds an open item as add() does, for a caller that adds many inside its own transaction: the
    // person and the element are the caller's, read once; the caller has found no open item of the
    // element (openItemOf) and resets the calculated mark once it is done (CalculatedMark::changed).
    int addWithin(const PersonInfo& person, const PayElementInfo& element, int year, int month, Run run,
                  const PayItemValues& values);
    // Changes an open item's values (the element stays).
    void change(int id, int year, int month, const PayItemValues& values);
    void remove(int id);
    void changeAmount(int id, qint64 amount);
    void changePartner(int id, int partner);

    // The entry stamp: the workbench month * 10000 + today's month * 100 + today's day.
    static int entryStamp(int workbenchMonth);

private:
    platform::Connection& db_;
    QString user_;
    std::function<int()> nextId_;

    void insertItem(int id, const PersonInfo& person, const PayElementInfo& element, int year, int month,
                    Run run, const PayItemValues& values);
    // The open item that a change may touch; throws std::invalid_argument for a closed or missing one.
    PayItem requireOpen(int id);
};

// The calculated mark of a person's run: `szamfa` (month-end) or `szamfb` (ad hoc) of `zrk_kszt`,
// 'I' calculated, 'N' not calculated, with the modify stamps; the workbench's run names for
// core::CalculatedMarks.
class CalculatedMark {
public:
    CalculatedMark(platform::Connection& instance, QString user);
    // An input of the run changed: the run is not calculated, and neither is the month's other run,
    // which bears what the month owes beyond this one.
    void changed(int personId, Run run);
    void set(int personId, Run run, bool calculated);
    // set, and the month's other run not calculated, in one statement.
    void setClearingOther(int personId, Run run, bool calculated);
    bool isSet(int personId, Run run);

private:
    platform::Connection& db_;
    QString user_;
};

} // namespace payroll

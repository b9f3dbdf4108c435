#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace platform {
class Connection;
}

// The pay-element master `zrk_jt` as its windows change it: create, rename and delete (the new /
// rename / delete dialog), the history copy into `zrk_old_jt`, the saves of the master window's tabs
// and the move in the calculation order. Every value is bound.
class PayElements {
public:
    // Who: the acting user's id text and name (the session's UserIdText and UserName), and a new row id
    // (the id sequence). The moments come from the program's clock.
    struct Stamp {
        std::function<QString()> userId;
        std::function<QString()> userName;
        std::function<int()> nextId;
    };
    struct Element {
        int code = 0;
        QString name;
        int order = 0; // kezeles
    };
    // The calculation tab's values (combo indexes as the window holds them, 0-based).
    struct Calculation {
        int forras = 0;
        int admod = 0;
        int szmod = 0;  // stored as index + 1
        int szalap = 0; // stored as index + 1
        int tipus = 0;  // stored as index + 1
        int adalap = 0; // stored as index + 1
        qint64 szossz = 0;
        qint64 adocsok = 0;
        qint64 adcsok = 0;
        QString jogcok;
        QString idoadat;
        QString dio;
        QString szszaz; // the percentage as typed, decimal point
    };
    // The reporting tab's values as typed (empty numeric fields count as 0).
    struct Reporting {
        QString ki[4];
        QString n1[4]; // n11 .. n14
        QString g08[4];
        QString felveszvele;
        QString adonemkod;
        QString nyejut;
        QString hs16;
        QString hs9;
        QString dio2FirstSeven; // positions 1..7, already normalised
    };

    static inline const QString usedMessage = QStringLiteral("Ez a jogcím már nem törölhető!!");
    static inline const QString eventType = QStringLiteral("JTKezelés_Beállítása");

    PayElements(platform::Connection& db, Stamp stamp);

    std::optional<Element> element(int code) const;
    // The element that still waits for its place in the calculation order (kezeles 0), if any.
    std::optional<Element> unplaced() const;
    // How many pay items name the element.
    int useCount(int code) const;

    // The new-element dialog's rule: a code that names no element, below 300 or from 400 on, and a name
    // longer than 4 characters once trimmed.
    static bool mayCreate(const QString& codeText, const QString& name, bool codeIsNew);
    static bool mayRename(const QString& name) { return name.trimmed().size() > 4; }

    // Inserts the element with the defaults of a new element (one transaction).
    void create(int code, const QString& name, int payrollYear);
    void rename(int code, const QString& name);
    // Deletes the element while no pay item names it; false (nothing deleted) otherwise.
    bool remove(int code, int useCount);

    // Copies the stored row into the history with the server's moment and the user's name.
    void saveHistory(int code);
    void saveCalculation(int code, const Calculation& values);
    // History copy, then the reporting columns and `dio2` (the stored positions 8..23 kept).
    void saveReporting(int code, const Reporting& values);
    // The accounts are stored as given: a text as it stands, a null value as null.
    void savePosting(int code, bool itemised, bool distributed, bool ledger, const QVariant& szla,
                     const QVariant& eszla);

    // The trimmed names of a code list of zrk_kod ('J1'..'J6'), ordered by code.
    QStringList codeListNames(const QString& type) const;
    // The name of a ledger account of the chart, when exactly one account has that number.
    std::optional<QString> accountName(const QString& number) const;
    // The stored time factors (`idoadat`) of an element (empty when there is no such element).
    QString storedTimeFactors(int code) const;
    // The name of the element with that code when exactly one row has it.
    std::optional<QString> uniqueName(int code) const;
    // The lowest code above 0 and the highest code (0 when there are none).
    std::pair<int, int> codeRange() const;
    // The elements that come before the given calculation place (kezeles), in calculation order.
    QList<Element> elementsBefore(int order) const;

    // Moves the element right after the other one and records the move in the event log, in one
    // transaction: a failure (DbError) leaves both the order and the log as they were.
    void moveAfter(int payrollYear, const Element& moved, const Element& after);
    // Moves the element right after the other one (ZRK_jtkezeles).
    void moveOrder(int payrollYear, int movedOrder, int afterOrder);

private:
    platform::Connection& db_;
    Stamp stamp_;
};

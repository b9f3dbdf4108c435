#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {
class Connection;
}

// One transfer target of a person (`zrk_utalas`): target 1 is the person's own account, further
// targets are payees such as the beneficiary of a court order.
struct TransferTarget {
    int id = 0;
    int personId = 0;
    int code = 0;            // kod: the target's number within the person
    QString name;            // nev
    QString postcode;        // acimi
    QString city;            // acimv
    QString street;          // acimu
    QString account;         // bszam
    QString purpose;         // szoveg
    QString purpose2;        // szoveg2
    std::optional<int> bank; // bank: code of the bank (code type 'BA'), none when null

    // Everything that a transfer needs is filled: number, payee, account, the whole address and the
    // first purpose (the second purpose and the bank may stay empty).
    bool isComplete() const;
};

// The transfer targets of persons: the list of a person and its add, change and delete. A target
// number is unique within the person, on add and on change alike; the check and the write are one
// statement, and the table's unique key stops two workstations that write at the same moment.
class TransferTargets {
public:
    static inline const QString duplicateMessage = QStringLiteral("A kód már létezik!!");
    static inline const QString referencedMessage =
        QStringLiteral("Erre a sorra van Végzés hivatkozás, vagy utalás ! Nem törölhető !");

    enum class Outcome { Stored, DuplicateCode, Referenced, Missing };

    TransferTargets(platform::Connection& db, std::function<int()> nextId, QString user);

    // The person's targets ordered by number.
    QList<TransferTarget> list(int personId) const;
    bool hasTargets(int personId) const;

    // Adds the target under a newly drawn id (drawn also when the number is taken).
    Outcome add(const TransferTarget& target);
    // Changes the target with the id; refused when another target of the person has the number.
    Outcome modify(const TransferTarget& target);
    // Deletes the target unless a court order points at it or a pay item of the person names its number.
    Outcome remove(int id);

    // The person's stored address of a kind ("AL", "ID", "LE") as the person row keeps it: postcode,
    // city and street line, trimmed.
    QStringList ownAddress(int personId, const QString& kind) const;

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
    QString user_;

    bool codeTaken(int personId, int code, int exceptId) const;
};

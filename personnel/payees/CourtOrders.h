#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Connection;
}

// One court order or garnishment of a person (`zrk_bvmtk`). The amounts are whole forints; the payee is
// one of the person's transfer targets, by its id.
struct CourtOrder {
    int id = 0;
    int personId = 0;
    QString issuer;     // hat_kiado
    QString decision;   // hat_szam
    qint64 total = 0;   // osszeg
    qint64 minimum = 0; // also: the monthly minimum
    qint64 percent = 0; // szazalek
    qint64 arrears = 0; // hatralek
    int payeeId = 0;    // utalas_id
    int kind = 0;       // ab: 0 none, 1 child support, 2 court and other garnishment
    int payeeCode = 0;  // the payee target's number (read only)
    QString payeeName;  // the payee target's name (read only)
};

// The court orders of persons: the list of a person (orders whose payee target exists, by decision
// number), the checks before a save, and add, change and delete. A decision number is unique within the
// person, on add and on change alike.
class CourtOrders {
public:
    static inline const QString noTargetMessage =
        QStringLiteral("Amíg nincs Utalás rögzítve addíg nem rögzíthet Végzést !");
    static inline const QString requiredMessage = QStringLiteral("Kötelező kitölteni !");
    static inline const QString zeroTotalWarning = QStringLiteral("Figyelem!  A teljes összeg 0!");
    static inline const QString kindZeroMessage = QStringLiteral("A >>0<< nem választható!");
    static inline const QString duplicateMessage = QStringLiteral("Van már ilyen határozat szám !");
    static inline const QStringList kindNames{QStringLiteral("0: Nem választható"),
                                              QStringLiteral("1: Gyerektartás"),
                                              QStringLiteral("2: Bírósági és egyéb letiltás")};

    // What the check of an order before its save found, in the order the checks run.
    enum class Check { Ok, IssuerMissing, DecisionMissing, KindZero, DuplicateDecision };

    CourtOrders(platform::Connection& db, std::function<int()> nextId, QString user);

    QList<CourtOrder> list(int personId) const;

    // The checks of "Rendben": issuer, decision number, kind, and (for an add or a change) that no other
    // order of the person has the decision number. `zeroTotal` tells that the total is 0, which only warns.
    Check validate(const CourtOrder& order, bool compareDecision, bool* zeroTotal = nullptr) const;
    static QString messageOf(Check check);

    // Adds the order under a new id; changes or deletes the order with its id.
    void add(const CourtOrder& order);
    void modify(const CourtOrder& order);
    void remove(int id);

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
    QString user_;
};

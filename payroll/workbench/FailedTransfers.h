#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Connection;
}

namespace payroll {

// The failed-transfer marking of a closed bank-transfer item (`mf` of `zrk_jogc`): empty, 'K' or 'C'
// become 'A' (failed transfer marked), 'A' and 'B' become 'K' (marking withdrawn). A new 'A' marking is
// handed to the outside accounting system as one row of its table `adok_kapok_fnvb`.
class FailedTransfers {
public:
    // The reason list, first entry "--- Válasszon ---".
    static const QStringList& reasons();
    static QString nextState(const QString& state);
    // The state label's text ("Meghiúsult utalás bejelölve" ...), empty for no marking.
    static QString stateText(const QString& state);
    // "0", the reason's position in the list (one digit), then 30 "0".
    static QString flags(int reasonIndex);
    // Only a closed item of the bank-transfer element can be marked; what the clerk is told otherwise.
    static bool markable(int element, int closing, int bankElement);
    static QString notMarkableText();

    FailedTransfers(platform::Connection& instance, QString user, std::function<int()> nextId);

    // Marks or withdraws the item's failed transfer and returns the new state. The item must be a
    // closed item of the bank-transfer element (std::invalid_argument with notMarkableText otherwise). A new
    // marking writes the outside row first, with the amount shown, and only then the item's state.
    QString mark(int itemId, int bankElement, int reasonIndex, qint64 shownAmount,
                 platform::Connection& outside);

private:
    platform::Connection& db_;
    QString user_;
    std::function<int()> nextId_;
};

} // namespace payroll

/*
 * Toggles the failed-transfer state of a closed bank-transfer item and reports new markings to an
 * outside database. The static functions hold the rules (state changes, texts, flag string, who
 * may be marked) and need no connection. mark applies them in order: it reads the item, checks it,
 * derives the next state from the stored one, inserts the outside row for a new marking and
 * finally updates the item.
 */
#include "payroll/workbench/FailedTransfers.h"

#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

#include <stdexcept>

namespace payroll {

using platform::Query;

// The position in this list is the reasonIndex that flags() writes, so reordering the entries
// would change the meaning of the digit.
const QStringList& FailedTransfers::reasons()
{
    static const QStringList list{
        QStringLiteral("--- Válasszon ---"), QStringLiteral("1 - hibás bankszámlaszám"),
        QStringLiteral("2 - nem a névhez tartozó bankszámlaszám"), QStringLiteral("3 - rossz postai cím.")};
    return list;
}

// Any value other than A or B leads to A, including an empty or unknown state. Marking an unmarked
// item twice therefore gives A and then K.
QString FailedTransfers::nextState(const QString& state)
{
    return state == QLatin1String("A") || state == QLatin1String("B") ? QStringLiteral("K")
                                                                      : QStringLiteral("A");
}

QString FailedTransfers::stateText(const QString& state)
{
    if (state == QLatin1String("A"))
        return QStringLiteral("Meghiúsult utalás bejelölve");
    if (state == QLatin1String("B"))
        return QStringLiteral("Újra utalható állapotban a rekord");
    if (state == QLatin1String("C"))
        return QStringLiteral("Az ismételt utalás megtörtént");
    if (state == QLatin1String("K"))
        return QStringLiteral("Meghiúsult utalás jelzés visszavonva");
    return {};
}

QString FailedTransfers::flags(int reasonIndex)
{
    // Clamping to 0..9 keeps the reason to one digit and the string at 32 characters. Index 2
    // gives "02" and 30 zeros; index 12 is written as 9.
    return QStringLiteral("0") + QString::number(qBound(0, reasonIndex, 9)) + QString(30, QLatin1Char('0'));
}

bool FailedTransfers::markable(int element, int closing, int bankElement)
{
    // A bankElement of 0 means that none is set, and then nothing can be marked, not even an item
    // whose element is 0.
    return bankElement != 0 && element == bankElement && closing != 0;
}

QString FailedTransfers::notMarkableText()
{
    return QStringLiteral("Meghiúsult utalás csak a bankba utalás lezárt tételén jelölhető. Válassza a "
                          "lezárt utalási tételt.");
}

FailedTransfers::FailedTransfers(platform::Connection& instance, QString user, std::function<int()> nextId)
    : db_(instance), user_(std::move(user)), nextId_(std::move(nextId))
{
}

QString FailedTransfers::mark(int itemId, int bankElement, int reasonIndex, qint64 shownAmount,
                              platform::Connection& outside)
{
    // The LEFT JOIN still returns the item when the person has no zrk_kszt row; szemely and adosz
    // are then NULL.
    Query item(db_, QStringLiteral(
                        "SELECT j.jogcim, j.mf, j.ev, j.honap, j.fokifsz, j.szem_id, s.szemely, s.adosz "
                        "FROM zrk_jogc j LEFT JOIN zrk_kszt s ON s.szem_id = j.szem_id WHERE j.id = :id"));
    item.bind(QStringLiteral("id"), itemId).open();
    // isEmpty is tested first so that no field of a missing row is read. An unknown item id ends
    // in the same exception as an item that may not be marked.
    if (item.isEmpty() || !markable(item[QStringLiteral("jogcim")].asInt(),
                                    item[QStringLiteral("fokifsz")].asInt(), bankElement))
        throw std::invalid_argument(notMarkableText().toStdString());
    const QString state = nextState(item[QStringLiteral("mf")].asString());
    // Withdrawing a marking (K) leaves the outside table untouched. Marking the item again later
    // inserts a further row under a new id, since nextId_ is called only in this branch.
    if (state == QLatin1String("A")) {
        Query row(outside,
                  QStringLiteral("INSERT INTO adok_kapok_fnvb (id, tulajdonsagok, ev, ho, fokifsz, szemely, "
                                 "adoazon, osszeg, jogc_id, crd0) VALUES (:id, :t, :ev, :ho, :fok, :szemely, "
                                 ":adoazon, :osszeg, :jogc, :crd0)"));
        row.bind(QStringLiteral("id"), nextId_())
            .bind(QStringLiteral("t"), flags(reasonIndex))
            .bind(QStringLiteral("ev"), item[QStringLiteral("ev")].asInt())
            .bind(QStringLiteral("ho"), item[QStringLiteral("honap")].asInt())
            .bind(QStringLiteral("fok"), item[QStringLiteral("fokifsz")].asInt())
            .bind(QStringLiteral("szemely"), item[QStringLiteral("szemely")].asInt())
            .bind(QStringLiteral("adoazon"), item[QStringLiteral("adosz")].asString())
            .bind(QStringLiteral("osszeg"), shownAmount)
            .bind(QStringLiteral("jogc"), itemId)
            .bind(QStringLiteral("crd0"), platform::Clock::now())
            .execSql();
    }
    // This runs on another connection than the insert above. If the insert throws, mf keeps its
    // old value and the item can be marked again.
    Query(db_, QStringLiteral("UPDATE zrk_jogc SET mf = :mf, lmd = :lmd, lmu = :lmu WHERE id = :id"))
        .bind(QStringLiteral("mf"), state)
        .bind(QStringLiteral("lmd"), platform::Clock::now())
        .bind(QStringLiteral("lmu"), user_)
        .bind(QStringLiteral("id"), itemId)
        .execSql();
    return state;
}

} // namespace payroll

/*
 * Reads a person's name fields from zrk_kszt and writes them back, adding a row to zrk_kszt3 when
 * the name itself changes. load and save share the Names struct, but its number is not written to
 * the person row: save copies it into the history row's kod. save stores name as it stands and
 * does not rebuild it from the parts, so a caller that edits the parts has to set name too, for
 * instance with composedName.
 */
#include "personnel/tables/NameChange.h"

#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

using platform::Query;

namespace {

QVariant textOrNull(const QString& text)
{
    // Blank text becomes a Null that still has the string type.
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

} // namespace

NameChange::NameChange(platform::Connection& instance, std::function<int()> nextId, QString userId)
    : db_(instance), nextId_(std::move(nextId)), userId_(std::move(userId))
{
}

NameChange::Names NameChange::load(int person)
{
    Query q(db_, QStringLiteral("SELECT szemely, enev, nev, nev_vez, nev_ker1, nev_ker2 FROM zrk_kszt "
                                "WHERE szem_id = :p"));
    q.bind(QStringLiteral("p"), person).open();
    // An unknown person gives a Names of empty texts, not an error.
    if (q.isEmpty())
        return {};
    return Names{q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                 q.field(2).asString().trimmed(), q.field(3).asString().trimmed(),
                 q.field(4).asString().trimmed(), q.field(5).asString().trimmed()};
}

QString NameChange::composedName(const QString& family, const QString& given1, const QString& given2)
{
    // Both separators stay when a part is empty: "A", "B" and "" give "A B ". save trims that last
    // blank, but not a double one left by a missing first given name.
    return family + QLatin1Char(' ') + given1 + QLatin1Char(' ') + given2;
}

void NameChange::save(int person, const Names& n, bool changeOfName, const QDate& from)
{
    platform::TransactionGuard transaction(db_);
    Query q(db_,
            QStringLiteral("UPDATE zrk_kszt SET nev = :nev, enev = :enev, nev_vez = :vez, nev_ker1 = :k1, "
                           "nev_ker2 = :k2, lmd = :now, lmu = :user WHERE szem_id = :p"));
    q.bind(QStringLiteral("nev"), textOrNull(n.name))
        .bind(QStringLiteral("enev"), textOrNull(n.prefix))
        .bind(QStringLiteral("vez"), textOrNull(n.family))
        .bind(QStringLiteral("k1"), textOrNull(n.given1))
        .bind(QStringLiteral("k2"), textOrNull(n.given2))
        .bind(QStringLiteral("now"), platform::Clock::now())
        .bind(QStringLiteral("user"), userId_)
        .bind(QStringLiteral("p"), person)
        .execSql();
    // A mere correction skips this block, so no id is drawn from nextId_.
    if (changeOfName) {
        Query h(db_,
                QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, kod, kodch, tol, ig, crd, cru) "
                               "VALUES (:id, :p, 'EN', :kod, :kodch, :tol, :ig, :now, :user)"));
        // kod is the number as an integer, 0 if the text does not parse.
        h.bind(QStringLiteral("id"), nextId_())
            .bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("kod"), n.number.trimmed().toInt())
            .bind(QStringLiteral("kodch"), n.name.trimmed() + n.prefix.trimmed())
            .bind(QStringLiteral("tol"), from)
            .bind(QStringLiteral("ig"), QDate(9999, 12, 31))
            .bind(QStringLiteral("now"), platform::Clock::now())
            .bind(QStringLiteral("user"), userId_)
            .execSql();
    }
    // Must stay after both statements, so that a failing insert also leaves the person row
    // unchanged.
    transaction.commit();
}

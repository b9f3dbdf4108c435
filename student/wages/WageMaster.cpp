/*
 * Reads and writes a student's wages at client firms and translates the wage kind between a
 * choice's position and its stored letter. A caller turns the firm's name into an id with
 * `firmIdByName`, passes the entry through `check`, then calls `insert` or `change`; these two
 * write what they are given without checking it. No rows are kept in the object, so `rows` has to
 * be read again to see a change.
 */
#include "student/wages/WageMaster.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QStringList>
#include <QVariant>

namespace student {

using platform::Query;

const QStringList& WageMaster::kindNames()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid. The
    // order has to match the positions 0, 1 and 2 in `kindLetter` and `kindChoice`.
    static const QStringList names{QStringLiteral("Órabér"), QStringLiteral("Napibér"),
                                   QStringLiteral("Havibér")};
    return names;
}

QString WageMaster::kindLetter(int choice)
{
    if (choice == 0)
        return QStringLiteral("O");
    if (choice == 1)
        return QStringLiteral("N");
    // -1 lands here too: a stored "X" becomes -1 in `kindChoice`, and saving that choice writes
    // "H".
    return QStringLiteral("H");
}

int WageMaster::kindChoice(const QString& letter)
{
    const QString l = letter.trimmed();
    if (l == QLatin1String("O"))
        return 0;
    if (l == QLatin1String("N"))
        return 1;
    if (l == QLatin1String("H"))
        return 2;
    return -1;
}

WageMaster::WageMaster(platform::Connection& instance, std::function<int()> nextId)
    : db_(instance), nextId_(std::move(nextId))
{
}

QList<WageRow> WageMaster::rows(int personId) const
{
    // The inner join supplies the firm's name and leaves out a wage whose `ceg_id` has no row in
    // `zrk_ceg`.
    Query q(db_,
            QStringLiteral("SELECT w.id, w.ceg_id, c.megnevezes, w.besbero, w.besberj FROM zrk_dyx_kszt w "
                           "JOIN zrk_ceg c ON c.id = w.ceg_id WHERE w.szem_id = :szem ORDER BY w.id"));
    q.bind(QStringLiteral("szem"), personId).open();
    QList<WageRow> result;
    for (q.first(); !q.eof(); q.next())
        result << WageRow{q.field(0).asInt(), q.field(1).asInt(), q.field(2).asString().trimmed(),
                          q.field(3).asInt64(), q.field(4).asString()};
    return result;
}

std::optional<int> WageMaster::firmIdByName(const QString& name) const
{
    // If several firms share the name, the ordering makes the lowest id the answer.
    Query q(db_, QStringLiteral("SELECT id FROM zrk_ceg WHERE megnevezes = :n ORDER BY id"));
    q.bind(QStringLiteral("n"), name.trimmed()).open();
    if (q.isEmpty())
        return std::nullopt;
    return q.field(0).asInt();
}

bool WageMaster::hasWage(int personId, int firmId) const
{
    Query q(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_dyx_kszt WHERE szem_id = :s AND ceg_id = :c"));
    q.bind(QStringLiteral("s"), personId).bind(QStringLiteral("c"), firmId).open();
    // COUNT(*) yields one row even when nothing matches, so the field can be read without an
    // `isEmpty` test.
    return q.field(0).asInt() > 0;
}

std::optional<std::pair<QString, QString>> WageMaster::check(int personId, const QString& firmName,
                                                             int firmId, const QString& wageText,
                                                             bool inserting) const
{
    if (firmName.trimmed().isEmpty())
        return std::pair{QStringLiteral("ceg"), RequiredMessage};
    if (wageText.trimmed().isEmpty())
        return std::pair{QStringLiteral("besbero"), RequiredMessage};
    // `firmId` matters for a new row only. `change` leaves the firm as it is, and an edited row
    // would otherwise be refused because it finds itself.
    if (inserting && hasWage(personId, firmId))
        return std::pair{QStringLiteral("ceg"), SameFirmMessage};
    return std::nullopt;
}

int WageMaster::insert(int personId, int firmId, qint64 wage, int kindChoice) const
{
    const int id = nextId_();
    Query(db_, QStringLiteral("INSERT INTO zrk_dyx_kszt (id, szem_id, ceg_id, besbero, besberj) "
                              "VALUES (:id, :s, :c, :w, :k)"))
        .bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("s"), personId)
        .bind(QStringLiteral("c"), firmId)
        .bind(QStringLiteral("w"), wage)
        .bind(QStringLiteral("k"), kindLetter(kindChoice))
        .execSql();
    return id;
}

void WageMaster::change(int wageId, qint64 wage, int kindChoice) const
{
    Query(db_, QStringLiteral("UPDATE zrk_dyx_kszt SET besbero = :w, besberj = :k WHERE id = :id"))
        .bind(QStringLiteral("w"), wage)
        .bind(QStringLiteral("k"), kindLetter(kindChoice))
        .bind(QStringLiteral("id"), wageId)
        .execSql();
}

void WageMaster::remove(int wageId) const
{
    Query(db_, QStringLiteral("DELETE FROM zrk_dyx_kszt WHERE id = :id"))
        .bind(QStringLiteral("id"), wageId)
        .execSql();
}

} // namespace student

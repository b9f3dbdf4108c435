/*
 * Writes a person's statement into zrk_wlist as consecutively numbered rows. The constructor
 * prepares the insert and settles the first row number, open loads the person's facts, writeHead
 * writes the opening rows and line adds further ones. They all pass through row, which takes the
 * person, key and copy from the fields, so open must have returned true before anything is
 * written. The numbering runs on when open is called for another person.
 */
#include "core/procedures/StatementRows.h"

#include "platform/data/Connection.h"

namespace database {

using platform::Query;

StatementRows::StatementRows(platform::Connection& db, int listId, Numbering numbering)
    : db_(db), listId_(listId),
      insert_(db,
              QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, n0, n12, n13, nt0, ch0, "
                             "ch1) VALUES (:id, :ssz, :p, :szemely, :nev, :n0, 0, :key, :nt0, :ch0, :ch1)"))
{
    if (numbering == Numbering::AfterListRows) {
        // Example: if the highest ssz under the list id is 7, writing starts at 8; with no rows
        // COALESCE gives 0 and it starts at 1. The number is read only once, so rows inserted
        // later by other statements must be reported through skipRows.
        Query last(db_, QStringLiteral("SELECT COALESCE(MAX(ssz), 0) FROM zrk_wlist WHERE id = :id"));
        last.bind(QStringLiteral("id"), listId_).open();
        ssz_ = last.field(0).asInt() + 1;
    }
}

QString StatementRows::dateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

bool StatementRows::open(int person, int year, int key, int copy)
{
    person_ = person;
    year_ = year;
    key_ = key;
    copy_ = copy;
    Query q(db_, QStringLiteral(
                     "SELECT szemely, nev, adosz, tajsz, szuldat, belep FROM zrk_kszt WHERE szem_id = :p"));
    q.bind(QStringLiteral("p"), person).open();
    if (q.isEmpty())
        return false;
    number_ = q.field(0).asInt();
    name_ = q.field(1).asString().trimmed();
    taxId_ = q.field(2).asString().trimmed();
    insurance_ = q.field(3).asString().trimmed();
    born_ = q.field(4).asDate();
    entered_ = q.field(5).asDate();
    return true;
}

void StatementRows::writeHead(const QString& title)
{
    // The header belongs to the list and not to a person, so its person columns stay null; the key
    // still ties it to its statement.
    row(listId_, title, QString::number(year_), false);
    row(0, QString(), QString(), true);
    line(QStringLiteral("Név"), name_);
    line(QStringLiteral("Törzsszám"), QString::number(number_));
    line(QStringLiteral("Adóazonosító jel"), taxId_);
    line(QStringLiteral("TAJ szám"), insurance_);
    line(QStringLiteral("Születési idő"), dateText(born_));
    line(QStringLiteral("Év"), QString::number(year_));
}

void StatementRows::line(const QString& label, const QString& value)
{
    row(1, label + QStringLiteral(": ") + value, QString(), true);
}

void StatementRows::row(int n0, const QString& ch0, const QString& ch1, bool personal)
{
    // The prepared statement is shared by all rows, so each call binds every parameter anew, and
    // the nulls carry the type of their column. ssz_ moves on before the insert runs, so a failed
    // insert still uses up its number.
    insert_.bind(QStringLiteral("id"), listId_)
        .bind(QStringLiteral("ssz"), ssz_++)
        .bind(QStringLiteral("p"), personal ? QVariant(person_) : QVariant(QMetaType(QMetaType::Int)))
        .bind(QStringLiteral("szemely"), personal ? QVariant(number_) : QVariant(QMetaType(QMetaType::Int)))
        .bind(QStringLiteral("nev"), personal ? QVariant(name_) : QVariant(QMetaType(QMetaType::QString)))
        .bind(QStringLiteral("n0"), n0)
        .bind(QStringLiteral("key"), key_)
        .bind(QStringLiteral("nt0"), copy_)
        .bind(QStringLiteral("ch0"), ch0)
        .bind(QStringLiteral("ch1"), ch1)
        .execSql();
}

} // namespace database

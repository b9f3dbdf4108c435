/*
 * Reads and writes a person's contact texts and qualifications, which share one table and are told
 * apart by the type column. Contact texts go through a count that chooses between insert and
 * update, whereas qualifications are addressed by row id, with 0 leading to an insert. The two
 * private writers serve both the slot save and the single-entry save, so widths and stamps are the
 * same on either path. Inserts draw their id from the supplied function and fill the creation
 * stamps; updates fill the modification stamps.
 */
#include "personnel/saves/PersonContacts.h"

#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

using platform::Query;

namespace {

// Gives a typed null for an empty text, so that the column holds NULL and not an empty string.
// Blanks are not trimmed here.
QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

} // namespace

PersonContacts::PersonContacts(platform::Connection& db, std::function<int()> nextId, QString user)
    : db_(db), nextId_(std::move(nextId)), user_(std::move(user))
{
}

QString PersonContacts::readTypedText(int personId, const QString& type) const
{
    Query q(db_, QStringLiteral("SELECT kodch FROM zrk_kszt3 WHERE szem_id = :p AND tipus = :t ORDER BY id"));
    q.bind(QStringLiteral("p"), personId).bind(QStringLiteral("t"), type).open();
    if (q.isEmpty())
        return {};
    // The single blank lets a caller tell a row with a null value from no row at all, which
    // returns an empty string above.
    return q.field(0).isNull() ? QStringLiteral(" ") : q.field(0).asString();
}

void PersonContacts::storeTypedText(int personId, const QString& value, const QString& label,
                                    const QString& type)
{
    // The count and the write that depends on it share this transaction. The early return below
    // leaves it uncommitted, which loses nothing because only a read has happened by then.
    platform::TransactionGuard transaction(db_);
    Query existing(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_kszt3 WHERE szem_id = :p AND tipus = :t "
                                       "AND kodch IS NOT NULL"));
    existing.bind(QStringLiteral("p"), personId).bind(QStringLiteral("t"), type).open();
    const QString text = value.left(contactWidth);
    // COUNT yields a row even when nothing matches, so field 0 can be read without an emptiness
    // test. An empty text over a stored value goes on to the UPDATE, which is how a contact is
    // cleared.
    const bool none = existing.field(0).asInt() == 0;
    // Nothing typed and nothing stored: no empty row is made.
    if (none && text.trimmed().isEmpty())
        return;
    Query q(db_);
    if (none) {
        q.setSql(QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, kodch, kodch2, crd, cru) "
                                "VALUES (:id, :p, :t, :v, :l, :now, :user)"));
        q.bind(QStringLiteral("id"), nextId_());
    } else {
        q.setSql(QStringLiteral("UPDATE zrk_kszt3 SET kodch = :v, kodch2 = :l, lmd = :now, lmu = :user "
                                "WHERE szem_id = :p AND tipus = :t"));
    }
    // Both statements use the same parameter names for these values, so one chain of binds serves
    // either branch; only the insert needs an id as well.
    q.bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("t"), type)
        .bind(QStringLiteral("v"), text)
        .bind(QStringLiteral("l"), label)
        .bind(QStringLiteral("now"), platform::Clock::now())
        .bind(QStringLiteral("user"), user_);
    q.execSql();
    transaction.commit();
}

QList<Qualification> PersonContacts::qualifications(int personId) const
{
    Query q(db_, QStringLiteral("SELECT id, kodch2, kodhc2, kodch FROM zrk_kszt3 WHERE szem_id = :p "
                                "AND tipus = 'VK' ORDER BY id"));
    q.bind(QStringLiteral("p"), personId).open();
    QList<Qualification> rows;
    // The braces fill Qualification by position, so the SELECT's column order must follow the
    // struct's: id, qualification, institution, document.
    for (q.first(); !q.eof(); q.next())
        rows << Qualification{q.field(0).asInt(), q.field(1).asString(), q.field(2).asString(),
                              q.field(3).asString()};
    return rows;
}

void PersonContacts::saveSlots(int personId, const QList<Qualification>& slots)
{
    // One transaction covers all the slots, so they are stored together or not at all. The ids of
    // inserted rows are not handed back: the caller's list still holds 0 for them, and saving that
    // list again would insert them a second time.
    platform::TransactionGuard transaction(db_);
    for (const Qualification& slot : slots) {
        if (slot.id != 0)
            updateQualification(personId, slot);
    }
    for (const Qualification& slot : slots) {
        if (slot.id == 0 && !slot.document.trimmed().isEmpty())
            insertQualification(personId, slot);
    }
    transaction.commit();
}

void PersonContacts::storeQualification(int personId, const Qualification& entry)
{
    // Empty fields are not checked here; firstMissing offers that test to the caller.
    if (entry.id == 0)
        insertQualification(personId, entry);
    else
        updateQualification(personId, entry);
}

void PersonContacts::removeQualification(int personId, int rowId)
{
    // Matching person and type as well as id means that an id belonging to another person or
    // another kind of row deletes nothing.
    Query q(db_, QStringLiteral("DELETE FROM zrk_kszt3 WHERE id = :id AND szem_id = :p AND tipus = 'VK'"));
    q.bind(QStringLiteral("id"), rowId).bind(QStringLiteral("p"), personId).execSql();
}

int PersonContacts::firstMissing(const Qualification& entry)
{
    // The array order defines the returned index: with the qualification filled and the
    // institution only blanks, the result is 1.
    const QString texts[] = {entry.qualification, entry.institution, entry.document};
    for (int i = 0; i < 3; ++i) {
        if (texts[i].trimmed().isEmpty())
            return i;
    }
    return -1;
}

void PersonContacts::insertQualification(int personId, const Qualification& entry)
{
    Query q(db_, QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, kodch, kodch2, kodhc2, crd, cru) "
                                "VALUES (:id, :p, 'VK', :doc, :qual, :inst, :now, :user)"));
    q.bind(QStringLiteral("id"), nextId_())
        .bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("doc"), textOrNull(entry.document.left(documentWidth)))
        .bind(QStringLiteral("qual"), textOrNull(entry.qualification.left(qualificationWidth)))
        .bind(QStringLiteral("inst"), textOrNull(entry.institution.left(qualificationWidth)))
        .bind(QStringLiteral("now"), platform::Clock::now())
        .bind(QStringLiteral("user"), user_);
    q.execSql();
}

void PersonContacts::updateQualification(int personId, const Qualification& entry)
{
    // Unlike the insert, this binds the cut texts directly, so a cleared field is written as an
    // empty string and not as NULL. The creation stamps stay as they were.
    Query q(db_, QStringLiteral("UPDATE zrk_kszt3 SET kodch = :doc, kodch2 = :qual, kodhc2 = :inst, "
                                "lmd = :now, lmu = :user WHERE id = :id AND szem_id = :p AND tipus = 'VK'"));
    q.bind(QStringLiteral("doc"), entry.document.left(documentWidth))
        .bind(QStringLiteral("qual"), entry.qualification.left(qualificationWidth))
        .bind(QStringLiteral("inst"), entry.institution.left(qualificationWidth))
        .bind(QStringLiteral("now"), platform::Clock::now())
        .bind(QStringLiteral("user"), user_)
        .bind(QStringLiteral("id"), entry.id)
        .bind(QStringLiteral("p"), personId);
    q.execSql();
}

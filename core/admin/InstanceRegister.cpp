/*
 * Checks an instance entry and then writes it to zrk_peldany. The caller runs validate, shows the
 * refusal if there is one, and calls save only when the result is ok, since save repeats none of
 * the checks. Both trim the names, so the name compared for duplicates is the name stored. The
 * connection test is a function handed in at construction and shared by validate and testMessage.
 */
#include "core/admin/InstanceRegister.h"

#include "core/session/SessionState.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

using platform::Query;

namespace {

const QString required = QStringLiteral("Kötelező kitölteni !");

} // namespace

// An empty test function is replaced by TestDatabase, so test_ can always be called.
InstanceRegister::InstanceRegister(platform::Connection& common, std::function<int()> nextCommonId,
                                   DatabaseTest test)
    : common_(common), nextCommonId_(std::move(nextCommonId)),
      test_(test ? std::move(test) : DatabaseTest([](const QString& db) { return TestDatabase(db); }))
{
}

// Trimming and upper case make the match independent of spacing and case: " master " becomes
// "MASTER" and is refused.
bool InstanceRegister::isReservedDatabase(const QString& physical)
{
    // The server's system database and the common database's default name.
    const QString folded = physical.trimmed().toUpper();
    return folded == QLatin1String("MASTER") || folded == QLatin1String("ZRK_QUVEX");
}

// The physical name is checked in Update mode too, so the caller must fill it in even though save
// does not write it then.
InstanceRegister::Refusal InstanceRegister::validate(Mode mode, const Entry& entry) const
{
    if (entry.name.trimmed().isEmpty())
        return {required, Field::Name};
    if (entry.physical.trimmed().isEmpty())
        return {required, Field::Physical};
    if (isReservedDatabase(entry.physical))
        return {QStringLiteral("Ezt a példányt nem használhatja !"), Field::Physical};
    // The cheap text checks come first, so no connection is tried for a blank or reserved name.
    if (mode == Mode::Insert && !test_(entry.physical.trimmed()))
        return {QStringLiteral("A connect nem sikerült !"), Field::Physical};

    // The row being changed is left out of the count. Saving row 5 under its unchanged name
    // therefore finds 0 duplicates, while the same name on row 6 gives 1 and a refusal.
    Query same(common_, QStringLiteral("SELECT COUNT(*) FROM zrk_peldany WHERE pld = :pld AND id <> :id"));
    same.bind(QStringLiteral("pld"), entry.name.trimmed());
    // A new row has no id yet, so every row counts.
    same.bind(QStringLiteral("id"), mode == Mode::Insert ? -1 : entry.id);
    same.open();
    if (same.field(0).value().toInt() > 0)
        return {QStringLiteral("Ilyen néven már rögzített adatbázist !"), Field::Name};
    return {};
}

int InstanceRegister::save(Mode mode, const Entry& entry) const
{
    const QString barred = entry.barred ? QStringLiteral("I") : QStringLiteral("N");
    if (mode == Mode::Insert) {
        // The id is drawn before the insert because the row needs it and the caller gets it back.
        const int id = nextCommonId_();
        Query insert(
            common_,
            QStringLiteral(
                "INSERT INTO zrk_peldany (id, pld, fiznev, tilt) VALUES (:id, :pld, :fiznev, :tilt)"));
        insert.bind(QStringLiteral("id"), id)
            .bind(QStringLiteral("pld"), entry.name.trimmed())
            .bind(QStringLiteral("fiznev"), entry.physical.trimmed())
            .bind(QStringLiteral("tilt"), barred);
        insert.execSql();
        return id;
    }
    // The column fiznev is left out on purpose of the rule that the physical name stays as
    // created; a changed entry.physical has no effect here.
    Query update(common_, QStringLiteral("UPDATE zrk_peldany SET pld = :pld, tilt = :tilt WHERE id = :id"));
    update.bind(QStringLiteral("pld"), entry.name.trimmed())
        .bind(QStringLiteral("tilt"), barred)
        .bind(QStringLiteral("id"), entry.id);
    update.execSql();
    return entry.id;
}

QString InstanceRegister::testMessage(const QString& physical) const
{
    // A blank name gets its own message and no connection attempt.
    if (physical.trimmed().isEmpty())
        return QStringLiteral("Ide nehéz lesz !");
    return test_(physical.trimmed()) ? QStringLiteral("Connect sikerült !")
                                     : QStringLiteral("Connect nem sikerült !");
}

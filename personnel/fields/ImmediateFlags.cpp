/*
 * Changes one flag of a person at once: the stored dio is read, flagstrings builds the complete
 * new string, and that string is written back and returned. The read and the update are two
 * statements, and no transaction is opened here.
 */
#include "personnel/fields/ImmediateFlags.h"

#include "personnel/fields/FlagStrings.h"
#include "platform/data/Query.h"

namespace {

struct Stored {
    QString dio;
    // Starts as true so that a person without a row is handled like one whose dio is null.
    bool isNull = true;
};

Stored read(platform::Connection& db, int personId)
{
    platform::Query q(db, QStringLiteral("SELECT dio FROM zrk_kszt WHERE szem_id = :p"));
    q.bind(QStringLiteral("p"), personId).open();
    if (q.isEmpty())
        return {};
    return {q.field(0).asString(), q.field(0).isNull()};
}

} // namespace

QString ImmediateFlags::storeAdHocFamilyChoice(int personId, int choice)
{
    const Stored s = read(db_, personId);
    const QString dio = flagstrings::withAdHocFamilyChoice(s.dio, s.isNull, choice);
    write(personId, dio);
    return dio;
}

QString ImmediateFlags::storeFixedTerm(int personId, bool fixedTerm)
{
    // Without a row the text is empty, so the result is eight blanks and the flag.
    const QString dio = flagstrings::withFixedTerm(read(db_, personId).dio, fixedTerm);
    write(personId, dio);
    return dio;
}

void ImmediateFlags::write(int personId, const QString& dio)
{
    platform::Query(db_, QStringLiteral("UPDATE zrk_kszt SET dio = :dio WHERE szem_id = :p"))
        .bind(QStringLiteral("dio"), dio)
        .bind(QStringLiteral("p"), personId)
        .execSql();
}

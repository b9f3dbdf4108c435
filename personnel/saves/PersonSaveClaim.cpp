/*
 * Refuses a save made from outdated data by comparing a counter in the person row. The value that
 * current gives at loading is the one claim expects back at saving. When claim cannot raise the
 * counter, it reads when and by whom the row was last changed and throws Stale with that text.
 */
#include "personnel/saves/PersonSaveClaim.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

using platform::Query;

PersonSaveClaim::PersonSaveClaim(platform::Connection& db) : db_(db) {}

int PersonSaveClaim::current(int personId) const
{
    Query q(db_, QStringLiteral("SELECT COALESCE(verzio, 0) FROM zrk_kszt WHERE szem_id = :p"));
    q.bind(QStringLiteral("p"), personId).open();
    // A null number gives 0 through COALESCE, a missing row gives 0 here.
    return q.isEmpty() ? 0 : q.field(0).asInt();
}

void PersonSaveClaim::claim(int personId, int loaded)
{
    // One statement: it waits for a save of the same person that holds the row, then finds the number
    // that save left.
    Query raise(db_, QStringLiteral("UPDATE zrk_kszt SET verzio = COALESCE(verzio, 0) + 1 "
                                    "WHERE szem_id = :p AND COALESCE(verzio, 0) = :loaded"));
    // With loaded 4 and the row at 4 the row goes to 5, so a second save also loaded at 4 matches
    // nothing. A null number counts as 0: it is claimed with 0 and becomes 1.
    raise.bind(QStringLiteral("p"), personId).bind(QStringLiteral("loaded"), loaded);
    // No changed row means that the number has moved on or the person has no row; both are
    // refused.
    if (raise.execSql() > 0)
        return;
    Query last(db_, QStringLiteral("SELECT lmd, lmu FROM zrk_kszt WHERE szem_id = :p"));
    last.bind(QStringLiteral("p"), personId).open();
    const QString at = last.isEmpty() || last.field(0).isNull()
                           ? QString()
                           : last.field(0).asDateTime().toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    throw Stale{staleMessage(at, last.isEmpty() ? QString() : last.field(1).asString().trimmed())};
}

QString PersonSaveClaim::staleMessage(const QString& savedAt, const QString& savedBy)
{
    QString who;
    // With both parts empty the parenthesis is left out; with one empty a dash stands in its
    // place.
    if (!savedAt.isEmpty() || !savedBy.isEmpty())
        who = QStringLiteral(" (utolsó mentés: %1, felhasználó: %2)")
                  .arg(savedAt.isEmpty() ? QStringLiteral("-") : savedAt,
                       savedBy.isEmpty() ? QStringLiteral("-") : savedBy);
    return QStringLiteral("A dolgozó adatait a betöltésük óta egy másik munkahelyen elmentették%1.\n"
                          "A program ezt a mentést nem végezte el, hogy a másik módosítást ne írja felül. "
                          "Kérem, a „Mégsem” gombbal töltse be újra a dolgozót, és vigye fel ismét a "
                          "változtatást!")
        .arg(who);
}

/*
 * Looks for a personnel number among the other persons' rows and words the refusal when it is
 * found.
 */
#include "personnel/saves/PersonnelNumber.h"

#include "platform/data/Query.h"

namespace personnelnumber {

QString takenMessage(qint64 number)
{
    return QStringLiteral(
               "Már van ilyen kód rögzítve ! A(z) %1 törzsszám egy másik dolgozóé, ezért a dolgozó "
               "nem került rögzítésre. Kérem, adjon meg másik törzsszámot!")
        .arg(number);
}

bool isTaken(platform::Connection& db, qint64 number, int exceptPersonId)
{
    platform::Query q(db,
                      QStringLiteral("SELECT COUNT(*) FROM zrk_kszt WHERE szemely = :n AND szem_id <> :p"));
    // Leaving out the person's own row lets a save with an unchanged number pass. COUNT gives a
    // row even when nothing matches, so the field is read without an isEmpty check.
    q.bind(QStringLiteral("n"), number).bind(QStringLiteral("p"), exceptPersonId).open();
    return q.field(0).asInt() > 0;
}

} // namespace personnelnumber

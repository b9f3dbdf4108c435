/*
 * Counts the distinct persons whose pay items of a year carry a payment number, and marks the
 * journal remark when fewer persons were closed than selected.
 */
#include "closing/run/ClosedPayout.h"

#include "platform/data/Query.h"

namespace closing {

int ClosedPayout::persons() const
{
    if (number_ <= 0)
        return 0;
    platform::Query q(instance_, QStringLiteral("SELECT COUNT(DISTINCT szem_id) FROM zrk_jogc "
                                                "WHERE ev = :ev AND fokifsz = :fokifsz"));
    q.bind(QStringLiteral("ev"), year_).bind(QStringLiteral("fokifsz"), number_).open();
    return q.isEmpty() ? 0 : q.field(0).asInt();
}

QString ClosedPayout::remark(const QString& remark, int closed, int selected)
{
    constexpr int width = 80;
    if (closed >= selected)
        return remark.left(width);
    // The note is kept whole and the remark gives way: for 3 of 12 persons the note takes 37
    // characters, which leaves 43.
    const QString note = QStringLiteral(" [megszakadt: %1 / %2 dolgozó lezárva]").arg(closed).arg(selected);
    return remark.trimmed().left(width - note.size()) + note;
}

} // namespace closing

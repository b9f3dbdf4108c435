#include "core/events/EventLog.h"

#include "platform/clock/Clock.h"
#include "platform/data/Query.h"

#include <QStringList>

namespace core {

namespace {
// The widths of the log's text columns: a longer text is cut, never refused, so the action it records
// is not lost over its log row.
constexpr int kTipusWidth = 40;
constexpr int kTextWidth = 255;
constexpr int kAzoncWidth = 20;

QVariant textOrNull(const QString& text, int width)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text.left(width));
}
} // namespace

void EventLog::record(const Event& event)
{
    platform::Query q(db_, QStringLiteral("INSERT INTO zrk_esemeny (tipus, datum, szoveg, megj, azonc) "
                                          "VALUES (:tipus, :datum, :szoveg, :megj, :azonc)"));
    q.bind(QStringLiteral("tipus"), event.tipus.left(kTipusWidth))
        .bind(QStringLiteral("datum"), platform::Clock::now())
        .bind(QStringLiteral("szoveg"), textOrNull(event.szoveg, kTextWidth))
        .bind(QStringLiteral("megj"), textOrNull(event.megj, kTextWidth))
        .bind(QStringLiteral("azonc"), textOrNull(event.azonc, kAzoncWidth))
        .execSql();
}

QString EventLog::keys(std::initializer_list<QString> parts)
{
    QStringList trimmed;
    for (const QString& part : parts)
        trimmed << part.trimmed();
    return trimmed.join(QStringLiteral(" + "));
}

} // namespace core

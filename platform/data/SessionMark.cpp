/*
 * Makes and checks the text that identifies a client session. Where the dialect has a session
 * query the server answers; where that query is empty, the text is host:pid and the operating
 * system is asked.
 */
#include "platform/data/SessionMark.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/SafetyDialect.h"

#include <QCoreApplication>
#include <QSysInfo>

#include <cerrno>
#include <csignal>

namespace platform {

namespace {

QString processSession(qint64 pid)
{
    return QSysInfo::machineHostName() + QLatin1Char(':') + QString::number(pid);
}

} // namespace

QString SessionMark::current() const
{
    const QString sql = SafetyDialect::of(connection_.engine()).sessionQuery();
    if (sql.isEmpty())
        return processSession(QCoreApplication::applicationPid());
    Query q(connection_, sql);
    q.open();
    return q.isEmpty() ? QString() : q[QStringLiteral("sid")].asString();
}

bool SessionMark::alive(const QString& session) const
{
    const QString sql = SafetyDialect::of(connection_.engine()).sessionAliveQuery();
    if (!sql.isEmpty()) {
        Query q(connection_, sql);
        q.bind(QStringLiteral("sid"), session).open();
        return !q.isEmpty();
    }
    const qsizetype colon = session.lastIndexOf(QLatin1Char(':'));
    // A text without a colon or from another host cannot be checked here, so it counts as alive.
    if (colon < 0 || session.left(colon) != QSysInfo::machineHostName())
        return true;
    bool ok = false;
    const qint64 pid = session.mid(colon + 1).toLongLong(&ok);
    // kill() takes 0 and negative numbers as process groups, so only a positive number may reach
    // it.
    if (!ok || pid <= 0)
        return false;
    // Signal 0 only asks whether the process exists; EPERM means it does, under another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace platform

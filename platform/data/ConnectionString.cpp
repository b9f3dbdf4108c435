#include "platform/data/ConnectionString.h"

#include <QDir>

namespace platform {

namespace {
QString& defaultFolderOverride()
{
    static QString folder;
    return folder;
}

const QString kSqlitePrefix = QStringLiteral("sqlite:");
} // namespace

Engine ConnectionParams::engine() const
{
    const QString s = server.trimmed();
    if (s.isEmpty() || s.compare(QLatin1String("local"), Qt::CaseInsensitive) == 0 ||
        s.startsWith(kSqlitePrefix, Qt::CaseInsensitive))
        return Engine::Sqlite;
    return Engine::Postgres;
}

QString ConnectionParams::sqliteFolder() const
{
    const QString s = server.trimmed();
    if (s.startsWith(kSqlitePrefix, Qt::CaseInsensitive))
        return s.mid(kSqlitePrefix.size()).trimmed();
    return DataLocation::defaultFolder();
}

QString ConnectionParams::postgresHost() const
{
    const QString s = server.trimmed();
    const int colon = s.lastIndexOf(QLatin1Char(':'));
    return colon > 0 ? s.left(colon) : s;
}

int ConnectionParams::postgresPort() const
{
    const QString s = server.trimmed();
    const int colon = s.lastIndexOf(QLatin1Char(':'));
    if (colon > 0) {
        bool ok = false;
        const int port = s.mid(colon + 1).toInt(&ok);
        if (ok && port > 0)
            return port;
    }
    return 5432;
}

ConnectionParams ConnectionParams::parse(const QString& connectionString)
{
    ConnectionParams p;
    const auto parts = connectionString.split(QLatin1Char(';'));
    for (const QString& part : parts) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = part.left(eq).trimmed();
        const QString value = part.mid(eq + 1);
        if (key.compare(QLatin1String("Server"), Qt::CaseInsensitive) == 0 ||
            key.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0)
            p.server = value.trimmed();
        else if (key.compare(QLatin1String("Initial Catalog"), Qt::CaseInsensitive) == 0 ||
                 key.compare(QLatin1String("Database"), Qt::CaseInsensitive) == 0)
            p.database = value.trimmed();
        else if (key.compare(QLatin1String("User ID"), Qt::CaseInsensitive) == 0)
            p.login = value.trimmed();
        else if (key.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0)
            p.password = value;
    }
    return p;
}

QString ConnectionParams::build(const QString& server, const QString& database, const QString& login,
                                const QString& password)
{
    QString s = QStringLiteral("Provider=SQLOLEDB.1;");
    if (!server.isEmpty() && server != QLatin1String("local"))
        s += QStringLiteral("Server=") + server + QLatin1Char(';');
    s += QStringLiteral("Password=") + password + QStringLiteral(";Persist Security Info=True;User ID=") +
         login + QStringLiteral(";Initial Catalog=") + database +
         QStringLiteral(";Use Procedure for Prepare=1;Auto Translate=True;Packet Size=4096;"
                        "Use Encryption for Data=False;");
    return s;
}

QString DataLocation::defaultFolder()
{
    const QString& folder = defaultFolderOverride();
    return folder.isEmpty() ? QDir::current().filePath(QStringLiteral("data")) : folder;
}

void DataLocation::setDefaultFolder(const QString& folder)
{
    defaultFolderOverride() = folder;
}

} // namespace platform

/*
 * Turns a connection string into its server, database, login and password, and writes such a
 * string back from them. The engine, folder, host and port are not stored but worked out from the
 * server text on each call, so they follow a changed server field at once. The writer quotes
 * values by the same rules the parser undoes, so the two must change together. SQLite servers
 * without a folder of their own share one process-wide default folder.
 */
#include "platform/data/ConnectionString.h"

#include <QDir>

namespace platform {

namespace {
// A static inside the function is built on first use, so it also works for callers that run during
// static initialisation. The reference lets the setter write to the same string.
QString& defaultFolderOverride()
{
    static QString folder;
    return folder;
}

const QString kSqlitePrefix = QStringLiteral("sqlite:");

// A value that holds the separator or starts with a quote goes in double quotes, so that it cannot end
// early or set another key; every other value goes in as it is.
QString quotedValue(const QString& value)
{
    // A leading space counts too, because parse() skips spaces before it looks for an opening
    // quote. A quote further inside needs nothing: a"b is read back as it stands, while a;b
    // becomes "a;b".
    const bool plain = !value.contains(QLatin1Char(';')) && !value.startsWith(QLatin1Char('"')) &&
                       !value.startsWith(QLatin1Char('\'')) && !value.startsWith(QLatin1Char(' '));
    if (plain)
        return value;
    QString escaped = value;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}
} // namespace

Engine ConnectionParams::engine() const
{
    const QString s = server.trimmed();
    if (s.isEmpty() || s.compare(QLatin1String("local"), Qt::CaseInsensitive) == 0 ||
        s.startsWith(kSqlitePrefix, Qt::CaseInsensitive))
        return Engine::Sqlite;
    return Engine::Postgres;
}

// Meaningful for the SQLite engine only; a PostgreSQL server name also ends up at the default
// folder, so ask engine() first.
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
    // Splits at the last colon: "db:5433" gives "db". A colon in first place is not taken as a
    // separator.
    return colon > 0 ? s.left(colon) : s;
}

int ConnectionParams::postgresPort() const
{
    const QString s = server.trimmed();
    const int colon = s.lastIndexOf(QLatin1Char(':'));
    if (colon > 0) {
        bool ok = false;
        // A port that is no positive number falls back to the default: "db:abc" gives 5432.
        const int port = s.mid(colon + 1).toInt(&ok);
        if (ok && port > 0)
            return port;
    }
    return 5432;
}

// Walks the text once, one key and value per round. Keys ignore case, unknown ones are skipped,
// and a repeated key overwrites the earlier value.
ConnectionParams ConnectionParams::parse(const QString& connectionString)
{
    ConnectionParams p;
    const QString& s = connectionString;
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype eq = s.indexOf(QLatin1Char('='), i);
        const qsizetype semicolon = s.indexOf(QLatin1Char(';'), i);
        // No further '=' means no further value, so trailing text is ignored.
        if (eq < 0)
            break;
        if (semicolon >= 0 && semicolon < eq) { // a part without a value
            i = semicolon + 1;
            continue;
        }
        const QString key = s.mid(i, eq - i).trimmed();
        QString value;
        i = eq + 1;
        qsizetype start = i;
        while (start < s.size() && s.at(start) == QLatin1Char(' '))
            ++start;
        if (start < s.size() && (s.at(start) == QLatin1Char('"') || s.at(start) == QLatin1Char('\''))) {
            // A quoted value may hold ';' and '='; a doubled quote stands for one.
            const QChar quote = s.at(start);
            i = start + 1;
            while (i < s.size()) {
                if (s.at(i) == quote) {
                    if (i + 1 < s.size() && s.at(i + 1) == quote) {
                        value += quote;
                        i += 2;
                        continue;
                    }
                    // Steps past the closing quote. A quote that is never closed takes the rest of
                    // the string as its value.
                    ++i;
                    break;
                }
                value += s.at(i++);
            }
            const qsizetype end = s.indexOf(QLatin1Char(';'), i);
            i = end < 0 ? s.size() : end + 1;
        } else {
            const qsizetype end = s.indexOf(QLatin1Char(';'), i);
            // Only the first '=' separates, so "Password=a=b" gives "a=b"; -1 takes everything up
            // to the end.
            value = s.mid(i, end < 0 ? -1 : end - i);
            i = end < 0 ? s.size() : end + 1;
        }
        // The password alone is not trimmed, since spaces can belong to it.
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
        s += QStringLiteral("Server=") + quotedValue(server) + QLatin1Char(';');
    s += QStringLiteral("Password=") + quotedValue(password) +
         QStringLiteral(";Persist Security Info=True;User ID=") + quotedValue(login) +
         QStringLiteral(";Initial Catalog=") + quotedValue(database) +
         QStringLiteral(";Use Procedure for Prepare=1;Auto Translate=True;Packet Size=4096;"
                        "Use Encryption for Data=False;");
    return s;
}

QString DataLocation::defaultFolder()
{
    // Without an override the path is worked out on each call, so it follows a change of the
    // working folder.
    const QString& folder = defaultFolderOverride();
    return folder.isEmpty() ? QDir::current().filePath(QStringLiteral("data")) : folder;
}

void DataLocation::setDefaultFolder(const QString& folder)
{
    defaultFolderOverride() = folder;
}

} // namespace platform

/*
 * Prepares what a login test needs on disk and in the database: ini files in a temporary folder,
 * and rows inserted by plain SQL over one open connection to the common database. The constructor
 * opens that connection, the insert and query helpers share it, and the destructor closes it
 * before the databases go. addUser and addInstance return ids, which link then joins. Session
 * state is shared by the process, so it is reset at both ends to keep tests apart.
 */
#include "tests/core_login/LoginTestBed.h"

#include "core/session/SessionState.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Query.h"

#include <QDir>
#include <QFile>

namespace testsupport {

// The common database is made in the initializer list because the body needs its connection
// string, which must be set before open.
LoginTestBed::LoginTestBed()
    : common_(std::make_unique<SchemaDatabase>(SchemaDatabase::Kind::Common, QStringLiteral("zl")))
{
    ResetSession();
    connection_.setConnectionString(common_->connectionString());
    connection_.open();
}

// Members are destroyed after this body, so the connection is closed while its database still
// exists. The default folder outlasts the bed and is emptied so that a later test does not work in
// a removed folder.
LoginTestBed::~LoginTestBed()
{
    connection_.close();
    platform::DataLocation::setDefaultFolder(QString());
    ResetSession();
}

// Always five fields: with no query instance the line still ends in "$$", followed by nothing.
QString LoginTestBed::iniLine(const QString& queryInstance) const
{
    return QStringList{TestServer::server(), common_->name(), TestServer::login(), TestServer::password(),
                       queryInstance}
        .join(QStringLiteral("$$"));
}

void LoginTestBed::writeFile(const QString& name, const QString& text)
{
    QFile file(QDir(dir_.path()).filePath(name));
    // Throws because a googletest ASSERT would leave only the helper, and the test would go on
    // without its file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write a test ini file");
    file.write(text.toUtf8());
}

void LoginTestBed::writeConnectionIni(const QString& firstLine)
{
    // The name is spelled out here and has to equal ConnectionIni::fileName(), or init finds no
    // ini.
    writeFile(QStringLiteral("RUDAVEZiv_oru.ini"), firstLine + QStringLiteral("\r\n"));
}

void LoginTestBed::writeLoginIni(const QString& text)
{
    writeFile(QStringLiteral("KALINORdb_log.ini"), text);
}

int LoginTestBed::addUser(const QString& login, const QString& displayName, const QString& storedPassword,
                          const QString& rights, bool barred)
{
    // Ids come from the bed, not the database, so the first user is 1, the next 2.
    const int id = nextUserId_++;
    platform::Query q(connection_, QStringLiteral("INSERT INTO zrk_user (id, nev, u_nev, u_pwd, tilt, rg) "
                                                  "VALUES (:id, :nev, :u_nev, :u_pwd, :tilt, :rg)"));
    // The password is stored exactly as given, so a caller passes a finished hash, or plain text
    // for an old-style user. In tilt, "I" means barred and "N" not barred.
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("nev"), displayName)
        .bind(QStringLiteral("u_nev"), login)
        .bind(QStringLiteral("u_pwd"), storedPassword)
        .bind(QStringLiteral("tilt"), barred ? QStringLiteral("I") : QStringLiteral("N"))
        .bind(QStringLiteral("rg"), rights);
    q.execSql();
    return id;
}

// The flag runs the other way from addUser: open = true writes "N" to tilt, and false writes "I".
int LoginTestBed::addInstance(const QString& name, const QString& database, bool open)
{
    const int id = nextInstanceId_++;
    platform::Query q(connection_, QStringLiteral("INSERT INTO zrk_peldany (id, pld, fiznev, tilt) "
                                                  "VALUES (:id, :pld, :fiznev, :tilt)"));
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("pld"), name)
        .bind(QStringLiteral("fiznev"), database)
        .bind(QStringLiteral("tilt"), open ? QStringLiteral("N") : QStringLiteral("I"));
    q.execSql();
    return id;
}

// The instance comes first. Both counters start at 1, so swapped arguments can still name existing
// rows and go unnoticed.
void LoginTestBed::link(int instanceId, int userId)
{
    platform::Query q(connection_,
                      QStringLiteral("INSERT INTO zrk_pld_user (pld_id, user_id) VALUES (:p, :u)"));
    q.bind(QStringLiteral("p"), instanceId).bind(QStringLiteral("u"), userId);
    q.execSql();
}

QString LoginTestBed::createInstanceDatabase()
{
    // Kept in the bed's list so that the database lives as long as the bed; the caller gets only
    // its name.
    instances_.push_back(
        std::make_unique<SchemaDatabase>(SchemaDatabase::Kind::Instance, QStringLiteral("zli")));
    return instances_.back()->name();
}

QString LoginTestBed::createEmptyDatabase()
{
    instances_.push_back(std::make_unique<ScratchDatabase>(QStringLiteral("zle")));
    return instances_.back()->name();
}

QString LoginTestBed::commonValue(const QString& sql, const QString& bindName, const QVariant& bindValue)
{
    platform::Query q(connection_, sql);
    // An empty bindName means that the statement has no parameter.
    if (!bindName.isEmpty())
        q.bind(bindName, bindValue);
    q.open();
    // No row gives a null string, which differs from the "0" of a COUNT query.
    return q.isEmpty() ? QString() : q.field(0).asString();
}

} // namespace testsupport

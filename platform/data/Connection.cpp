#include "platform/data/Connection.h"

#include "platform/data/DbError.h"
#include "platform/data/HungarianCollator.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace platform {

namespace {

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("zrk_connection_%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

constexpr int kMaxPrepared = 256;
// A silent server is given this long past the command time-out, so that the server's own cancel of a
// slow statement (which keeps the connection usable) normally comes first.
constexpr int kSilenceGraceSeconds = 5;

QString& applicationUser()
{
    static QString user;
    return user;
}

// A value of a libpq connection option, quoted.
QString quotedOption(const QString& value)
{
    QString quoted = value;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    quoted.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

void Connection::setApplicationUser(const QString& user)
{
    applicationUser() = user.trimmed();
}

QString Connection::applicationName()
{
    QString name = QStringLiteral("Quvex");
    if (!applicationUser().isEmpty())
        name += QStringLiteral(": ") + applicationUser();
    // The server keeps printable ASCII only; ';' would end the option in the driver's connect string.
    for (QChar& ch : name) {
        if (ch.unicode() < 0x20 || ch.unicode() > 0x7E || ch == QLatin1Char(';'))
            ch = QLatin1Char('?');
    }
    return name.left(63);
}

namespace {

// The socket of a server connection, -1 for none.
int serverSocket(const QSqlDatabase& db, Engine engine)
{
    int socket = -1;
    if (engine == Engine::Postgres && db.isValid() && db.isOpen()) {
        const QVariant handle = db.driver()->handle();
        // Qt names the type after libpq's struct ("pg_conn*"); older versions used the typedef.
        if (handle.isValid() &&
            (qstrcmp(handle.typeName(), "pg_conn*") == 0 || qstrcmp(handle.typeName(), "PGconn*") == 0))
            socket = PQsocket(*static_cast<PGconn* const*>(handle.constData()));
    }
    return socket;
}

} // namespace

CommandDeadline Connection::deadline() const
{
    return CommandDeadline(serverSocket(db_, params_.engine()),
                           std::chrono::seconds(timeoutSeconds_ + kSilenceGraceSeconds));
}

QString Connection::callError(const QSqlError& error, const CommandDeadline& deadline) const
{
    const QString message = engineMessage(error);
    if (!deadline.expired())
        return message;
    return QStringLiteral("A(z) „%1” kiszolgáló %2 másodpercen belül nem válaszolt; a kapcsolat lezárult. %3")
        .arg(params_.server, QString::number(timeoutSeconds_ + kSilenceGraceSeconds), message)
        .trimmed();
}

Connection::Connection() : name_(nextConnectionName()), dialect_(Dialect::create(Engine::Sqlite)) {}

Connection::Connection(const QString& connectionString) : Connection()
{
    setConnectionString(connectionString);
}

Connection::~Connection()
{
    close();
    db_ = QSqlDatabase();
    if (QSqlDatabase::contains(name_))
        QSqlDatabase::removeDatabase(name_);
}

void Connection::setConnectionString(const QString& connectionString)
{
    close();
    connectionString_ = connectionString;
    params_ = ConnectionParams::parse(connectionString);
    dialect_ = Dialect::create(params_.engine());
}

bool Connection::isOpen() const
{
    return db_.isValid() && db_.isOpen();
}

QString Connection::sqliteFilePath(const QString& folder, const QString& database)
{
    const QString name = database.trimmed();
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')) || name.startsWith(QLatin1Char('.')) ||
        name.contains(QLatin1String("..")))
        return {};
    return QDir(folder).filePath(name + QStringLiteral(".db"));
}

void Connection::open()
{
    if (isOpen())
        return;
    if (params_.engine() == Engine::Sqlite)
        openSqlite();
    else
        openPostgres();
}

void Connection::openSqlite()
{
    const bool master = params_.database.compare(QLatin1String("master"), Qt::CaseInsensitive) == 0;
    QString uri;
    if (master) {
        // The server's own database: a scratch database, for the statements that need a
        // connection without a company database.
        uri = QStringLiteral("file::memory:");
    } else {
        const QString path = sqliteFilePath(params_.sqliteFolder(), params_.database);
        if (path.isEmpty())
            throw DbError(QStringLiteral("Érvénytelen adatbázisnév: „%1”.").arg(params_.database));
        if (!QFileInfo::exists(path))
            throw DbError(
                QStringLiteral("A(z) „%1” adatbázis nem nyitható meg: nem létezik.").arg(params_.database));
        uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
              (readOnly_ ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw"));
    }
    if (!db_.isValid())
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db_.setDatabaseName(uri);
    db_.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(timeoutSeconds_ * 1000));
    if (!db_.open())
        throw DbError(engineMessage(db_.lastError()));

    const QVariant handle = db_.driver()->handle();
    sqlite3* sqlite = nullptr;
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        sqlite = *static_cast<sqlite3* const*>(handle.constData());
    if (!HungarianCollator::registerOnSqlite(sqlite)) {
        db_.close();
        throw DbError(QStringLiteral("A magyar rendezési szabályok nem állíthatók be."));
    }
    if (!master && readOnly_) {
        // A read-only file is read at once, so that a file that cannot be read is told here by name.
        QSqlQuery probe(db_);
        if (!probe.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"))) {
            const QString reason = engineMessage(probe.lastError());
            probe.finish();
            db_.close();
            throw DbError(
                QStringLiteral("A(z) „%1” adatbázis csak olvasásra sem nyitható meg a(z) „%2” "
                               "mappában: %3")
                    .arg(params_.database, QDir::toNativeSeparators(params_.sqliteFolder()), reason));
        }
    } else if (!master) {
        QSqlQuery pragma(db_);
        // The journal mode is written into the file: only a database of the program's own is switched,
        // never an empty file or another program's one that the start-up is yet to refuse.
        if (pragma.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' "
                                       "AND name = 'zrk_sema_verzio'")) &&
            pragma.next()) {
            pragma.finish();
            pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        }
        pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    }
}

void Connection::openPostgres()
{
    if (!Dialect::isSafeIdentifier(params_.database) &&
        params_.database.compare(QLatin1String("master"), Qt::CaseInsensitive) != 0)
        throw DbError(QStringLiteral("Érvénytelen adatbázisnév: „%1”.").arg(params_.database));
    if (!db_.isValid())
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
    // The server's own database is "master" to the program and "postgres" to PostgreSQL.
    const bool master = params_.database.compare(QLatin1String("master"), Qt::CaseInsensitive) == 0;
    db_.setDatabaseName(master ? QStringLiteral("postgres") : params_.database);
    db_.setHostName(params_.postgresHost());
    db_.setPort(params_.postgresPort());
    db_.setUserName(params_.login);
    db_.setPassword(params_.password);
    // The driver turns ';' into the blank between libpq's options.
    db_.setConnectOptions(QStringLiteral("connect_timeout=%1;application_name=%2")
                              .arg(QString::number(connectTimeoutSeconds_), quotedOption(applicationName())));
    const bool ok = db_.open();
    db_.setPassword(QString()); // keep the secret out of the driver's copy once connected
    if (!ok)
        throw DbError(engineMessage(db_.lastError()));
    const CommandDeadline bound = deadline();
    QSqlQuery setup(db_);
    setup.exec(QStringLiteral("SET client_min_messages TO WARNING"));
    // The command time-out, kept by the server: a slower statement is cancelled with an error.
    if (!setup.exec(QStringLiteral("SET statement_timeout = %1").arg(timeoutSeconds_ * 1000))) {
        const QString message = callError(setup.lastError(), bound);
        close();
        throw DbError(message);
    }
}

void Connection::close()
{
    {
        // Dropping a prepared statement asks the server to forget it and waits for the answer; a
        // server that fell silent gets a few seconds, then the socket is shut and the rest goes
        // without asking, so that an exit or a reconnection never hangs.
        const CommandDeadline bound(serverSocket(db_, params_.engine()),
                                    std::chrono::seconds(qBound(1, timeoutSeconds_, 5)));
        clearPrepared();
    }
    transactionDepth_ = 0;
    if (db_.isValid() && db_.isOpen())
        db_.close();
}

void Connection::clearPrepared()
{
    qDeleteAll(prepared_);
    prepared_.clear();
}

void Connection::execute(const QString& sql)
{
    if (!isOpen())
        throw DbError(QStringLiteral("Az adatkapcsolat nincs megnyitva."), sql);
    QSqlQuery q(db_);
    const CommandDeadline bound = deadline();
    if (!q.exec(dialect_->adaptSql(sql)))
        throw DbError(callError(q.lastError(), bound), sql);
}

void Connection::begin()
{
    if (transactionDepth_ == 0)
        execute(dialect_->beginTransaction());
    else
        execute(QStringLiteral("SAVEPOINT zrk_sp%1").arg(transactionDepth_));
    ++transactionDepth_;
}

void Connection::commit()
{
    if (transactionDepth_ <= 0)
        return;
    --transactionDepth_;
    if (transactionDepth_ > 0) {
        execute(QStringLiteral("RELEASE SAVEPOINT zrk_sp%1").arg(transactionDepth_));
        return;
    }
    try {
        execute(QStringLiteral("COMMIT"));
    } catch (const DbError&) {
        // SQLite keeps the transaction open after a failed COMMIT; PostgreSQL has ended it already.
        try {
            execute(QStringLiteral("ROLLBACK"));
        } catch (const DbError&) {
            // Nothing was left open.
        }
        throw;
    }
}

void Connection::rollback()
{
    if (transactionDepth_ <= 0)
        return;
    --transactionDepth_;
    if (transactionDepth_ == 0) {
        execute(QStringLiteral("ROLLBACK"));
    } else {
        execute(QStringLiteral("ROLLBACK TO SAVEPOINT zrk_sp%1").arg(transactionDepth_));
        execute(QStringLiteral("RELEASE SAVEPOINT zrk_sp%1").arg(transactionDepth_));
    }
}

Connection::Prepared& Connection::prepared(const QString& sql)
{
    if (!isOpen())
        throw DbError(QStringLiteral("Az adatkapcsolat nincs megnyitva."), sql);
    if (Prepared* p = prepared_.value(sql))
        return *p;
    if (prepared_.size() >= kMaxPrepared)
        clearPrepared();
    auto p = std::make_unique<Prepared>();
    p->query = std::make_unique<QSqlQuery>(db_);
    p->query->setForwardOnly(true);
    p->query->setNumericalPrecisionPolicy(QSql::HighPrecision);
    const CommandDeadline bound = deadline();
    if (!p->query->prepare(dialect_->adaptSql(sql)))
        throw DbError(callError(p->query->lastError(), bound), sql);
    Prepared* raw = p.release();
    prepared_.insert(sql, raw);
    return *raw;
}

void Connection::forgetPrepared(const QString& sql)
{
    delete prepared_.take(sql);
}

TransactionGuard::TransactionGuard(Connection& connection) : connection_(connection)
{
    connection_.begin();
}

TransactionGuard::~TransactionGuard()
{
    if (done_)
        return;
    try {
        connection_.rollback();
    } catch (...) {
        // The connection may be gone; nothing of the block was committed.
    }
}

void TransactionGuard::commit()
{
    connection_.commit();
    done_ = true;
}

} // namespace platform

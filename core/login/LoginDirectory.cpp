/*
 * Finds users and the instances open to them in the common database, and records which instance a
 * login name opened last. The methods share one borrowed connection, which must outlive the
 * object, and each opens it on demand. Their results feed one another: findUser yields the id and
 * rights that instances takes, and lastInstance yields the database that PreselectedInstance looks
 * for. stampLogin updates the row that recordLastInstance creates, so it belongs after that call.
 */
#include "core/login/LoginDirectory.h"

#include "platform/clock/Clock.h"

#include "core/login/PasswordHash.h"
#include "core/text/TextRoutines.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/HungarianCollator.h"
#include "platform/data/Query.h"

#include <QDateTime>

#include <algorithm>

using platform::Query;

namespace {
const QString kUserLog = QStringLiteral("USER_LOG");
} // namespace

// An empty function is replaced here because calling an empty std::function throws.
LoginDirectory::LoginDirectory(platform::Connection& common, PasswordCheck check)
    : common_(common), check_(check ? std::move(check) : PasswordCheck(PasswordMatches))
{
}

void LoginDirectory::ensureOpen()
{
    if (!common_.isOpen())
        common_.open();
}

std::optional<UserRecord> LoginDirectory::findUser(const QString& loginName, const QString& password)
{
    ensureOpen();
    // Several rows can match one login name. The order by id makes the outcome repeatable: the
    // lowest id whose password matches wins.
    Query q(common_, QStringLiteral("SELECT nev, u_nev, u_pwd, tilt, rg, id FROM zrk_user "
                                    "WHERE u_nev = :u_nev ORDER BY id"));
    q.bind(QStringLiteral("u_nev"), loginName);
    q.open();
    bool hashChecked = false;
    for (q.first(); !q.eof(); q.next()) {
        const QString stored = q.field(QStringLiteral("u_pwd")).asString();
        // Stays true once one row held a hash. With a plain value in the first row and a hash in
        // the second, the extra check after the loop is skipped.
        hashChecked = hashChecked || IsPasswordHash(stored);
        if (!check_(stored, password))
            continue;
        UserRecord user;
        user.id = q.field(QStringLiteral("id")).asInt();
        user.displayName = q.field(QStringLiteral("nev")).asString();
        user.loginName = q.field(QStringLiteral("u_nev")).asString();
        user.rights = TrimText(q.field(QStringLiteral("rg")).asString());
        // A barred user is still returned, so the caller has to test this flag before letting the
        // login go on.
        user.barred = TrimText(q.field(QStringLiteral("tilt")).asString()) == QLatin1String("I");
        // The typed password is known to be right at this point, so it can be hashed in place of
        // the old value. The update goes by id, which leaves other rows with the same login name
        // alone.
        if (PasswordNeedsRehash(stored)) {
            try {
                Query update(common_, QStringLiteral("UPDATE zrk_user SET u_pwd = :u_pwd WHERE id = :id"));
                update.bind(QStringLiteral("u_pwd"), HashPassword(password))
                    .bind(QStringLiteral("id"), user.id);
                update.execSql();
            } catch (const std::exception&) {
                // The plain value stays until a later login manages to replace it.
            }
        }
        return user;
    }
    // No such name (or only rows without a hash): one hash check all the same.
    if (!hashChecked)
        check_(DummyPasswordHash(), password);
    return std::nullopt;
}

QList<InstancePair> LoginDirectory::instances(const QString& rights, int userId, const QString& queryInstance)
{
    ensureOpen();
    QString sql = QStringLiteral("SELECT id, pld, fiznev, tilt FROM zrk_peldany WHERE tilt = 'N'");
    Query q(common_);
    // The letters are compared exactly, so an empty or unknown rights value falls through to the
    // last branch and gets only the linked instances.
    if (rights == QLatin1String("I")) {
        q.setSql(sql);
    } else if (rights == QLatin1String("L")) {
        q.setSql(sql + QStringLiteral(" AND pld = :pld"));
        q.bind(QStringLiteral("pld"), queryInstance);
    } else {
        q.setSql(sql +
                 QStringLiteral(" AND id IN (SELECT pld_id FROM zrk_pld_user WHERE user_id = :user_id)"));
        q.bind(QStringLiteral("user_id"), userId);
    }
    q.open();
    QList<InstancePair> pairs;
    pairs.reserve(q.recordCount());
    for (q.first(); !q.eof(); q.next())
        pairs.append(
            {q.field(QStringLiteral("pld")).asString(), q.field(QStringLiteral("fiznev")).asString()});
    // Ordered on the client with the same Hungarian rules on both engines, so the cut is the same.
    std::stable_sort(pairs.begin(), pairs.end(), [](const InstancePair& a, const InstancePair& b) {
        return platform::HungarianCollator::lessThan(a.name, b.name);
    });
    // The cut must follow the sort, so that it drops the names that come last: of 150 instances,
    // the final 5 are left out.
    if (pairs.size() > kMaxInstances)
        pairs.resize(kMaxInstances);
    return pairs;
}

QString LoginDirectory::lastInstance(const QString& loginName)
{
    ensureOpen();
    Query q(common_, QStringLiteral("SELECT ertek FROM zrk_param WHERE kod = :kod AND nev = :nev"));
    q.bind(QStringLiteral("kod"), kUserLog).bind(QStringLiteral("nev"), loginName);
    q.open();
    // The field is read only when a row exists; a login name without a row gives an empty string.
    return q.isEmpty() ? QString() : TrimText(q.field(0).asString());
}

void LoginDirectory::recordLastInstance(const QString& loginName, const QString& database)
{
    ensureOpen();
    Query find(common_, QStringLiteral("SELECT ertek FROM zrk_param WHERE kod = :kod AND nev = :nev"));
    find.bind(QStringLiteral("kod"), kUserLog).bind(QStringLiteral("nev"), loginName);
    find.open();
    // The lookup decides between insert and update. Both statements use the same three parameters,
    // so one set of binds serves either.
    Query write(common_,
                find.isEmpty()
                    ? QStringLiteral("INSERT INTO zrk_param (kod, nev, ertek) VALUES (:kod, :nev, :ertek)")
                    : QStringLiteral("UPDATE zrk_param SET ertek = :ertek WHERE kod = :kod AND nev = :nev"));
    write.bind(QStringLiteral("kod"), kUserLog)
        .bind(QStringLiteral("nev"), loginName)
        .bind(QStringLiteral("ertek"), database);
    write.execSql();
}

void LoginDirectory::stampLogin(const QString& loginName, const QString& database) noexcept
{
    // The time stamp and the history row are a record only; the login goes on without them.
    const QDateTime now = platform::Clock::now();
    // Two separate try blocks let the history row be added even when the stamp fails, and both
    // carry the same time. Without a USER_LOG row for the name, the update changes nothing.
    try {
        ensureOpen();
        Query stamp(common_,
                    QStringLiteral("UPDATE zrk_param SET lmd = :lmd WHERE kod = :kod AND nev = :nev"));
        stamp.bind(QStringLiteral("lmd"), now)
            .bind(QStringLiteral("kod"), kUserLog)
            .bind(QStringLiteral("nev"), loginName);
        stamp.execSql();
    } catch (const std::exception&) {
    }
    try {
        ensureOpen();
        Query history(
            common_,
            QStringLiteral("INSERT INTO zrk_belepes (kod, nev, ceg, lmd) VALUES (:kod, :nev, :ceg, :lmd)"));
        history.bind(QStringLiteral("kod"), kUserLog)
            .bind(QStringLiteral("nev"), loginName)
            .bind(QStringLiteral("ceg"), database)
            .bind(QStringLiteral("lmd"), now);
        history.execSql();
    } catch (const std::exception&) {
    }
}

int PreselectedInstance(const QList<InstancePair>& pairs, const QString& lastDatabase)
{
    // Searching from the end makes the last duplicate win: for databases A, B, A and lastDatabase
    // A the result is 2.
    for (qsizetype i = pairs.size() - 1; i >= 0; --i) {
        if (pairs.at(i).database == lastDatabase)
            return static_cast<int>(i);
    }
    // An empty list also gives 0, so callers must check for that before using the index.
    return 0;
}

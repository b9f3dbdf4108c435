#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class Connection;
}

// A user row of zrk_user as the login reads it.
struct UserRecord {
    int id = 0;
    QString displayName; // nev
    QString loginName;   // u_nev
    QString rights;      // rg: "I" administrator, "L" query-only, other letters ordinary users
    bool barred = false; // tilt = 'I'
};

// An instance offered to the user: its name (pld) and database (fiznev).
struct InstancePair {
    QString name;
    QString database;

    bool operator==(const InstancePair&) const = default;
};

// The login's reads and writes in the common database, on the login's own connection (opened when
// needed). Every value is bound; every method throws DbError on a database failure.
class LoginDirectory {
public:
    static constexpr int kMaxInstances = 145;

    // Checks a typed password against a stored value (PasswordMatches; tests count the calls).
    using PasswordCheck = std::function<bool(const QString& stored, const QString& typed)>;

    explicit LoginDirectory(platform::Connection& common, PasswordCheck check = {});

    // The first user row with this login name (compared without case and accents) whose password
    // matches. A legacy plain password that matched is replaced by its hash on the spot; a failed
    // replacement leaves it for the next login. When no row has the name, the password is checked
    // against DummyPasswordHash all the same, so that the time taken does not tell which names exist.
    std::optional<UserRecord> findUser(const QString& loginName, const QString& password);

    // The open instances (tilt = 'N') a rights letter offers: "I" all, "L" the one named
    // queryInstance, any other the instances linked to the user in zrk_pld_user; in Hungarian order of
    // the name, at most kMaxInstances.
    QList<InstancePair> instances(const QString& rights, int userId, const QString& queryInstance);

    // The database of the instance this login name opened last (zrk_param USER_LOG row), trimmed.
    QString lastInstance(const QString& loginName);
    // Inserts or updates the USER_LOG row of the login name with the database.
    void recordLastInstance(const QString& loginName, const QString& database);
    // Stamps the USER_LOG row's time and adds the zrk_belepes history row; errors are ignored.
    void stampLogin(const QString& loginName, const QString& database) noexcept;

private:
    void ensureOpen();

    platform::Connection& common_;
    PasswordCheck check_;
};

// The index of the pair to preselect: the last one whose database is lastDatabase, else 0.
int PreselectedInstance(const QList<InstancePair>& pairs, const QString& lastDatabase);

#pragma once

#include "platform/data/Connection.h"
#include "tests/support/SessionFixture.h"
#include "tests/support/TestServer.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// Test-case names for TEST_P tables whose parameter has a `name` member.
struct CaseName {
    template <typename Info> std::string operator()(const Info& info) const { return info.param.name; }
};

// A working folder for the login: a fresh common database on the test engine, the connection ini
// that names it, and helpers that add users, instances and links. Instance databases made here are
// empty databases that a connection test can open.
class LoginTestBed {
public:
    LoginTestBed();
    ~LoginTestBed();

    QString folder() const { return dir_.path(); }
    QString commonName() const { return common_->name(); }
    platform::Connection& common() { return connection_; }

    // "server$$common$$login$$password$$queryInstance" for the test server.
    QString iniLine(const QString& queryInstance = {}) const;
    void writeConnectionIni(const QString& firstLine);
    void writeLoginIni(const QString& text);

    int addUser(const QString& login, const QString& displayName, const QString& storedPassword,
                const QString& rights, bool barred = false);
    int addInstance(const QString& name, const QString& database, bool open = true);
    void link(int instanceId, int userId);
    // A new instance database of the program's current version on the test server.
    QString createInstanceDatabase();
    // A new database with nothing in it (not one of the program's).
    QString createEmptyDatabase();
    // One text value of the common database (first column of the first row; empty when none).
    QString commonValue(const QString& sql, const QString& bindName = {}, const QVariant& bindValue = {});

private:
    void writeFile(const QString& name, const QString& text);

    QTemporaryDir dir_;
    std::unique_ptr<SchemaDatabase> common_;
    std::vector<std::unique_ptr<ScratchDatabase>> instances_;
    platform::Connection connection_;
    int nextUserId_ = 1;
    int nextInstanceId_ = 1;
};

} // namespace testsupport

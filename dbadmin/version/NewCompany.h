#pragma once

#include <QString>

#include <functional>

namespace platform {
class Connection;
}

namespace dbadmin {

// What "Új cég" did: the messages to show in their order, and whether the company stands in the
// register afterwards.
struct NewCompanyOutcome {
    QString notice;  // "A <name> adatbázis már létezik!!" when the database was there before
    QString failure; // the reason when nothing was registered
    bool created = false;
    int instanceId = 0; // the register's id of the company (new or found)
};

// Creates a company database on the server of the session and registers it as an instance in the
// common database of the current login: a new database gets the program's schema through a version
// run of the program's own version file; an existing one is registered as it is. A company whose
// database stands in the register already is not registered twice.
class NewCompany {
public:
    // serverConnectionString: the server's own database (as the login's master connection string).
    NewCompany(platform::Connection& common, QString serverConnectionString,
               std::function<int()> nextCommonId, QString administratorLogin = {});

    // The Hungarian refusal of a database name, empty when it may be used: 4 to 15 letters, digits
    // or "_", not a name the server keeps for itself.
    static QString databaseNameProblem(const QString& database);
    // The company name: more than 3 characters.
    static QString companyNameProblem(const QString& company);

    NewCompanyOutcome create(const QString& company, const QString& database) const;

private:
    int registeredId(const QString& database) const;

    platform::Connection& common_;
    QString serverConnectionString_;
    std::function<int()> nextCommonId_;
    QString administratorLogin_;
};

} // namespace dbadmin

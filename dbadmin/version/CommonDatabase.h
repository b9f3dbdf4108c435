#pragma once

#include <QString>

namespace dbadmin {

// Creates a common database of the program named `common` on the server of serverConnectionString, with
// the seed rows of a new installation: the company as instance 1, the administrator "RENDSZERGAZDA"
// (login "ZRKQV", user 2) with access to it and the common id counter. administratorPasswordHash is
// the installation's initial password as the user register stores it. Returns the Hungarian refusal,
// empty on success: without an initial password nothing is created; a database of that name is left
// as it is; a failure leaves no database behind.
QString CreateCommonDatabase(const QString& serverConnectionString, const QString& common,
                             const QString& company, const QString& instanceDatabase,
                             const QString& administratorPasswordHash);

// A new installation on a server: the common database as above, then the company's database with the
// program's schema (NewCompany), registered as instance 1. Returns the Hungarian refusal or failure,
// empty on success; the names are checked before anything is created.
QString CreateInstallation(const QString& serverConnectionString, const QString& common,
                           const QString& company, const QString& instanceDatabase,
                           const QString& administratorPasswordHash);

inline const QString NoAdministratorPasswordMessage =
    QStringLiteral("A közös adatbázis nem hozható létre: a telepítés nem adta meg a rendszergazda kezdő "
                   "jelszavát (--set-admin-password) !");

} // namespace dbadmin

#pragma once

#include <QDate>
#include <QString>

namespace backup {

// What the proposed name of a backup file is made of.
struct BackupNameParts {
    QString lastBackup;  // PWMENTES: only its folder is reused
    QString companyName; // PWHN
    QDate today;
    QString year;  // PWNAPEV as stored
    QString month; // PWNAPHO as stored
    QString databaseVersion;
};

// The folder of the last backup, the company name, "_" and today's date (yyyymmdd: the short date
// without its points), "__" year "_" month, "__" the database version and ".bak". A path separator in
// the company name cannot move the file into another folder.
QString proposedBackupPath(const BackupNameParts& parts);

} // namespace backup

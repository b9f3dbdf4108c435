/*
 * Joins the parts into a proposed path; year, month and version go in exactly as given.
 */
#include "dbadmin/backup/BackupName.h"

#include "core/text/NameRoutines.h"

namespace backup {

QString proposedBackupPath(const BackupNameParts& parts)
{
    QString company = parts.companyName;
    company.replace(u'\\', u'_').replace(u'/', u'_');
    QString date = parts.today.toString(QStringLiteral("yyyy.MM.dd."));
    date.remove(u'.');
    // Nothing is put between folder and company name, so the folder part must bring its own
    // closing separator.
    return ExtractDirPart(parts.lastBackup) + company + QStringLiteral("_") + date + QStringLiteral("__") +
           parts.year + QStringLiteral("_") + parts.month + QStringLiteral("__") + parts.databaseVersion +
           QStringLiteral(".bak");
}

} // namespace backup

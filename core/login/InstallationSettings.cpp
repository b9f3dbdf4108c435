#include "core/login/InstallationSettings.h"

#include "core/login/PasswordHash.h"

#include <QDir>
#include <QSettings>

namespace {
const QString kMakerHash = QStringLiteral("login/maker_password_hash");
const QString kQueryHash = QStringLiteral("login/query_password_hash");
const QString kDefaultSqlPassword = QStringLiteral("sql/default_password");
} // namespace

QString InstallationSettings::fileName()
{
    return QStringLiteral("quvex_install.ini");
}

QString InstallationSettings::keyFileName()
{
    return QStringLiteral("quvex_install.key");
}

QString InstallationSettings::defaultMakerPassword()
{
    return QStringLiteral("718293");
}

InstallationSettings::InstallationSettings(const QString& folder)
    : folder_(folder), protector_(QDir(folder).filePath(keyFileName()))
{
}

QString InstallationSettings::filePath() const
{
    return QDir(folder_).filePath(fileName());
}

QString InstallationSettings::value(const QString& key) const
{
    QSettings settings(filePath(), QSettings::IniFormat);
    return settings.value(key).toString();
}

void InstallationSettings::setValue(const QString& key, const QString& value) const
{
    QSettings settings(filePath(), QSettings::IniFormat);
    settings.setValue(key, value);
    settings.sync();
}

bool InstallationSettings::makerPasswordMatches(const QString& typed) const
{
    QString hash = value(kMakerHash);
    if (!IsPasswordHash(hash)) {
        // First use: the default goes into the file as a hash (a read-only folder keeps it in memory).
        hash = HashPassword(defaultMakerPassword());
        setValue(kMakerHash, hash);
    }
    return PasswordMatches(hash, typed);
}

void InstallationSettings::setMakerPassword(const QString& password)
{
    setValue(kMakerHash, HashPassword(password));
}

bool InstallationSettings::queryPasswordMatches(const QString& typed) const
{
    const QString hash = value(kQueryHash);
    return IsPasswordHash(hash) && PasswordMatches(hash, typed);
}

void InstallationSettings::setQueryPassword(const QString& password)
{
    setValue(kQueryHash, HashPassword(password));
}

bool InstallationSettings::hasQueryPassword() const
{
    return IsPasswordHash(value(kQueryHash));
}

QString InstallationSettings::defaultSqlPassword() const
{
    return protector_.reveal(value(kDefaultSqlPassword)).value_or(QString());
}

void InstallationSettings::setDefaultSqlPassword(const QString& password)
{
    setValue(kDefaultSqlPassword, password.isEmpty() ? QString() : protector_.protect(password));
}

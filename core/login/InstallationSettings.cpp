/*
 * Keeps password hashes and a protected SQL password in an ini file. Reads go through value and
 * writes through setValue, and both let ReadIniFile vet the path before QSettings touches it. The
 * object itself holds only the folder and the protector, so each call looks at the file again. The
 * sign-in passwords are stored one way, as hashes, while the SQL password goes through the
 * protector because it has to be read back.
 */
#include "core/login/InstallationSettings.h"

#include "core/login/LoginFiles.h"
#include "core/login/PasswordHash.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
const QString kMakerHash = QStringLiteral("login/maker_password_hash");
const QString kQueryHash = QStringLiteral("login/query_password_hash");
const QString kAdministratorHash = QStringLiteral("login/administrator_password_hash");
const QString kDefaultSqlPassword = QStringLiteral("sql/default_password");
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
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

std::optional<QString> InstallationSettings::value(const QString& key) const
{
    // The file is checked first: QSettings would read a device or a FIFO in its place without end.
    const IniFileRead file = ReadIniFile(filePath());
    if (file.status == IniFileRead::Status::Missing)
        return std::nullopt;
    if (file.status == IniFileRead::Status::Refused)
        throw InstallationSettingsError(file.error);
    QSettings settings(filePath(), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        throw InstallationSettingsError(
            QStringLiteral("%1: cannot be read").arg(QDir::toNativeSeparators(filePath())));
    // A file that exists but lacks the key gives an empty string, not nullopt.
    // makerPasswordMatches relies on this to tell a damaged file from a missing one.
    return settings.value(key).toString();
}

void InstallationSettings::setValue(const QString& key, const QString& value) const
{
    const QString path = filePath();
    const QString shown = QDir::toNativeSeparators(path);
    const IniFileRead file = ReadIniFile(path);
    if (file.status == IniFileRead::Status::Refused)
        throw InstallationSettingsError(file.error);
    const bool created = file.status == IniFileRead::Status::Missing;
    if (created) {
        // Made here, owner-only, before QSettings writes into it (it keeps the file's permissions).
        const QByteArray native = QFile::encodeName(path);
        // O_EXCL makes the call fail if something has taken the name since the check above, and
        // O_NOFOLLOW refuses a link, so an existing file is not taken over.
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            // Saved at once, because the calls that build the message may change errno.
            const int error = errno;
            // Other codes, such as EEXIST or ENOSPC, leave the flag false, and
            // makerPasswordMatches then rethrows instead of falling back to the default.
            const bool folderNotWritable =
                error == ENOENT || error == EACCES || error == EPERM || error == EROFS;
            throw InstallationSettingsError(QStringLiteral("%1: cannot be created: %2")
                                                .arg(shown, QString::fromLocal8Bit(std::strerror(error))),
                                            folderNotWritable);
        }
        ::close(fd);
    }
    QSettings settings(path, QSettings::IniFormat);
    // A new file needs the maker's hash even when another key is being set: storing the query
    // password first writes two keys. When the key is the maker's own, the next write supplies it.
    if (created && key != kMakerHash)
        settings.setValue(kMakerHash, HashPassword(defaultMakerPassword()));
    settings.setValue(key, value);
    // QSettings would otherwise put off the write, and status() could not yet report whether it
    // worked.
    settings.sync();
    const bool written = settings.status() == QSettings::NoError;
    if (!QFile::setPermissions(path, kOwnerOnly) || !written) {
        // A file created by this call but not written is removed, because the next login would
        // find it without the maker's hash and refuse the maker. A file that existed before is
        // left in place.
        if (created && !written)
            QFile::remove(path);
        throw InstallationSettingsError(QStringLiteral("%1: cannot be written").arg(shown));
    }
}

bool InstallationSettings::makerPasswordMatches(const QString& typed) const
{
    const std::optional<QString> stored = value(kMakerHash);
    if (!stored) {
        // First use: the default goes into the file as a hash (a read-only folder keeps it in memory).
        const QString hash = HashPassword(defaultMakerPassword());
        try {
            setValue(kMakerHash, hash);
        } catch (const InstallationSettingsError& error) {
            // Only a folder that takes no file keeps the default in memory; a file that appeared
            // meanwhile, a full disk or a failed write refuses the maker with the reason.
            if (!error.folderNotWritable())
                throw;
        }
        // Checked against the hash in hand, since the file may not have taken it.
        return PasswordMatches(hash, typed);
    }
    if (!IsWellFormedPasswordHash(*stored))
        throw InstallationSettingsError(
            QStringLiteral("%1: the maker's password is missing or damaged; set it again with "
                           "quvex --set-maker-password")
                .arg(QDir::toNativeSeparators(filePath())));
    return PasswordMatches(*stored, typed);
}

void InstallationSettings::setMakerPassword(const QString& password)
{
    setValue(kMakerHash, HashPassword(password));
}

bool InstallationSettings::queryPasswordMatches(const QString& typed) const
{
    const QString hash = value(kQueryHash).value_or(QString());
    // A missing file or key arrives here as an empty string; the hash test keeps anything but a
    // hash from being compared.
    return IsPasswordHash(hash) && PasswordMatches(hash, typed);
}

void InstallationSettings::setQueryPassword(const QString& password)
{
    setValue(kQueryHash, HashPassword(password));
}

bool InstallationSettings::hasQueryPassword() const
{
    // An unreadable file counts as no password here, whereas queryPasswordMatches lets the error
    // through.
    try {
        return IsPasswordHash(value(kQueryHash).value_or(QString()));
    } catch (const InstallationSettingsError&) {
        return false;
    }
}

void InstallationSettings::setAdministratorPassword(const QString& password)
{
    setValue(kAdministratorHash, HashPassword(password));
}

QString InstallationSettings::administratorPasswordHash() const
{
    const QString hash = value(kAdministratorHash).value_or(QString());
    // A damaged hash looks the same to the caller as one that was never set.
    return IsWellFormedPasswordHash(hash) ? hash : QString();
}

QString InstallationSettings::defaultSqlPassword(QString* problem) const
{
    try {
        const std::optional<QString> secret =
            protector_.reveal(value(kDefaultSqlPassword).value_or(QString()));
        // problem is written only on failure, so a caller that tests it should pass in an empty
        // string.
        if (!secret && problem)
            *problem = protector_.lastError();
        return secret.value_or(QString());
    } catch (const InstallationSettingsError& error) {
        if (problem)
            *problem = error.message();
        return {};
    }
}

void InstallationSettings::setDefaultSqlPassword(const QString& password)
{
    // An empty password bypasses the protector and is stored as an empty value, which clears the
    // setting.
    setValue(kDefaultSqlPassword, password.isEmpty() ? QString() : protector_.protect(password));
}

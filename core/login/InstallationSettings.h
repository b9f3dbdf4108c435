#pragma once

#include "core/login/SecretProtector.h"

#include <QString>

#include <optional>
#include <stdexcept>

// The settings file exists but cannot be read or written, or holds a damaged value: the message names
// the file and what is wrong. It never holds a secret.
class InstallationSettingsError : public std::runtime_error {
public:
    explicit InstallationSettingsError(const QString& message, bool folderNotWritable = false)
        : std::runtime_error(message.toStdString()), message_(message), folderNotWritable_(folderNotWritable)
    {
    }
    const QString& message() const { return message_; }
    // The file was missing and its folder is missing or takes no new file (read-only, no right to
    // write): nothing is there that another could have put in its place.
    bool folderNotWritable() const { return folderNotWritable_; }

private:
    QString message_;
    bool folderNotWritable_ = false;
};

// The settings of one installation, kept beside the connection ini in "quvex_install.ini" (Qt's ini
// format) with the key file "quvex_install.key": the hashes of the two built-in sign-ins' passwords
// and the default SQL password in protected form. Nothing in it is stored in clear. The file is
// created readable by its owner only, and always with the maker's password hash in it, so that a
// file without that hash is a damaged one.
class InstallationSettings {
public:
    static QString fileName();    // "quvex_install.ini"
    static QString keyFileName(); // "quvex_install.key"
    // The maker's login password until the installation sets its own.
    static QString defaultMakerPassword();

    explicit InstallationSettings(const QString& folder);

    const QString& folder() const { return folder_; }
    QString filePath() const;
    const SecretProtector& protector() const { return protector_; }

    // The maker's login: the default password only while the settings file does not exist (its hash
    // is then stored; a folder that takes no new file keeps it in memory). Throws
    // InstallationSettingsError when the file exists but cannot be read, its hash is missing or
    // damaged, or it could not be created or written for any other reason: the maker is refused then.
    bool makerPasswordMatches(const QString& typed) const;
    // These setters throw InstallationSettingsError when the file cannot be read or written.
    void setMakerPassword(const QString& password);

    // The query-only user has no password until the installation sets one: nothing matches. Throws
    // InstallationSettingsError when the file exists but cannot be read.
    bool queryPasswordMatches(const QString& typed) const;
    void setQueryPassword(const QString& password);
    bool hasQueryPassword() const;

    // The administrator of a new common database starts with this password; stored as a hash in the
    // form the user register keeps. administratorPasswordHash is empty while none was set; it throws
    // InstallationSettingsError when the file exists but cannot be read.
    void setAdministratorPassword(const QString& password);
    QString administratorPasswordHash() const;

    // Used when the connection ini leaves its password field empty; empty when none was set, and
    // also when the file or the protected value cannot be opened (the reason then in problem).
    QString defaultSqlPassword(QString* problem = nullptr) const;
    void setDefaultSqlPassword(const QString& password);

private:
    // The value of the key; nothing when the file does not exist.
    std::optional<QString> value(const QString& key) const;
    void setValue(const QString& key, const QString& value) const;

    QString folder_;
    SecretProtector protector_;
};

#pragma once

#include "core/login/SecretProtector.h"

#include <QString>

// The settings of one installation, kept beside the connection ini in "quvex_install.ini" (Qt's ini
// format) with the key file "quvex_install.key": the hashes of the two built-in sign-ins' passwords
// and the default SQL password in protected form. Nothing in it is stored in clear.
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

    // The maker's login: the stored hash, or the default password (whose hash is then stored).
    bool makerPasswordMatches(const QString& typed) const;
    void setMakerPassword(const QString& password);

    // The query-only user has no password until the installation sets one: nothing matches.
    bool queryPasswordMatches(const QString& typed) const;
    void setQueryPassword(const QString& password);
    bool hasQueryPassword() const;

    // Used when the connection ini leaves its password field empty; empty when none was set or the
    // protected value cannot be opened.
    QString defaultSqlPassword() const;
    void setDefaultSqlPassword(const QString& password);

private:
    QString value(const QString& key) const;
    void setValue(const QString& key, const QString& value) const;

    QString folder_;
    SecretProtector protector_;
};

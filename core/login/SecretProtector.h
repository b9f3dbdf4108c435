#pragma once

#include <QString>

#include <optional>

// The protected form of a secret kept in a file the user edits (the SQL password of the connection
// ini, the password line of the login ini, the installation's default SQL password): libsodium's
// crypto_secretbox under a per-installation key. The key file holds 32 random bytes and must be
// readable by its owner only. Plain text is still accepted wherever a protected value is.
class SecretProtector {
public:
    // The prefix that marks a protected value: "zbox1:" then base64 of nonce and cipher text.
    static QString prefix();
    static bool isProtected(const QString& value);

    explicit SecretProtector(QString keyFilePath);

    const QString& keyFilePath() const { return keyFilePath_; }

    // The protected form of the secret; creates the key file (owner read/write only) when missing.
    // Throws std::runtime_error when the key file cannot be made or read.
    QString protect(const QString& secret) const;

    // The secret behind a stored value: a plain value as it is, a protected one decrypted. Empty when
    // the value is protected but the key is missing, readable by others, or does not open it (the
    // reason is in lastError(), which never holds the secret).
    std::optional<QString> reveal(const QString& value) const;
    const QString& lastError() const { return lastError_; }

private:
    std::optional<QByteArray> readKey() const;
    QByteArray createKey() const;

    QString keyFilePath_;
    mutable QString lastError_;
};

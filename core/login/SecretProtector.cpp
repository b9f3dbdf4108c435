/*
 * Encrypts short secrets into prefixed text and opens them again, using libsodium's secretbox and
 * a key kept in a separate file. protect() creates that file on first use; reveal() only reads it,
 * so a value opens only with the key that sealed it. readKey() and reveal() report failure by an
 * empty optional and leave the reason in lastError_, while protect() and createKey() throw.
 */
#include "core/login/SecretProtector.h"

#include "core/login/PasswordHash.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

constexpr auto kBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// Owner-only: no permission bits for the group or others, and the file belongs to this user.
bool ownerOnly(const struct stat& info)
{
    // Mode 0600 or 0400 passes, 0640 does not. A key owned by another account is refused even at
    // 0600, so the program must run as the user who created it.
    return (info.st_mode & (S_IRWXG | S_IRWXO)) == 0 && info.st_uid == geteuid();
}

} // namespace

QString SecretProtector::prefix()
{
    return QStringLiteral("zbox1:");
}

bool SecretProtector::isProtected(const QString& value)
{
    return value.startsWith(prefix());
}

SecretProtector::SecretProtector(QString keyFilePath) : keyFilePath_(std::move(keyFilePath)) {}

std::optional<QByteArray> SecretProtector::readKey() const
{
    const QByteArray path = QFile::encodeName(keyFilePath_);
    // O_NOFOLLOW refuses a symbolic link in the key's place. The permission check below uses this
    // descriptor, not the path, so it applies to the very file that is read.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        lastError_ = QStringLiteral("A kulcsfájl (%1) nem nyitható meg.").arg(keyFilePath_);
        return std::nullopt;
    }
    struct stat info {};
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    bool ok = ::fstat(fd, &info) == 0;
    if (ok && !ownerOnly(info)) {
        lastError_ = QStringLiteral("A kulcsfájlt (%1) mások is olvashatják, ezért nem használható.")
                         .arg(keyFilePath_);
        ok = false;
    } else if (ok) {
        // A file shorter than the key gives a short read and counts as damaged.
        ok = ::read(fd, key.data(), static_cast<size_t>(key.size())) == key.size();
        if (!ok)
            lastError_ = QStringLiteral("A kulcsfájl (%1) sérült.").arg(keyFilePath_);
    }
    ::close(fd);
    if (!ok) {
        sodium_memzero(key.data(), static_cast<size_t>(key.size()));
        return std::nullopt;
    }
    return key;
}

QByteArray SecretProtector::createKey() const
{
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
    const QByteArray path = QFile::encodeName(keyFilePath_);
    // O_EXCL makes creation fail if the file already exists, so an existing key is never
    // overwritten; losing it would make every value sealed with it unreadable.
    const int fd =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    const QString shown = QDir::toNativeSeparators(keyFilePath_);
    if (fd < 0)
        throw std::runtime_error(QStringLiteral("A kulcsfájl (%1) nem hozható létre: %2")
                                     .arg(shown, QString::fromLocal8Bit(std::strerror(errno)))
                                     .toStdString());
    const bool written = ::write(fd, key.constData(), static_cast<size_t>(key.size())) == key.size();
    // Saved now because close() may change errno before the message is built.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        // A partly written key is removed below, or later starts would find the file and refuse it
        // as damaged.
        const int error = !written ? writeError : errno;
        ::unlink(path.constData());
        throw std::runtime_error(QStringLiteral("A kulcsfájl (%1) nem írható: %2")
                                     .arg(shown, QString::fromLocal8Bit(std::strerror(error)))
                                     .toStdString());
    }
    return key;
}

QString SecretProtector::protect(const QString& secret) const
{
    EnsureSodium();
    std::optional<QByteArray> key = readKey();
    if (!key) {
        // Only a missing file leads to a new key. One that exists but cannot be used stops here
        // with readKey()'s reason, so values sealed earlier keep their key.
        if (QFile::exists(keyFilePath_))
            throw std::runtime_error(lastError_.toStdString());
        key = createKey();
    }
    const QByteArray plain = secret.toUtf8();
    // Layout: 24-byte nonce, 16-byte authentication tag, then the ciphertext, as long as the
    // secret. A 5-byte secret gives 45 bytes, which become 60 Base64 characters after the prefix.
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    // A fresh random nonce for each call, since secretbox must not reuse one under the same key;
    // sealing the same secret twice therefore gives different texts.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.constData()),
                          static_cast<unsigned long long>(plain.size()), nonce,
                          reinterpret_cast<const unsigned char*>(key->constData()));
    sodium_memzero(key->data(), static_cast<size_t>(key->size()));
    return prefix() + QString::fromLatin1(box.toBase64(kBase64));
}

std::optional<QString> SecretProtector::reveal(const QString& value) const
{
    lastError_.clear();
    // Plain values come back unchanged, so callers can pass a field without knowing whether it is
    // protected.
    if (!isProtected(value))
        return value;
    EnsureSodium();
    // Without the abort flag Qt skips invalid characters, and a damaged value would be decoded as
    // if whole.
    const auto decoded = QByteArray::fromBase64Encoding(value.mid(prefix().size()).toLatin1(),
                                                        kBase64 | QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& box = decoded.decoded;
    constexpr qsizetype header = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Exactly 40 bytes is valid: it is an empty secret. Anything less would make the size of the
    // plain text below negative.
    if (!decoded || box.size() < header) {
        lastError_ = QStringLiteral("A védett érték sérült.");
        return std::nullopt;
    }
    std::optional<QByteArray> key = readKey();
    if (!key)
        return std::nullopt;
    QByteArray plain(box.size() - header, '\0');
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    const int rc = crypto_secretbox_open_easy(
        reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
        static_cast<unsigned long long>(box.size() - crypto_secretbox_NONCEBYTES), nonce,
        reinterpret_cast<const unsigned char*>(key->constData()));
    sodium_memzero(key->data(), static_cast<size_t>(key->size()));
    // The tag does not verify when the key is another one or any byte of the box was changed; no
    // partial text is returned.
    if (rc != 0) {
        lastError_ = QStringLiteral("A védett érték nem nyitható ki a kulcsfájllal (%1).").arg(keyFilePath_);
        return std::nullopt;
    }
    return QString::fromUtf8(plain);
}

/*
 * Folds passwords to a comparison form, hashes that form with Argon2id through libsodium, and
 * checks typed passwords against stored hashes or legacy plain values. Hashing and verifying share
 * FoldedBytes, because a hash matches only when both sides fold alike; a changed fold would lock
 * out users whose passwords it alters.
 */
#include "core/login/PasswordHash.h"

#include <sodium.h>

#include <stdexcept>

namespace {

constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

QByteArray FoldedBytes(const QString& password)
{
    return FoldPassword(password).toUtf8();
}

} // namespace

void EnsureSodium()
{
    // sodium_init returns 1 when the library is already set up, so only a negative value is a
    // failure. The static keeps the first result: a failure is not retried and later calls throw
    // too.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

QString FoldPassword(const QString& password)
{
    // Decomposition splits an accented letter into base letter and mark, so the loop can drop the
    // mark: "Árvíz " ends as "ARVIZ".
    const QString decomposed = password.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar ch : decomposed) {
        if (ch.category() != QChar::Mark_NonSpacing)
            folded.append(ch);
    }
    folded = folded.toUpper();
    qsizetype end = folded.size();
    while (end > 0 && folded.at(end - 1) == QLatin1Char(' '))
        --end;
    folded.truncate(end);
    return folded;
}

QString HashPassword(const QString& password)
{
    EnsureSodium();
    const QByteArray folded = FoldedBytes(password);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, folded.constData(), static_cast<unsigned long long>(folded.size()), kOpsLimit,
                          kMemLimit) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return QString::fromLatin1(hash);
}

QString DummyPasswordHash()
{
    // The cost parameters here must follow kOpsLimit and kMemLimit, or refusing an unknown name
    // takes a different time.
    return QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$V0ZKnfLZ/D1wPsT1H72dsQ$"
                          "73P3QR3FKg2FLdAluCPAzpbzVwf1s/mOPUWmhRDdLG8");
}

bool IsPasswordHash(const QString& stored)
{
    return stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX));
}

bool IsWellFormedPasswordHash(const QString& stored)
{
    if (!IsPasswordHash(stored))
        return false;
    EnsureSodium();
    const QByteArray hash = stored.toLatin1();
    // -1: the string cannot be parsed as a hash of this kind.
    return crypto_pwhash_str_needs_rehash(hash.constData(), kOpsLimit, kMemLimit) >= 0;
}

bool PasswordMatches(const QString& stored, const QString& typed)
{
    if (stored.isEmpty())
        return false;
    // A stored value of blanks folds to empty; the last test keeps it from matching an empty
    // input.
    if (!IsPasswordHash(stored))
        return FoldPassword(stored) == FoldPassword(typed) && !FoldPassword(typed).isEmpty();
    EnsureSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray folded = FoldedBytes(typed);
    return crypto_pwhash_str_verify(hash.constData(), folded.constData(),
                                    static_cast<unsigned long long>(folded.size())) == 0;
}

bool PasswordNeedsRehash(const QString& stored)
{
    if (!IsPasswordHash(stored))
        return true;
    EnsureSodium();
    const QByteArray hash = stored.toLatin1();
    // Counts both 1 (other cost settings) and -1 (unparsable) as needing a new hash.
    return crypto_pwhash_str_needs_rehash(hash.constData(), kOpsLimit, kMemLimit) != 0;
}

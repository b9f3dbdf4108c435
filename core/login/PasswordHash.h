#pragma once

#include <QString>

// Passwords of the common database's users and of the installation's built-in sign-ins are kept as
// salted Argon2id hashes (libsodium's crypto_pwhash_str) over the folded form of the password, so
// that exactly the inputs that matched the old case- and accent-insensitive comparison still match.

// Upper case, accents removed, trailing blanks dropped (the server compared text padded with blanks).
QString FoldPassword(const QString& password);

// A new salted hash of the folded password, "$argon2id$...". Throws std::runtime_error when the
// hashing library cannot run (out of memory).
QString HashPassword(const QString& password);

// True when the stored value is a hash written by HashPassword, false for a legacy plain value.
bool IsPasswordHash(const QString& stored);
// True when the stored value is a whole hash that the library can verify against (not cut short or
// with damaged parameters).
bool IsWellFormedPasswordHash(const QString& stored);

// The typed password against a stored value: a hash is verified, a legacy plain value is compared
// in folded form. An empty stored value matches nothing.
bool PasswordMatches(const QString& stored, const QString& typed);

// True when the stored value should be replaced by HashPassword(typed) after it matched: a legacy
// plain value, or a hash made with weaker settings than today's.
bool PasswordNeedsRehash(const QString& stored);

// A fixed hash of no one's password, made with today's settings: verified when no user of a name
// exists, so that an unknown name takes as long to refuse as a wrong password.
QString DummyPasswordHash();

// Initialises libsodium once; throws std::runtime_error when that fails.
void EnsureSodium();

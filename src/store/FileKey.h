#pragma once

#include <QByteArray>

struct sqlite3;

// The key of an existing database file, derived by the program instead of by
// SQLCipher.
//
// SQLCipher 3 derives a file's key from the password with PBKDF2-HMAC-SHA1,
// 64,000 rounds, salted with the file's first 16 bytes. It does so through
// OpenSSL 3's generic digest calls, whose overhead per call is as large as
// the hashing itself: about 30 ms here. The same derivation on the low-level
// SHA-1 functions takes about 14 ms. SQLCipher takes the result in its raw
// key form, x'<64 hex digits>', and uses it as the key it would have derived
// (the pages' HMAC key is then derived from it by SQLCipher itself), so the file and
// its format do not change.
namespace FileKey {

constexpr int kdfRounds = 64000;
constexpr int keyBytes = 32;
constexpr int saltBytes = 16;

// PBKDF2 with HMAC-SHA1 (RFC 8018), `length` bytes of output.
QByteArray pbkdf2HmacSha1(const QByteArray& password, const QByteArray& salt, int rounds,
                          int length);

// The raw key text SQLCipher takes for a file salted with `salt`:
// x'<hex of the 32-byte key>'. As secret as the password.
QByteArray rawKeyText(const QByteArray& password, const QByteArray& salt);

// The salt of the file at `path` (its first 16 bytes); empty when it cannot
// be read or is shorter.
QByteArray readSalt(const QByteArray& path);

// Whether the engine derives keys as above: SQLCipher 3 with 64,000 rounds by
// default. Another engine (SQLCipher 4 derives differently) gets the password.
bool engineDerivesThisWay(sqlite3* db);

} // namespace FileKey

#pragma once

#include <QByteArray>

struct sqlite3;

// The key of an existing database file, derived by the program and handed to
// SQLCipher in its raw key form.
//
// SQLCipher 3 derives a file's key from the password with PBKDF2-HMAC-SHA1,
// 64,000 rounds, salted with the file's first 16 bytes. The program does the
// same derivation with libcrypto's PKCS5_PBKDF2_HMAC and gives SQLCipher the
// result as x'<64 hex digits>', which it uses as the key it would have
// derived (the pages' HMAC key is then derived from it by SQLCipher itself),
// so the file and its format do not change. Derived once per open: a file
// made before 4,096-byte pages is tried at two page sizes, and with the
// password each try would pay the whole derivation again.
namespace FileKey {

constexpr int kdfRounds = 64000;
constexpr int keyBytes = 32;
constexpr int saltBytes = 16;

// PBKDF2 with HMAC-SHA1 (RFC 8018), `length` bytes of output; empty when
// libcrypto fails.
QByteArray pbkdf2HmacSha1(const QByteArray& password, const QByteArray& salt, int rounds,
                          int length);

// The raw key text SQLCipher takes for a file salted with `salt`:
// x'<hex of the 32-byte key>'. As secret as the password. Empty when the
// derivation fails: the password then goes to the engine as it is.
QByteArray rawKeyText(const QByteArray& password, const QByteArray& salt);

// The salt of the file at `path` (its first 16 bytes); empty when it cannot
// be read or is shorter.
QByteArray readSalt(const QByteArray& path);

// Whether the engine derives keys as above: SQLCipher 3 with 64,000 rounds by
// default. Another engine (SQLCipher 4 derives differently) gets the password.
bool engineDerivesThisWay(sqlite3* db);

} // namespace FileKey

#include "store/FileKey.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sqlcipher/sqlite3.h>

#include <cstdio>

namespace FileKey {

QByteArray pbkdf2HmacSha1(const QByteArray& password, const QByteArray& salt, int rounds,
                          int length)
{
    QByteArray result(length, '\0');
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), rounds, EVP_sha1(), length,
                          reinterpret_cast<unsigned char*>(result.data())) != 1) {
        OPENSSL_cleanse(result.data(), size_t(result.size()));
        return QByteArray();
    }
    return result;
}

QByteArray rawKeyText(const QByteArray& password, const QByteArray& salt)
{
    QByteArray key = pbkdf2HmacSha1(password, salt, kdfRounds, keyBytes);
    if (key.isEmpty())
        return QByteArray();
    QByteArray hex = key.toHex();
    // Built in place: a temporary of the concatenation would be a copy of
    // the key left behind in freed memory.
    QByteArray text;
    text.reserve(hex.size() + 3);
    text.append("x'").append(hex).append('\'');
    OPENSSL_cleanse(key.data(), size_t(key.size()));
    OPENSSL_cleanse(hex.data(), size_t(hex.size()));
    return text;
}

QByteArray readSalt(const QByteArray& path)
{
    QByteArray salt(saltBytes, '\0');
    FILE* f = std::fopen(path.constData(), "rbe");
    if (!f)
        return QByteArray();
    const size_t n = std::fread(salt.data(), 1, size_t(saltBytes), f);
    std::fclose(f);
    return n == size_t(saltBytes) ? salt : QByteArray();
}

namespace {

QByteArray pragmaText(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    QByteArray value;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        value = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return value;
}

} // namespace

bool engineDerivesThisWay(sqlite3* db)
{
    // Asked before the handle is keyed: both are the engine's defaults.
    return pragmaText(db, "PRAGMA cipher_version").startsWith("3.") &&
           pragmaText(db, "PRAGMA cipher_default_kdf_iter") == QByteArray::number(kdfRounds);
}

} // namespace FileKey

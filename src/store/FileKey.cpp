// The low-level SHA-1 calls are deprecated in OpenSSL 3 in favour of the
// generic ones, whose per-call cost is the reason this file exists.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "store/FileKey.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>
#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <cstring>

namespace FileKey {

namespace {

// An HMAC-SHA1 keyed once: the hash states after the inner and outer pads,
// copied for every message instead of hashing the pads again.
class Hmac {
public:
    explicit Hmac(const QByteArray& key)
    {
        unsigned char block[SHA_CBLOCK] = {};
        if (key.size() > SHA_CBLOCK)
            SHA1(reinterpret_cast<const unsigned char*>(key.constData()), size_t(key.size()),
                 block);
        else
            std::memcpy(block, key.constData(), size_t(key.size()));
        unsigned char pad[SHA_CBLOCK];
        for (int i = 0; i < SHA_CBLOCK; ++i)
            pad[i] = block[i] ^ 0x36;
        SHA1_Init(&m_inner);
        SHA1_Update(&m_inner, pad, sizeof pad);
        for (int i = 0; i < SHA_CBLOCK; ++i)
            pad[i] = block[i] ^ 0x5c;
        SHA1_Init(&m_outer);
        SHA1_Update(&m_outer, pad, sizeof pad);
        OPENSSL_cleanse(block, sizeof block);
        OPENSSL_cleanse(pad, sizeof pad);
    }
    ~Hmac()
    {
        OPENSSL_cleanse(&m_inner, sizeof m_inner);
        OPENSSL_cleanse(&m_outer, sizeof m_outer);
    }
    Hmac(const Hmac&) = delete;
    Hmac& operator=(const Hmac&) = delete;

    // out = HMAC(key, first || second); out may be either input.
    void sign(const unsigned char* first, size_t firstSize, const unsigned char* second,
              size_t secondSize, unsigned char out[SHA_DIGEST_LENGTH]) const
    {
        SHA_CTX c = m_inner;
        SHA1_Update(&c, first, firstSize);
        if (secondSize > 0)
            SHA1_Update(&c, second, secondSize);
        unsigned char inner[SHA_DIGEST_LENGTH];
        SHA1_Final(inner, &c);
        c = m_outer;
        SHA1_Update(&c, inner, sizeof inner);
        SHA1_Final(out, &c);
        OPENSSL_cleanse(&c, sizeof c);
    }

    // The hash states after the inner and the outer pad.
    const SHA_CTX& inner() const { return m_inner; }
    const SHA_CTX& outer() const { return m_outer; }

private:
    SHA_CTX m_inner;
    SHA_CTX m_outer;
};

} // namespace

namespace {

// One HMAC-SHA1 of a 20-byte message (every PBKDF2 round after the first) is
// two SHA-1 blocks: the message after the inner pad's state, the inner digest
// after the outer pad's state, each padded to one block. Their padding and
// length never change, so they are written once and each round only runs the
// two block transforms: no per-call buffering, finalising and wiping, which
// cost a third of the derivation.
class RoundBlocks {
public:
    // Both blocks hold a 20-byte message after a 64-byte pad: 84 bytes.
    RoundBlocks()
    {
        for (unsigned char* block : {m_inner, m_outer}) {
            std::memset(block, 0, SHA_CBLOCK);
            block[SHA_DIGEST_LENGTH] = 0x80;
            const unsigned bits = (SHA_CBLOCK + SHA_DIGEST_LENGTH) * 8;
            block[SHA_CBLOCK - 2] = static_cast<unsigned char>(bits >> 8);
            block[SHA_CBLOCK - 1] = static_cast<unsigned char>(bits);
        }
    }
    ~RoundBlocks()
    {
        OPENSSL_cleanse(m_inner, sizeof m_inner);
        OPENSSL_cleanse(m_outer, sizeof m_outer);
        OPENSSL_cleanse(&m_work, sizeof m_work);
    }
    RoundBlocks(const RoundBlocks&) = delete;
    RoundBlocks& operator=(const RoundBlocks&) = delete;

    // u = HMAC(key, u), with the key's pad states `inner` and `outer`.
    void sign(const SHA_CTX& inner, const SHA_CTX& outer, unsigned char u[SHA_DIGEST_LENGTH])
    {
        std::memcpy(m_inner, u, SHA_DIGEST_LENGTH);
        transform(inner, m_inner, m_outer);
        transform(outer, m_outer, u);
    }

private:
    // digest = the state `from` after `block`, big-endian.
    void transform(const SHA_CTX& from, const unsigned char* block, unsigned char* digest)
    {
        m_work.h0 = from.h0;
        m_work.h1 = from.h1;
        m_work.h2 = from.h2;
        m_work.h3 = from.h3;
        m_work.h4 = from.h4;
        SHA1_Transform(&m_work, block);
        const SHA_LONG words[5] = {m_work.h0, m_work.h1, m_work.h2, m_work.h3, m_work.h4};
        for (int i = 0; i < 5; ++i) {
            digest[4 * i] = static_cast<unsigned char>(words[i] >> 24);
            digest[4 * i + 1] = static_cast<unsigned char>(words[i] >> 16);
            digest[4 * i + 2] = static_cast<unsigned char>(words[i] >> 8);
            digest[4 * i + 3] = static_cast<unsigned char>(words[i]);
        }
    }

    unsigned char m_inner[SHA_CBLOCK];
    unsigned char m_outer[SHA_CBLOCK];
    SHA_CTX m_work{};
};

} // namespace

QByteArray pbkdf2HmacSha1(const QByteArray& password, const QByteArray& salt, int rounds,
                          int length)
{
    const Hmac hmac(password);
    QByteArray result(length, '\0');
    auto* out = reinterpret_cast<unsigned char*>(result.data());
    const auto* saltBytes = reinterpret_cast<const unsigned char*>(salt.constData());
    unsigned char u[SHA_DIGEST_LENGTH];
    unsigned char t[SHA_DIGEST_LENGTH];
    RoundBlocks rounds20;
    for (quint32 block = 1; length > 0; ++block) {
        const unsigned char index[4] = {
            static_cast<unsigned char>(block >> 24), static_cast<unsigned char>(block >> 16),
            static_cast<unsigned char>(block >> 8), static_cast<unsigned char>(block)};
        hmac.sign(saltBytes, size_t(salt.size()), index, sizeof index, u);
        std::memcpy(t, u, sizeof t);
        for (int round = 1; round < rounds; ++round) {
            rounds20.sign(hmac.inner(), hmac.outer(), u);
            for (int i = 0; i < SHA_DIGEST_LENGTH; ++i)
                t[i] ^= u[i];
        }
        const int n = length < SHA_DIGEST_LENGTH ? length : SHA_DIGEST_LENGTH;
        std::memcpy(out, t, size_t(n));
        out += n;
        length -= n;
    }
    OPENSSL_cleanse(u, sizeof u);
    OPENSSL_cleanse(t, sizeof t);
    return result;
}

QByteArray rawKeyText(const QByteArray& password, const QByteArray& salt)
{
    QByteArray key = pbkdf2HmacSha1(password, salt, kdfRounds, keyBytes);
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

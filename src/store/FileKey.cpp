// The low-level SHA-1 calls are deprecated in OpenSSL 3 in favour of the
// generic ones, whose per-call cost is the reason this file exists.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "store/FileKey.h"
#include "store/Sha1Lanes.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>
#include <sqlcipher/sqlite3.h>

#include <cstdint>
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
        OPENSSL_cleanse(m_state, sizeof m_state);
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

    // The same for two messages at once, `a`'s and `b`'s, on the CPU's SHA
    // instructions (Sha1Lanes::available()).
    static void signTwo(const SHA_CTX& inner, const SHA_CTX& outer, RoundBlocks& a,
                        unsigned char ua[SHA_DIGEST_LENGTH], RoundBlocks& b,
                        unsigned char ub[SHA_DIGEST_LENGTH])
    {
        std::memcpy(a.m_inner, ua, SHA_DIGEST_LENGTH);
        std::memcpy(b.m_inner, ub, SHA_DIGEST_LENGTH);
        a.setState(inner);
        b.setState(inner);
        Sha1Lanes::transformTwo(a.m_state, a.m_inner, b.m_state, b.m_inner);
        a.stateTo(a.m_outer);
        b.stateTo(b.m_outer);
        a.setState(outer);
        b.setState(outer);
        Sha1Lanes::transformTwo(a.m_state, a.m_outer, b.m_state, b.m_outer);
        a.stateTo(ua);
        b.stateTo(ub);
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
        m_state[0] = m_work.h0;
        m_state[1] = m_work.h1;
        m_state[2] = m_work.h2;
        m_state[3] = m_work.h3;
        m_state[4] = m_work.h4;
        stateTo(digest);
    }

    void setState(const SHA_CTX& from)
    {
        m_state[0] = from.h0;
        m_state[1] = from.h1;
        m_state[2] = from.h2;
        m_state[3] = from.h3;
        m_state[4] = from.h4;
    }

    // The state as a digest: five big-endian words.
    void stateTo(unsigned char* digest) const
    {
        for (std::size_t i = 0; i < 5; ++i) {
            digest[4 * i] = static_cast<unsigned char>(m_state[i] >> 24);
            digest[4 * i + 1] = static_cast<unsigned char>(m_state[i] >> 16);
            digest[4 * i + 2] = static_cast<unsigned char>(m_state[i] >> 8);
            digest[4 * i + 3] = static_cast<unsigned char>(m_state[i]);
        }
    }

    unsigned char m_inner[SHA_CBLOCK];
    unsigned char m_outer[SHA_CBLOCK];
    SHA_CTX m_work{};
    std::uint32_t m_state[5] = {};
};

} // namespace

QByteArray pbkdf2HmacSha1(const QByteArray& password, const QByteArray& salt, int rounds,
                          int length)
{
    const Hmac hmac(password);
    QByteArray result(length, '\0');
    auto* out = reinterpret_cast<unsigned char*>(result.data());
    const auto* saltBytes = reinterpret_cast<const unsigned char*>(salt.constData());
    // Output blocks are independent chains: two at a time where the CPU's SHA
    // instructions can interleave them (the file key's 32 bytes are two).
    unsigned char u[2][SHA_DIGEST_LENGTH];
    unsigned char t[2][SHA_DIGEST_LENGTH];
    RoundBlocks lanes[2];
    for (quint32 block = 1; length > 0;) {
        const int count = Sha1Lanes::available() && length > SHA_DIGEST_LENGTH ? 2 : 1;
        for (int l = 0; l < count; ++l) {
            const quint32 b = block + quint32(l);
            const unsigned char index[4] = {
                static_cast<unsigned char>(b >> 24), static_cast<unsigned char>(b >> 16),
                static_cast<unsigned char>(b >> 8), static_cast<unsigned char>(b)};
            hmac.sign(saltBytes, size_t(salt.size()), index, sizeof index, u[l]);
            std::memcpy(t[l], u[l], sizeof t[l]);
        }
        for (int round = 1; round < rounds; ++round) {
            if (count == 2)
                RoundBlocks::signTwo(hmac.inner(), hmac.outer(), lanes[0], u[0], lanes[1], u[1]);
            else
                lanes[0].sign(hmac.inner(), hmac.outer(), u[0]);
            for (int l = 0; l < count; ++l)
                for (int i = 0; i < SHA_DIGEST_LENGTH; ++i)
                    t[l][i] ^= u[l][i];
        }
        for (int l = 0; l < count; ++l) {
            const int n = length < SHA_DIGEST_LENGTH ? length : SHA_DIGEST_LENGTH;
            std::memcpy(out, t[l], size_t(n));
            out += n;
            length -= n;
        }
        block += quint32(count);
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

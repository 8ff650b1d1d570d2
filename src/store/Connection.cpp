#include "store/Connection.h"

#include "common/AppError.h"
#include "store/DatabaseOpenError.h"
#include "store/FileKey.h"

#include <QFileInfo>
#include <openssl/crypto.h>
#include <sqlcipher/sqlite3.h>
#include <utility>

Connection::~Connection()
{
    close();
}

void Connection::open(const QString& path, const QString& password)
{
    // sqlite would happily open a directory or create a missing file.
    if (!QFileInfo(path).isFile())
        throw DatabaseOpenError(DatabaseOpenError::Reason::Missing,
                                QStringLiteral("Database file not found: %1").arg(path));
    openWithFlags(path, password, SQLITE_OPEN_READWRITE);
}

void Connection::create(const QString& path, const QString& password)
{
    if (QFileInfo::exists(path))
        throw AppError(QStringLiteral("File already exists: %1").arg(path));
    openWithFlags(path, password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

void Connection::adopt(Connection& other)
{
    if (&other == this)
        return;
    close();
    m_db = std::exchange(other.m_db, nullptr);
    m_path = std::exchange(other.m_path, QString());
    m_tables = std::exchange(other.m_tables, QStringList());
    m_cipherPageSize = std::exchange(other.m_cipherPageSize, 0);
}

namespace {

DatabaseOpenError openError(const QString& path, int rc, const QString& reason)
{
    using Reason = DatabaseOpenError::Reason;
    switch (rc) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DatabaseOpenError(
            Reason::InUse,
            QStringLiteral("Database file is in use by another program: %1").arg(path));
    case SQLITE_NOTADB:
        // A foreign file, a damaged one and a wrong key all read as noise.
        return DatabaseOpenError(
            Reason::NotOurs, QStringLiteral("%1 is not a database of this program or is damaged "
                                            "(or the settings hold another password)")
                                 .arg(path));
    case SQLITE_CORRUPT:
        return DatabaseOpenError(
            Reason::NotOurs,
            QStringLiteral("%1 is not a database of this program or is damaged").arg(path));
    }
    return DatabaseOpenError(Reason::Other, QStringLiteral("Cannot open %1: %2").arg(path, reason));
}

// What sqlite3_key() gets: for an existing file of an engine that derives
// keys as FileKey does, the key derived here (once, for every page size
// tried); otherwise the password, for the engine to derive from.
QByteArray keyFor(const QByteArray& file, const QString& password, int flags)
{
    QByteArray secret = password.toUtf8();
    // A new file gets its salt from the engine; an empty password means no
    // encryption at all.
    if ((flags & SQLITE_OPEN_CREATE) || secret.isEmpty())
        return secret;
    static const bool derivesThisWay = [] {
        sqlite3* db = nullptr;
        const bool yes = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) ==
                             SQLITE_OK &&
                         FileKey::engineDerivesThisWay(db);
        sqlite3_close(db);
        return yes;
    }();
    const QByteArray salt = derivesThisWay ? FileKey::readSalt(file) : QByteArray();
    if (salt.isEmpty())
        return secret; // the engine reports what is wrong with the file
    QByteArray raw = FileKey::rawKeyText(secret, salt);
    OPENSSL_cleanse(secret.data(), size_t(secret.size()));
    return raw;
}

} // namespace

void Connection::openWithFlags(const QString& path, const QString& password, int flags)
{
    close();
    const QByteArray file = QFile::encodeName(path);
    QByteArray key = keyFor(file, password, flags);
    QString reason;
    int size = pageSize;
    int rc = tryOpen(file, key, flags, size, &reason);
    // The page size is inside the encryption: read with another one, the
    // first page fails its check exactly like a wrong key (SQLITE_NOTADB).
    // Files made before 4,096-byte pages are read with their 1,024 bytes; a
    // wrong key fails both ways and is reported as before. Any other failure
    // (in use, missing) is not a question of the page size.
    if (rc == SQLITE_NOTADB && !(flags & SQLITE_OPEN_CREATE)) {
        size = legacyPageSize;
        rc = tryOpen(file, key, flags, size, &reason);
    }
    OPENSSL_cleanse(key.data(), size_t(key.size()));
    if (rc != SQLITE_OK)
        throw openError(path, rc, reason);
    m_path = path;
    m_cipherPageSize = size;
}

int Connection::tryOpen(const QByteArray& file, const QByteArray& key, int flags, int size,
                        QString* reason)
{
    sqlite3* db = nullptr;
    const int openRc = sqlite3_open_v2(file.constData(), &db, flags, nullptr);
    if (openRc != SQLITE_OK) {
        *reason = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        return openRc;
    }
    sqlite3_key(db, key.constData(), int(key.size()));
    // After the key and before the first read, or the codec ignores it.
    const QByteArray pragma = "PRAGMA cipher_page_size = " + QByteArray::number(size);
    int rc = sqlite3_exec(db, pragma.constData(), nullptr, nullptr, nullptr);
    // Before the first statement that reads: the probe below already needs a
    // shared lock, which another program's write may hold back for a moment.
    sqlite3_busy_timeout(db, m_busyTimeoutMs);
    // A wrong key is not reported by open or by the key call: the first read
    // of the schema fails with SQLITE_NOTADB. Probe right away, reading the
    // table names the caller checks (one query for both).
    QStringList tables;
    sqlite3_stmt* st = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st,
                                nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        *reason = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return rc;
    }
    m_db = db;
    m_tables = tables;
    return SQLITE_OK;
}

int Connection::likePatternLimit() const
{
    return m_db ? sqlite3_limit(m_db, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1) : 0;
}

void Connection::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        m_tables.clear();
        m_cipherPageSize = 0;
    }
}

void Connection::exec(const QString& sql)
{
    if (!m_db)
        throw AppError(QStringLiteral("Database is not open"));
    char* err = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString reason = QString::fromUtf8(err ? err : "unknown error");
        sqlite3_free(err);
        throw AppError(reason);
    }
}

QString Connection::lastError() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
}

Connection::Transaction::Transaction(Connection& c) : m_c(c)
{
    m_c.exec(QStringLiteral("BEGIN IMMEDIATE"));
}

Connection::Transaction::~Transaction()
{
    if (!m_done) {
        try {
            m_c.exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
    }
}

void Connection::Transaction::commit()
{
    m_c.exec(QStringLiteral("COMMIT"));
    m_done = true;
}

#include "store/Connection.h"

#include "common/AppError.h"
#include "common/LocalPath.h"
#include "store/DatabaseOpenError.h"
#include "store/EngineError.h"
#include "store/FileKey.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include <QCoreApplication>

Connection::~Connection()
{
    close();
}

void Connection::open(const QString& path, const QString& password)
{
    // sqlite would happily open a directory or create a missing file.
    if (!LocalPath::isFile(path))
        throw DatabaseOpenError(
            DatabaseOpenError::Reason::Missing,
            QCoreApplication::translate("vedosys-cli", "Database file not found: %1").arg(path));
    openWithFlags(path, password, SQLITE_OPEN_READWRITE);
}

void Connection::openReadOnly(const QString& path, const QString& password)
{
    if (!LocalPath::isFile(path))
        throw DatabaseOpenError(
            DatabaseOpenError::Reason::Missing,
            QCoreApplication::translate("vedosys-cli", "Database file not found: %1").arg(path));
    openWithFlags(path, password, SQLITE_OPEN_READONLY);
}

void Connection::create(const QString& path, const QString& password)
{
    if (LocalPath::exists(path))
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "File already exists: %1").arg(path));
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

// What can be told of a file the key did not open (SQLITE_NOTADB) without
// the key: an encrypted database is whole pages of at least 1,024 bytes, and
// only an unencrypted one begins with the engine's plain header.
DatabaseOpenError unreadable(const QString& path, const QByteArray& file, bool emptyPassword,
                             const QString& words)
{
    using Reason = DatabaseOpenError::Reason;
    struct stat st;
    const qint64 size = ::stat(file.constData(), &st) == 0 ? qint64(st.st_size) : -1;
    QByteArray head(16, '\0');
    if (const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        if (::read(fd, head.data(), size_t(head.size())) != head.size())
            head.fill('\0');
        ::close(fd);
    }
    if (head == QByteArray("SQLite format 3", 16))
        return DatabaseOpenError(
            Reason::NotOurs,
            QCoreApplication::translate("vedosys-cli",
                                        "%1 is not a vedosys database (an unencrypted SQLite file)")
                .arg(path),
            words);
    if (size >= 0 && (size < Connection::legacyPageSize || size % Connection::legacyPageSize != 0))
        return DatabaseOpenError(
            Reason::NotOurs,
            QCoreApplication::translate("vedosys-cli", "%1 is not a vedosys database").arg(path),
            words);
    if (emptyPassword)
        return DatabaseOpenError(
            Reason::EmptyPassword,
            QCoreApplication::translate(
                "vedosys-cli", "%1 is encrypted, but the password setting (Database/Password) is "
                               "empty")
                .arg(path),
            words);
    // A damaged file and a wrong key read as the same noise.
    return DatabaseOpenError(
        Reason::Damaged,
        QCoreApplication::translate("vedosys-cli",
                                    "%1 is damaged, or the settings hold another password")
            .arg(path),
        words);
}

DatabaseOpenError openError(const QString& path, const QByteArray& file, bool emptyPassword, int rc,
                            const QString& reason)
{
    using Reason = DatabaseOpenError::Reason;
    switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DatabaseOpenError(
            Reason::InUse,
            QCoreApplication::translate("vedosys-cli",
                                        "Database file is in use by another program: %1")
                .arg(path),
            reason);
    case SQLITE_NOTADB:
        return unreadable(path, file, emptyPassword, reason);
    case SQLITE_CORRUPT:
        return DatabaseOpenError(
            Reason::Damaged, QCoreApplication::translate("vedosys-cli", "%1 is damaged").arg(path),
            reason);
    }
    return DatabaseOpenError(Reason::Other,
                             QCoreApplication::translate("vedosys-cli", "Cannot open %1: %2")
                                 .arg(path, EngineError(rc, reason).message()),
                             reason);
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
        const bool yes =
            sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            FileKey::engineDerivesThisWay(db);
        sqlite3_close(db);
        return yes;
    }();
    const QByteArray salt = derivesThisWay ? FileKey::readSalt(file) : QByteArray();
    if (salt.isEmpty())
        return secret; // the engine reports what is wrong with the file
    QByteArray raw = FileKey::rawKeyText(secret, salt);
    if (raw.isEmpty())
        return secret; // libcrypto failed: the engine derives it from the password
    OPENSSL_cleanse(secret.data(), size_t(secret.size()));
    return raw;
}

} // namespace

void Connection::openWithFlags(const QString& path, const QString& password, int flags)
{
    close();
    const QByteArray file = LocalPath::encode(path);
    QByteArray key = keyFor(file, password, flags);
    QString reason;
    int size = pageSize;
    int rc = tryOpen(file, key, flags, size, &reason);
    // The page size is inside the encryption: read with another one, the
    // first page fails its check exactly like a wrong key (SQLITE_NOTADB).
    // Files made before 4,096-byte pages are read with their 1,024 bytes; a
    // wrong key fails both ways and is reported as a wrong key. Any other failure
    // (in use, missing) is not a question of the page size.
    if (rc == SQLITE_NOTADB && !(flags & SQLITE_OPEN_CREATE)) {
        size = legacyPageSize;
        rc = tryOpen(file, key, flags, size, &reason);
    }
    OPENSSL_cleanse(key.data(), size_t(key.size()));
    if (rc != SQLITE_OK)
        throw openError(path, file, password.isEmpty(), rc, reason);
    // Every file of this program holds its tables; one without any (a file of
    // 0 bytes reads as an empty database) is none of ours.
    if (m_tables.isEmpty() && !(flags & SQLITE_OPEN_CREATE)) {
        close();
        throw DatabaseOpenError(
            DatabaseOpenError::Reason::NotOurs,
            QCoreApplication::translate("vedosys-cli",
                                        "%1 is not a vedosys database (it holds no tables)")
                .arg(path));
    }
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
        m_untrusted.reset();
        m_cipherPageSize = 0;
    }
}

qint64 Connection::copyFileBytes(const std::function<bool(const char* data, qint64 size)>& write)
{
    if (!m_db)
        throw AppError(QCoreApplication::translate("vedosys-cli", "Database is not open"));
    if (!sqlite3_get_autocommit(m_db))
        throw AppError(QCoreApplication::translate(
            "vedosys-cli", "A copy of the file cannot be made inside a transaction"));
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods)
        throw EngineError(SQLITE_CANTOPEN, QStringLiteral("the database file is not open"));
    int rc = sqlite3_exec(m_db, "BEGIN DEFERRED", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw EngineError::fromHandle(m_db, rc);
    // A read transaction ends with COMMIT, which writes nothing.
    struct End {
        sqlite3* db;
        ~End()
        {
            if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    } end{m_db};
    // The first read takes the shared lock (waiting for a writer as long as
    // a statement would) and plays back a hot journal; the engine's page
    // count is then the file's as of this moment.
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(m_db, "PRAGMA page_count", -1, &st, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(st);
    const qint64 pages = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW)
        throw EngineError::fromHandle(m_db, rc);
    sqlite3_int64 size = 0;
    rc = file->pMethods->xFileSize(file, &size);
    if (rc != SQLITE_OK)
        throw EngineError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
    // Whole pages, at least as many as the engine counts: anything else is
    // not a file the engine wrote, and is not copied as if it were.
    if (size < pages * m_cipherPageSize || size % m_cipherPageSize != 0)
        throw EngineError(SQLITE_CORRUPT,
                          QStringLiteral("the file is %1 bytes long, not %2 pages of %3 bytes")
                              .arg(size)
                              .arg(pages)
                              .arg(m_cipherPageSize));
    constexpr qint64 piece = qint64(1) << 20;
    QByteArray buffer(int(qMin(piece, qMax<qint64>(size, 1))), Qt::Uninitialized);
    for (qint64 offset = 0; offset < size; offset += piece) {
        const int n = int(qMin(piece, size - offset));
        rc = file->pMethods->xRead(file, buffer.data(), n, offset);
        if (rc != SQLITE_OK)
            throw EngineError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
        if (!write(buffer.constData(), n))
            return -1;
    }
    return size;
}

QString Connection::quickCheck()
{
    if (!m_db)
        throw AppError(QCoreApplication::translate("vedosys-cli", "Database is not open"));
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "PRAGMA quick_check(8)", -1, &st, nullptr);
    QStringList lines;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throw EngineError::fromHandle(m_db, rc);
    return lines.join(QLatin1Char('\n'));
}

void Connection::exec(const QString& sql)
{
    if (!m_db)
        throw AppError(QCoreApplication::translate("vedosys-cli", "Database is not open"));
    char* err = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        sqlite3_free(err); // the handle's message says the same
        throw EngineError::fromHandle(m_db, rc);
    }
}

void Connection::setQueryOnly(bool on)
{
    exec(on ? QStringLiteral("PRAGMA query_only = ON") : QStringLiteral("PRAGMA query_only = OFF"));
}

qint64 Connection::lastInsertRowid() const
{
    return sqlite3_last_insert_rowid(m_db);
}

int Connection::changes() const
{
    return sqlite3_changes(m_db);
}

bool Connection::inTransaction() const
{
    return m_db && !sqlite3_get_autocommit(m_db);
}

int Connection::systemErrno() const
{
    return m_db ? sqlite3_system_errno(m_db) : 0;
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

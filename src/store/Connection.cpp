#include "store/Connection.h"

#include "common/AppError.h"

#include <QFileInfo>
#include <sqlcipher/sqlite3.h>

Connection::~Connection()
{
    close();
}

void Connection::open(const QString& path, const QString& password)
{
    // sqlite would happily open a directory or create a missing file.
    if (!QFileInfo(path).isFile())
        throw AppError(QStringLiteral("Database file not found: %1").arg(path));
    openWithFlags(path, password, SQLITE_OPEN_READWRITE);
}

void Connection::create(const QString& path, const QString& password)
{
    if (QFileInfo::exists(path))
        throw AppError(QStringLiteral("File already exists: %1").arg(path));
    openWithFlags(path, password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

void Connection::openWithFlags(const QString& path, const QString& password, int flags)
{
    close();
    sqlite3* db = nullptr;
    const QByteArray file = QFile::encodeName(path);
    if (sqlite3_open_v2(file.constData(), &db, flags, nullptr) != SQLITE_OK) {
        const QString reason = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        throw AppError(QStringLiteral("Cannot open %1: %2").arg(path, reason));
    }
    const QByteArray key = password.toUtf8();
    sqlite3_key(db, key.constData(), int(key.size()));
    // A wrong key is not reported by open or by the key call: the first read
    // of the schema fails with SQLITE_NOTADB. Probe right away.
    char* err = nullptr;
    const int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString reason = QString::fromUtf8(err ? err : sqlite3_errstr(rc));
        sqlite3_free(err);
        sqlite3_close(db);
        throw AppError(QStringLiteral("Cannot open %1: %2").arg(path, reason));
    }
    sqlite3_busy_timeout(db, 2000);
    m_db = db;
    m_path = path;
}

void Connection::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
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

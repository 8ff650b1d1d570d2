#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

// One open, keyed SQLCipher database file. Every failure is an AppError
// carrying the engine's message (a DatabaseOpenError when opening); the
// password never appears in one.
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // How long a statement waits for another program's lock before it fails
    // with "database is locked"; applies from the next open() or create().
    static constexpr int defaultBusyTimeoutMs = 5000;
    void setBusyTimeout(int ms) { m_busyTimeoutMs = ms; }

    // Encrypted page sizes in bytes: new files get pageSize; files made with
    // legacyPageSize still open (and keep it when written).
    static constexpr int pageSize = 4096;
    static constexpr int legacyPageSize = 1024;

    // Opens an existing file (never creates one) and checks the key by
    // reading the names of its tables.
    void open(const QString& path, const QString& password);
    // The same, read-only: for a file of another desk that is read and never
    // changed.
    void openReadOnly(const QString& path, const QString& password);
    // Creates a new file keyed with the password, with pageSize pages; fails
    // if it exists.
    void create(const QString& path, const QString& password);
    // Takes over the open file of `other` (opened on another thread, say),
    // which is left closed. The engine is built thread-safe, so the handle
    // may be used on this thread once the other one is done with it.
    void adopt(Connection& other);
    // The encrypted page size the open file was read with.
    int cipherPageSize() const { return m_cipherPageSize; }
    void close();
    bool isOpen() const { return m_db != nullptr; }
    sqlite3* handle() const { return m_db; }
    QString path() const { return m_path; }
    // The tables the file held when it was opened.
    QStringList tables() const { return m_tables; }
    // The longest LIKE pattern the engine accepts, in bytes of UTF-8.
    int likePatternLimit() const;

    void exec(const QString& sql);
    // Refuses every write on this connection (the engine's query_only), or
    // allows them again.
    void setQueryOnly(bool on);
    QString lastError() const;
    // The rowid of the last row this connection inserted.
    qint64 lastInsertRowid() const;
    // The rows the last INSERT, UPDATE or DELETE changed.
    int changes() const;
    // Whether a transaction is open (BEGIN without its COMMIT or ROLLBACK yet).
    bool inTransaction() const;
    // The system's errno behind the last failed call (a full disk, a size limit), or 0.
    int systemErrno() const;

    // Copies the whole open file, as of one moment, into a new file at `path`
    // that the engine creates (a FileReplacer's temporaryPath(), say): the
    // engine's online backup in one step, under one read lock, so another
    // program's write waits for it or comes before it and never tears the
    // copy. The copy is keyed with the password this file was opened with and
    // has its cipher page size. Throws EngineError (with systemErrno() of the
    // copy in `systemErrno`, when given) and leaves whatever was written at
    // `path` to the caller.
    void backupTo(const QString& path, int* systemErrno = nullptr);
    // The engine's PRAGMA quick_check: "ok", or its first complaints.
    QString quickCheck();

    // Begin/commit around a group of changes; rolls back if not committed.
    class Transaction {
    public:
        explicit Transaction(Connection& c);
        ~Transaction();
        void commit();

    private:
        Connection& m_c;
        bool m_done = false;
    };

private:
    void openWithFlags(const QString& path, const QString& password, int flags);
    // One attempt with one page size; SQLITE_OK, or the failing code with
    // the engine's reason.
    int tryOpen(const QByteArray& file, const QByteArray& key, int flags, int pageSize,
                QString* reason);

    sqlite3* m_db = nullptr;
    QString m_path;
    QStringList m_tables;
    int m_cipherPageSize = 0;
    // The password the file was opened with, for keying a backup copy the
    // same way; wiped on close.
    QByteArray m_secret;
    int m_busyTimeoutMs = defaultBusyTimeoutMs;
};

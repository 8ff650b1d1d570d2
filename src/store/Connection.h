#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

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
    // The same for a file that may have been crafted to harm its reader (a
    // department's desk file handed to the unit's clerk), as the engine's
    // guidance for untrusted files has it: the schema is first read in a
    // child process, so an entry the engine cannot parse (this engine
    // crashes on a CREATE TABLE ... AS in the schema) or that takes too long
    // kills the child, not the program, and the file is refused (NotOurs).
    // Then the file is opened read-only and query-only, triggers off, the
    // defensive settings and an untrusted schema where the engine has them,
    // every statement held to untrustedWorkBound steps of work, an authorizer
    // that allows only plain reads (see allowReadsOf) and PRAGMA quick_check
    // run (Damaged when it finds a fault).
    void openUntrusted(const QString& path, const QString& password);
    // The engine's steps of work (in thousands of virtual machine
    // instructions) all statements of an untrusted file may take together,
    // and the seconds; past either a statement fails with SQLITE_INTERRUPT.
    static constexpr qint64 untrustedWorkBound = 200'000;
    static constexpr int untrustedSeconds = 20;
    struct Untrusted; // the bound's and the authorizer's state
    // True once an untrusted file's statement was stopped by the bound.
    bool workBoundHit() const;
    // An untrusted file's statements may read only the columns of `table`
    // (no view, no other table, no function, no second SELECT: a view
    // over anything is refused when prepared) in the next statement
    // prepared. Empty: the schema only (sqlite_master and the
    // table-information pragmas).
    void allowReadsOf(const QString& table);
    // The schema's entries named `name` (case-insensitive, as the engine
    // matches names): type ("table", "view", ...) and root page.
    struct SchemaEntry {
        QString type;
        QString name;
        qint64 rootPage = 0;
    };
    std::vector<SchemaEntry> schemaEntries(const QString& name) const;
    // The columns of a table as the engine knows them (PRAGMA table_info).
    QStringList tableColumns(const QString& table) const;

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

    // Hands the open file's bytes, as they are on the disk (encrypted, with
    // the file's salt and cipher page size), to `write` in pieces of at most
    // a MiB, as of one moment: under a read transaction, whose shared lock
    // lets no connection or program commit until the last piece is read (the
    // file is in rollback-journal mode; another writer waits for the copy or
    // comes before it), and which the engine begins by rolling back a hot
    // journal a crashed writer left, so a half-written transaction is never
    // copied. Read through the engine's own handle of the file: a descriptor
    // of ours, once closed, would drop the process's locks on it. Returns the
    // number of bytes, or -1 when `write` returned false (the copy stops
    // there). Refused inside a transaction of this connection, whose pages
    // may be in the file uncommitted. Throws EngineError when the file cannot
    // be read or stays locked beyond the busy timeout.
    qint64 copyFileBytes(const std::function<bool(const char* data, qint64 size)>& write);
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

    // Set while an untrusted file is open: the bound and the allowed table.
    std::shared_ptr<Untrusted> m_untrusted;
    sqlite3* m_db = nullptr;
    QString m_path;
    QStringList m_tables;
    int m_cipherPageSize = 0;
    int m_busyTimeoutMs = defaultBusyTimeoutMs;
};

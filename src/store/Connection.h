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

    // Opens an existing file (never creates one) and checks the key by
    // reading the names of its tables.
    void open(const QString& path, const QString& password);
    // Creates a new file keyed with the password; fails if it exists.
    void create(const QString& path, const QString& password);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    sqlite3* handle() const { return m_db; }
    QString path() const { return m_path; }
    // The tables the file held when it was opened.
    QStringList tables() const { return m_tables; }
    // The longest LIKE pattern the engine accepts, in bytes of UTF-8.
    int likePatternLimit() const;

    void exec(const QString& sql);
    QString lastError() const;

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

    sqlite3* m_db = nullptr;
    QString m_path;
    QStringList m_tables;
    int m_busyTimeoutMs = defaultBusyTimeoutMs;
};

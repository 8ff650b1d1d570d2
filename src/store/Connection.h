#pragma once

#include <QString>

struct sqlite3;

// One open, keyed SQLCipher database file. Every failure is an AppError
// carrying the engine's message; the password never appears in one.
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing file (never creates one) and checks the key.
    void open(const QString& path, const QString& password);
    // Creates a new file keyed with the password; fails if it exists.
    void create(const QString& path, const QString& password);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    sqlite3* handle() const { return m_db; }
    QString path() const { return m_path; }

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
};

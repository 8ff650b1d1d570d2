#pragma once

#include "store/Connection.h"

#include <QString>
#include <exception>
#include <thread>

class Database;

// Opens the database file on a worker thread. Keying it derives the key from
// the password with many rounds of hashing, tens of milliseconds of CPU that
// the window's start need not wait for: the program starts this before it
// builds the window, and the window takes the connection over when it opens
// the database, after its first show, exactly as it opened it before.
class DatabaseOpening {
public:
    // Starts at once; `path` is the database file.
    DatabaseOpening(const QString& path, const QString& password);
    // Waits for the worker, so that it never outlives the connection.
    ~DatabaseOpening();
    DatabaseOpening(const DatabaseOpening&) = delete;
    DatabaseOpening& operator=(const DatabaseOpening&) = delete;

    // Waits for the worker, then opens `db` over its connection. Throws what
    // opening threw (a DatabaseOpenError, say), as Database::open would.
    // Once only: a second call finds no connection and throws an AppError.
    void finishInto(Database& db);

private:
    void wait();

    Connection m_connection;
    std::exception_ptr m_failure;
    bool m_finished = false;
    std::thread m_worker;
};

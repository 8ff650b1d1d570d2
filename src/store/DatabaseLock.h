#pragma once

#include <QString>

// The mark that a window works on a database file: an advisory lock (flock)
// on a lock file beside it, held for the window's lifetime. The system drops
// it when the process ends in any way, killed included, so a window that
// died never keeps the next one from writing. The lock file itself stays (an
// empty file); removing it could let two windows lock two different files.
class DatabaseLock {
public:
    enum class Outcome {
        Acquired,      // this window may write
        HeldElsewhere, // another window works on the file
        Unavailable,   // no lock file can be made here (a read-only folder, say)
    };

    DatabaseLock() = default;
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    static QString lockPathFor(const QString& databasePath);

    // Tries once, without waiting. A lock already held is released first.
    Outcome acquire(const QString& databasePath);
    bool isHeld() const { return m_fd >= 0; }
    void release();

private:
    int m_fd = -1;
};

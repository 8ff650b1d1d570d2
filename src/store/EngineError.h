#pragma once

#include "common/AppError.h"

struct sqlite3;

// A failure the database engine reported. The engine's result code is mapped
// here, in one place, to what it means for the user: the window shows that in
// Chinese with what to do, the command line prints it in English, and the
// engine's own words ("database is locked") stay as the detail.
class EngineError : public AppError {
public:
    enum class Cause {
        InUse,      // SQLITE_BUSY, SQLITE_LOCKED: another program holds the file
        DiskFull,   // SQLITE_FULL
        Damaged,    // SQLITE_CORRUPT, SQLITE_NOTADB
        ReadOnly,   // SQLITE_READONLY, SQLITE_PERM
        ReadWrite,  // SQLITE_IOERR: the disk or the device failed
        CannotOpen, // SQLITE_CANTOPEN
        Other,      // anything else: the engine's words are all there is
    };

    EngineError(int resultCode, const QString& engineWords);
    // The same for a failure writing `file` (a full disk, a read-only file,
    // an I/O error), named in both languages with the system's reason.
    EngineError(int resultCode, const QString& engineWords, const QString& file,
                const QString& systemReason);
    // The error of the last call on `db` that returned `resultCode`; a write
    // failure names the database file and the system's reason.
    static EngineError fromHandle(sqlite3* db, int resultCode);

    static Cause causeOf(int resultCode);
    static QString chineseText(Cause cause);
    static QString englishText(Cause cause);

    Cause cause() const { return m_cause; }
    int resultCode() const { return m_resultCode; }
    const QString& engineWords() const { return m_engineWords; }
    const QString& file() const { return m_file; } // empty when not known

    QString shownText() const override;
    QString detail() const override;

private:
    int m_resultCode;
    Cause m_cause;
    QString m_engineWords;
    QString m_file;
};

#pragma once

#include "common/AppError.h"

#include <QString>

// A restore refused: the English message for the command line, the Chinese
// text for the window's box.
class RestoreError : public AppError {
public:
    enum class Reason { NoFile, DoesNotOpen, NotOurs, Damaged, SameFile, InUse };
    RestoreError(Reason reason, const QString& file, const QString& message,
                 const QString& detail = QString())
        : AppError(message), m_reason(reason), m_file(file), m_detail(detail)
    {
    }
    Reason reason() const { return m_reason; }
    QString shownText() const override;
    QString detail() const override { return m_detail; }

private:
    Reason m_reason;
    QString m_file;
    QString m_detail;
};

// Puts a backup in the database file's place. The chosen file must open with
// the settings' password, hold the five tables and pass the engine's
// quick_check; then the current file is backed up (Backups::Command::restore)
// and replaced by the chosen file's bytes through FileReplacer, while this
// process holds the engine's write lock on the current file, so no other
// program's transaction is half done at the rename. A window open on the file
// notices that the file at the path is another one (Database::fileReplaced)
// and opens it again. Refused, with the reason and nothing changed, while
// another window holds the write lock (DatabaseLock).
namespace Restore {

// Throws AppError saying why `source` cannot be restored.
void check(const QString& source, const QString& password);

struct Done {
    QString safetyBackup; // the backup of the file that was replaced; empty when there was none
};
// `callerHoldsLock`: the caller is the window that holds the DatabaseLock.
Done run(const QString& databasePath, const QString& password, const QString& source,
         bool callerHoldsLock = false);

} // namespace Restore

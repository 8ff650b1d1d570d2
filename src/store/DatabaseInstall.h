#pragma once

#include "common/AppError.h"

#include <QString>

// Puts a database file the user was given (or the demo database) into the
// database folder as vedosys.gdb, for a first start that finds none there.
// The file is copied, never moved: the original stays where it was. The copy
// goes through FileReplacer (a temporary file in the folder, renamed only when
// complete) and is then opened with the configured password; a copy that does
// not open is removed again, so the folder is left as it was found.
namespace DatabaseInstall {

// Why installing failed. The message is English and names the file; callers
// that speak to the user in another language choose their own text by reason().
class Error : public AppError {
public:
    enum class Reason {
        SourceUnreadable, // missing, or cannot be read
        SourceNotFile,    // a folder, device, FIFO or socket
        TargetExists,     // the folder already holds a vedosys.gdb: never replaced
        FolderFailed,     // the folder cannot be made
        CopyFailed,       // writing the copy failed (disk full, say)
        NotOpenable,      // not a database of this program, or another password
    };
    Error(Reason reason, const QString& message) : AppError(message), m_reason(reason) {}
    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};

// The path the installed file takes in `folder`.
QString targetIn(const QString& folder);

// True when `folder` holds no entry named vedosys.gdb at all (not even a
// broken link): the case for a first start.
bool isMissingIn(const QString& folder);

// Copies `source` to `folder`/vedosys.gdb, making the folder if needed, and
// checks that the copy opens with `password`. Throws Error.
void install(const QString& source, const QString& folder, const QString& password);

} // namespace DatabaseInstall

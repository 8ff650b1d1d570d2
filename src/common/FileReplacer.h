#pragma once

#include "common/FileError.h"

#include <QString>
#include <memory>

class QIODevice;

// Creates or replaces one file so that nothing the user had is lost: the new
// content goes into a temporary file in a private folder of ours inside the
// target's folder (TemporaryFolder: mode 0700, used through its descriptor)
// and takes the target's name only when every write, the final flush, fsync
// and close have succeeded. Until then an existing file stays byte for byte
// as it was; on any failure, or when the replacer is destroyed without
// commit(), the temporary file and its folder are removed. Leftovers of
// killed runs in the target's folder are removed first (see TemporaryFolder).
//
// The durable order: fsync of the temporary file, rename over the target,
// fsync of the folder. The temporary file is never reached through a name in
// the target's folder once made: another user who may write there cannot
// swap it, or its folder, for a link to a file of theirs or ours.
//
// The target must be a regular file or not exist yet. A device node, FIFO,
// socket or folder is refused and left alone. A symbolic link to a regular
// file is written through: the link stays and the file it points to is
// replaced, in that file's folder, as an editor saving through a link does
// (replacing the link itself would silently cut it off from its file). An
// existing file the user may not write is refused, not replaced behind its
// permissions; a replacement keeps the old file's permission bits (and its
// owner, where the system allows), a new file gets 0666 less the umask.
//
// Two faces: device() for writers that stream into a QIODevice, and
// temporaryPath() for a library that opens (or creates) its output by name:
// a path through this process's descriptor of the private folder
// (/proc/self/fd/N/...), which no rename in the target's folder can redirect.
// Errors are FileError; their texts name the path the user gave, never the
// temporary name, with the system's reason.
//
// Not QSaveFile, which covers only part of this: it is a QIODevice alone and
// keeps its temporary's name to itself, so the writers that open their output
// by name (libxlsxwriter, SQLite, QPrinter) cannot use it; its temporary lives
// directly in the target's folder and is renamed over the target by name
// there; commit() ignores a failed fsync of the file and does not sync the
// folder, so the rename may not outlast a power cut; of an existing file it
// keeps the permissions but not the owner; of the target's kinds it refuses
// only a folder (a FIFO or a device node would be replaced).
class FileReplacer {
public:
    // Checks the target and creates the temporary file. Throws FileError
    // (stage Create): "Cannot create file "<path>". <reason>".
    explicit FileReplacer(const QString& path);
    ~FileReplacer();
    FileReplacer(const FileReplacer&) = delete;
    FileReplacer& operator=(const FileReplacer&) = delete;

    // Open for writing, buffered. A failed write returns -1 and is remembered:
    // commit() then fails even when the writer ignored the return value.
    QIODevice& device();

    // The temporary file's path, for a library that writes by name. The path
    // names no file yet: the library creates it (SQLite refuses to open a
    // file it did not make as a new database). Nothing may be written
    // through device() once this has been asked for.
    QString temporaryPath();

    // Flush, fsync, close, rename over the target, fsync the folder. Throws
    // FileError: stage Write "Cannot write file "<path>". <reason>", stage
    // Replace "Cannot replace file "<path>". <reason>", or stage Create when
    // the target was swapped for something that is not a regular file.
    void commit();

    // True after a write through device() failed.
    bool hasWriteError() const;
    // A stage Write error for the first failed write, with `message` as its
    // text; an empty one gives "Cannot write file "<path>". <reason>".
    FileError writeError(const QString& message = QString()) const;

    // The path as the user gave it.
    const QString& path() const;

    // The calls that make a replacement durable, in the order commit() makes
    // them. A test replaces them with recorders that call through.
    struct SystemCalls {
        int (*fsync)(int fd);
        int (*renameat)(int fromFolder, const char* from, int toFolder, const char* to);
    };
    static SystemCalls systemCalls();
    static void setSystemCalls(const SystemCalls& calls);

    struct State;

private:
    std::unique_ptr<State> d;
};

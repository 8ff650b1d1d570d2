#include "store/DatabaseInstall.h"

#include "common/FileError.h"
#include "common/FileReplacer.h"
#include "store/Connection.h"
#include "store/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DatabaseInstall {

namespace {

using Reason = Error::Reason;

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// An open descriptor of the source, closed on every way out.
struct SourceFile {
    int fd = -1;
    ~SourceFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Opens `path` for reading without blocking (a FIFO would wait for a writer)
// and checks what was opened, not what the name pointed to a moment before.
void openSource(const QString& path, SourceFile& file)
{
    const QByteArray name = QFile::encodeName(path);
    file.fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file.fd < 0) {
        const int error = errno;
        if (error == EISDIR)
            throw Error(Reason::SourceNotFile,
                        QStringLiteral("\"%1\" is not a regular file").arg(shown(path)));
        throw Error(Reason::SourceUnreadable,
                    QCoreApplication::translate("vedosys-cli", "Cannot read \"%1\". %2")
                        .arg(shown(path), QString::fromLocal8Bit(strerror(error))));
    }
    struct stat st = {};
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw Error(Reason::SourceNotFile,
                    QStringLiteral("\"%1\" is not a regular file").arg(shown(path)));
}

void copyInto(int fd, const QString& source, FileReplacer& target)
{
    QIODevice& out = target.device();
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw Error(Reason::SourceUnreadable,
                        QCoreApplication::translate("vedosys-cli", "Cannot read \"%1\". %2")
                            .arg(shown(source), QString::fromLocal8Bit(strerror(errno))));
        }
        if (out.write(buffer, n) != n || target.hasWriteError())
            throw Error(Reason::CopyFailed, target.writeError().message());
    }
}

void refuseExisting(const QString& target)
{
    if (!isMissingIn(QFileInfo(target).path()))
        throw Error(Reason::TargetExists,
                    QStringLiteral("\"%1\" already exists; it is not replaced").arg(shown(target)));
}

} // namespace

QString targetIn(const QString& folder)
{
    return Database::pathIn(folder);
}

bool isMissingIn(const QString& folder)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(targetIn(folder)).constData(), &st) != 0 && errno == ENOENT;
}

void install(const QString& source, const QString& folder, const QString& password)
{
    const QString target = targetIn(folder);
    SourceFile file;
    openSource(source, file);
    refuseExisting(target);
    if (!QDir().mkpath(folder))
        throw Error(Reason::FolderFailed,
                    QCoreApplication::translate("vedosys-cli", "Cannot create the folder \"%1\"")
                        .arg(shown(folder)));
    try {
        FileReplacer replacer(target);
        copyInto(file.fd, source, replacer);
        // Checked again just before the rename: a file that appeared meanwhile
        // is somebody's database and stays.
        refuseExisting(target);
        replacer.commit();
    } catch (const FileError& e) {
        throw Error(Reason::CopyFailed, e.message());
    }
    // Opened once as the window will open it; a copy it could not use is
    // taken away again (it is ours, made a moment ago).
    try {
        Connection check;
        check.open(target, password);
        QStringList missing;
        for (const QString& table : Database::tableNames())
            if (!check.tables().contains(table, Qt::CaseInsensitive))
                missing << table;
        if (!missing.isEmpty())
            throw AppError(QCoreApplication::translate("vedosys-cli", "no table %1")
                               .arg(missing.join(QStringLiteral(", "))));
    } catch (const AppError& e) {
        QFile::remove(target);
        throw Error(Reason::NotOpenable,
                    QStringLiteral("\"%1\" does not open as a database of this program with the "
                                   "configured password (%2)")
                        .arg(shown(source), e.message()));
    }
}

} // namespace DatabaseInstall

#include "common/FileReplacer.h"

#include "common/LocalPath.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype bufferSize = 64 * 1024;
// Room left in a file name for the dot and the suffix of the temporary name.
constexpr qsizetype maxBaseBytes = NAME_MAX - 32;

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString notRegularReason()
{
    return QStringLiteral("Not a regular file");
}

// Writes all of `size` bytes, going on after partial writes and interrupts.
// Returns 0 or the errno of the failure.
int writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC; // no progress and no error: the file system is full
        data += n;
        size -= n;
    }
    return 0;
}

// The file name part of `path` for the temporary name, cut on a character
// boundary so that the name stays within NAME_MAX.
QByteArray temporaryBase(const QString& fileName)
{
    QString base = fileName;
    QByteArray bytes = QFile::encodeName(base);
    while (bytes.size() > maxBaseBytes && !base.isEmpty()) {
        base.chop(1);
        bytes = QFile::encodeName(base);
    }
    return bytes;
}

} // namespace

struct FileReplacer::State {
    QString userPath;     // as given, for messages
    QByteArray target;    // what the rename replaces (a link's file when writing through)
    QByteArray folder;    // the target's folder
    QByteArray temporary; // the temporary file
    int fd = -1;
    bool committed = false;
    bool byName = false; // temporaryPath() handed out
    int writeErrno = 0;  // first failed write through the device
    QByteArray buffer;
    std::unique_ptr<QIODevice> device;

    FileError error(FileError::Stage stage, const QString& reason) const
    {
        const QString shown = QDir::toNativeSeparators(userPath);
        QString text;
        switch (stage) {
        case FileError::Stage::Create:
            text = QStringLiteral("Cannot create file \"%1\". %2").arg(shown, reason);
            break;
        case FileError::Stage::Write:
            text = QStringLiteral("Cannot write file \"%1\". %2").arg(shown, reason);
            break;
        case FileError::Stage::Replace:
            text = QStringLiteral("Cannot replace file \"%1\". %2").arg(shown, reason);
            break;
        }
        return FileError(text, stage, userPath, reason);
    }

    bool flushBuffer()
    {
        if (buffer.isEmpty() || writeErrno != 0)
            return writeErrno == 0;
        writeErrno = writeAll(fd, buffer.constData(), buffer.size());
        buffer.clear();
        return writeErrno == 0;
    }

    void removeTemporary()
    {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
        if (!committed && !temporary.isEmpty())
            ::unlink(temporary.constData());
    }
};

namespace {

// The QIODevice face: buffers writes and hands them to the temporary file.
class ReplacerDevice : public QIODevice {
public:
    explicit ReplacerDevice(FileReplacer::State& state) : m_state(state)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_state.writeErrno != 0 || m_state.fd < 0)
            return -1;
        if (m_state.buffer.size() + size > bufferSize && !m_state.flushBuffer())
            return -1;
        if (size >= bufferSize) {
            m_state.writeErrno = writeAll(m_state.fd, data, size);
            return m_state.writeErrno == 0 ? size : -1;
        }
        m_state.buffer.append(data, size);
        return size;
    }

private:
    FileReplacer::State& m_state;
};

} // namespace

FileReplacer::FileReplacer(const QString& path) : d(std::make_unique<State>())
{
    d->userPath = path;
    const QByteArray given = LocalPath::encode(path); // bytes that are not UTF-8 kept
    if (given.isEmpty())
        throw d->error(FileError::Stage::Create, systemReason(ENOENT));
    if (given.endsWith('/'))
        throw d->error(FileError::Stage::Create, systemReason(EISDIR));

    d->target = given;
    struct stat st;
    bool exists = ::lstat(given.constData(), &st) == 0;
    if (!exists && errno != ENOENT)
        throw d->error(FileError::Stage::Create, systemReason(errno));
    if (exists && S_ISLNK(st.st_mode)) {
        // Write through the link: its file is replaced and the link kept.
        char* real = ::realpath(given.constData(), nullptr);
        if (!real)
            throw d->error(FileError::Stage::Create, systemReason(errno));
        d->target = QByteArray(real);
        std::free(real);
        if (::lstat(d->target.constData(), &st) != 0)
            throw d->error(FileError::Stage::Create, systemReason(errno));
    }
    if (exists) {
        if (S_ISDIR(st.st_mode))
            throw d->error(FileError::Stage::Create, systemReason(EISDIR));
        if (!S_ISREG(st.st_mode))
            throw d->error(FileError::Stage::Create, notRegularReason());
        // A file the user may not write is not replaced behind its back
        // through the folder's permissions.
        if (::access(d->target.constData(), W_OK) != 0)
            throw d->error(FileError::Stage::Create, systemReason(errno));
    }

    const qsizetype slash = d->target.lastIndexOf('/');
    d->folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : d->target.left(slash);
    const QString fileName = QFile::decodeName(d->target.mid(slash + 1));
    const QByteArray prefix = (slash < 0 ? QByteArray() : d->target.left(slash + 1)) + '.' +
                              temporaryBase(fileName) + ".vedosys-";

    for (int attempt = 0; attempt < 100 && d->fd < 0; ++attempt) {
        const QByteArray candidate =
            prefix + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        // 0666: the umask makes it what any new file of the user would be.
        d->fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (d->fd >= 0)
            d->temporary = candidate;
        else if (errno != EEXIST)
            throw d->error(FileError::Stage::Create, systemReason(errno));
    }
    if (d->fd < 0)
        throw d->error(FileError::Stage::Create, systemReason(EEXIST));

    if (exists) {
        // Only root may give a file away; anyone else keeps the file as theirs.
        if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
            if (::fchown(d->fd, st.st_uid, st.st_gid) != 0) {
                // Not permitted: the replacement belongs to the user who wrote it.
            }
        }
        // Before any data goes in, so a private file never is readable by others.
        if (::fchmod(d->fd, st.st_mode & 07777) != 0) {
            const int error = errno;
            d->removeTemporary();
            throw d->error(FileError::Stage::Create, systemReason(error));
        }
    }
    d->device = std::make_unique<ReplacerDevice>(*d);
}

FileReplacer::~FileReplacer()
{
    d->removeTemporary();
}

QIODevice& FileReplacer::device()
{
    return *d->device;
}

QString FileReplacer::temporaryPath()
{
    if (!d->byName) {
        // The library opens the file itself; ours is reopened in commit().
        d->byName = true;
        d->device->close();
        if (d->fd >= 0)
            ::close(d->fd);
        d->fd = -1;
    }
    return QFile::decodeName(d->temporary);
}

bool FileReplacer::hasWriteError() const
{
    return d->writeErrno != 0;
}

FileError FileReplacer::writeError(const QString& message) const
{
    // Without a failed write of ours, a writer that owns its writes found
    // the file short (see PdfFile::isComplete()).
    const QString reason = d->writeErrno != 0
                               ? systemReason(d->writeErrno)
                               : QStringLiteral("The file was not written completely");
    if (message.isEmpty())
        return d->error(FileError::Stage::Write, reason);
    return FileError(message, FileError::Stage::Write, d->userPath, reason);
}

const QString& FileReplacer::path() const
{
    return d->userPath;
}

void FileReplacer::commit()
{
    if (d->committed)
        return;
    // Any failure below leaves the target untouched; the temporary file goes.
    const auto fail = [this](FileError::Stage stage, int error) {
        d->removeTemporary();
        return d->error(stage, systemReason(error));
    };

    if (!d->flushBuffer())
        throw fail(FileError::Stage::Write, d->writeErrno);
    if (d->byName) {
        d->fd = ::open(d->temporary.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        if (d->fd < 0)
            throw fail(FileError::Stage::Write, errno);
    }
    if (::fsync(d->fd) != 0)
        throw fail(FileError::Stage::Write, errno);
    const int fd = d->fd;
    d->fd = -1;
    // close() may report the last write's failure (network file systems).
    if (::close(fd) != 0)
        throw fail(FileError::Stage::Write, errno);
    d->device->close();

    // Something may have taken the target's place while we wrote.
    struct stat st;
    if (::lstat(d->target.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        d->removeTemporary();
        throw d->error(FileError::Stage::Create,
                       S_ISDIR(st.st_mode) ? systemReason(EISDIR) : notRegularReason());
    }
    if (::rename(d->temporary.constData(), d->target.constData()) != 0)
        throw fail(FileError::Stage::Replace, errno);
    d->committed = true;

    // The rename lives in the folder: only the folder's fsync makes it last.
    const int dir = ::open(d->folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        throw d->error(FileError::Stage::Write, systemReason(errno));
    const int synced = ::fsync(dir) == 0 ? 0 : errno;
    ::close(dir);
    // Some file systems cannot sync a folder at all; that is no failure of ours.
    if (synced != 0 && synced != EINVAL && synced != EROFS)
        throw d->error(FileError::Stage::Write, systemReason(synced));
}

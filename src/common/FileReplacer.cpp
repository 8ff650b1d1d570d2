#include "common/FileReplacer.h"

#include "common/LocalPath.h"
#include "common/TemporaryFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QList>
#include <QRandomGenerator>

#include <algorithm>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype bufferSize = qsizetype(64) * 1024;
// Room left in a file name for the dot and the suffix of the private
// folder's name (".vedosys-<pid>-<start>-<random>").
constexpr qsizetype maxBaseBytes = NAME_MAX - 64;

// The durable steps go through these, so that a test can record their order.
FileReplacer::SystemCalls calls = {::fsync, ::renameat};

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

// A path with its links resolved, as realpath() gives it, or why not.
struct Resolved {
    QByteArray path;
    int error = 0;
    QByteArray refusedLink; // a link met that is not followed
};

QList<QByteArray> components(const QByteArray& path)
{
    QList<QByteArray> parts;
    for (const QByteArray& part : path.split('/')) {
        if (!part.isEmpty() && part != ".")
            parts.append(part);
    }
    return parts;
}

// Whether a link may be followed: the user's own links, and those of the
// owner of the file they point to (the system's own links, a colleague's link
// to a file of theirs). Another user who may write into a shared folder could
// otherwise point a name there at a file of ours, and a write through it would
// replace that file; the kernel's protected-symlinks rule holds this in sticky
// folders only, here it holds in every folder.
bool mayFollow(const struct stat& link, const QByteArray& linkPath)
{
    if (link.st_uid == ::geteuid())
        return true;
    struct stat st;
    return ::stat(linkPath.constData(), &st) == 0 && link.st_uid == st.st_uid;
}

// Resolves every link of `path` (which must exist), checking each link met
// with mayFollow().
Resolved resolveLinks(const QByteArray& path)
{
    Resolved r;
    QList<QByteArray> pending = components(path);
    QByteArray resolved; // absolute, without links; "" is the root
    if (!path.startsWith('/')) {
        char* cwd = ::getcwd(nullptr, 0);
        if (!cwd) {
            r.error = errno;
            return r;
        }
        resolved = cwd;
        std::free(cwd);
        if (resolved == "/")
            resolved.clear();
    }
    int links = 0;
    while (!pending.isEmpty()) {
        const QByteArray part = pending.takeFirst();
        if (part == "..") {
            resolved.truncate(std::max<qsizetype>(resolved.lastIndexOf('/'), 0));
            continue;
        }
        const QByteArray candidate = resolved + '/' + part;
        struct stat st;
        if (::lstat(candidate.constData(), &st) != 0) {
            r.error = errno;
            return r;
        }
        if (!S_ISLNK(st.st_mode)) {
            if (!pending.isEmpty() && !S_ISDIR(st.st_mode)) {
                r.error = ENOTDIR;
                return r;
            }
            resolved = candidate;
            continue;
        }
        if (++links > 40) {
            r.error = ELOOP;
            return r;
        }
        if (!mayFollow(st, candidate)) {
            r.refusedLink = candidate;
            return r;
        }
        QByteArray text(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(candidate.constData(), text.data(), size_t(text.size()));
        if (n < 0) {
            r.error = errno;
            return r;
        }
        text.truncate(n);
        if (text.startsWith('/'))
            resolved.clear();
        pending = components(text) + pending;
    }
    r.path = resolved.isEmpty() ? QByteArray("/") : resolved;
    return r;
}

} // namespace

struct FileReplacer::State {
    QString userPath;      // as given, for messages
    QByteArray target;     // what the rename replaces (a link's file when writing through)
    QByteArray folder;     // the target's folder
    QByteArray targetName; // the target's name in its folder
    int folderFd = -1;
    QByteArray privateName; // our private folder, in the target's folder
    int privateFd = -1;
    QByteArray fileName; // the temporary file, in the private folder
    int fd = -1;
    bool replacing = false; // an existing file: keep its mode and owner
    struct stat old = {};
    mode_t newFileMode = 0644; // what a new file of the user gets (0666 less the umask)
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
            text = QCoreApplication::translate("vedosys-cli", "Cannot create file \"%1\". %2")
                       .arg(shown, reason);
            break;
        case FileError::Stage::Write:
            text = QCoreApplication::translate("vedosys-cli", "Cannot write file \"%1\". %2")
                       .arg(shown, reason);
            break;
        case FileError::Stage::Replace:
            text = QCoreApplication::translate("vedosys-cli", "Cannot replace file \"%1\". %2")
                       .arg(shown, reason);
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

    // Closes everything and removes the private folder with whatever is
    // still in it (all of it, unless the file was renamed out).
    void release()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        if (privateFd >= 0)
            TemporaryFolder::removeOwn(folderFd, privateName, privateFd);
        privateFd = -1;
        if (folderFd >= 0)
            ::close(folderFd);
        folderFd = -1;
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
        const Resolved real = resolveLinks(given);
        if (!real.refusedLink.isEmpty())
            throw d->error(FileError::Stage::Create,
                           QCoreApplication::translate(
                               "vedosys-cli", "The link \"%1\" belongs to another user; it is not "
                                              "followed")
                               .arg(LocalPath::decode(real.refusedLink)));
        if (real.error != 0)
            throw d->error(FileError::Stage::Create, systemReason(real.error));
        d->target = real.path;
        if (::lstat(d->target.constData(), &st) != 0)
            throw d->error(FileError::Stage::Create, systemReason(errno));
    } else {
        // A link among the folders is followed only when its owner may be trusted.
        const qsizetype slash = given.lastIndexOf('/');
        if (slash > 0) {
            const Resolved folder = resolveLinks(given.left(slash));
            if (!folder.refusedLink.isEmpty())
                throw d->error(FileError::Stage::Create,
                               QCoreApplication::translate(
                                   "vedosys-cli", "The link \"%1\" belongs to another user; it is "
                                                  "not followed")
                                   .arg(LocalPath::decode(folder.refusedLink)));
        }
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
        d->replacing = true;
        d->old = st;
    }

    const qsizetype slash = d->target.lastIndexOf('/');
    d->folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : d->target.left(slash);
    d->targetName = d->target.mid(slash + 1);
    const auto fail = [this](int error) {
        d->release();
        return d->error(FileError::Stage::Create, systemReason(error));
    };
    d->folderFd = ::open(d->folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d->folderFd < 0)
        throw fail(errno);
    TemporaryFolder::removeLeftovers(d->folderFd);
    d->privateFd = TemporaryFolder::create(
        d->folderFd, temporaryBase(QFile::decodeName(d->targetName)), &d->privateName);
    if (d->privateFd < 0)
        throw fail(errno);

    d->fileName = "file-" + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
    // 0666: the umask makes it what any new file of the user would be.
    d->fd = ::openat(d->privateFd, d->fileName.constData(),
                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (d->fd < 0 || ::fstat(d->fd, &st) != 0)
        throw fail(errno);
    d->newFileMode = st.st_mode & 07777;
    d->device = std::make_unique<ReplacerDevice>(*d);
}

FileReplacer::~FileReplacer()
{
    d->release();
}

QIODevice& FileReplacer::device()
{
    return *d->device;
}

QString FileReplacer::temporaryPath()
{
    if (!d->byName) {
        // The library makes the file itself, in our private folder.
        d->byName = true;
        d->device->close();
        if (d->fd >= 0)
            ::close(d->fd);
        d->fd = -1;
        ::unlinkat(d->privateFd, d->fileName.constData(), 0);
    }
    // Through our descriptor of the folder: no name in the target's folder is
    // looked up, so nothing put there in the meantime can redirect the file.
    const QByteArray throughDescriptor = "/proc/self/fd/" + QByteArray::number(d->privateFd);
    struct stat viaProc, ours;
    if (::stat(throughDescriptor.constData(), &viaProc) == 0 && ::fstat(d->privateFd, &ours) == 0 &&
        viaProc.st_ino == ours.st_ino && viaProc.st_dev == ours.st_dev)
        return QFile::decodeName(throughDescriptor + '/' + d->fileName);
    // Without /proc: by name, still inside the folder only we may change.
    return QFile::decodeName(d->folder + '/' + d->privateName + '/' + d->fileName);
}

bool FileReplacer::hasWriteError() const
{
    return d->writeErrno != 0;
}

FileError FileReplacer::writeError(const QString& message) const
{
    // Without a failed write of ours, a writer that owns its writes found
    // the file short (see PdfFile::isComplete()).
    const QString reason =
        d->writeErrno != 0
            ? systemReason(d->writeErrno)
            : QCoreApplication::translate("vedosys-cli", "The file was not written completely");
    if (message.isEmpty())
        return d->error(FileError::Stage::Write, reason);
    return FileError(message, FileError::Stage::Write, d->userPath, reason);
}

const QString& FileReplacer::path() const
{
    return d->userPath;
}

FileReplacer::SystemCalls FileReplacer::systemCalls()
{
    return calls;
}

void FileReplacer::setSystemCalls(const SystemCalls& replacement)
{
    calls = replacement;
}

void FileReplacer::commit()
{
    if (d->committed)
        return;
    // Any failure below leaves the target untouched; the temporary file goes.
    const auto fail = [this](FileError::Stage stage, int error) {
        d->release();
        return d->error(stage, systemReason(error));
    };

    if (!d->flushBuffer())
        throw fail(FileError::Stage::Write, d->writeErrno);
    if (d->byName) {
        // What the library made in our folder, which only we can write.
        d->fd = ::openat(d->privateFd, d->fileName.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st;
        if (d->fd < 0 || ::fstat(d->fd, &st) != 0)
            throw fail(FileError::Stage::Write, errno);
        if (!S_ISREG(st.st_mode))
            throw fail(FileError::Stage::Write, EINVAL);
    }
    // The old file's owner (only root may give a file away; anyone else's
    // replacement stays theirs) and mode; a new file's mode from the umask.
    if (d->replacing && (d->old.st_uid != ::geteuid() || d->old.st_gid != ::getegid())) {
        if (::fchown(d->fd, d->old.st_uid, d->old.st_gid) != 0) {
            // Not permitted: the replacement belongs to the user who wrote it.
        }
    }
    if (::fchmod(d->fd, d->replacing ? d->old.st_mode & 07777 : d->newFileMode) != 0)
        throw fail(FileError::Stage::Write, errno);
    if (calls.fsync(d->fd) != 0)
        throw fail(FileError::Stage::Write, errno);
    const int fd = d->fd;
    d->fd = -1;
    // close() may report the last write's failure (network file systems).
    if (::close(fd) != 0)
        throw fail(FileError::Stage::Write, errno);
    d->device->close();

    // Something may have taken the target's place while we wrote.
    struct stat st;
    if (::fstatat(d->folderFd, d->targetName.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(st.st_mode)) {
        d->release();
        throw d->error(FileError::Stage::Create,
                       S_ISDIR(st.st_mode) ? systemReason(EISDIR) : notRegularReason());
    }
    if (calls.renameat(d->privateFd, d->fileName.constData(), d->folderFd,
                       d->targetName.constData()) != 0)
        throw fail(FileError::Stage::Replace, errno);
    d->committed = true;

    // The rename lives in the folder: only the folder's fsync makes it last.
    TemporaryFolder::removeOwn(d->folderFd, d->privateName, d->privateFd);
    d->privateFd = -1;
    const int synced = calls.fsync(d->folderFd) == 0 ? 0 : errno;
    d->release();
    // Some file systems cannot sync a folder at all; that is no failure of ours.
    if (synced != 0 && synced != EINVAL && synced != EROFS)
        throw d->error(FileError::Stage::Write, systemReason(synced));
}

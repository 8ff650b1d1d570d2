#include "common/TemporaryFolder.h"

#include "common/LocalPath.h"

#include <QList>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TemporaryFolder {
namespace {

const QByteArray marker = QByteArrayLiteral(".vedosys-");
const QByteArray legacyMarker = QByteArrayLiteral(".makedb-");

bool isDigits(const QByteArray& text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The start time of process `pid` from its /proc/<pid>/stat: the 22nd field,
// counted after the command name in parentheses (which may hold anything).
// -1: no such process; -2: /proc does not tell.
qint64 startTimeOf(qint64 pid)
{
    const QByteArray path = "/proc/" + QByteArray::number(pid) + "/stat";
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ESRCH ? -1 : -2;
    char buffer[1024];
    const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (n <= 0)
        return -1; // the process ended while we read
    const QByteArray stat(buffer, n);
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return -2;
    const QList<QByteArray> fields = stat.mid(close + 1).simplified().split(' ');
    constexpr int startField = 22 - 3; // fields from the 3rd on
    if (fields.size() <= startField || !isDigits(fields[startField]))
        return -2;
    return fields[startField].toLongLong();
}

bool procShowsProcesses()
{
    static const bool shows = ::access("/proc/self/stat", R_OK) == 0;
    return shows;
}

// Names in the folder, read before anything is removed from it.
QList<QByteArray> namesIn(int folderFd)
{
    QList<QByteArray> names;
    const int scan = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (scan < 0)
        return names;
    DIR* dir = ::fdopendir(scan);
    if (!dir) {
        ::close(scan);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    ::closedir(dir);
    return names;
}

// ".<name>.makedb-<pid>.tmp" or its "-journal": the pid, or 0.
qint64 legacyBuildOwner(const QByteArray& name)
{
    const qsizetype at = name.lastIndexOf(legacyMarker);
    if (!name.startsWith('.') || at <= 0)
        return 0;
    QByteArray rest = name.mid(at + legacyMarker.size());
    if (rest.endsWith("-journal"))
        rest.chop(8);
    if (!rest.endsWith(".tmp"))
        return 0;
    rest.chop(4);
    return isDigits(rest) ? rest.toLongLong() : 0;
}

bool ownedByUs(int folderFd, const QByteArray& name, mode_t type)
{
    struct stat st;
    return ::fstatat(folderFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           (st.st_mode & S_IFMT) == type && st.st_uid == ::geteuid();
}

} // namespace

Owner processOwner(qint64 pid)
{
    Owner owner;
    owner.pid = pid;
    const qint64 start = startTimeOf(pid);
    owner.startTime = start >= 0 ? quint64(start) : 0;
    return owner;
}

Owner self()
{
    static const Owner me = processOwner(::getpid());
    // A forked child is another process: its own id, its own start.
    return me.pid == ::getpid() ? me : processOwner(::getpid());
}

bool runs(const Owner& owner)
{
    if (owner.pid <= 0)
        return false;
    const qint64 start = startTimeOf(owner.pid);
    if (start == -1 && procShowsProcesses())
        return false;
    if (start >= 0 && owner.startTime != 0)
        return quint64(start) == owner.startTime; // another start: the id was reused
    // /proc does not tell: only "no such process" says it is gone.
    return ::kill(pid_t(owner.pid), 0) == 0 || errno != ESRCH;
}

QByteArray nameFor(const QByteArray& base, const Owner& owner, const QByteArray& random)
{
    return '.' + base + marker + QByteArray::number(owner.pid) + '-' +
           QByteArray::number(owner.startTime) + '-' + random;
}

bool ownerOf(const QByteArray& name, Owner* owner)
{
    const qsizetype at = name.lastIndexOf(marker);
    if (!name.startsWith('.') || at <= 0)
        return false;
    const QList<QByteArray> parts = name.mid(at + marker.size()).split('-');
    if (parts.size() != 3 || !isDigits(parts[0]) || !isDigits(parts[1]) || parts[2].isEmpty())
        return false;
    owner->pid = parts[0].toLongLong();
    owner->startTime = parts[1].toULongLong();
    return true;
}

int create(int folderFd, const QByteArray& base, QByteArray* name)
{
    const Owner me = self();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray candidate =
            nameFor(base, me, QByteArray::number(QRandomGenerator::system()->generate64(), 36));
        if (::mkdirat(folderFd, candidate.constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        const int fd = ::openat(folderFd, candidate.constData(),
                                O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st;
        if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
            // Swapped for another folder between making and opening it: not ours.
            const int error = fd < 0 ? errno : EEXIST;
            if (fd >= 0)
                ::close(fd);
            errno = error;
            return -1;
        }
        // An unusual umask may have taken our own rights; nobody else gets any.
        if ((st.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0) {
            const int error = errno;
            ::close(fd);
            remove(folderFd, candidate);
            errno = error;
            return -1;
        }
        *name = candidate;
        return fd;
    }
    errno = EEXIST;
    return -1;
}

void removeOwn(int folderFd, const QByteArray& name, int privateFd)
{
    if (privateFd >= 0) {
        for (const QByteArray& file : namesIn(privateFd))
            ::unlinkat(privateFd, file.constData(), 0);
        ::close(privateFd);
    }
    ::unlinkat(folderFd, name.constData(), AT_REMOVEDIR);
}

void remove(int folderFd, const QByteArray& name)
{
    removeOwn(
        folderFd, name,
        ::openat(folderFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

void removeLeftovers(int folderFd)
{
    for (const QByteArray& name : namesIn(folderFd)) {
        if (!name.startsWith('.'))
            continue;
        Owner owner;
        if (ownerOf(name, &owner)) {
            if (ownedByUs(folderFd, name, S_IFDIR) && !runs(owner))
                remove(folderFd, name);
        } else if (const qint64 pid = legacyBuildOwner(name)) {
            // These names carry no start time; our own id there is an earlier
            // process's, since this version never makes them.
            if (ownedByUs(folderFd, name, S_IFREG) &&
                (pid == qint64(::getpid()) || !runs(Owner{pid, 0})))
                ::unlinkat(folderFd, name.constData(), 0);
        }
    }
}

QString systemFolder()
{
    const QByteArray set = qgetenv("TMPDIR");
    return set.isEmpty() ? QStringLiteral("/tmp") : LocalPath::decode(set);
}

QString systemFolderText()
{
    if (qEnvironmentVariableIsEmpty("TMPDIR"))
        return QStringLiteral("the temporary folder \"/tmp\"");
    return QStringLiteral("the temporary folder \"%1\" (TMPDIR)").arg(systemFolder());
}

QString systemFolderChinese()
{
    if (qEnvironmentVariableIsEmpty("TMPDIR"))
        return QStringLiteral("临时文件夹“/tmp”");
    return QStringLiteral("临时文件夹“%1”（TMPDIR）").arg(systemFolder());
}

} // namespace TemporaryFolder

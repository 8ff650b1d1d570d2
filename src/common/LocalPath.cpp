#include "common/LocalPath.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LocalPath {
namespace {

constexpr char16_t escapeBase = 0xDC00; // byte b (0x80..0xFF) is U+DC00 + b

// The length of the valid UTF-8 sequence at `i`, or 0 when the byte there
// starts none (overlong forms, surrogates and values above U+10FFFF included).
int validSequenceAt(const QByteArray& b, qsizetype i)
{
    // Past the end this gives 0, which is no continuation byte, so a sequence cut short counts as
    // invalid.
    const auto at = [&](qsizetype k) { return k < b.size() ? uchar(b[k]) : 0; };
    const auto cont = [&](qsizetype k) { return (at(k) & 0xC0) == 0x80; };
    const uchar c = at(i);
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one above 0x9F would
        // encode a surrogate.
        const uchar lo = c == 0xE0 ? 0xA0 : 0x80;
        const uchar hi = c == 0xED ? 0x9F : 0xBF;
        return at(i + 1) >= lo && at(i + 1) <= hi && cont(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const uchar lo = c == 0xF0 ? 0x90 : 0x80;
        const uchar hi = c == 0xF4 ? 0x8F : 0xBF;
        return at(i + 1) >= lo && at(i + 1) <= hi && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}

bool isEscape(const QString& s, qsizetype i)
{
    const char16_t u = s.at(i).unicode();
    if (u < escapeBase + 0x80 || u > escapeBase + 0xFF)
        return false;
    // The low half of a valid pair is a character, not an escaped byte.
    return i == 0 || !s.at(i - 1).isHighSurrogate();
}

bool statOf(const QString& path, struct stat* st)
{
    // stat() follows links, so a dangling link counts as missing.
    return !path.isEmpty() && ::stat(encode(path).constData(), st) == 0;
}

} // namespace

QString decode(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    qsizetype runStart = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const int n = validSequenceAt(bytes, i);
        if (n > 0) {
            i += n;
            continue;
        }
        // For the bytes 61 FF 62, "a" is flushed here, FF becomes U+DCFF, and the new run starting
        // at "b" is flushed after the loop.
        out += QString::fromUtf8(bytes.constData() + runStart, i - runStart);
        out += QChar(char16_t(escapeBase + uchar(bytes[i])));
        runStart = ++i;
    }
    out += QString::fromUtf8(bytes.constData() + runStart, bytes.size() - runStart);
    return out;
}

QByteArray encode(const QString& path)
{
    QByteArray out;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!isEscape(path, i))
            continue;
        out += QStringView(path).mid(runStart, i - runStart).toUtf8();
        out += char(path.at(i).unicode() - escapeBase);
        runStart = i + 1;
    }
    out += QStringView(path).mid(runStart).toUtf8();
    return out;
}

QStringList arguments(int argc, char* argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << decode(QByteArray(argv[i]));
    return args;
}

QString currentPath()
{
    QByteArray buffer(PATH_MAX, Qt::Uninitialized);
    // ERANGE means the buffer is too small, so it doubles until past 1 MiB; any other error, such
    // as a removed directory, gives an empty string.
    while (::getcwd(buffer.data(), size_t(buffer.size())) == nullptr) {
        if (errno != ERANGE || buffer.size() > (1 << 20))
            return QString();
        buffer.resize(buffer.size() * 2);
    }
    return decode(QByteArray(buffer.constData()));
}

bool setCurrent(const QString& path)
{
    return !path.isEmpty() && ::chdir(encode(path).constData()) == 0;
}

bool exists(const QString& path)
{
    struct stat st;
    return statOf(path, &st);
}

bool isFile(const QString& path)
{
    struct stat st;
    return statOf(path, &st) && S_ISREG(st.st_mode);
}

bool isDir(const QString& path)
{
    struct stat st;
    return statOf(path, &st) && S_ISDIR(st.st_mode);
}

bool isSymLink(const QString& path)
{
    struct stat st;
    return !path.isEmpty() && ::lstat(encode(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool existsOrIsLink(const QString& path)
{
    struct stat st;
    return !path.isEmpty() && ::lstat(encode(path).constData(), &st) == 0;
}

int openForReading(QFile& file, const QString& path)
{
    if (path.isEmpty())
        return ENOENT;
    const int fd = ::open(encode(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return EIO;
    }
    return 0;
}

} // namespace LocalPath

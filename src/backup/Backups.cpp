#include "backup/Backups.h"

#include "common/Clock.h"
#include "common/FileError.h"
#include "common/FileReplacer.h"
#include "common/LocalPath.h"
#include "common/Settings.h"
#include "store/Connection.h"
#include "store/EngineError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace Backups {
namespace {

const QString folderName = QStringLiteral("备份");
const QString timeFormat = QStringLiteral("yyyy-MM-dd-HHmmss");

QString systemWords(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

FileError writeFailure(const QString& path, const QString& reason)
{
    return FileError(QCoreApplication::translate("vedosys-cli", "Cannot write backup \"%1\". %2")
                         .arg(QDir::toNativeSeparators(path), reason),
                     FileError::Stage::Write, path, reason);
}

// vedosys-2027-01-03-101500-清空.gdb, vedosys-2027-01-03-101500-清空-2.gdb
// The folder's entries are read as the system's bytes (LocalPath), so a
// folder whose name is not UTF-8 is listed as any other.
std::optional<Entry> parse(const QString& folder, const QByteArray& entry)
{
    static const QRegularExpression name(
        QStringLiteral(R"(^vedosys-(\d{4}-\d{2}-\d{2}-\d{6})-([^-/]+?)(?:-(\d+))?\.gdb$)"));
    const QRegularExpressionMatch m = name.match(QString::fromUtf8(entry));
    if (!m.hasMatch())
        return std::nullopt;
    const QByteArray path = LocalPath::encode(folder) + '/' + entry;
    struct stat st;
    if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    Entry e;
    e.when = QDateTime::fromString(m.captured(1), timeFormat);
    if (!e.when.isValid())
        return std::nullopt;
    e.command = m.captured(2);
    e.sequence = m.captured(3).isEmpty() ? 1 : m.captured(3).toInt();
    e.path = LocalPath::decode(path);
    e.size = st.st_size;
    return e;
}

bool older(const Entry& a, const Entry& b)
{
    if (a.when != b.when)
        return a.when < b.when;
    return a.sequence < b.sequence;
}

void makeFolder(const QString& folder)
{
    const QByteArray bytes = LocalPath::encode(folder);
    struct stat st;
    if (::stat(bytes.constData(), &st) == 0) {
        if (!S_ISDIR(st.st_mode))
            throw writeFailure(folder, systemWords(ENOTDIR));
        return;
    }
    if (::mkdir(bytes.constData(), 0777) != 0 && errno != EEXIST)
        throw FileError(
            QCoreApplication::translate("vedosys-cli", "Cannot create the backup folder \"%1\". %2")
                .arg(QDir::toNativeSeparators(folder), systemWords(errno)),
            FileError::Stage::Create, folder, systemWords(errno));
}

} // namespace

QString folderFor(const QString& databasePath)
{
    return QFileInfo(databasePath).dir().filePath(folderName);
}

QString fileName(const QDateTime& when, const QString& command, int sequence)
{
    QString name =
        QStringLiteral("vedosys-") + when.toString(timeFormat) + QLatin1Char('-') + command;
    if (sequence > 1)
        name += QLatin1Char('-') + QString::number(sequence);
    return name + QStringLiteral(".gdb");
}

std::vector<Entry> list(const QString& databasePath)
{
    std::vector<Entry> entries;
    const QString folder = folderFor(databasePath);
    DIR* dir = ::opendir(LocalPath::encode(folder).constData());
    if (!dir)
        return entries;
    while (const dirent* d = ::readdir(dir)) {
        if (std::optional<Entry> e = parse(folder, QByteArray(d->d_name)))
            entries.push_back(*e);
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(), older);
    return entries;
}

qint64 copyTo(Connection& db, const QString& target)
{
    std::optional<FileReplacer> file;
    try {
        file.emplace(target);
    } catch (const FileError& e) {
        throw writeFailure(target, e.reason());
    }
    QIODevice& out = file->device();
    qint64 size = 0;
    try {
        size = db.copyFileBytes(
            [&out](const char* data, qint64 n) { return out.write(data, n) == n; });
    } catch (const EngineError& e) {
        throw FileError(QCoreApplication::translate("vedosys-cli", "Cannot back up \"%1\". %2 (%3)")
                            .arg(QDir::toNativeSeparators(db.path()), e.englishText(e.cause()),
                                 e.engineWords()),
                        FileError::Stage::Write, db.path(), e.engineWords());
    }
    if (size < 0)
        throw writeFailure(target, file->writeError().reason());
    try {
        file->commit();
    } catch (const FileError& e) {
        throw writeFailure(target, e.reason());
    }
    // The copy is the file's bytes: as long as they were.
    struct stat st;
    const qint64 written =
        ::stat(LocalPath::encode(target).constData(), &st) == 0 ? qint64(st.st_size) : -1;
    if (written != size)
        throw writeFailure(target,
                           QCoreApplication::translate("vedosys-cli", "It holds %1 bytes, not %2.")
                               .arg(written)
                               .arg(size));
    return size;
}

QString newPath(const QString& databasePath, const QString& command)
{
    const QString folder = folderFor(databasePath);
    makeFolder(folder);
    // Names are unique and keep their order: a second backup in the same
    // second, before whatever command, gets the next number.
    const QDateTime now = Clock::now();
    const QDateTime second = QDateTime::fromString(now.toString(timeFormat), timeFormat);
    int sequence = 1;
    for (const Entry& e : list(databasePath)) {
        if (e.when == second)
            sequence = qMax(sequence, e.sequence + 1);
    }
    for (;; ++sequence) {
        QString path = QDir(folder).filePath(fileName(now, command, sequence));
        if (!LocalPath::exists(path))
            return path;
    }
}

QString automatic(Connection& db, const QString& command, int keep)
{
    const QString databasePath = db.path();
    QString path = newPath(databasePath, command);
    copyTo(db, path);
    prune(databasePath, keep);
    return path;
}

QString automatic(Connection& db, const QString& command)
{
    return automatic(db, command, keepSetting());
}

void prune(const QString& databasePath, int keep)
{
    std::vector<Entry> automaticOnes;
    for (const Entry& e : list(databasePath)) {
        if (e.automatic())
            automaticOnes.push_back(e);
    }
    const qsizetype excess = qsizetype(automaticOnes.size()) - qMax(keep, 1);
    for (qsizetype i = 0; i < excess; ++i) {
        // A backup that cannot be removed stays; it costs room, not data.
        ::unlink(LocalPath::encode(automaticOnes[size_t(i)].path).constData());
    }
}

int keepSetting()
{
    try {
        return Settings::load().backupKeep;
    } catch (const AppError&) {
        return defaultKeep;
    }
}

} // namespace Backups

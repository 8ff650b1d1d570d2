#include "backup/Restore.h"

#include "backup/Backups.h"
#include "common/AppError.h"
#include "common/FileError.h"
#include "common/FileReplacer.h"
#include "common/LocalPath.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/DatabaseLock.h"
#include "store/DatabaseOpenError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Restore {
namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Copies the bytes of `source` into a replacement of `target`, which takes
// its place only when whole and synced.
void copyBytes(const QString& source, const QString& target)
{
    const int in = ::open(LocalPath::encode(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        throw FileError(QCoreApplication::translate("vedosys-cli", "Cannot read file \"%1\". %2")
                            .arg(shown(source), QString::fromLocal8Bit(std::strerror(errno))),
                        FileError::Stage::Create, source,
                        QString::fromLocal8Bit(std::strerror(errno)));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{in};
    FileReplacer file(target);
    QIODevice& out = file.device();
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), size_t(buffer.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw FileError(
                QCoreApplication::translate("vedosys-cli", "Cannot read file \"%1\". %2")
                    .arg(shown(source), QString::fromLocal8Bit(std::strerror(errno))),
                FileError::Stage::Write, source, QString::fromLocal8Bit(std::strerror(errno)));
        if (n == 0)
            break;
        if (out.write(buffer.constData(), n) != n)
            throw file.writeError();
    }
    file.commit();
}

bool sameFile(const QString& a, const QString& b)
{
    struct stat sa, sb;
    return ::stat(LocalPath::encode(a).constData(), &sa) == 0 &&
           ::stat(LocalPath::encode(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

} // namespace

void check(const QString& source, const QString& password)
{
    using Reason = RestoreError::Reason;
    const QString cannot =
        QCoreApplication::translate("vedosys-cli", "Cannot restore %1: ").arg(shown(source));
    if (!LocalPath::isFile(source))
        throw RestoreError(Reason::NoFile, source,
                           cannot + QCoreApplication::translate("vedosys-cli", "no such file"));
    Connection db;
    try {
        db.openReadOnly(source, password);
    } catch (const AppError& e) {
        throw RestoreError(Reason::DoesNotOpen, source, cannot + e.message(), e.message());
    }
    QStringList missing;
    for (const QString& table : Database::tableNames()) {
        if (!db.tables().contains(table, Qt::CaseInsensitive))
            missing << table;
    }
    if (!missing.isEmpty())
        throw RestoreError(
            Reason::NotOurs, source,
            cannot + QCoreApplication::translate(
                         "vedosys-cli", "it is not a database of this program (no table %1)")
                         .arg(missing.join(QStringLiteral(", "))));
    QString result;
    try {
        result = db.quickCheck();
    } catch (const AppError& e) {
        throw RestoreError(
            Reason::Damaged, source,
            cannot +
                QCoreApplication::translate("vedosys-cli", "it is damaged (%1)").arg(e.message()),
            e.message());
    }
    if (result != QLatin1String("ok"))
        throw RestoreError(
            Reason::Damaged, source,
            cannot + QCoreApplication::translate("vedosys-cli", "it is damaged (%1)").arg(result),
            result);
}

Done run(const QString& databasePath, const QString& password, const QString& source,
         bool callerHoldsLock)
{
    using Reason = RestoreError::Reason;
    if (sameFile(source, databasePath))
        throw RestoreError(Reason::SameFile, source,
                           QCoreApplication::translate(
                               "vedosys-cli", "Cannot restore %1: it is the database file itself")
                               .arg(shown(source)));
    DatabaseLock lock;
    if (!callerHoldsLock && lock.acquire(databasePath) == DatabaseLock::Outcome::HeldElsewhere)
        throw RestoreError(Reason::InUse, databasePath,
                           QCoreApplication::translate(
                               "vedosys-cli", "%1 is open in a window of the program; close it "
                                              "before a restore")
                               .arg(shown(databasePath)));
    check(source, password);

    Done done;
    if (!LocalPath::exists(databasePath)) {
        copyBytes(source, databasePath);
        return done;
    }
    Connection current;
    try {
        current.open(databasePath, password);
    } catch (const DatabaseOpenError& e) {
        if (e.reason() == DatabaseOpenError::Reason::InUse)
            throw;
        // A file that no longer opens is what a restore is for; its bytes
        // are kept as they are.
        done.safetyBackup = Backups::newPath(databasePath, Backups::Command::restore);
        copyBytes(databasePath, done.safetyBackup);
        copyBytes(source, databasePath);
        return done;
    }
    done.safetyBackup = Backups::automatic(current, Backups::Command::restore);
    // The engine's write lock on the file being replaced: no other program
    // is inside a transaction (or has a journal) when the new file takes
    // its name; one that waits writes to the old file, which is gone from
    // the folder, so a window reopens on noticing the new one.
    {
        Connection::Transaction hold(current);
        copyBytes(source, databasePath);
    }
    current.close();
    return done;
}

} // namespace Restore

QString RestoreError::shownText() const
{
    const QString file = QDir::toNativeSeparators(m_file);
    switch (m_reason) {
    case Reason::NoFile:
        return QStringLiteral("不能恢复：找不到文件“%1”。").arg(file);
    case Reason::DoesNotOpen:
        return QStringLiteral("不能恢复：文件“%1”用设置中的密码打不开，它不是本程序的数据库，"
                              "或者已经损坏。")
            .arg(file);
    case Reason::NotOurs:
        return QStringLiteral("不能恢复：文件“%1”不是本程序的数据库（缺少数据表）。").arg(file);
    case Reason::Damaged:
        return QStringLiteral("不能恢复：文件“%1”已经损坏。").arg(file);
    case Reason::SameFile:
        return QStringLiteral("不能恢复：“%1”就是正在使用的数据库文件。").arg(file);
    case Reason::InUse:
        return QStringLiteral("不能恢复：另一个窗口正在使用数据库“%1”，请先关闭它。").arg(file);
    }
    return message();
}

/*
 * Names temporary build files after the process that writes them and clears away those whose
 * process has gone.
 */
#include "store/BuildTempFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace BuildTempFile {
namespace {

bool processRuns(qint64 pid)
{
    // kill() treats zero and negative ids as process groups, so they never reach it; an id too
    // large for toLongLong() arrives here as 0.
    if (pid <= 0 || pid == qint64(::getpid()))
        return false;
    // EPERM: it runs under another user; only ESRCH says it is gone.
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

} // namespace

QString nameFor(const QString& targetFileName, qint64 pid)
{
    return QStringLiteral(".%1.makedb-%2.tmp").arg(targetFileName).arg(pid);
}

QString pathFor(const QString& targetPath)
{
    const QFileInfo target(targetPath);
    return target.absoluteDir().filePath(nameFor(target.fileName(), ::getpid()));
}

void removeStale(const QString& folder, const QString& targetFileName)
{
    // The target name is escaped so that its dots match only dots.
    const QRegularExpression pattern(QStringLiteral("^\\.%1\\.makedb-(\\d+)\\.tmp(-journal)?$")
                                         .arg(QRegularExpression::escape(targetFileName)));
    // Hidden is needed because these names begin with a dot.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (m.hasMatch() && !processRuns(m.captured(1).toLongLong()))
            QFile::remove(QDir(folder).filePath(name));
    }
}

void remove(const QString& tempPath)
{
    QFile::remove(tempPath);
    QFile::remove(tempPath + QStringLiteral("-journal"));
}

} // namespace BuildTempFile

/*
 * Finds the page-drawing executable relative to the running program and replaces the process with
 * it.
 */
#include "cli/PageDrawingProgram.h"
#include "common/RunningProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace PageDrawingProgram {

namespace {
const char* const programName = "vedosys-cli-print";
}

QString locate(const QString& ownPath)
{
    // For /usr/bin/vedosys-cli the first candidate is /usr/libexec/vedosys/vedosys-cli-print, once
    // cleanPath has folded the "..".
    const QDir dir = QFileInfo(ownPath).dir();
    QString installed =
        QDir::cleanPath(dir.filePath(QStringLiteral("../libexec/vedosys/") + programName));
    QString beside = dir.filePath(QString::fromLatin1(programName));
    if (QFileInfo(installed).isFile())
        return installed;
    if (QFileInfo(beside).isFile())
        return beside;
    // Neither file exists: execv will then fail, and its message names the installed place.
    return installed;
}

int handOver(char* argv[])
{
    // Not argv[0]: the program may have been found on PATH or started
    // through a symbolic link from elsewhere.
    const QByteArray path = QFile::encodeName(locate(RunningProgram::path()));
    ::execv(path.constData(), argv);
    // execv returns only on failure. errno is saved at once because later library calls may change
    // it.
    const int error = errno;
    std::fprintf(stderr, "vedosys-cli: cannot start %s: %s\n", path.constData(),
                 std::strerror(error));
    return 1;
}

} // namespace PageDrawingProgram

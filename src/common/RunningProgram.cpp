/*
 * Resolves the kernel's per-process link through QFile, without needing any arguments.
 */
#include "common/RunningProgram.h"

#include <QFile>

namespace RunningProgram {

QString path()
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

} // namespace RunningProgram

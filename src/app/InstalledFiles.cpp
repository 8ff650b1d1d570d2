/*
 * Builds ordered lists of paths where the demo database and the user guide may lie, and picks the
 * first one that is a file. Each list begins with the installed place, worked out from the
 * program's folder; paths in the build and source trees follow only when that folder is the
 * build's own. Nothing is remembered between calls, so each lookup goes to the disk again.
 */
#include "app/InstalledFiles.h"

#include "common/RunningProgram.h"

#include <QDir>
#include <QFileInfo>

// Set for this file only (app/first_run.cmake): the build folder's program
// folder and the source tree.
#ifndef VEDOSYS_BUILD_PROGRAM_DIR
#define VEDOSYS_BUILD_PROGRAM_DIR ""
#endif
#ifndef VEDOSYS_BUILD_DIR
#define VEDOSYS_BUILD_DIR ""
#endif
#ifndef VEDOSYS_SOURCE_DIR
#define VEDOSYS_SOURCE_DIR ""
#endif

namespace InstalledFiles {

namespace {

QString shared(const QString& programFolder, const QString& name)
{
    // cleanPath() folds the ".." in the text alone: /opt/v/bin with guide/user-guide.md gives
    // /opt/v/share/vedosys/guide/user-guide.md.
    return QDir::cleanPath(programFolder + QStringLiteral("/../share/vedosys/") + name);
}

bool runsFromBuildFolder(const QString& programFolder)
{
    const QString build = QString::fromUtf8(VEDOSYS_BUILD_PROGRAM_DIR);
    // Canonical paths are compared, so a symbolic link to the build folder still matches; an empty
    // macro means there is no build folder to match.
    return !build.isEmpty() &&
           QFileInfo(programFolder).canonicalFilePath() == QFileInfo(build).canonicalFilePath();
}

QString firstFile(const QStringList& candidates)
{
    // isFile() passes over a folder that happens to have the name.
    for (const QString& path : candidates)
        if (QFileInfo(path).isFile())
            return path;
    return {};
}

} // namespace

QString programFolder()
{
    return QFileInfo(RunningProgram::path()).path();
}

QStringList demoDatabaseCandidates(const QString& programFolder)
{
    QStringList paths{shared(programFolder, QStringLiteral("vedosys.gdb"))};
    if (runsFromBuildFolder(programFolder)) {
        // The one the build makes for the package, then the one scripts/demo makes.
        paths << QString::fromUtf8(VEDOSYS_BUILD_DIR) + QStringLiteral("/share/vedosys.gdb")
              << QString::fromUtf8(VEDOSYS_SOURCE_DIR) + QStringLiteral("/demo/vedosys.gdb");
    }
    return paths;
}

QStringList userGuideCandidates(const QString& programFolder)
{
    QStringList paths{shared(programFolder, QStringLiteral("guide/user-guide.md"))};
    if (runsFromBuildFolder(programFolder))
        paths << QString::fromUtf8(VEDOSYS_SOURCE_DIR) +
                     QStringLiteral("/docs/guide/user-guide.md");
    return paths;
}

QString demoDatabase(const QString& programFolder)
{
    return firstFile(demoDatabaseCandidates(programFolder));
}

QString userGuide(const QString& programFolder)
{
    return firstFile(userGuideCandidates(programFolder));
}

} // namespace InstalledFiles

#include "common/DatabaseFolder.h"

#include "common/LocalPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString absoluteIn(const QString& base, const QString& path)
{
    return QDir::cleanPath(QDir(base).absoluteFilePath(path));
}

QString expandSetting(const QString& setting, const QString& home, const QString& currentDir)
{
    if (setting == QLatin1String("~"))
        return QDir::cleanPath(home);
    // With home "/home/u", "~/data" gives "/home/u/data". The slash is dropped too, since
    // absoluteFilePath() would return "/data" unchanged. "~bob" matches neither tilde case and
    // names a folder under the current directory.
    if (setting.startsWith(QLatin1String("~/")))
        return absoluteIn(home, setting.mid(2));
    return absoluteIn(currentDir, setting);
}

} // namespace

QString DatabaseFolder::problemText() const
{
    switch (problem) {
    case Problem::None:
        return QString();
    case Problem::ArgumentMissing:
        return QCoreApplication::translate("vedosys-cli", "folder not found: %1").arg(path);
    case Problem::ArgumentNotFolder:
        return QCoreApplication::translate("vedosys-cli", "not a folder: %1").arg(path);
    case Problem::CannotCreate:
        return QCoreApplication::translate("vedosys-cli", "cannot create the folder %1").arg(path);
    }
    return QString();
}

DatabaseFolder DatabaseFolder::resolve(const QString& argument, const QString& setting,
                                       const QString& home, const QString& currentDir)
{
    DatabaseFolder result;
    if (!argument.isEmpty()) {
        result.path = absoluteIn(currentDir, argument);
        // A name from the command line may hold bytes that are not UTF-8.
        if (!LocalPath::exists(result.path))
            result.problem = Problem::ArgumentMissing;
        else if (!LocalPath::isDir(result.path))
            result.problem = Problem::ArgumentNotFolder;
        // Returned even with a problem set: a bad argument never falls back to the setting.
        return result;
    }
    const QString named = setting.trimmed();
    if (named.isEmpty()) {
        result.path = QDir::cleanPath(currentDir);
        return result;
    }
    result.path = expandSetting(named, home, currentDir);
    // mkpath() also answers true for an existing folder; a file in the way makes it fail.
    if (!QDir().mkpath(result.path) || !QFileInfo(result.path).isDir())
        result.problem = Problem::CannotCreate;
    return result;
}

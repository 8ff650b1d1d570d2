#pragma once

#include <QString>

// The hidden file a database is built in before it is renamed over its
// target, in the target's folder: ".<target>.makedb-<pid>.tmp". The process
// id in the name lets a later run tell the leftovers of a killed run (their
// process is gone) from a build still going on, and remove them together
// with their "-journal" companions.
namespace BuildTempFile {

QString nameFor(const QString& targetFileName, qint64 pid);
// The temporary file this process builds `targetPath` in.
QString pathFor(const QString& targetPath);
// Removes, in `folder`, the temporaries of `targetFileName` whose process no
// longer runs (ours included: it has not started one yet). Failures to
// remove are ignored: they only leave a hidden file behind, as before.
void removeStale(const QString& folder, const QString& targetFileName);
// Removes the file and its journal, if there.
void remove(const QString& tempPath);

} // namespace BuildTempFile

#pragma once

#include <QString>
#include <QStringList>

// Where the files installed beside the program are: the demo database and the
// user guide. An installed program finds them under ../share/vedosys from its
// own folder; a program run from its build folder finds the build's demo
// database and the guide in the source tree (never so when installed, so an
// installed program reads nothing of the machine it was built on).
namespace InstalledFiles {

// The folder of the running program.
QString programFolder();

// The places looked at, best first, for a program in `programFolder`.
QStringList demoDatabaseCandidates(const QString& programFolder);
QStringList userGuideCandidates(const QString& programFolder);

// The first of the candidates that is a file; empty when there is none.
QString demoDatabase(const QString& folder = programFolder());
QString userGuide(const QString& folder = programFolder());

} // namespace InstalledFiles

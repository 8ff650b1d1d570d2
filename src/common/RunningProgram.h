#pragma once

#include <QString>

namespace RunningProgram {

// The executable of this process, as Linux names it in /proc/self/exe: the
// file itself, whether the program was found on PATH or started through a
// symbolic link. Needs no application object (QCoreApplication finds its
// own folder the same way). Empty if /proc is not mounted.
QString path();

} // namespace RunningProgram

#pragma once

#include <QString>

// The folder in which the program looks for vedosys.gdb: the folder given on
// the command line, else the one the settings name (Database/Folder), else
// the current directory.
struct DatabaseFolder {
    enum class Problem {
        None,
        ArgumentMissing,   // the folder given on the command line does not exist
        ArgumentNotFolder, // ... or is a file
        CannotCreate,      // the folder the settings name is missing and cannot be made
    };

    QString path; // absolute and clean; on a problem, the folder at fault
    Problem problem = Problem::None;

    bool ok() const { return problem == Problem::None; }
    QString problemText() const; // English, naming the folder; empty when ok()

    // `argument` and a relative `setting` are taken relative to `currentDir`;
    // a setting "~" or starting "~/" is taken relative to `home`. A folder the
    // settings name is created when missing; a folder argument never is, since
    // a mistyped path would otherwise quietly start with no database.
    static DatabaseFolder resolve(const QString& argument, const QString& setting,
                                  const QString& home, const QString& currentDir);
};

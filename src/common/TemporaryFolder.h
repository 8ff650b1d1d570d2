#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The private folder a file is written in before it replaces its target:
// made in the target's folder (so the final rename stays on one file system)
// with mode 0700, so nobody else can put a link or anything else inside it,
// and used through its descriptor, so renaming the folder away and putting
// something else under its name changes nothing for the writer.
//
// Its name says whose it is: ".<base>.vedosys-<pid>-<start>-<random>", the
// owner's process id and that process's start time (clock ticks since boot,
// as /proc shows it). A run that writes into a folder first removes the
// private folders of runs that were killed there: those of this user whose
// process is gone, or whose process id now belongs to a process started at
// another time. A folder of a live run is never touched.
namespace TemporaryFolder {

// The system's folder for temporary files: TMPDIR as it is set (not
// resolved, so a folder that is missing keeps its name for the message),
// else /tmp.
QString systemFolder();
// The words for it in messages: "the temporary folder \"/x\" (TMPDIR)" and
// "临时文件夹“/x”（TMPDIR）"; without TMPDIR the variable is not named.
QString systemFolderText();
QString systemFolderChinese();

struct Owner {
    qint64 pid = 0;
    quint64 startTime = 0;
};

// This process.
Owner self();
// The process `pid` (its start time 0 when /proc does not tell).
Owner processOwner(qint64 pid);
// True while the process `owner` names still runs.
bool runs(const Owner& owner);

// The name of a private folder for `base` (a file name) owned by `owner`.
QByteArray nameFor(const QByteArray& base, const Owner& owner, const QByteArray& random);
// The owner a private folder's name names; false for any other name.
bool ownerOf(const QByteArray& name, Owner* owner);

// Makes a private folder for `base` inside the folder open as `folderFd` and
// returns its descriptor (its name in `name`), or -1 with errno set.
int create(int folderFd, const QByteArray& base, QByteArray* name);
// Removes the private folder `name` and the files in it (a library may have
// left a journal beside its file). Failures only leave it for a later run.
void remove(int folderFd, const QByteArray& name);
// The same for our own folder, emptied through its descriptor `privateFd`
// (which this closes) and then removed by name if it is still empty.
void removeOwn(int folderFd, const QByteArray& name, int privateFd);
// Removes this user's private folders in `folderFd` whose owner is gone,
// and the hidden build files ".<name>.makedb-<pid>.tmp[-journal]" that
// earlier versions built databases in, when their process is gone.
void removeLeftovers(int folderFd);

} // namespace TemporaryFolder

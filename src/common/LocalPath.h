#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QFile;

// File names as the system has them: bytes, which need not be UTF-8. Qt turns
// such bytes into U+FFFD and back into other bytes, so a name like
// "caf\xE9.csv" given on the command line would be written as another file
// and a folder of that name would not be found. Here every byte that is no
// part of valid UTF-8 is kept as the lone surrogate U+DC80..U+DCFF (never
// produced by decoding valid UTF-8) and turned back into that byte when the
// name goes to the system, so any name the system allows works.
namespace LocalPath {

QString decode(const QByteArray& bytes);
QByteArray encode(const QString& path);

// The program's arguments, decoded as above.
QStringList arguments(int argc, char* argv[]);
// The current directory, decoded as above; empty when it cannot be read.
QString currentPath();
// Makes `path` the current directory; false when the system refuses.
bool setCurrent(const QString& path);

// What stat() says of the name (links followed).
bool exists(const QString& path);
bool isFile(const QString& path);
bool isDir(const QString& path);
// What lstat() says: a link, or anything at all, without following links.
bool isSymLink(const QString& path);
bool existsOrIsLink(const QString& path);

// Opens `file` read-only on the file the name's bytes name; QFile's own open
// would look up other bytes. 0, or the errno of the failure.
int openForReading(QFile& file, const QString& path);

} // namespace LocalPath

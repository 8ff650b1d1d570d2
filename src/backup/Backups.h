#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

class Connection;

// Copies of the database file. Each is the open file's bytes as of one moment
// (Connection::copyFileBytes: read under the engine's shared lock, whatever
// another program writes meanwhile), so encrypted as the file is, with its
// salt and cipher page size, and opened by the same password; written as
// every file is
// (FileReplacer: a temporary beside the target, synced, renamed only when
// whole). The automatic ones go into the folder 备份 beside the database,
// named vedosys-<date>-<time>-<command>[-N].gdb; the newest Backup/Keep of
// them stay, older ones of ours are removed, and no other file there is
// touched. A copy that cannot be written is a FileError naming the file (or
// the folder) and the system's reason; the database is not changed by any
// of this.
namespace Backups {

// What the automatic backups are made before, as their names carry it.
namespace Command {
inline const QString clear = QStringLiteral("清空");
inline const QString renew = QStringLiteral("续订");
inline const QString undoRenewal = QStringLiteral("撤销续订");
inline const QString updateCatalogue = QStringLiteral("更新目录");
inline const QString removeDepartment = QStringLiteral("删除部门");
inline const QString restore = QStringLiteral("恢复");
// Made by the user (vedosys-cli backup, 备份数据库…): never removed.
inline const QString byUser = QStringLiteral("备份");
} // namespace Command

constexpr int defaultKeep = 20;

struct Entry {
    QString path;
    QDateTime when; // from the name, local time
    QString command;
    qint64 size = 0;
    int sequence = 1; // the N of a name made twice in one second
    bool automatic() const { return command != Command::byUser; }
};

// DIR/备份 for DIR/vedosys.gdb.
QString folderFor(const QString& databasePath);
// The name of a backup made at `when` before `command`, the `sequence`th of that second.
QString fileName(const QDateTime& when, const QString& command, int sequence = 1);
// Our backups in the folder beside `databasePath`, oldest first; files of
// other names are not listed.
std::vector<Entry> list(const QString& databasePath);

// Writes a backup of `db` to `target` (replacing a file there) and checks it
// holds as many bytes as were read; returns its size. Not inside a
// transaction of `db` (AppError). A file that cannot be read is a FileError
// naming the database.
qint64 copyTo(Connection& db, const QString& target);
// A backup of `db` in its folder 备份 (made when missing), named by now and
// `command`; then the oldest automatic ones beyond `keep` go. Returns the path.
QString automatic(Connection& db, const QString& command, int keep);
// A new name for a backup before `command` in the folder 备份 beside
// `databasePath`, which is made when missing.
QString newPath(const QString& databasePath, const QString& command);
// The same with the settings' Backup/Keep.
QString automatic(Connection& db, const QString& command);
// Removes the oldest automatic backups beside `databasePath` beyond `keep`.
void prune(const QString& databasePath, int keep);
// Backup/Keep of the settings, defaultKeep when unset or unreadable.
int keepSetting();

} // namespace Backups

#pragma once

class QCommandLineParser;
struct CliStreams;

// `backup`, `backups` and `restore`: copies of vedosys.gdb made on demand, the
// list of those in the folder 备份 beside it, and putting one back
// (backup/Backups, backup/Restore).
namespace BackupCli {

void setupBackup(QCommandLineParser& parser);
int backup(const QCommandLineParser& parser, CliStreams& io);
void setupBackups(QCommandLineParser& parser);
int backups(const QCommandLineParser& parser, CliStreams& io);
void setupRestore(QCommandLineParser& parser);
int restore(const QCommandLineParser& parser, CliStreams& io);

} // namespace BackupCli

#pragma once

#include <QString>

class QCommandLineParser;

// Options several commands share, and the checks of their values. Every
// check throws UsageError naming the option.
namespace CliOptions {

void addKind(QCommandLineParser& parser);   // --kind K
void addFolder(QCommandLineParser& parser); // --folder DIR

QString required(const QCommandLineParser& parser, const QString& name);
int kind(const QCommandLineParser& parser); // --kind, 0..2
// The folder holding vedosys.gdb: --folder DIR (which must exist) or the
// current directory. A missing folder is a failure (AppError), not a usage error.
QString databaseFolder(const QCommandLineParser& parser);
// Refuses positional arguments beyond `allowed`.
void allowPositional(const QCommandLineParser& parser, int allowed);

} // namespace CliOptions

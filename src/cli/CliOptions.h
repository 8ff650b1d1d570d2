#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;
struct Settings;

// Options several commands share, and the checks of their values. Every
// check throws UsageError naming the option.
namespace CliOptions {

void addKind(QCommandLineParser& parser);    // --kind K
void addFolder(QCommandLineParser& parser);  // --folder DIR
void addPrinter(QCommandLineParser& parser); // --printer [NAME]

QString required(const QCommandLineParser& parser, const QString& name);
int kind(const QCommandLineParser& parser); // --kind, 0..2
// The folder holding vedosys.gdb, by the window's rule (DatabaseFolder):
// --folder DIR (which must exist), else the settings' Database/Folder
// (created when missing), else the current directory. A missing folder is a
// failure (AppError), not a usage error.
QString databaseFolder(const QCommandLineParser& parser, const Settings& settings);
// An option whose value may be left out (--printer alone: the default queue)
// is given an empty value, since the parser knows no optional values: a bare
// `--printer` before another option or at the end becomes `--printer=`.
QStringList fillOptionalValues(QStringList args);
// Refuses positional arguments beyond `allowed`.
void allowPositional(const QCommandLineParser& parser, int allowed);

} // namespace CliOptions

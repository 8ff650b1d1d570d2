#pragma once

#include "common/AppError.h"

#include <QTextStream>
#include <vector>

class QCommandLineParser;

// A wrong command line: unknown command or option, missing or bad value.
// The program exits with 2 and points at the command's --help.
class UsageError : public AppError {
public:
    using AppError::AppError;
};

// Standard output could not be written (a full disk, a closed pipe).
class OutputError : public AppError {
public:
    using AppError::AppError;
};

// Hands what was written to `out` on to the system and throws OutputError
// with the system's reason when any of it could not be written. The runner
// calls it after every command; a command calls it itself before a step that
// should not be taken when its output is lost.
void flushOutput(QTextStream& out);

struct CliStreams {
    QTextStream& out; // the command's result
    QTextStream& err; // messages; never the password
};

// One sub-command of vedosys-cli. Adding a command is one entry in the table
// (CommandTable.cpp) plus its two functions: `setup` declares the options and
// positional arguments on the command's parser (--help and --version are
// added for every command), `run` does the work on the parsed line and
// returns the exit code. `run` throws UsageError for a wrong line (exit 2)
// and AppError when the work fails (exit 1).
struct CliCommand {
    const char* name;
    const char* summary;     // one line, shown in the command list
    const char* description; // more text for the command's --help; may be empty
    bool drawsPages;         // needs fonts and paint devices, hence a QGuiApplication
    void (*setup)(QCommandLineParser& parser);
    // Null for a command that draws pages in the light build, which leaves
    // it to the page-drawing build (PageDrawingProgram.h).
    int (*run)(const QCommandLineParser& parser, CliStreams& io);
};

const std::vector<CliCommand>& cliCommands();
const CliCommand* findCliCommand(const QString& name);

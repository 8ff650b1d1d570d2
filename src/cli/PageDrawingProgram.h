#pragma once

#include <QString>

// vedosys-cli is built twice. The light build, the one users run, links no
// graphics library: a search or an export starts in a few milliseconds. A
// command that draws pages (print) is handed over, with the same command
// line, to the page-drawing build, vedosys-cli-print, installed in
// libexec/vedosys beside bin/ (in a build tree: beside vedosys-cli).
namespace PageDrawingProgram {

// Where the page-drawing build is, for the executable at `ownPath`: the first
// of ../libexec/vedosys/vedosys-cli-print and ./vedosys-cli-print that exists,
// else the first (for the message).
QString locate(const QString& ownPath);

// Replaces this process with the page-drawing build, passing argv on. Returns
// only on failure: the message is written to stderr and 1 returned.
int handOver(char* argv[]);

} // namespace PageDrawingProgram

#pragma once

#include <QStringList>
#include <QTextStream>

// The subcommands of vedosys-cli. Each takes its arguments (without the
// subcommand name) and returns the process exit code; errors are written to
// `err`, never the database password.
namespace CliCommands {

int makedb(const QStringList& args, QTextStream& out, QTextStream& err);
int updateCatalogue(const QStringList& args, QTextStream& out, QTextStream& err);
int search(const QStringList& args, QTextStream& out, QTextStream& err);
int exportOrders(const QStringList& args, QTextStream& out, QTextStream& err);
int printOrders(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace CliCommands

#pragma once

class QCommandLineParser;
struct CliStreams;

// `unit`: the clerk's side of a unit's subscription. Collects departments'
// lists (other desks' vedosys.gdb, exported order lists) into vedosys.gdb and
// writes the consolidated order, the distribution list and the departments'
// totals against their budgets. Runs in the page-drawing program, as
// `summary --pdf` draws pages.
namespace UnitCli {

void setup(QCommandLineParser& parser);
int run(const QCommandLineParser& parser, CliStreams& io);

} // namespace UnitCli

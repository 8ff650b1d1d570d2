#pragma once

class QCommandLineParser;
struct CliStreams;

// The print command's work: needs fonts and a paint device, so it exists only
// in the page-drawing build of the command-line program (vedosys-cli-print).
namespace OrderListPrintCli {

int printOrders(const QCommandLineParser& parser, CliStreams& io);

} // namespace OrderListPrintCli

#pragma once

class QCommandLineParser;
struct CliStreams;

// export: the order list of one kind as an .xls file.
// print: the order list of one kind as a PDF file, laid out as printed.
namespace OrderListCommandsCli {

void setupExport(QCommandLineParser& parser);
int exportOrders(const QCommandLineParser& parser, CliStreams& io);
void setupPrint(QCommandLineParser& parser);
int printOrders(const QCommandLineParser& parser, CliStreams& io);

} // namespace OrderListCommandsCli

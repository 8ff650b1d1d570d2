#pragma once

#include <memory>

class Database;
class WindowedTable;
class QCommandLineParser;
class QString;
struct CliStreams;

// export: the order list of one kind as an .xls, .xlsx or .csv file.
// print: the order list of one kind as a PDF file, laid out as printed. Its
// options are declared here, for everyone's --help; its work is done by the
// page-drawing build only (OrderListPrintCli.h).
namespace OrderListCommandsCli {

void setupExport(QCommandLineParser& parser);
int exportOrders(const QCommandLineParser& parser, CliStreams& io);
void setupPrint(QCommandLineParser& parser);

// Opens vedosys.gdb in `folder` and the orders of `kind`, as the main
// window's order list shows them on that tab. Throws AppError when there are none.
std::unique_ptr<WindowedTable> openOrders(Database& db, const QString& folder, int kind);

} // namespace OrderListCommandsCli

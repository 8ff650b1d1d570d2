#pragma once

#include "orders/OrderList.h"

#include <QString>

class Database;
class QCommandLineParser;

struct CliStreams;

// export: the order list of one kind as an .xls, .xlsx or .csv file.
// print: the order list of one kind on a printer queue or as a PDF file. Its
// options are declared here, for everyone's --help; its work is done by the
// page-drawing build only (OrderListPrintCli.h).
namespace OrderListCli {

void setupExport(QCommandLineParser& parser);
int exportOrders(const QCommandLineParser& parser, CliStreams& io);
void setupPrint(QCommandLineParser& parser);

// What export and print read: the command line's --kind, the file named by
// `fileOption` (none when empty), and the orders of that kind in vedosys.gdb
// (of --folder or the settings' folder), as the main window's order list
// shows them on that tab.
struct OrderListRequest {
    QString path;
    OrderList list;
};
// Checks the line (UsageError) and opens `db`; throws AppError when there
// are no orders of the kind, or no customer record when `needs` says so.
OrderListRequest openOrders(Database& db, const QCommandLineParser& parser,
                            const QString& fileOption, OrderList::Needs needs);

} // namespace OrderListCli

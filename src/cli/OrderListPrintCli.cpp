#include "cli/OrderListPrintCli.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/OrderListCommandsCli.h"
#include "common/AppError.h"
#include "customer/CustomerRecord.h"
#include "orders/OrderGrid.h"
#include "output/OrderListHeader.h"
#include "output/OrderListPdf.h"
#include "output/PrintFonts.h"
#include "store/Database.h"
#include "store/Kind.h"
#include "store/WindowedTable.h"

#include <QCommandLineParser>

namespace OrderListPrintCli {

int printOrders(const QCommandLineParser& parser, CliStreams& io)
{
    const int kind = CliOptions::kind(parser);
    const QString path = CliOptions::required(parser, QStringLiteral("pdf"));
    CliOptions::allowPositional(parser, 0);
    const QString folder = CliOptions::databaseFolder(parser);
    Database db;
    const std::unique_ptr<WindowedTable> orders = OrderListCommandsCli::openOrders(db, folder, kind);
    db.qKh.openTable(QStringLiteral("KH"));
    if (!CustomerRecord::exists(db.qKh))
        throw AppError(QStringLiteral("no customer record: enter it in the program first"));
    PrintFonts::registerSubstitutes();
    const CustomerRecord::Customer c = CustomerRecord::read(db.qKh);
    PrintJob job;
    job.columns = OrderGrid::columns();
    job.source = orders.get();
    job.settings.header = orderListHeader(Kind::label(kind), c.name, c.address, c.phone);
    const int pages = writeOrderListPdf(job, path);
    io.out << path << ": " << pages << " pages\n";
    return 0;
}

} // namespace OrderListPrintCli

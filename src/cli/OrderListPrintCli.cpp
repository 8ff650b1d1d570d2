#include "cli/OrderListPrintCli.h"
#include "cli/CliCommand.h"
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
    Database db;
    const OrderListCommandsCli::OrderListRequest request =
        OrderListCommandsCli::openOrders(db, parser, QStringLiteral("pdf"));
    db.qKh.openTable(QStringLiteral("KH"));
    if (!CustomerRecord::exists(db.qKh))
        throw AppError(QStringLiteral("no customer record: enter it in the program first"));
    PrintFonts::registerSubstitutes();
    const CustomerRecord::Customer c = CustomerRecord::read(db.qKh);
    PrintJob job;
    job.columns = OrderGrid::columns();
    job.source = request.orders.get();
    job.settings.header = orderListHeader(Kind::label(request.kind), c.name, c.address, c.phone);
    const int pages = writeOrderListPdf(job, request.path);
    io.out << request.path << ": " << pages << " pages\n";
    return 0;
}

} // namespace OrderListPrintCli

#include "cli/OrderListCommandsCli.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "common/AppError.h"
#include "common/FileError.h"
#include "common/Settings.h"
#include "customer/CustomerRecord.h"
#include "orders/OrderGrid.h"
#include "output/GridExport.h"
#include "output/OrderListHeader.h"
#include "output/OrderListPdf.h"
#include "output/PrintFonts.h"
#include "store/Database.h"
#include "store/Kind.h"

#include <QCommandLineParser>

namespace {

// Opens vedosys.gdb in `folder` with the order list filtered to `kind`, as
// the main window shows it on that tab.
void openOrders(Database& db, const QString& folder, int kind)
{
    db.open(folder, Settings::load().databasePassword);
    db.qOrder.setFilter(QStringLiteral("报刊类型"), kind);
    db.qOrder.setFiltered(true);
    if (db.qOrder.recordCount() == 0)
        throw AppError(QStringLiteral("no orders of kind %1 %2").arg(kind).arg(Kind::label(kind)));
}

} // namespace

namespace OrderListCommandsCli {

void setupExport(QCommandLineParser& parser)
{
    CliOptions::addKind(parser);
    parser.addOption(
        {QStringLiteral("out"), QStringLiteral("The .xls file to write."), QStringLiteral("FILE")});
    CliOptions::addFolder(parser);
}

int exportOrders(const QCommandLineParser& parser, CliStreams& io)
{
    const int kind = CliOptions::kind(parser);
    const QString path = CliOptions::required(parser, QStringLiteral("out"));
    CliOptions::allowPositional(parser, 0);
    const QString folder = CliOptions::databaseFolder(parser);
    Database db;
    openOrders(db, folder, kind);
    // The type follows the name: .xlsx, .csv, anything else the .xls worksheet.
    const ExportFormat format = formatForPath(path, ExportFilters::xls);
    try {
        exportGrid(OrderGrid::columns(), db.qOrder, path, format);
    } catch (const FileError& e) {
        // "Stream write error" alone would not say which file or why.
        if (e.stage() == FileError::Stage::Write)
            throw AppError(QStringLiteral("%1: %2 (%3)").arg(path, e.message(), e.reason()));
        throw;
    }
    io.out << path << ": " << db.qOrder.recordCount() << " orders\n";
    return 0;
}

void setupPrint(QCommandLineParser& parser)
{
    CliOptions::addKind(parser);
    parser.addOption(
        {QStringLiteral("pdf"), QStringLiteral("The PDF file to write."), QStringLiteral("FILE")});
    CliOptions::addFolder(parser);
}

int printOrders(const QCommandLineParser& parser, CliStreams& io)
{
    const int kind = CliOptions::kind(parser);
    const QString path = CliOptions::required(parser, QStringLiteral("pdf"));
    CliOptions::allowPositional(parser, 0);
    const QString folder = CliOptions::databaseFolder(parser);
    Database db;
    openOrders(db, folder, kind);
    if (!CustomerRecord::exists(db.qKh))
        throw AppError(QStringLiteral("no customer record: enter it in the program first"));
    PrintFonts::registerSubstitutes();
    const CustomerRecord::Customer c = CustomerRecord::read(db.qKh);
    PrintJob job;
    job.columns = OrderGrid::columns();
    job.source = &db.qOrder;
    job.settings.header = orderListHeader(Kind::label(kind), c.name, c.address, c.phone);
    const int pages = writeOrderListPdf(job, path);
    io.out << path << ": " << pages << " pages\n";
    return 0;
}

} // namespace OrderListCommandsCli

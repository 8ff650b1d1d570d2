#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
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

#include <QDir>

namespace {

// Opens ./vedosys.gdb with the order list filtered to `kind`, as the main
// window shows it on that tab.
void openOrders(Database& db, int kind)
{
    db.open(QDir::currentPath(), Settings::load().databasePassword);
    db.qOrder.setFilter(QStringLiteral("报刊类型"), kind);
    db.qOrder.setFiltered(true);
    if (db.qOrder.recordCount() == 0)
        throw AppError(QStringLiteral("no orders of kind %1 %2").arg(kind).arg(Kind::label(kind)));
}

} // namespace

namespace CliCommands {

int exportOrders(const QStringList& args, QTextStream& out, QTextStream&)
{
    const CliArgs a = CliArgs::parse(args, {QStringLiteral("kind"), QStringLiteral("out")}, {});
    const int kind = a.kind();
    const QString path = a.require(QStringLiteral("out"));
    Database db;
    openOrders(db, kind);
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
    out << path << ": " << db.qOrder.recordCount() << " orders\n";
    return 0;
}

int printOrders(const QStringList& args, QTextStream& out, QTextStream&)
{
    const CliArgs a = CliArgs::parse(args, {QStringLiteral("kind"), QStringLiteral("pdf")}, {});
    const int kind = a.kind();
    const QString path = a.require(QStringLiteral("pdf"));
    Database db;
    openOrders(db, kind);
    if (!CustomerRecord::exists(db.qKh))
        throw AppError(QStringLiteral("no customer record: enter it in the program first"));
    PrintFonts::registerSubstitutes();
    const CustomerRecord::Customer c = CustomerRecord::read(db.qKh);
    PrintJob job;
    job.columns = OrderGrid::columns();
    job.source = &db.qOrder;
    job.settings.header = orderListHeader(Kind::label(kind), c.name, c.address, c.phone);
    const int pages = writeOrderListPdf(job, path);
    out << path << ": " << pages << " pages\n";
    return 0;
}

} // namespace CliCommands

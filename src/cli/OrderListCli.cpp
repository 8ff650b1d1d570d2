#include "cli/OrderListCli.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "common/AppError.h"
#include "common/Settings.h"
#include "output/GridExport.h"
#include "store/Database.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace OrderListCli {

OrderListRequest openOrders(Database& db, const QCommandLineParser& parser,
                            const QString& fileOption, OrderList::Needs needs)
{
    const int kind = CliOptions::kind(parser);
    const QString path =
        fileOption.isEmpty() ? QString() : CliOptions::required(parser, fileOption);
    CliOptions::allowPositional(parser, 0);
    const Settings settings = Settings::load();
    db.openFile(CliOptions::databaseFolder(parser, settings), settings.databasePassword);
    // The rows the window's order list shows on that tab, read a window at a
    // time: an export or a print of any length holds a thousand rows.
    OrderList list = OrderList::read(db, kind);
    switch (list.missing(needs)) {
    case OrderList::Missing::Orders:
        throw AppError(QCoreApplication::translate("vedosys-cli", "no orders of kind %1 %2")
                           .arg(kind)
                           .arg(list.kindLabel()));
    case OrderList::Missing::Customer:
        throw AppError(QCoreApplication::translate(
            "vedosys-cli", "no customer record: enter it in the program first"));
    case OrderList::Missing::Nothing:
        break;
    }
    return {path, std::move(list)};
}

void setupExport(QCommandLineParser& parser)
{
    CliOptions::addKind(parser);
    parser.addOption({QStringLiteral("out"),
                      QCoreApplication::translate(
                          "vedosys-cli", "The file to write; its extension picks the type: .xlsx "
                                         "(Excel workbook), .csv (UTF-8 text), anything else .xls "
                                         "(Excel 97 worksheet, Chinese text in GBK)."),
                      QStringLiteral("FILE")});
    CliOptions::addFolder(parser);
}

int exportOrders(const QCommandLineParser& parser, CliStreams& io)
{
    Database db;
    const OrderListRequest request =
        openOrders(db, parser, QStringLiteral("out"), OrderList::Needs::Orders);
    const QString& path = request.path;
    // The type follows the name: .xlsx, .csv, anything else the .xls worksheet.
    const ExportFormat format = formatForPath(path, ExportFilters::xls);
    exportGrid(OrderList::columns(), request.list.orders(), path, format);
    io.out << path << ": " << request.list.orderCount()
           << QCoreApplication::translate("vedosys-cli", " orders\n");
    return 0;
}

void setupPrint(QCommandLineParser& parser)
{
    CliOptions::addKind(parser);
    parser.addOption(
        {QStringLiteral("pdf"),
         QCoreApplication::translate("vedosys-cli",
                                     "Write the pages to the PDF file FILE; - writes the PDF to "
                                     "standard output once it is complete."),
         QStringLiteral("FILE")});
    CliOptions::addPrinter(parser);
    CliOptions::addFolder(parser);
}

} // namespace OrderListCli

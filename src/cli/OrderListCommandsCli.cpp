#include "cli/OrderListCommandsCli.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "common/AppError.h"
#include "common/FileError.h"
#include "common/Settings.h"
#include "orders/OrderGrid.h"
#include "output/GridExport.h"
#include "store/Database.h"
#include "store/Kind.h"
#include "store/WindowedTable.h"

#include <QCommandLineParser>

namespace OrderListCommandsCli {

OrderListRequest openOrders(Database& db, const QCommandLineParser& parser,
                            const QString& fileOption)
{
    const int kind = CliOptions::kind(parser);
    const QString path =
        fileOption.isEmpty() ? QString() : CliOptions::required(parser, fileOption);
    CliOptions::allowPositional(parser, 0);
    const Settings settings = Settings::load();
    db.openFile(CliOptions::databaseFolder(parser, settings), settings.databasePassword);
    // The rows the window's order list shows on that tab, read a window at a
    // time: an export or a print of any length holds a thousand rows.
    auto orders = std::make_unique<WindowedTable>(db.connection, QStringLiteral("tOrder"),
                                                  QStringLiteral("\"报刊类型\" = ?"),
                                                  QVariantList{qint64(kind)});
    if (orders->rowCount() == 0)
        throw AppError(QStringLiteral("no orders of kind %1 %2").arg(kind).arg(Kind::label(kind)));
    return {kind, path, std::move(orders)};
}

void setupExport(QCommandLineParser& parser)
{
    CliOptions::addKind(parser);
    parser.addOption({QStringLiteral("out"),
                      QStringLiteral("The file to write; its extension picks the type: .xlsx "
                                     "(Excel workbook), .csv (UTF-8 text), anything else .xls "
                                     "(Excel 97 worksheet, Chinese text in GBK)."),
                      QStringLiteral("FILE")});
    CliOptions::addFolder(parser);
}

int exportOrders(const QCommandLineParser& parser, CliStreams& io)
{
    Database db;
    const OrderListRequest request = openOrders(db, parser, QStringLiteral("out"));
    const QString& path = request.path;
    // The type follows the name: .xlsx, .csv, anything else the .xls worksheet.
    const ExportFormat format = formatForPath(path, ExportFilters::xls);
    try {
        exportGrid(OrderGrid::columns(), *request.orders, path, format);
    } catch (const FileError& e) {
        // "Stream write error" alone would not say which file or why.
        if (e.stage() == FileError::Stage::Write)
            throw AppError(QStringLiteral("%1: %2 (%3)").arg(path, e.message(), e.reason()));
        throw;
    }
    io.out << path << ": " << request.orders->rowCount() << " orders\n";
    return 0;
}

void setupPrint(QCommandLineParser& parser)
{
    CliOptions::addKind(parser);
    parser.addOption({QStringLiteral("pdf"),
                      QStringLiteral("Write the pages to the PDF file FILE; - writes the PDF to "
                                     "standard output once it is complete."),
                      QStringLiteral("FILE")});
    CliOptions::addPrinter(parser);
    CliOptions::addFolder(parser);
}

} // namespace OrderListCommandsCli

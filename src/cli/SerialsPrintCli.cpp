#include "cli/SerialsPrintCli.h"

#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/SerialsCli.h"
#include "common/AppError.h"
#include "common/Clock.h"
#include "common/Settings.h"
#include "customer/CustomerRecord.h"
#include "output/GridExport.h"
#include "print/ClaimSlipHeader.h"
#include "print/OrderListPdf.h"
#include "print/PrintFonts.h"
#include "serials/ClaimSlip.h"
#include "store/Database.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace SerialsPrintCli {

int claims(const QCommandLineParser& parser, CliStreams& io)
{
    CliOptions::allowPositional(parser, 0);
    const bool toSheet = parser.isSet(QStringLiteral("out"));
    const bool toPdf = parser.isSet(QStringLiteral("pdf"));
    if (toSheet == toPdf)
        throw UsageError(
            QCoreApplication::translate("vedosys-cli", "give one of --out FILE and --pdf FILE"));
    const QString path = parser.value(toSheet ? QStringLiteral("out") : QStringLiteral("pdf"));
    if (path.isEmpty())
        throw UsageError(QCoreApplication::translate("vedosys-cli", "the file name is empty"));
    const QDate asOf = SerialsCli::asOf(parser);

    Database db;
    const Settings settings = Settings::load();
    db.open(CliOptions::databaseFolder(parser, settings), settings.databasePassword);
    CheckIn checkIn(db.connection, {settings.graceDaysFrequent, settings.graceDaysOther,
                                    settings.graceDaysEstimated});
    checkIn.reload();
    const ClaimSlip slip(checkIn.claims(asOf, parser.isSet(QStringLiteral("all"))));
    if (slip.rowCount() == 0) {
        io.out << QCoreApplication::translate("vedosys-cli", "no issues to claim as of ")
               << asOf.toString(Qt::ISODate) << '\n';
        return 0;
    }
    writeSlip(db, ClaimSlip::columns(), slip, path, toSheet,
              [&asOf](const CustomerRecord::Customer& c) {
                  return claimSlipHeader(asOf, c.name, c.address, c.phone);
              });
    // Marked only once the file is complete, so a failed write claims nothing.
    checkIn.markClaimed(slip.issues(), Clock::today());
    io.out << path << ": " << slip.rowCount()
           << QCoreApplication::translate("vedosys-cli", " issues claimed\n");
    return 0;
}

void writeSlip(const Database& db, const GridColumns& columns, const TableSource& slip,
               const QString& path, bool toSheet,
               const std::function<PageHeaderTexts(const CustomerRecord::Customer&)>& headerOf)
{
    if (toSheet) {
        exportGrid(columns, slip, path, formatForPath(path, ExportFilters::xls));
        return;
    }
    // The header names the customer, as the printed order list does.
    if (!CustomerRecord::exists(db.customer))
        throw AppError(QCoreApplication::translate(
            "vedosys-cli", "no customer record: enter it in the program first"));
    PrintFonts::registerSubstitutes();
    PrintJob job;
    job.columns = columns;
    job.source = &slip;
    job.settings.report = true;
    job.settings.header = headerOf(CustomerRecord::read(db.customer));
    writeOrderListPdf(job, path);
}

} // namespace SerialsPrintCli

#include "cli/SlipCli.h"

#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/SerialsCli.h"
#include "cli/SerialsPrintCli.h"
#include "common/AppError.h"
#include "common/Clock.h"
#include "common/Settings.h"
#include "customer/CustomerRecord.h"
#include "output/GridExport.h"
#include "print/ClaimSlipHeader.h"
#include "print/OrderListPdf.h"
#include "print/PrintFonts.h"
#include "serials/DistributionSlip.h"
#include "store/Database.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace SlipCli {

int slip(const QCommandLineParser& parser, CliStreams& io)
{
    CliOptions::allowPositional(parser, 0);
    const bool toSheet = parser.isSet(QStringLiteral("out"));
    const bool toPdf = parser.isSet(QStringLiteral("pdf"));
    if (toSheet && toPdf)
        throw UsageError(QCoreApplication::translate(
            "vedosys-cli", "give at most one of --out FILE and --pdf FILE"));
    const QString path = toSheet ? parser.value(QStringLiteral("out"))
                                 : (toPdf ? parser.value(QStringLiteral("pdf")) : QString());
    if ((toSheet || toPdf) && path.isEmpty())
        throw UsageError(QCoreApplication::translate("vedosys-cli", "the file name is empty"));
    const QDate day =
        parser.isSet(QStringLiteral("on"))
            ? SerialsCli::date(parser.value(QStringLiteral("on")), QStringLiteral("--on"))
            : Clock::today();

    Database db;
    const Settings settings = Settings::load();
    db.open(CliOptions::databaseFolder(parser, settings), settings.databasePassword);
    CheckIn checkIn(db.connection, {settings.graceDaysFrequent, settings.graceDaysOther,
                                    settings.graceDaysEstimated});
    checkIn.reload();
    const DistributionSlip slip = DistributionSlip::of(db.connection, checkIn, day);
    if (!toSheet && !toPdf) {
        // Tab-separated under a header line, the columns as printed.
        const GridColumns columns = DistributionSlip::columns();
        QStringList header;
        for (const GridColumn& c : columns)
            header << c.caption();
        io.out << header.join(QLatin1Char('\t')) << '\n';
        for (int row = 0; row < slip.rowCount(); ++row) {
            QStringList cells;
            for (const GridColumn& c : columns)
                cells << slip.value(row, c.field).toString();
            io.out << cells.join(QLatin1Char('\t')) << '\n';
        }
        return 0;
    }
    if (slip.rowCount() == 0) {
        io.out << QCoreApplication::translate("vedosys-cli", "no issues checked in on ")
               << day.toString(Qt::ISODate) << '\n';
        return 0;
    }
    SerialsPrintCli::writeSlip(db, DistributionSlip::columns(), slip, path, toSheet,
                               [&day](const CustomerRecord::Customer& c) {
                                   return distributionSlipHeader(day, c.name, c.address, c.phone);
                               });
    io.out << path << ": " << slip.rowCount()
           << QCoreApplication::translate("vedosys-cli", " lines\n");
    return 0;
}

} // namespace SlipCli

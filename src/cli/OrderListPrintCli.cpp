#include "cli/OrderListPrintCli.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/OrderListCli.h"
#include "common/AppError.h"
#include "common/TemporaryFolder.h"
#include "print/OrderListHeader.h"
#include "print/OrderListPages.h"
#include "print/OrderListPdf.h"
#include "print/PrintFonts.h"
#include "store/Database.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace OrderListPrintCli {

namespace {

const QString standardOutput = QStringLiteral("-");

// Where the pages go: exactly one of --pdf FILE and --printer [NAME].
void checkTarget(const QCommandLineParser& parser)
{
    const bool toPdf = parser.isSet(QStringLiteral("pdf"));
    const bool toPrinter = parser.isSet(QStringLiteral("printer"));
    if (!toPdf && !toPrinter)
        throw UsageError(
            QCoreApplication::translate("vedosys-cli", "missing option --pdf or --printer"));
    if (toPdf && toPrinter)
        throw UsageError(
            QCoreApplication::translate("vedosys-cli", "give --pdf or --printer, not both"));
    if (toPdf && parser.value(QStringLiteral("pdf")).isEmpty())
        throw UsageError(QCoreApplication::translate(
            "vedosys-cli", "--pdf needs a file name (- for standard output)"));
    if (toPdf && parser.value(QStringLiteral("pdf")) == standardOutput && ::isatty(STDOUT_FILENO))
        throw UsageError(QCoreApplication::translate(
            "vedosys-cli", "--pdf - would write a PDF to the terminal; redirect "
                           "standard output to a file or a program"));
}

// The job goes to the system's print queue through Qt's print support,
// on the same paper and layout as the PDF.
int printToQueue(PrintJob job, const QString& name)
{
    const QString queue = name.isEmpty() ? QPrinterInfo::defaultPrinterName() : name;
    if (queue.isEmpty())
        throw AppError(QCoreApplication::translate(
            "vedosys-cli", "no default printer queue; name one with --printer NAME "
                           "(lpstat -p lists the queues)"));
    if (!QPrinterInfo::availablePrinterNames().contains(queue))
        throw AppError(
            QCoreApplication::translate("vedosys-cli",
                                        "no printer queue named '%1' (lpstat -p lists the queues)")
                .arg(queue));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(queue);
    if (!printer.isValid())
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "cannot print to the printer queue '%1'")
                .arg(queue));
    printer.setDocName(job.title);
    printer.setCreator(QStringLiteral("vedosys"));
    // The painter's origin at the paper's corner: the layout puts the margins in.
    printer.setFullPage(true);
    printer.setPageLayout(
        QPageLayout(job.settings.pageSize, job.settings.orientation, QMarginsF()));
    job.settings.resolution = printer.resolution();
    const std::optional<int> pages = paintOrderListPages(job, printer, printer.resolution());
    if (!pages || printer.printerState() == QPrinter::Error)
        throw AppError(QCoreApplication::translate("vedosys-cli",
                                                   "the printer queue '%1' did not take the job")
                           .arg(queue));
    return *pages;
}

void writeAll(const char* data, size_t size)
{
    if (std::fwrite(data, 1, size, stdout) != size)
        throw AppError(QCoreApplication::translate("vedosys-cli",
                                                   "cannot write the PDF to standard output: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno))));
}

// Standard output may be a pipe into lp or a viewer, where half a PDF cannot
// be taken back: the document is made whole in an unnamed temporary file
// first (memory stays flat however long the list) and copied out only then.
int writePdfToStandardOutput(const PrintJob& job)
{
    QTemporaryFile file(TemporaryFolder::systemFolder() +
                        QStringLiteral("/vedosys-cli-XXXXXX.pdf"));
    if (!file.open())
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "cannot create a temporary file in %1: %2")
                .arg(TemporaryFolder::systemFolderText(), file.errorString()));
    // Unnamed from here on: nothing is left behind, whatever ends the program.
    ::unlink(QFile::encodeName(file.fileName()).constData());
    file.setAutoRemove(false);
    const std::optional<int> pages = writeOrderListPdf(job, file);
    if (!pages || !file.flush() || file.error() != QFileDevice::NoError)
        throw AppError(QCoreApplication::translate(
                           "vedosys-cli", "cannot write the PDF to a temporary file in %1: %2")
                           .arg(TemporaryFolder::systemFolderText(), file.errorString()));
    if (!file.seek(0))
        throw AppError(QCoreApplication::translate("vedosys-cli", "cannot read the PDF back: %1")
                           .arg(file.errorString()));
    char buffer[65536];
    for (;;) {
        const qint64 n = file.read(buffer, sizeof buffer);
        if (n < 0)
            throw AppError(
                QCoreApplication::translate("vedosys-cli", "cannot read the PDF back: %1")
                    .arg(file.errorString()));
        if (n == 0)
            break;
        writeAll(buffer, size_t(n));
    }
    if (std::fflush(stdout) != 0)
        throw AppError(QCoreApplication::translate("vedosys-cli",
                                                   "cannot write the PDF to standard output: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno))));
    return *pages;
}

} // namespace

int printOrders(const QCommandLineParser& parser, CliStreams& io)
{
    CliOptions::kind(parser); // a wrong kind is named before a missing target
    checkTarget(parser);
    const bool toPdf = parser.isSet(QStringLiteral("pdf"));
    Database db;
    const OrderListCli::OrderListRequest request = OrderListCli::openOrders(
        db, parser, toPdf ? QStringLiteral("pdf") : QString(), OrderList::Needs::OrdersAndCustomer);
    const OrderList& list = request.list;
    PrintFonts::registerSubstitutes();
    const CustomerRecord::Customer c = list.customer();
    PrintJob job;
    job.columns = OrderList::columns();
    job.source = &list.orders();
    job.settings.header = orderListHeader(list.kindLabel(), c.name, c.address, c.phone);
    job.title = orderListTitle(list.kindLabel());
    if (!toPdf) {
        const int pages = printToQueue(job, parser.value(QStringLiteral("printer")));
        io.out << job.title << ": " << pages
               << QCoreApplication::translate("vedosys-cli", " pages sent to the printer queue\n");
        return 0;
    }
    if (request.path == standardOutput) {
        io.out.flush(); // nothing but the PDF goes to standard output
        writePdfToStandardOutput(job);
        return 0;
    }
    const int pages = writeOrderListPdf(job, request.path);
    io.out << request.path << ": " << pages
           << QCoreApplication::translate("vedosys-cli", " pages\n");
    return 0;
}

} // namespace OrderListPrintCli

#include "cli/SlipCli.h"

#include "cli/CliOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace SlipCli {

void setup(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("on"),
                      QCoreApplication::translate(
                          "vedosys-cli", "The day the issues were checked in (default: today)."),
                      QStringLiteral("DATE")});
    parser.addOption(
        {QStringLiteral("out"),
         QCoreApplication::translate("vedosys-cli", "The .xls, .xlsx or .csv file to write."),
         QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("pdf"),
                      QCoreApplication::translate("vedosys-cli", "The PDF file to write."),
                      QStringLiteral("FILE")});
    CliOptions::addFolder(parser);
}

} // namespace SlipCli

#include "cli/SlipCli.h"

#include "cli/CliOptions.h"

#include <QCommandLineParser>

namespace SlipCli {

void setup(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("on"),
                      QStringLiteral("The day the issues were checked in (default: today)."),
                      QStringLiteral("DATE")});
    parser.addOption({QStringLiteral("out"),
                      QStringLiteral("The .xls, .xlsx or .csv file to write."),
                      QStringLiteral("FILE")});
    parser.addOption(
        {QStringLiteral("pdf"), QStringLiteral("The PDF file to write."), QStringLiteral("FILE")});
    CliOptions::addFolder(parser);
}

} // namespace SlipCli

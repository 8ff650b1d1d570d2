#include "cli/CliOptions.h"

#include "cli/CliCommand.h"
#include "common/DatabaseFolder.h"
#include "common/LocalPath.h"
#include "common/Settings.h"
#include "store/Kind.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

namespace CliOptions {

void addKind(QCommandLineParser& parser)
{
    parser.addOption(
        {QStringLiteral("kind"),
         QCoreApplication::translate("vedosys-cli",
                                     "Kind of periodical: 0 post, 1 self-distributed, 2 foreign."),
         QStringLiteral("K")});
}

void addFolder(QCommandLineParser& parser)
{
    parser.addOption(
        {QStringLiteral("folder"),
         QCoreApplication::translate(
             "vedosys-cli", "Folder holding vedosys.gdb (default: the setting Database/Folder, "
                            "else the current directory)."),
         QStringLiteral("DIR")});
}

void addPrinter(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("printer"),
                      QCoreApplication::translate(
                          "vedosys-cli", "Print to the system printer queue NAME; without NAME (or "
                                         "with '') to the default queue."),
                      QStringLiteral("NAME")});
}

QStringList fillOptionalValues(QStringList args)
{
    const QString printer = QStringLiteral("--printer");
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--"))
            break; // what follows is positional
        if (args.at(i) != printer)
            continue;
        const bool valueFollows =
            i + 1 < args.size() && !args.at(i + 1).startsWith(QLatin1Char('-'));
        if (!valueFollows)
            args[i] = printer + QLatin1Char('=');
        else
            ++i; // the queue's name
    }
    return args;
}
QString required(const QCommandLineParser& parser, const QString& name)
{
    if (!parser.isSet(name))
        throw UsageError(
            QCoreApplication::translate("vedosys-cli", "missing option --%1").arg(name));
    return parser.value(name);
}

int kind(const QCommandLineParser& parser)
{
    bool ok = false;
    const int k = required(parser, QStringLiteral("kind")).toInt(&ok);
    if (!ok || !Kind::isValid(k))
        throw UsageError(QCoreApplication::translate("vedosys-cli", "--kind must be 0, 1 or 2"));
    return k;
}

QString databaseFolder(const QCommandLineParser& parser, const Settings& settings)
{
    // The same lookup as the window's: run from anywhere, the command line
    // finds the database the window shows.
    const QString argument =
        parser.isSet(QStringLiteral("folder")) ? parser.value(QStringLiteral("folder")) : QString();
    if (parser.isSet(QStringLiteral("folder")) && argument.isEmpty())
        throw UsageError(
            QCoreApplication::translate("vedosys-cli", "--folder needs a folder name"));
    const DatabaseFolder folder = DatabaseFolder::resolve(
        argument, settings.databaseFolder, QDir::homePath(), LocalPath::currentPath());
    if (!folder.ok())
        throw AppError(folder.problemText());
    return folder.path;
}

void allowPositional(const QCommandLineParser& parser, int allowed)
{
    const QStringList extra = parser.positionalArguments().mid(allowed);
    if (extra.isEmpty())
        return;
    if (allowed == 0)
        throw UsageError(QCoreApplication::translate("vedosys-cli", "unexpected argument '%1'")
                             .arg(extra.first()));
    throw UsageError(
        QCoreApplication::translate("vedosys-cli",
                                    "too many arguments (quote a keyword that holds blanks): '%1'")
            .arg(extra.first()));
}

} // namespace CliOptions

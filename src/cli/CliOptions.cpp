#include "cli/CliOptions.h"

#include "cli/CliCommand.h"
#include "common/DatabaseFolder.h"
#include "store/Kind.h"

#include <QCommandLineParser>
#include <QDir>

namespace CliOptions {

void addKind(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("kind"),
                      QStringLiteral("Kind of periodical: 0 post, 1 self-distributed, 2 foreign."),
                      QStringLiteral("K")});
}

void addFolder(QCommandLineParser& parser)
{
    parser.addOption(
        {QStringLiteral("folder"),
         QStringLiteral("Folder holding vedosys.gdb (default: the current directory)."),
         QStringLiteral("DIR")});
}

QString required(const QCommandLineParser& parser, const QString& name)
{
    if (!parser.isSet(name))
        throw UsageError(QStringLiteral("missing option --%1").arg(name));
    return parser.value(name);
}

int kind(const QCommandLineParser& parser)
{
    bool ok = false;
    const int k = required(parser, QStringLiteral("kind")).toInt(&ok);
    if (!ok || !Kind::isValid(k))
        throw UsageError(QStringLiteral("--kind must be 0, 1 or 2"));
    return k;
}

QString databaseFolder(const QCommandLineParser& parser)
{
    // The command line tools keep to the current directory unless told;
    // the settings' Database/Folder is the window's.
    const QString argument =
        parser.isSet(QStringLiteral("folder")) ? parser.value(QStringLiteral("folder")) : QString();
    if (parser.isSet(QStringLiteral("folder")) && argument.isEmpty())
        throw UsageError(QStringLiteral("--folder needs a folder name"));
    const DatabaseFolder folder =
        DatabaseFolder::resolve(argument, QString(), QDir::homePath(), QDir::currentPath());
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
        throw UsageError(QStringLiteral("unexpected argument '%1'").arg(extra.first()));
    throw UsageError(QStringLiteral("too many arguments (quote a keyword that holds blanks): '%1'")
                         .arg(extra.first()));
}

} // namespace CliOptions

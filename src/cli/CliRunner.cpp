#include "cli/CliRunner.h"

#include "cli/CliCommand.h"
#include "cli/CliLanguage.h"
#include "cli/CliOptions.h"
#include "cli/PageDrawingProgram.h"
#include "common/Clock.h"
#include "common/FileError.h"
#include "common/LocalPath.h"
#include "common/ProgramVersion.h"
#include "common/Settings.h"
#include "common/TemporaryFolder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#ifdef VEDOSYS_CLI_DRAWS_PAGES
#include <QGuiApplication>
#endif
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// The command line's words for a failed command: the error's message, and
// for a file that could not be written (an export's "Stream write error")
// the file and the system's reason too, when the message does not name them.
QString failureText(const std::exception& e)
{
    // In Chinese: the words the window's box shows, where the error has its
    // own (a file's, the engine's), with the English or the system's words
    // as the detail.
    const auto* error = dynamic_cast<const AppError*>(&e);
    if (error && CliLanguage::chinese() && error->shownText() != error->message()) {
        const QString detail = error->detail();
        return detail.isEmpty() ? error->shownText()
                                : QStringLiteral("%1（%2）").arg(error->shownText(), detail);
    }
    const auto* file = dynamic_cast<const FileError*>(&e);
    if (!file || file->stage() != FileError::Stage::Write || file->path().isEmpty() ||
        file->message().contains(file->path()))
        return QString::fromUtf8(e.what());
    if (file->reason().isEmpty())
        return QStringLiteral("%1: %2").arg(file->path(), file->message());
    return QStringLiteral("%1: %2 (%3)").arg(file->path(), file->message(), file->reason());
}

const QString programName = QStringLiteral("vedosys-cli");

enum Exit { Done = 0, Failed = 1, Usage = 2 };

QString overview()
{
    QString text = QCoreApplication::translate(
        "vedosys-cli",
        "Usage: vedosys-cli COMMAND [options]\n"
        "       vedosys-cli help [COMMAND]\n"
        "\n"
        "The command-line companion of vedosys (报刊订阅系统). Its commands work on\n"
        "the vedosys.gdb the window opens: in the folder --folder names, else in\n"
        "the folder of the setting Database/Folder, else in the current directory.\n"
        "\n"
        "Commands:\n");
    qsizetype width = 4; // "help"
    for (const CliCommand& c : cliCommands())
        width = std::max(width, qsizetype(qstrlen(c.name)));
    for (const CliCommand& c : cliCommands())
        text += QStringLiteral("  %1  %2\n")
                    .arg(QString::fromLatin1(c.name).leftJustified(width),
                         QCoreApplication::translate("vedosys-cli", c.summary));
    text += QStringLiteral("  %1  %2\n")
                .arg(QStringLiteral("help").leftJustified(width),
                     QCoreApplication::translate("vedosys-cli", "Show the help of a command."));
    text += QCoreApplication::translate("vedosys-cli",
                                        "\n"
                                        "Options:\n"
                                        "  -h, --help     Show this help.\n"
                                        "  -v, --version  Show the version.\n"
                                        "\n"
                                        "Run 'vedosys-cli COMMAND --help' for the options of a "
                                        "command.\n"
                                        "Exit status: 0 done, 1 failed, 2 wrong command line.\n");
    return text;
}

QString versionLine()
{
    return programName + QLatin1Char(' ') + ProgramVersion::text() + QLatin1Char('\n');
}

// Qt's addHelpOption() would also offer --help-all for Qt's GUI options,
// which mean nothing here.
void addHelpAndVersion(QCommandLineParser& parser)
{
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")},
                      QCoreApplication::translate("vedosys-cli", "Show this help.")});
    parser.addOption({{QStringLiteral("v"), QStringLiteral("version")},
                      QCoreApplication::translate("vedosys-cli", "Show the version.")});
}

void setUpParser(QCommandLineParser& parser, const CliCommand& command)
{
    QString description = QCoreApplication::translate("vedosys-cli", command.summary);
    if (*command.description)
        description += QStringLiteral("\n\n") +
                       QCoreApplication::translate("vedosys-cli", command.description);
    description += QStringLiteral("\n\n") +
                   QCoreApplication::translate(
                       "vedosys-cli", "Exit status: 0 done, 1 failed, 2 wrong command line.");
    parser.setApplicationDescription(description);
    addHelpAndVersion(parser);
    command.setup(parser);
}

// The parser's usage line names the executable as it was started; a
// sub-command's help names the command instead.
QString commandHelp(const CliCommand& command)
{
    QCommandLineParser parser;
    setUpParser(parser, command);
    QString help = parser.helpText();
    // Qt's own words for the line, in the user's language (qtbase's translation).
    const QString usage = QCoreApplication::translate("QCommandLineParser", "Usage: %1");
    const QString prefix = usage.arg(QCoreApplication::arguments().value(0));
    if (help.startsWith(prefix))
        help.replace(0, prefix.size(),
                     usage.arg(programName + QLatin1Char(' ') + QString::fromLatin1(command.name)));
    return help;
}

int usageError(QTextStream& err, const QString& message, const QString& helpCommand)
{
    err << programName << ": " << message << '\n'
        << QCoreApplication::translate("vedosys-cli", "Try '%1' for more information.\n")
               .arg(helpCommand);
    return Usage;
}

// Decides everything the command line alone decides, before any application
// object exists: which command, whether it only asks for help or version.
struct Request {
    enum class What { Overview, Version, CommandHelp, Run, TopUsageError, CommandUsageError } what;
    const CliCommand* command = nullptr;
    QString error;
};

Request classify(const QStringList& args, QCommandLineParser& commandParser)
{
    QCommandLineParser top;
    addHelpAndVersion(top);
    top.addPositionalArgument(QStringLiteral("command"), QString());
    // Everything from the command name on belongs to the command's own parser.
    top.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    if (!top.parse(args))
        return {Request::What::TopUsageError, nullptr, top.errorText()};
    if (top.isSet(QStringLiteral("help")))
        return {Request::What::Overview};
    if (top.isSet(QStringLiteral("version")))
        return {Request::What::Version};
    QStringList rest = top.positionalArguments();
    if (rest.isEmpty())
        return {Request::What::TopUsageError, nullptr,
                QCoreApplication::translate("vedosys-cli", "no command given")};
    const QString name = rest.takeFirst();
    if (name == QLatin1String("help")) {
        if (rest.isEmpty())
            return {Request::What::Overview};
        if (rest.size() > 1)
            return {Request::What::TopUsageError, nullptr,
                    QCoreApplication::translate("vedosys-cli", "help takes one command name")};
        if (rest.first() == QLatin1String("help"))
            return {Request::What::Overview};
        const CliCommand* c = findCliCommand(rest.first());
        if (!c)
            return {Request::What::TopUsageError, nullptr,
                    QCoreApplication::translate("vedosys-cli", "unknown command '%1'")
                        .arg(rest.first())};
        return {Request::What::CommandHelp, c};
    }
    const CliCommand* command = findCliCommand(name);
    if (!command)
        return {Request::What::TopUsageError, nullptr,
                QCoreApplication::translate("vedosys-cli", "unknown command '%1'").arg(name)};
    setUpParser(commandParser, *command);
    // parse() skips the first item, the program's name.
    if (!commandParser.parse(QStringList{programName + QLatin1Char(' ') + name} +
                             CliOptions::fillOptionalValues(rest)))
        return {Request::What::CommandUsageError, command, commandParser.errorText()};
    if (commandParser.isSet(QStringLiteral("help")))
        return {Request::What::CommandHelp, command};
    if (commandParser.isSet(QStringLiteral("version")))
        return {Request::What::Version, command};
    return {Request::What::Run, command};
}

} // namespace

void flushOutput(QTextStream& out)
{
    out.flush();
    QString reason;
    if (out.status() != QTextStream::Ok) {
        const auto* file = qobject_cast<const QFileDevice*>(out.device());
        reason = file && file->error() != QFileDevice::NoError
                     ? file->errorString()
                     : QCoreApplication::translate("vedosys-cli", "write error");
    }
    // What went past the stream straight to the C library (search, print).
    errno = 0;
    if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && reason.isEmpty())
        reason = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno))
                            : QCoreApplication::translate("vedosys-cli", "write error");
    if (!reason.isEmpty())
        throw OutputError(
            QCoreApplication::translate("vedosys-cli", "cannot write to standard output: %1")
                .arg(reason));
}

namespace {

// After a failure: what can still be written goes out; the failure at hand
// is the one reported.
void quietFlush(QTextStream& out)
{
    try {
        flushOutput(out);
    } catch (const OutputError&) {
    }
}

} // namespace

namespace CliRunner {

int run(int& argc, char* argv[])
{
    // File and folder names keep bytes that are not UTF-8 (LocalPath).
    const QStringList args = LocalPath::arguments(argc, argv);
    QCommandLineParser decidingParser;
    const Request decided = classify(args, decidingParser);

    // Only a command that draws pages gets a QGuiApplication; the others stay
    // on QtCore, which loads no platform plugin, fonts or display connection.
    const bool drawsPages = decided.what == Request::What::Run && decided.command->drawsPages;
    if (drawsPages && !decided.command->run)
        return PageDrawingProgram::handOver(argv);
    std::unique_ptr<QCoreApplication> app;
    QCoreApplication::setApplicationName(programName);
    QCoreApplication::setApplicationVersion(ProgramVersion::text());
#ifdef VEDOSYS_CLI_DRAWS_PAGES
    std::optional<QTemporaryDir> runtimeDir;
    if (drawsPages) {
        // Pages go to a PDF file: no window, so no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Without a session (ssh, cron, a container) Qt would warn on stderr
        // and leave a /tmp/runtime-$USER behind; a private 0700 folder, gone
        // at exit, is what it asks for.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            runtimeDir.emplace(TemporaryFolder::systemFolder() +
                               QStringLiteral("/vedosys-cli-runtime-XXXXXX"));
            if (runtimeDir->isValid())
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir->path()));
        }
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
#endif
    if (!app)
        app = std::make_unique<QCoreApplication>(argc, argv);
    CliLanguage::install();
    // Once more, now that the words can be translated: the options' texts
    // and the parser's errors in the user's language.
    QCommandLineParser commandParser;
    const Request request = classify(args, commandParser);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString commandName =
        request.command ? QString::fromLatin1(request.command->name) : QString();
    // Text that cannot be written is a failure like any other: exit 1 with the reason.
    const auto done = [&out, &err](int code) {
        try {
            flushOutput(out);
        } catch (const OutputError& e) {
            err << programName << ": " << e.message() << '\n';
            return code == Done ? int(Failed) : code;
        }
        return code;
    };
    switch (request.what) {
    case Request::What::Overview:
        out << overview();
        return done(Done);
    case Request::What::Version:
        out << versionLine();
        return done(Done);
    case Request::What::CommandHelp:
        out << commandHelp(*request.command);
        return done(Done);
    case Request::What::TopUsageError:
        return usageError(err, request.error, programName + QStringLiteral(" --help"));
    case Request::What::CommandUsageError:
        return usageError(err, request.error,
                          QStringLiteral("%1 %2 --help").arg(programName, commandName));
    case Request::What::Run:
        break;
    }
    // A setting written wrongly is named and refused, never silently replaced.
    Settings::setRefuseInvalid(true);
    if (!Clock::setFixedFromEnvironment()) {
        err << programName << ": "
            << QCoreApplication::translate("vedosys-cli",
                                           "VEDOSYS_TODAY must be a date yyyy-MM-dd, not '%1'")
                   .arg(qEnvironmentVariable("VEDOSYS_TODAY"))
            << '\n';
        return Usage;
    }
    CliStreams io{out, err};
    try {
        return done(request.command->run(commandParser, io));
    } catch (const UsageError& e) {
        quietFlush(out);
        return usageError(err, e.message(),
                          QStringLiteral("%1 %2 --help").arg(programName, commandName));
    } catch (const std::exception& e) {
        quietFlush(out);
        err << programName << ": " << failureText(e) << '\n';
        return Failed;
    }
}

} // namespace CliRunner

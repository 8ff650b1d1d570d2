#include "cli/BackupCli.h"

#include "backup/Backups.h"
#include "backup/Restore.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "common/AppError.h"
#include "common/Settings.h"
#include "store/Connection.h"
#include "store/Database.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

namespace BackupCli {
namespace {

QString databasePath(const QCommandLineParser& parser, const Settings& settings)
{
    return Database::pathIn(CliOptions::databaseFolder(parser, settings));
}

} // namespace

void setupBackup(QCommandLineParser& parser)
{
    parser.addOption(
        {QStringLiteral("out"),
         QCoreApplication::translate("vedosys-cli",
                                     "Write the backup to FILE (default: a new file in the folder "
                                     "备份 beside vedosys.gdb)."),
         QStringLiteral("FILE")});
    CliOptions::addFolder(parser);
}

int backup(const QCommandLineParser& parser, CliStreams& io)
{
    CliOptions::allowPositional(parser, 0);
    const Settings settings = Settings::load();
    const QString path = databasePath(parser, settings);
    Connection db;
    db.open(path, settings.databasePassword);
    QString target;
    if (parser.isSet(QStringLiteral("out"))) {
        target = parser.value(QStringLiteral("out"));
        if (target.isEmpty())
            throw UsageError(QCoreApplication::translate("vedosys-cli", "--out needs a file name"));
    } else {
        target = Backups::newPath(path, Backups::Command::byUser);
    }
    const qint64 size = Backups::copyTo(db, target);
    io.out << QDir::toNativeSeparators(target)
           << QCoreApplication::translate("vedosys-cli", ": backup of ")
           << QDir::toNativeSeparators(path)
           << QCoreApplication::translate("vedosys-cli", " written, ") << size
           << QCoreApplication::translate("vedosys-cli", " bytes\n");
    return 0;
}

void setupBackups(QCommandLineParser& parser)
{
    CliOptions::addFolder(parser);
}

int backups(const QCommandLineParser& parser, CliStreams& io)
{
    CliOptions::allowPositional(parser, 0);
    const Settings settings = Settings::load();
    const QString path = databasePath(parser, settings);
    io.out << "日期\t时间\t命令\t大小\t文件\n";
    const std::vector<Backups::Entry> entries = Backups::list(path);
    // Newest first, as one looks for the one before a slip.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        io.out << it->when.toString(QStringLiteral("yyyy-MM-dd")) << '\t'
               << it->when.toString(QStringLiteral("HH:mm:ss")) << '\t' << it->command << '\t'
               << it->size << '\t' << QDir::toNativeSeparators(it->path) << '\n';
    }
    return 0;
}

void setupRestore(QCommandLineParser& parser)
{
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QCoreApplication::translate("vedosys-cli", "The backup to put in vedosys.gdb's place."));
    CliOptions::addFolder(parser);
}

int restore(const QCommandLineParser& parser, CliStreams& io)
{
    CliOptions::allowPositional(parser, 1);
    if (parser.positionalArguments().isEmpty())
        throw UsageError(
            QCoreApplication::translate("vedosys-cli", "restore needs the FILE to restore"));
    const QString source = parser.positionalArguments().first();
    const Settings settings = Settings::load();
    const QString path = databasePath(parser, settings);
    const Restore::Done done = Restore::run(path, settings.databasePassword, source);
    if (!done.safetyBackup.isEmpty())
        io.out << QDir::toNativeSeparators(done.safetyBackup)
               << QCoreApplication::translate("vedosys-cli", ": backup of the replaced file\n");
    io.out << QDir::toNativeSeparators(path)
           << QCoreApplication::translate("vedosys-cli", ": restored from ")
           << QDir::toNativeSeparators(source) << '\n';
    return 0;
}

} // namespace BackupCli

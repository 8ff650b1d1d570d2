#include "app/backup/BackupCommands.h"

#include "app/MainWindow.h"
#include "app/backup/RestoreDialog.h"
#include "backup/Backups.h"
#include "backup/Restore.h"
#include "common/AppError.h"
#include "common/Clock.h"
#include "controls/Prompter.h"
#include "store/Database.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace {

void requireOpen(MainWindow* window)
{
    if (!window->database().isOpen())
        throw AppError(QStringLiteral("数据库没有打开。"));
}

void backUp(MainWindow* window)
{
    requireOpen(window);
    Prompter::SaveOptions options;
    options.proposedName = QStringLiteral("vedosys-%1.gdb")
                               .arg(Clock::now().toString(QStringLiteral("yyyy-MM-dd-HHmmss")));
    options.defaultSuffix = QStringLiteral("gdb");
    options.nameFilters = {QStringLiteral("数据库文件 (*.gdb)")};
    const QString path = Prompter::instance().saveFileName(window, options);
    if (path.isEmpty())
        return;
    Backups::copyTo(window->database().connection, path);
    Prompter::instance().message(
        window, QStringLiteral("备份数据库"),
        QStringLiteral("数据库已备份到“%1”。").arg(QDir::toNativeSeparators(path)),
        Prompter::Icon::Information);
}

void restore(MainWindow* window)
{
    requireOpen(window);
    Database& db = window->database();
    if (db.isReadOnly())
        throw AppError(
            QStringLiteral("另一个窗口正在使用这个数据文件，这个窗口只能查看，不能恢复。"));
    const QString databasePath = db.connection.path();
    RestoreDialog dialog(databasePath, window);
    if (dialog.exec() != QDialog::Accepted || dialog.chosenFile().isEmpty())
        return;
    const QString source = dialog.chosenFile();
    if (!Prompter::instance().question(
            window, QStringLiteral("请回答"),
            QStringLiteral("用“%1”替换当前的数据库吗？当前的数据库先备份到“%2”。")
                .arg(QDir::toNativeSeparators(source),
                     QDir::toNativeSeparators(Backups::folderFor(databasePath)))))
        return;
    // This window holds the write lock: no other window writes meanwhile.
    const Restore::Done done =
        Restore::run(databasePath, window->settings().databasePassword, source, true);
    window->reopenIfReplaced();
    QString text = QStringLiteral("已用“%1”恢复数据库。").arg(QDir::toNativeSeparators(source));
    if (!done.safetyBackup.isEmpty())
        text += QStringLiteral("\n原来的数据库备份在“%1”。")
                    .arg(QDir::toNativeSeparators(done.safetyBackup));
    Prompter::instance().message(window, QStringLiteral("恢复数据库"), text,
                                 Prompter::Icon::Information);
}

} // namespace

void addBackupCommands(QMenu* jobsMenu, MainWindow* window)
{
    QAction* backupAction = jobsMenu->addAction(QStringLiteral("备份数据库(&K)…"));
    backupAction->setObjectName(QStringLiteral("backupAction"));
    QObject::connect(backupAction, &QAction::triggered, window,
                     [window] { Prompter::instance().guard(window, [&] { backUp(window); }); });
    QAction* restoreAction = jobsMenu->addAction(QStringLiteral("恢复(&G)…"));
    restoreAction->setObjectName(QStringLiteral("restoreAction"));
    QObject::connect(restoreAction, &QAction::triggered, window,
                     [window] { Prompter::instance().guard(window, [&] { restore(window); }); });
}

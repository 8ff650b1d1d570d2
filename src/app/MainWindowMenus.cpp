// The main window's menu bar. Every command of the window has its entry here,
// with its shortcut: a new command goes into 业务 beside its button.
#include "app/GuideWindow.h"
#include "app/InstalledFiles.h"
#include "app/MainWindow.h"
#include "app/backup/BackupCommands.h"
#include "app/chart/ChartCommands.h"
#include "app/renewal/RenewalCommands.h"
#include "app/serials/CheckInCommand.h"
#include "app/unit/UnitSummaryCommand.h"
#include "common/ProgramVersion.h"
#include "controls/Prompter.h"

#include <QAction>
#include <QDir>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

namespace {

// An entry named `name` (its objectName) running `command`; with a shortcut,
// the window answers it wherever the focus is in the window.
template <typename F>
QAction* addCommand(QMenu* menu, const QString& name, const QString& text,
                    const QKeySequence& shortcut, F&& command)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, menu, std::forward<F>(command));
    return action;
}

} // namespace

void MainWindow::buildMenus()
{
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("mainMenu"));
    // Above the layout's controls, which keep their places and sizes below it.
    layout()->setMenuBar(m_menuBar);

    QMenu* work = m_menuBar->addMenu(QStringLiteral("业务(&B)"));
    work->setObjectName(QStringLiteral("workMenu"));
    addCommand(work, QStringLiteral("searchAction"), QStringLiteral("搜索(&S)"),
               QKeySequence(Qt::CTRL | Qt::Key_F), [this] { search(activeKind()); });
    addCommand(work, QStringLiteral("subscribeAction"), QStringLiteral("订阅(&N)"),
               QKeySequence(Qt::CTRL | Qt::Key_N), [this] { subscribe(); });
    // Delete unsubscribes only in the order grid (MainWindowKeyboard.cpp): in
    // a field it deletes characters, in a catalogue it would not be the row
    // the user looks at. The menu shows the key without taking it.
    addCommand(work, QStringLiteral("unsubscribeAction"),
               QStringLiteral("退订(&D)\t%1")
                   .arg(QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText)),
               QKeySequence(), [this] { unsubscribe(); });
    addCommand(work, QStringLiteral("modifyAction"), QStringLiteral("修改(&M)"),
               QKeySequence(Qt::CTRL | Qt::Key_M), [this] { modifyOrder(); });
    work->addSeparator();
    addCommand(work, QStringLiteral("clearAction"), QStringLiteral("清空(&L)"), QKeySequence(),
               [this] { clearOrders(); });
    addCommand(work, QStringLiteral("customerAction"), QStringLiteral("修改客户资料(&C)"),
               QKeySequence(), [this] { editCustomer(); });
    work->addSeparator();
    addUndoCommands(work);
    work->addSeparator();
    addCommand(work, QStringLiteral("printAction"), QStringLiteral("打印(&P)"),
               QKeySequence(Qt::CTRL | Qt::Key_P), [this] { printOrders(); });
    addCommand(work, QStringLiteral("exportAction"), QStringLiteral("输出(&E)"),
               QKeySequence(Qt::CTRL | Qt::Key_E), [this] { exportOrders(); });
    // The jobs that have a window of their own.
    work->addSeparator();
    addCheckInCommand(work, this);
    addRenewalCommands(work, this);
    addChartCommands(work, this);
    addUnitSummaryCommand(work, this);
    // Copies of the database file and putting one back.
    work->addSeparator();
    addBackupCommands(work, this);

    QMenu* help = m_menuBar->addMenu(QStringLiteral("帮助(&H)"));
    help->setObjectName(QStringLiteral("helpMenu"));
    addCommand(help, QStringLiteral("guideAction"), QStringLiteral("用户指南(&G)"),
               QKeySequence(Qt::Key_F1), [this] { showGuide(); });
    addCommand(help, QStringLiteral("websiteAction"), QStringLiteral("我局网站(&W)"),
               QKeySequence(), [this] { openWebsite(); });
    help->addSeparator();
    addCommand(help, QStringLiteral("aboutAction"), QStringLiteral("关于(&A)"), QKeySequence(),
               [this] { showAbout(); });
}

QAction* MainWindow::commandAction(const QString& name) const
{
    return m_menuBar ? m_menuBar->findChild<QAction*>(name) : nullptr;
}

void MainWindow::showGuide()
{
    GuideWindow::open(this, InstalledFiles::userGuide());
}

void MainWindow::showAbout()
{
    Prompter::instance().message(
        this, QStringLiteral("关于"),
        QStringLiteral("%1\n版本 %2\n\n数据库文件：%3")
            .arg(m_settings.productTitle, ProgramVersion::text(),
                 QDir::toNativeSeparators(Database::pathIn(m_workingDirectory))),
        Prompter::Icon::Information);
}

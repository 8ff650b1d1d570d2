#include "app/unit/UnitSummaryCommand.h"

#include "app/MainWindow.h"
#include "app/unit/UnitSummaryWindow.h"
#include "common/AppError.h"
#include "controls/Prompter.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

void addUnitSummaryCommand(QMenu* jobsMenu, MainWindow* window)
{
    QAction* action = jobsMenu->addAction(QStringLiteral("单位汇总(&W)…"));
    action->setObjectName(QStringLiteral("unitSummaryAction"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    // One window per main window, made at its first use and kept.
    auto summary = std::make_shared<QPointer<UnitSummaryWindow>>();
    QObject::connect(action, &QAction::triggered, window, [window, summary] {
        Prompter::instance().guard(window, [&] {
            if (!window->database().isOpen())
                throw AppError(QStringLiteral("数据库没有打开。"));
            if (!*summary)
                *summary = new UnitSummaryWindow(window->database(), window->settings(), window);
            else
                (*summary)->refresh();
            (*summary)->show();
            (*summary)->raise();
            (*summary)->activateWindow();
        });
    });
}

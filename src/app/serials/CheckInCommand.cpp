#include "app/serials/CheckInCommand.h"

#include "app/MainWindow.h"
#include "app/serials/CheckInWindow.h"
#include "common/AppError.h"
#include "controls/Prompter.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

void addCheckInCommand(QMenu* jobsMenu, MainWindow* window)
{
    QAction* action = jobsMenu->addAction(QStringLiteral("到刊登记(&R)…"));
    action->setObjectName(QStringLiteral("checkInAction"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    // One window per main window, made at its first use and kept.
    auto checkIn = std::make_shared<QPointer<CheckInWindow>>();
    QObject::connect(action, &QAction::triggered, window, [window, checkIn] {
        Prompter::instance().guard(window, [&] {
            if (!window->database().isOpen())
                throw AppError(QStringLiteral("数据库没有打开。"));
            if (!*checkIn)
                *checkIn = new CheckInWindow(window->database(), window->settings(), window);
            else
                (*checkIn)->refresh();
            (*checkIn)->show();
            (*checkIn)->raise();
            (*checkIn)->activateWindow();
        });
    });
}

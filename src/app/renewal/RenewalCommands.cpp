#include "app/renewal/RenewalCommands.h"

#include "app/MainWindow.h"
#include "app/renewal/HistoryWindow.h"
#include "app/renewal/RenewalDialog.h"
#include "common/AppError.h"
#include "controls/Prompter.h"
#include "renewal/OrderHistory.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <memory>

namespace {

void requireWritable(MainWindow* window)
{
    if (!window->database().isOpen())
        throw AppError(QStringLiteral("数据库没有打开。"));
    if (window->database().isReadOnly())
        throw AppError(
            QStringLiteral("另一个窗口正在使用这个数据文件，这个窗口只能查看，不能续订。"));
}

void renew(MainWindow* window, const std::shared_ptr<QPointer<HistoryWindow>>& history)
{
    requireWritable(window);
    RenewalDialog dialog(window->database(), window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    window->database().orders.reload();
    if (*history)
        (*history)->refresh();
    const Renewal::Plan& plan = dialog.plan();
    Prompter::instance().message(
        window, QStringLiteral("续订"),
        QStringLiteral("已续订 %1 份订单为 %2 年的订单；%3 年的 %4 份订单已移到历年订单。")
            .arg(plan.overall.renewed)
            .arg(plan.toYear)
            .arg(plan.fromYear)
            .arg(plan.overall.lines),
        Prompter::Icon::Information);
}

void undo(MainWindow* window, const std::shared_ptr<QPointer<HistoryWindow>>& history)
{
    requireWritable(window);
    const auto last = OrderHistory::lastRenewal(window->database().connection);
    if (!last)
        throw AppError(QStringLiteral("没有可以撤销的续订。"));
    if (!Prompter::instance().question(
            window, QStringLiteral("请回答"),
            QStringLiteral(
                "撤销 %1 的续订吗？%2 年的 %3 份新订单将删除，%4 年的 %5 份订单回到订阅清单。")
                .arg(last->when)
                .arg(last->toYear)
                .arg(last->added)
                .arg(last->fromYear)
                .arg(last->archived)))
        return;
    OrderHistory::undo(window->database().connection, last->id);
    window->database().orders.reload();
    if (*history)
        (*history)->refresh();
}

} // namespace

void addRenewalCommands(QMenu* jobsMenu, MainWindow* window)
{
    auto history = std::make_shared<QPointer<HistoryWindow>>();
    QAction* renewAction = jobsMenu->addAction(QStringLiteral("续订(&X)…"));
    renewAction->setObjectName(QStringLiteral("renewAction"));
    renewAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    QObject::connect(renewAction, &QAction::triggered, window, [window, history] {
        Prompter::instance().guard(window, [&] { renew(window, history); });
    });
    QAction* undoAction = jobsMenu->addAction(QStringLiteral("撤销续订(&U)"));
    undoAction->setObjectName(QStringLiteral("undoRenewalAction"));
    QObject::connect(undoAction, &QAction::triggered, window, [window, history] {
        Prompter::instance().guard(window, [&] { undo(window, history); });
    });
    QAction* historyAction = jobsMenu->addAction(QStringLiteral("历年订单(&Y)…"));
    historyAction->setObjectName(QStringLiteral("historyAction"));
    QObject::connect(historyAction, &QAction::triggered, window, [window, history] {
        Prompter::instance().guard(window, [&] {
            if (!window->database().isOpen())
                throw AppError(QStringLiteral("数据库没有打开。"));
            if (!*history)
                *history = new HistoryWindow(window->database(), window);
            else
                (*history)->refresh();
            (*history)->show();
            (*history)->raise();
            (*history)->activateWindow();
        });
    });
}

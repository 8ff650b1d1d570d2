#include "app/chart/ChartCommands.h"

#include "app/MainWindow.h"
#include "app/chart/ChartWindow.h"
#include "common/AppError.h"
#include "controls/Prompter.h"
#include "renewal/YearSeries.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <memory>

void addChartCommands(QMenu* jobsMenu, MainWindow* window)
{
    QAction* action = jobsMenu->addAction(QStringLiteral("历年图表(&T)…"));
    action->setObjectName(QStringLiteral("yearChartAction"));
    auto chart = std::make_shared<QPointer<ChartWindow>>();
    QObject::connect(action, &QAction::triggered, window, [window, chart] {
        Prompter::instance().guard(window, [&] {
            if (!window->database().isOpen())
                throw AppError(QStringLiteral("数据库没有打开。"));
            if (!*chart)
                *chart =
                    new ChartWindow(window->database(), QStringLiteral("yearChartWindow"), window);
            (*chart)->setChart(YearSeries::chart(YearSeries::of(window->database().connection)));
            (*chart)->show();
            (*chart)->raise();
            (*chart)->activateWindow();
        });
    });
}

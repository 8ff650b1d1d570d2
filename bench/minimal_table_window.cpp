// The floor for the window start-up benchmark (bench/compare): the least a Qt
// program showing a table does. A QTableView over a QStandardItemModel with a
// handful of rows, shown maximized like the main window, with the same
// exit-after-first-paint hook the program has.
#include "app/BenchExitAfterPaint.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QStandardItemModel model(8, 4);
    model.setHorizontalHeaderLabels({QStringLiteral("报刊代号"), QStringLiteral("报刊名称"),
                                     QStringLiteral("刊期"), QStringLiteral("全年价")});
    for (int row = 0; row < model.rowCount(); ++row) {
        model.setItem(row, 0, new QStandardItem(QStringLiteral("1-%1").arg(row + 1)));
        model.setItem(row, 1, new QStandardItem(QStringLiteral("示例日报%1").arg(row + 1)));
        model.setItem(row, 2, new QStandardItem(QStringLiteral("日刊")));
        model.setItem(row, 3, new QStandardItem(QString::number(120.0 + row)));
    }
    QTableView view;
    view.setModel(&model);
    BenchExitAfterPaint::installIfRequested(&view, [] { return true; });
    view.showMaximized();
    return app.exec();
}

#pragma once

class MainWindow;
class QMenu;

// Adds 历年图表(&T)… to the main window's 业务 menu: the amounts per year and
// kind (YearSeries: the order history and the order list) as a chart window.
void addChartCommands(QMenu* jobsMenu, MainWindow* window);

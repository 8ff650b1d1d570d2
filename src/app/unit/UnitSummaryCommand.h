#pragma once

class MainWindow;
class QMenu;

// Adds 单位汇总(&W)… (Ctrl+U) to the main window's 业务 menu: it opens the
// unit's summary window over the window's database, or brings it to the front.
void addUnitSummaryCommand(QMenu* jobsMenu, MainWindow* window);

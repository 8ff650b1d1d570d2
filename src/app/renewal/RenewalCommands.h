#pragma once

class MainWindow;
class QMenu;

// Adds 续订(&X)… (Ctrl+Shift+N), 撤销续订(&U) and 历年订单(&Y)… to the main
// window's 业务 menu, below its jobs separator.
void addRenewalCommands(QMenu* jobsMenu, MainWindow* window);

#pragma once

class MainWindow;
class QMenu;

// Adds 到刊登记(&R)… (Ctrl+R) to the main window's 业务 menu: it opens the
// check-in window over the window's database, or brings it to the front.
void addCheckInCommand(QMenu* jobsMenu, MainWindow* window);

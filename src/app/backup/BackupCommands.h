#pragma once

class MainWindow;
class QMenu;

// Adds 备份数据库(&K)… (a copy of the database wherever the user saves it, a
// USB stick, say) and 恢复(&G)… (puts an automatic backup or a chosen file in
// the database's place) to the main window's 业务 menu.
void addBackupCommands(QMenu* jobsMenu, MainWindow* window);

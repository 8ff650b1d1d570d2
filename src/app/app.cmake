# app/: the desktop window, its dialogs, grids, print preview and start-up (vedosys_widgets).
target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AfterFirstPaint.h ${CMAKE_CURRENT_LIST_DIR}/AfterFirstPaint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppSetup.h ${CMAKE_CURRENT_LIST_DIR}/AppSetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BenchExitAfterPaint.h ${CMAKE_CURRENT_LIST_DIR}/BenchExitAfterPaint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DatabaseOpening.h ${CMAKE_CURRENT_LIST_DIR}/DatabaseOpening.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataSetModel.h ${CMAKE_CURRENT_LIST_DIR}/DataSetModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FooterBar.h ${CMAKE_CURRENT_LIST_DIR}/FooterBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataGrid.h ${CMAKE_CURRENT_LIST_DIR}/DataGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LinkPanel.h ${CMAKE_CURRENT_LIST_DIR}/LinkPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DetailPanel.h ${CMAKE_CURRENT_LIST_DIR}/DetailPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainWindow.h ${CMAKE_CURRENT_LIST_DIR}/MainWindow.cpp ${CMAKE_CURRENT_LIST_DIR}/MainWindowLayout.cpp)

# The look: the screen font and the label that elides.
target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ScreenFont.h ${CMAKE_CURRENT_LIST_DIR}/ScreenFont.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ElidingLabel.h ${CMAKE_CURRENT_LIST_DIR}/ElidingLabel.cpp)

# The grids' view, its headers and the delegate that paints its cells.
target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DataGridView.h ${CMAKE_CURRENT_LIST_DIR}/DataGridView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlainCellDelegate.h ${CMAKE_CURRENT_LIST_DIR}/PlainCellDelegate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RowIndicatorHeader.h ${CMAKE_CURRENT_LIST_DIR}/RowIndicatorHeader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColumnTitleHeader.h ${CMAKE_CURRENT_LIST_DIR}/ColumnTitleHeader.cpp)

# The order dialog and the customer dialog, with the set-up they share.
target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FixedDialog.h ${CMAKE_CURRENT_LIST_DIR}/FixedDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderDialog.h ${CMAKE_CURRENT_LIST_DIR}/OrderDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomerDialog.h ${CMAKE_CURRENT_LIST_DIR}/CustomerDialog.cpp)

# The main window's menu bar, shortcuts, tab order and names for assistive
# tools, and the user guide window the 帮助 menu opens.
target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MainWindowMenus.cpp ${CMAKE_CURRENT_LIST_DIR}/MainWindowKeyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainWindowUndo.cpp ${CMAKE_CURRENT_LIST_DIR}/UndoEntry.h
  ${CMAKE_CURRENT_LIST_DIR}/UndoSteps.h ${CMAKE_CURRENT_LIST_DIR}/UndoSteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GuideWindow.h ${CMAKE_CURRENT_LIST_DIR}/GuideWindow.cpp)

# The print preview, the printer set-up and the order list's print job.
target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PreviewPaper.h ${CMAKE_CURRENT_LIST_DIR}/PreviewPaper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewWindow.h ${CMAKE_CURRENT_LIST_DIR}/PreviewWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderListPrinter.h ${CMAKE_CURRENT_LIST_DIR}/OrderListPrinter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrinterSetupDialog.h ${CMAKE_CURRENT_LIST_DIR}/PrinterSetupDialog.cpp)

# The check-in window (到刊登记) and its menu command.
target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/serials/CheckInModel.h ${CMAKE_CURRENT_LIST_DIR}/serials/CheckInModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/serials/CheckInWindow.h ${CMAKE_CURRENT_LIST_DIR}/serials/CheckInWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/serials/CheckInCommand.h ${CMAKE_CURRENT_LIST_DIR}/serials/CheckInCommand.cpp)

# The first start without a database and the places of the files installed
# beside the program. The build and source folders are known to this one file,
# so that a program run from its build folder finds the build's demo database
# and the guide in the source tree.
target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InstalledFiles.h ${CMAKE_CURRENT_LIST_DIR}/InstalledFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FirstRunDialog.h ${CMAKE_CURRENT_LIST_DIR}/FirstRunDialog.cpp)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/InstalledFiles.cpp PROPERTIES COMPILE_DEFINITIONS
  "VEDOSYS_BUILD_PROGRAM_DIR=\"${CMAKE_RUNTIME_OUTPUT_DIRECTORY}\";VEDOSYS_BUILD_DIR=\"${CMAKE_BINARY_DIR}\";VEDOSYS_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\"")

# The application icon for the window, compiled into the executable itself so
# that it needs no Q_INIT_RESOURCE (dist/icons/render draws the PNG).
target_sources(vedosys PRIVATE ${CMAKE_CURRENT_LIST_DIR}/appicon.qrc)
target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DeferredIconStyle.h ${CMAKE_CURRENT_LIST_DIR}/DeferredIconStyle.cpp)
# The renewal report dialog, the order history window and their menu commands.
target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ValueTableModel.h ${CMAKE_CURRENT_LIST_DIR}/ValueTableModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListOutput.h ${CMAKE_CURRENT_LIST_DIR}/ListOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/renewal/RenewalDialog.h ${CMAKE_CURRENT_LIST_DIR}/renewal/RenewalDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/renewal/HistoryWindow.h ${CMAKE_CURRENT_LIST_DIR}/renewal/HistoryWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/renewal/RenewalCommands.h ${CMAKE_CURRENT_LIST_DIR}/renewal/RenewalCommands.cpp)
# The unit's summary window (单位汇总) and its menu command.
target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/unit/UnitSheetModel.h ${CMAKE_CURRENT_LIST_DIR}/unit/UnitSheetModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unit/UnitSummaryWindow.h ${CMAKE_CURRENT_LIST_DIR}/unit/UnitSummaryWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unit/UnitSummaryCommand.h ${CMAKE_CURRENT_LIST_DIR}/unit/UnitSummaryCommand.cpp)

# 备份数据库… and 恢复… of the 业务 menu.
target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/backup/BackupCommands.h ${CMAKE_CURRENT_LIST_DIR}/backup/BackupCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/backup/RestoreDialog.h ${CMAKE_CURRENT_LIST_DIR}/backup/RestoreDialog.cpp)
# The charts (Qt Charts): the year at a glance and its menu command.
find_package(Qt6 REQUIRED COMPONENTS Charts)
target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/chart/ChartWindow.h ${CMAKE_CURRENT_LIST_DIR}/chart/ChartWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chart/ChartCommands.h ${CMAKE_CURRENT_LIST_DIR}/chart/ChartCommands.cpp)
target_link_libraries(vedosys_widgets PUBLIC Qt6::Charts)
# 撤销 and 重做 of the jobs' windows, each on a stack of its own.
target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/WindowUndo.h ${CMAKE_CURRENT_LIST_DIR}/WindowUndo.cpp)

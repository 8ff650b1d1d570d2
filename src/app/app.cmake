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

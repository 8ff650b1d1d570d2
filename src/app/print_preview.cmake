target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PreviewPaper.h ${CMAKE_CURRENT_LIST_DIR}/PreviewPaper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewWindow.h ${CMAKE_CURRENT_LIST_DIR}/PreviewWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderListPrinter.h ${CMAKE_CURRENT_LIST_DIR}/OrderListPrinter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrinterSetupDialog.h ${CMAKE_CURRENT_LIST_DIR}/PrinterSetupDialog.cpp)

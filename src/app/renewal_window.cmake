# The renewal report dialog, the order history window and their menu commands.
target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ValueTableModel.h ${CMAKE_CURRENT_LIST_DIR}/ValueTableModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListOutput.h ${CMAKE_CURRENT_LIST_DIR}/ListOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenewalDialog.h ${CMAKE_CURRENT_LIST_DIR}/RenewalDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HistoryWindow.h ${CMAKE_CURRENT_LIST_DIR}/HistoryWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenewalCommands.h ${CMAKE_CURRENT_LIST_DIR}/RenewalCommands.cpp)

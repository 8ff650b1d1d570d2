target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OrderGrid.h
  ${CMAKE_CURRENT_LIST_DIR}/OrderDialogPort.h
  ${CMAKE_CURRENT_LIST_DIR}/OrderListCommands.h ${CMAKE_CURRENT_LIST_DIR}/OrderListCommands.cpp)
# Renewal of a past year's orders and its report.
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Renewal.h ${CMAKE_CURRENT_LIST_DIR}/Renewal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenewalReport.h ${CMAKE_CURRENT_LIST_DIR}/RenewalReport.cpp)
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HistoryTable.h ${CMAKE_CURRENT_LIST_DIR}/HistoryTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PriceChanges.h ${CMAKE_CURRENT_LIST_DIR}/PriceChanges.cpp)

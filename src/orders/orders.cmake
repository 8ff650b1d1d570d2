# orders/: period, amount and order checks, and the order commands (vedosys_core).
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PeriodRules.h ${CMAKE_CURRENT_LIST_DIR}/PeriodRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderChecks.h ${CMAKE_CURRENT_LIST_DIR}/OrderChecks.cpp)
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OrderGrid.h
  ${CMAKE_CURRENT_LIST_DIR}/OrderDialogPort.h
  ${CMAKE_CURRENT_LIST_DIR}/OrderListCommands.h ${CMAKE_CURRENT_LIST_DIR}/OrderListCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderList.h ${CMAKE_CURRENT_LIST_DIR}/OrderList.cpp)
# Renewal of a past year's orders and its report.
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Renewal.h ${CMAKE_CURRENT_LIST_DIR}/Renewal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenewalReport.h ${CMAKE_CURRENT_LIST_DIR}/RenewalReport.cpp)
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HistoryTable.h ${CMAKE_CURRENT_LIST_DIR}/HistoryTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PriceChanges.h ${CMAKE_CURRENT_LIST_DIR}/PriceChanges.cpp)

# orders/: period, amount and order checks, and the order commands (vedosys_core).
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PeriodRules.h ${CMAKE_CURRENT_LIST_DIR}/PeriodRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderChecks.h ${CMAKE_CURRENT_LIST_DIR}/OrderChecks.cpp)
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OrderGrid.h
  ${CMAKE_CURRENT_LIST_DIR}/OrderDialogPort.h
  ${CMAKE_CURRENT_LIST_DIR}/OrderListCommands.h ${CMAKE_CURRENT_LIST_DIR}/OrderListCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderUndo.h ${CMAKE_CURRENT_LIST_DIR}/OrderUndo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderList.h ${CMAKE_CURRENT_LIST_DIR}/OrderList.cpp)

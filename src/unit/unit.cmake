# unit/: a unit's subscription, the departments' lists summed into the consolidated order.
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UnitCharge.h ${CMAKE_CURRENT_LIST_DIR}/UnitCharge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnitOrder.h ${CMAKE_CURRENT_LIST_DIR}/UnitOrder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnitDepartmentTotals.h ${CMAKE_CURRENT_LIST_DIR}/UnitDepartmentTotals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnitSummary.h ${CMAKE_CURRENT_LIST_DIR}/UnitSummary.cpp)
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UnitSheet.h ${CMAKE_CURRENT_LIST_DIR}/UnitSheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnitReceipts.h ${CMAKE_CURRENT_LIST_DIR}/UnitReceipts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnitCharts.h ${CMAKE_CURRENT_LIST_DIR}/UnitCharts.cpp)
# The unit's tables, and its intake of the departments' files (untrusted).
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UnitList.h ${CMAKE_CURRENT_LIST_DIR}/UnitStore.h ${CMAKE_CURRENT_LIST_DIR}/UnitStore.cpp ${CMAKE_CURRENT_LIST_DIR}/UnitStoreReading.cpp ${CMAKE_CURRENT_LIST_DIR}/UnitStorePayers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeskReader.h ${CMAKE_CURRENT_LIST_DIR}/DeskReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnitLineCheck.h ${CMAKE_CURRENT_LIST_DIR}/UnitLineCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnitListFile.h ${CMAKE_CURRENT_LIST_DIR}/UnitListFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnitIntake.h ${CMAKE_CURRENT_LIST_DIR}/UnitIntake.cpp)
# A department's removal and a budget taken back and made again.
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UnitStoreUndo.cpp ${CMAKE_CURRENT_LIST_DIR}/UnitUndo.h ${CMAKE_CURRENT_LIST_DIR}/UnitUndo.cpp)

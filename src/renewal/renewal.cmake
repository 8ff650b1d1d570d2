# renewal/: a past year's orders made again for the next year, its report and undo, the history.
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Renewal.h ${CMAKE_CURRENT_LIST_DIR}/Renewal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenewalReport.h ${CMAKE_CURRENT_LIST_DIR}/RenewalReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenewalPlanTable.h ${CMAKE_CURRENT_LIST_DIR}/RenewalPlanTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderHistory.h ${CMAKE_CURRENT_LIST_DIR}/OrderHistory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HistoryTable.h ${CMAKE_CURRENT_LIST_DIR}/HistoryTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PriceChanges.h ${CMAKE_CURRENT_LIST_DIR}/PriceChanges.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SubscriptionCalendar.h ${CMAKE_CURRENT_LIST_DIR}/SubscriptionCalendar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YearSeries.h ${CMAKE_CURRENT_LIST_DIR}/YearSeries.cpp)

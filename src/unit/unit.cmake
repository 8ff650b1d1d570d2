target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UnitCharge.h ${CMAKE_CURRENT_LIST_DIR}/UnitCharge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnitOrder.h ${CMAKE_CURRENT_LIST_DIR}/UnitOrder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnitDepartmentTotals.h ${CMAKE_CURRENT_LIST_DIR}/UnitDepartmentTotals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnitSummary.h ${CMAKE_CURRENT_LIST_DIR}/UnitSummary.cpp)
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UnitViews.h ${CMAKE_CURRENT_LIST_DIR}/UnitViews.cpp)

target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UnitSummary.h ${CMAKE_CURRENT_LIST_DIR}/UnitSummary.cpp)
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UnitViews.h ${CMAKE_CURRENT_LIST_DIR}/UnitViews.cpp)

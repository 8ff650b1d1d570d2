# The printed unit summary's page header (the views are unit/UnitViews).
target_sources(vedosys_paint PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UnitSummaryHeader.h ${CMAKE_CURRENT_LIST_DIR}/UnitSummaryHeader.cpp)

# The unit's summary window (单位汇总) and its menu command.
target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UnitSheetModel.h ${CMAKE_CURRENT_LIST_DIR}/UnitSheetModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnitSummaryWindow.h ${CMAKE_CURRENT_LIST_DIR}/UnitSummaryWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnitSummaryCommand.h ${CMAKE_CURRENT_LIST_DIR}/UnitSummaryCommand.cpp)

target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PeriodRules.h ${CMAKE_CURRENT_LIST_DIR}/PeriodRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderChecks.h ${CMAKE_CURRENT_LIST_DIR}/OrderChecks.cpp)

target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SheetCells.h ${CMAKE_CURRENT_LIST_DIR}/SheetCells.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnitListFile.h ${CMAKE_CURRENT_LIST_DIR}/UnitListFile.cpp)

target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UnitIntake.h ${CMAKE_CURRENT_LIST_DIR}/UnitIntake.cpp)

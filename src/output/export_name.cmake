target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ExportFileName.h ${CMAKE_CURRENT_LIST_DIR}/ExportFileName.cpp)

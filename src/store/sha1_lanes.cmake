target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Sha1Lanes.h ${CMAKE_CURRENT_LIST_DIR}/Sha1Lanes.cpp)

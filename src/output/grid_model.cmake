target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FooterSum.h
  ${CMAKE_CURRENT_LIST_DIR}/FooterSums.h ${CMAKE_CURRENT_LIST_DIR}/FooterSums.cpp)
target_sources(vedosys_paint PRIVATE ${CMAKE_SOURCE_DIR}/src/controls/ColorValue.h)
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GridFooter.h ${CMAKE_CURRENT_LIST_DIR}/GridFooter.cpp)

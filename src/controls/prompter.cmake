target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Prompter.h ${CMAKE_CURRENT_LIST_DIR}/Prompter.cpp)

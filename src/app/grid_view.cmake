target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DataGridView.h ${CMAKE_CURRENT_LIST_DIR}/DataGridView.cpp)

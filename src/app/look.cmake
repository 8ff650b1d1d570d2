target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ScreenFont.h ${CMAKE_CURRENT_LIST_DIR}/ScreenFont.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ElidingLabel.h ${CMAKE_CURRENT_LIST_DIR}/ElidingLabel.cpp)

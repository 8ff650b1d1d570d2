target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DeferredIconStyle.h ${CMAKE_CURRENT_LIST_DIR}/DeferredIconStyle.cpp)

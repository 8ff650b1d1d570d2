# Typed edit field: UI-free rules in the core, the widget and the hint bubble
# in the widgets library.
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TEditTypes.h ${CMAKE_CURRENT_LIST_DIR}/TEditAlign.h
  ${CMAKE_CURRENT_LIST_DIR}/EditRules.h ${CMAKE_CURRENT_LIST_DIR}/EditRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DateTimeCompletion.h ${CMAKE_CURRENT_LIST_DIR}/DateTimeCompletion.cpp)

target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TEditN.h ${CMAKE_CURRENT_LIST_DIR}/TEditN.cpp
  ${CMAKE_CURRENT_LIST_DIR}/THintController.h ${CMAKE_CURRENT_LIST_DIR}/THintController.cpp)


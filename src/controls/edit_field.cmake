# Typed edit field: UI-free rules in the core, the widget and the hint bubble
# in the widgets library.
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EditType.h ${CMAKE_CURRENT_LIST_DIR}/EditAlignment.h
  ${CMAKE_CURRENT_LIST_DIR}/EditRules.h ${CMAKE_CURRENT_LIST_DIR}/EditRules.cpp ${CMAKE_CURRENT_LIST_DIR}/EditKeyFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DateTimeCompletion.h ${CMAKE_CURRENT_LIST_DIR}/DateTimeCompletion.cpp)

target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TypedEdit.h ${CMAKE_CURRENT_LIST_DIR}/TypedEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HintController.h ${CMAKE_CURRENT_LIST_DIR}/HintController.cpp)


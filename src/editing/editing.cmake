# editing/: the typed edit field's rules without a widget (vedosys_core): which
# keys a field of each type takes, how its text reads as a value, date and time
# completion. controls/TypedEdit is the widget over them.
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EditType.h ${CMAKE_CURRENT_LIST_DIR}/EditAlignment.h
  ${CMAKE_CURRENT_LIST_DIR}/EditRules.h ${CMAKE_CURRENT_LIST_DIR}/EditRules.cpp ${CMAKE_CURRENT_LIST_DIR}/EditKeyFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DateTimeCompletion.h ${CMAKE_CURRENT_LIST_DIR}/DateTimeCompletion.cpp)

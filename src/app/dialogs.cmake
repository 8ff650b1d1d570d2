# The order dialog and the customer dialog, with the set-up they share.
target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FixedDialog.h ${CMAKE_CURRENT_LIST_DIR}/FixedDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderDialog.h ${CMAKE_CURRENT_LIST_DIR}/OrderDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomerDialog.h ${CMAKE_CURRENT_LIST_DIR}/CustomerDialog.cpp)

target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CustomerRecord.h ${CMAKE_CURRENT_LIST_DIR}/CustomerRecord.cpp ${CMAKE_CURRENT_LIST_DIR}/CustomerUndo.h ${CMAKE_CURRENT_LIST_DIR}/CustomerUndo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomerDialogPort.h)

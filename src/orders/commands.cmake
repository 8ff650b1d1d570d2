target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OrderGrid.h
  ${CMAKE_CURRENT_LIST_DIR}/OrderDialogPort.h)

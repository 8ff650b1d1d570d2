# The check-in window (到刊登记) and its menu command.
target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CheckInModel.h ${CMAKE_CURRENT_LIST_DIR}/CheckInModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CheckInWindow.h ${CMAKE_CURRENT_LIST_DIR}/CheckInWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CheckInCommand.h ${CMAKE_CURRENT_LIST_DIR}/CheckInCommand.cpp)

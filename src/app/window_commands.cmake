# The main window's menu bar, shortcuts, tab order and names for assistive
# tools, and the user guide window the 帮助 menu opens.
target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MainWindowMenus.cpp ${CMAKE_CURRENT_LIST_DIR}/MainWindowKeyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GuideWindow.h ${CMAKE_CURRENT_LIST_DIR}/GuideWindow.cpp)

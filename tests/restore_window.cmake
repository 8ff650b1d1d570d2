# The window's 恢复…: the dialog's list and 从文件…, the window on the restored
# file, and a window reopening a file replaced under it when activated.
vedosys_add_test(tst_restore_window widgets ${CMAKE_CURRENT_LIST_DIR}/tst_restore_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h ${CMAKE_CURRENT_LIST_DIR}/support/FakeDialogs.h)

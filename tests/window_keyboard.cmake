# The main window by keyboard alone (tab order, shortcuts, menu) and through
# assistive tools (roles, names, actions).
vedosys_add_test(tst_window_keyboard widgets ${CMAKE_CURRENT_LIST_DIR}/tst_window_keyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h ${CMAKE_CURRENT_LIST_DIR}/support/FakeDialogs.h)

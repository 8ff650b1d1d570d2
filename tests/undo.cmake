# Undo and redo: the inverses without a window, and the window's 撤销 and 重做.
vedosys_add_test(tst_order_undo core ${CMAKE_CURRENT_LIST_DIR}/tst_order_undo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h ${CMAKE_CURRENT_LIST_DIR}/support/RawRows.h
  ${CMAKE_CURRENT_LIST_DIR}/support/FakeDialogs.h)
vedosys_add_test(tst_undo_window widgets ${CMAKE_CURRENT_LIST_DIR}/tst_undo_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h ${CMAKE_CURRENT_LIST_DIR}/support/RawRows.h
  ${CMAKE_CURRENT_LIST_DIR}/support/FakeDialogs.h)
# The check-in's and the unit's changes taken back and made again, without a window.
vedosys_add_test(tst_job_undo core ${CMAKE_CURRENT_LIST_DIR}/tst_job_undo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/SerialsFixture.h ${CMAKE_CURRENT_LIST_DIR}/support/RawRows.h)

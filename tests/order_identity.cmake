# Two programs on one file: orders named by a serial that is never reused and
# changed only while they hold what was shown; rows read again after another
# program's commit.
vedosys_add_test(tst_order_identity core ${CMAKE_CURRENT_LIST_DIR}/tst_order_identity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h ${CMAKE_CURRENT_LIST_DIR}/support/FakeDialogs.h
  ${CMAKE_CURRENT_LIST_DIR}/support/OrderFiles.h)

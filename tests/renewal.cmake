# Renewal of a past year's orders: rows as subscribing makes them, the report,
# the order history, undo.
vedosys_add_test(tst_renewal core ${CMAKE_CURRENT_LIST_DIR}/tst_renewal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h ${CMAKE_CURRENT_LIST_DIR}/support/FakeDialogs.h)

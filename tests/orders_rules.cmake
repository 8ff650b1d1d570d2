vedosys_add_test(tst_period_rules core ${CMAKE_CURRENT_LIST_DIR}/tst_period_rules.cpp)
vedosys_add_test(tst_order_checks core ${CMAKE_CURRENT_LIST_DIR}/tst_order_checks.cpp)
vedosys_add_test(tst_order_list core ${CMAKE_CURRENT_LIST_DIR}/tst_order_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h ${CMAKE_CURRENT_LIST_DIR}/support/FakeDialogs.h)

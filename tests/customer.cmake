vedosys_add_test(tst_customer core ${CMAKE_CURRENT_LIST_DIR}/tst_customer.cpp ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)

vedosys_add_test(tst_paging core ${CMAKE_CURRENT_LIST_DIR}/tst_paging.cpp ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)
vedosys_add_test(tst_windowed_table core ${CMAKE_CURRENT_LIST_DIR}/tst_windowed_table.cpp ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)

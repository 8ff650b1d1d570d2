vedosys_add_test(tst_local_path core ${CMAKE_CURRENT_LIST_DIR}/tst_local_path.cpp)

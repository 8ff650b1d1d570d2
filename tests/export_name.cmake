vedosys_add_test(tst_export_name core ${CMAKE_CURRENT_LIST_DIR}/tst_export_name.cpp)

vedosys_add_test(tst_unit_summary core ${CMAKE_CURRENT_LIST_DIR}/tst_unit_summary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h ${CMAKE_CURRENT_LIST_DIR}/MemoryTable.h)

vedosys_add_test(tst_mainwindow widgets ${CMAKE_CURRENT_LIST_DIR}/tst_mainwindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h ${CMAKE_CURRENT_LIST_DIR}/support/FakeDialogs.h)
vedosys_add_test(tst_order_commands widgets ${CMAKE_CURRENT_LIST_DIR}/tst_order_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h ${CMAKE_CURRENT_LIST_DIR}/support/FakeDialogs.h)
vedosys_add_test(tst_datagrid widgets ${CMAKE_CURRENT_LIST_DIR}/tst_datagrid.cpp ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)
vedosys_add_test(tst_plain_cell_delegate widgets ${CMAKE_CURRENT_LIST_DIR}/tst_plain_cell_delegate.cpp)
vedosys_add_test(tst_row_indicator_header widgets ${CMAKE_CURRENT_LIST_DIR}/tst_row_indicator_header.cpp)
vedosys_add_test(tst_column_title_header widgets ${CMAKE_CURRENT_LIST_DIR}/tst_column_title_header.cpp)

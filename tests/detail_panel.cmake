# The detail panel of the current catalogue row: a long remark shown a part at a time.
vedosys_add_test(tst_detail_panel widgets ${CMAKE_CURRENT_LIST_DIR}/tst_detail_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)

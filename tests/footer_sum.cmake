# Footer sums: exact to the ten-thousandth, safe against values that cannot be counted.
vedosys_add_test(tst_footer_sum core ${CMAKE_CURRENT_LIST_DIR}/tst_footer_sum.cpp)

vedosys_add_test(tst_editrules core ${CMAKE_CURRENT_LIST_DIR}/tst_editrules.cpp)
vedosys_add_test(tst_datetimecompletion core ${CMAKE_CURRENT_LIST_DIR}/tst_datetimecompletion.cpp)
vedosys_add_test(tst_teditn widgets ${CMAKE_CURRENT_LIST_DIR}/tst_teditn.cpp)
vedosys_add_test(tst_thintcontroller widgets ${CMAKE_CURRENT_LIST_DIR}/tst_thintcontroller.cpp)

vedosys_add_test(tst_editrules core ${CMAKE_CURRENT_LIST_DIR}/tst_editrules.cpp)
vedosys_add_test(tst_datetimecompletion core ${CMAKE_CURRENT_LIST_DIR}/tst_datetimecompletion.cpp)
vedosys_add_test(tst_typededit widgets ${CMAKE_CURRENT_LIST_DIR}/tst_typededit.cpp)
vedosys_add_test(tst_hintcontroller widgets ${CMAKE_CURRENT_LIST_DIR}/tst_hintcontroller.cpp)

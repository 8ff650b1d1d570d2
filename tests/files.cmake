vedosys_add_test(tst_file_replacer core ${CMAKE_CURRENT_LIST_DIR}/tst_file_replacer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/LinkSwapper.h
  ${CMAKE_CURRENT_LIST_DIR}/support/FileTargets.h)

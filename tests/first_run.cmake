# The first start without a database: the file put in place (core), the dialog
# and the demo database the build makes for the package (widgets).
vedosys_add_test(tst_database_install core ${CMAKE_CURRENT_LIST_DIR}/tst_database_install.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)
vedosys_add_test(tst_first_run widgets ${CMAKE_CURRENT_LIST_DIR}/tst_first_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)
# The test opens the build's demo database with the build's settings.
add_dependencies(tst_first_run vedosys_package_files)

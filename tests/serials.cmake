vedosys_add_test(tst_expected_issues core ${CMAKE_CURRENT_LIST_DIR}/tst_expected_issues.cpp)
vedosys_add_test(tst_checkin core ${CMAKE_CURRENT_LIST_DIR}/tst_checkin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/SerialsFixture.h)
vedosys_add_test(tst_cli_serials core ${CMAKE_CURRENT_LIST_DIR}/tst_cli_serials.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)
target_compile_definitions(tst_cli_serials PRIVATE VEDOSYS_CLI="$<TARGET_FILE:vedosys-cli>")
add_dependencies(tst_cli_serials vedosys-cli)
vedosys_add_test(tst_checkin_window widgets ${CMAKE_CURRENT_LIST_DIR}/tst_checkin_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/SerialsFixture.h
  ${CMAKE_CURRENT_LIST_DIR}/support/RealCatalogueFixture.h)
vedosys_add_test(tst_real_calendar core ${CMAKE_CURRENT_LIST_DIR}/tst_real_calendar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/RealCatalogueFixture.h)

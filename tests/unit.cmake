vedosys_add_test(tst_unit_summary core ${CMAKE_CURRENT_LIST_DIR}/tst_unit_summary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h ${CMAKE_CURRENT_LIST_DIR}/MemoryTable.h)
vedosys_add_test(tst_cli_unit core ${CMAKE_CURRENT_LIST_DIR}/tst_cli_unit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/CliSite.h ${CMAKE_CURRENT_LIST_DIR}/MemoryTable.h)
target_compile_definitions(tst_cli_unit PRIVATE VEDOSYS_CLI="$<TARGET_FILE:vedosys-cli>")
add_dependencies(tst_cli_unit vedosys-cli vedosys-cli-print)
vedosys_add_test(tst_unit_window widgets ${CMAKE_CURRENT_LIST_DIR}/tst_unit_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h ${CMAKE_CURRENT_LIST_DIR}/MemoryTable.h)
vedosys_add_test(tst_unit_sheet_cells core ${CMAKE_CURRENT_LIST_DIR}/tst_unit_sheet_cells.cpp)
# 公费 and 自费: the payers' marks, the receipts, the consolidated order unchanged.
vedosys_add_test(tst_unit_payer core ${CMAKE_CURRENT_LIST_DIR}/tst_unit_payer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h ${CMAKE_CURRENT_LIST_DIR}/support/UnitLists.h)
vedosys_add_test(tst_unit_untrusted core ${CMAKE_CURRENT_LIST_DIR}/tst_unit_untrusted.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/CliSite.h)
target_compile_definitions(tst_unit_untrusted PRIVATE VEDOSYS_CLI="$<TARGET_FILE:vedosys-cli>")
add_dependencies(tst_unit_untrusted vedosys-cli)
find_package(ZLIB REQUIRED)
target_link_libraries(tst_unit_untrusted PRIVATE ZLIB::ZLIB)
vedosys_add_test(tst_unit_mailroom core ${CMAKE_CURRENT_LIST_DIR}/tst_unit_mailroom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)
vedosys_add_test(tst_cli_slip core ${CMAKE_CURRENT_LIST_DIR}/tst_cli_slip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/ChildRun.h ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)
target_compile_definitions(tst_cli_slip PRIVATE VEDOSYS_CLI="$<TARGET_FILE:vedosys-cli>")
add_dependencies(tst_cli_slip vedosys-cli vedosys-cli-print)
vedosys_add_test(tst_slip_window widgets ${CMAKE_CURRENT_LIST_DIR}/tst_slip_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)
# The summary's charts: per department against its budget, per 报刊种类.
vedosys_add_test(tst_unit_charts core ${CMAKE_CURRENT_LIST_DIR}/tst_unit_charts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h ${CMAKE_CURRENT_LIST_DIR}/support/UnitLists.h)

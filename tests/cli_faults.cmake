# vedosys-cli against the system's failures: standard output that cannot be
# written, a temporary folder missing or full, names that are not UTF-8.
vedosys_add_test(tst_cli_faults core ${CMAKE_CURRENT_LIST_DIR}/tst_cli_faults.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h ${CMAKE_CURRENT_LIST_DIR}/support/ChildRun.h)
target_compile_definitions(tst_cli_faults PRIVATE VEDOSYS_CLI="$<TARGET_FILE:vedosys-cli>")
add_dependencies(tst_cli_faults vedosys-cli)

# vedosys-cli's catalogue commands end to end, including makedb --force killed mid-run.
vedosys_add_test(tst_cli_catalogue core ${CMAKE_CURRENT_LIST_DIR}/tst_cli_catalogue.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h ${CMAKE_CURRENT_LIST_DIR}/support/Gb18030.h)
target_compile_definitions(tst_cli_catalogue PRIVATE VEDOSYS_CLI="$<TARGET_FILE:vedosys-cli>")
add_dependencies(tst_cli_catalogue vedosys-cli)

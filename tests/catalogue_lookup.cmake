# Finding a catalogue row by code: one rule for every job, and the codes real
# catalogues hold, through the CLI's renew --dry-run, expected and unit summary.
vedosys_add_test(tst_catalogue_lookup core ${CMAKE_CURRENT_LIST_DIR}/tst_catalogue_lookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h ${CMAKE_CURRENT_LIST_DIR}/support/ChildRun.h)
target_compile_definitions(tst_catalogue_lookup PRIVATE VEDOSYS_CLI="$<TARGET_FILE:vedosys-cli>")
add_dependencies(tst_catalogue_lookup vedosys-cli vedosys-cli-print)

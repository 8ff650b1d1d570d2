# vedosys-cli in the user's language, and the translation file complete.
vedosys_add_test(tst_cli_language core ${CMAKE_CURRENT_LIST_DIR}/tst_cli_language.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h ${CMAKE_CURRENT_LIST_DIR}/support/ChildRun.h)
target_compile_definitions(tst_cli_language PRIVATE VEDOSYS_CLI="$<TARGET_FILE:vedosys-cli>"
  VEDOSYS_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(tst_cli_language vedosys-cli)

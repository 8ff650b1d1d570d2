# vedosys-cli end to end: runs the built program and reads its output back.
# The window program's --help and --version are checked here too, without a display.
vedosys_add_test(tst_cli core ${CMAKE_CURRENT_LIST_DIR}/tst_cli.cpp ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)
target_compile_definitions(tst_cli PRIVATE VEDOSYS_CLI="$<TARGET_FILE:vedosys-cli>" VEDOSYS_GUI="$<TARGET_FILE:vedosys>")
add_dependencies(tst_cli vedosys-cli vedosys)
target_sources(tst_cli PRIVATE ${CMAKE_CURRENT_LIST_DIR}/support/FileTargets.h)
# The search output's byte writer, without running the program.
vedosys_add_test(tst_tab_separated core ${CMAKE_CURRENT_LIST_DIR}/tst_tab_separated.cpp
  ${CMAKE_SOURCE_DIR}/src/cli/TabSeparated.cpp)

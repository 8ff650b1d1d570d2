# vedosys-cli's order commands: run in this process on a day set through
# Clock, their rows compared with the window's path; a few runs of the program.
vedosys_add_test(tst_orders_cli core ${CMAKE_CURRENT_LIST_DIR}/tst_orders_cli.cpp
  ${CMAKE_SOURCE_DIR}/src/cli/OrdersCli.cpp ${CMAKE_SOURCE_DIR}/src/cli/CliOptions.cpp
  ${CMAKE_SOURCE_DIR}/src/cli/TabSeparated.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h ${CMAKE_CURRENT_LIST_DIR}/support/FakeDialogs.h
  ${CMAKE_CURRENT_LIST_DIR}/support/CliSite.h)
target_compile_definitions(tst_orders_cli PRIVATE VEDOSYS_CLI="$<TARGET_FILE:vedosys-cli>")
add_dependencies(tst_orders_cli vedosys-cli)

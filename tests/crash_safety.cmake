# Orders posted by a child process that is killed with SIGKILL at random
# moments: the database stays intact and keeps every order whose post returned.
add_executable(crash_order_writer ${CMAKE_CURRENT_LIST_DIR}/crash_order_writer.cpp)
target_link_libraries(crash_order_writer PRIVATE vedosys_core)
vedosys_add_test(tst_crash_safety core ${CMAKE_CURRENT_LIST_DIR}/tst_crash_safety.cpp ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)
target_compile_definitions(tst_crash_safety PRIVATE VEDOSYS_ORDER_WRITER="$<TARGET_FILE:crash_order_writer>")
add_dependencies(tst_crash_safety crash_order_writer)
# Exports of vedosys-cli killed at random moments: no leftovers after the next run.
target_compile_definitions(tst_crash_safety PRIVATE VEDOSYS_CLI="$<TARGET_FILE:vedosys-cli>")
target_sources(tst_crash_safety PRIVATE ${CMAKE_CURRENT_LIST_DIR}/support/ChildRun.h
  ${CMAKE_CURRENT_LIST_DIR}/support/FileTargets.h)
add_dependencies(tst_crash_safety vedosys-cli)

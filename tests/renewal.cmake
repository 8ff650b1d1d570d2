# Renewal of a past year's orders: rows as subscribing makes them, the report,
# the order history, undo.
vedosys_add_test(tst_renewal core ${CMAKE_CURRENT_LIST_DIR}/tst_renewal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h ${CMAKE_CURRENT_LIST_DIR}/support/FakeDialogs.h)
# vedosys-cli renew killed at random moments: the old state or the new, never half.
vedosys_add_test(tst_renewal_crash core ${CMAKE_CURRENT_LIST_DIR}/tst_renewal_crash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h ${CMAKE_CURRENT_LIST_DIR}/support/ChildRun.h)
target_compile_definitions(tst_renewal_crash PRIVATE VEDOSYS_CLI="$<TARGET_FILE:vedosys-cli>")
add_dependencies(tst_renewal_crash vedosys-cli)
# The renewal report dialog and the order history window, offscreen.
vedosys_add_test(tst_renewal_window widgets ${CMAKE_CURRENT_LIST_DIR}/tst_renewal_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)
# vedosys-cli renew, history and update-catalogue --dry-run.
vedosys_add_test(tst_renewal_cli core ${CMAKE_CURRENT_LIST_DIR}/tst_renewal_cli.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h ${CMAKE_CURRENT_LIST_DIR}/support/ChildRun.h)
target_compile_definitions(tst_renewal_cli PRIVATE VEDOSYS_CLI="$<TARGET_FILE:vedosys-cli>")
add_dependencies(tst_renewal_cli vedosys-cli)
# The renewal plan in its scratch file: the report read in windows, posting in
# chunks, the scratch file removed with the plan, undo when a place is taken.
vedosys_add_test(tst_renewal_plan core ${CMAKE_CURRENT_LIST_DIR}/tst_renewal_plan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)

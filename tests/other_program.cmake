# Another program writing into the file a window shows (vedosys-cli, an order
# writer), and a second window started while the real first one runs.
vedosys_add_test(tst_other_program widgets ${CMAKE_CURRENT_LIST_DIR}/tst_other_program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h ${CMAKE_CURRENT_LIST_DIR}/support/FakeDialogs.h
  ${CMAKE_CURRENT_LIST_DIR}/support/OrderFiles.h ${CMAKE_CURRENT_LIST_DIR}/support/ChildRun.h)
target_compile_definitions(tst_other_program PRIVATE VEDOSYS_CLI="$<TARGET_FILE:vedosys-cli>"
  VEDOSYS_GUI="$<TARGET_FILE:vedosys>" VEDOSYS_ORDER_WRITER="$<TARGET_FILE:crash_order_writer>")
add_dependencies(tst_other_program vedosys-cli vedosys crash_order_writer)

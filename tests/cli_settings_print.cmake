# vedosys-cli run as a user would, with a settings file of its own: where it
# looks for vedosys.gdb, and where print puts its pages (file, standard
# output, a printer queue).
foreach(topic cli_folder cli_print)
  vedosys_add_test(tst_${topic} core ${CMAKE_CURRENT_LIST_DIR}/tst_${topic}.cpp
    ${CMAKE_CURRENT_LIST_DIR}/support/CliSite.h ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h)
  target_compile_definitions(tst_${topic} PRIVATE VEDOSYS_CLI="$<TARGET_FILE:vedosys-cli>")
  add_dependencies(tst_${topic} vedosys-cli)
endforeach()

# The manual pages, the README's examples and the user guide against the
# programs' own help and the demo database; the bash completion in bash.
vedosys_add_test(tst_cli_docs core ${CMAKE_CURRENT_LIST_DIR}/tst_cli_docs.cpp)
target_compile_definitions(tst_cli_docs PRIVATE
  VEDOSYS_CLI="$<TARGET_FILE:vedosys-cli>" VEDOSYS_GUI="$<TARGET_FILE:vedosys>"
  VEDOSYS_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VEDOSYS_DEMO_DATABASE="${CMAKE_BINARY_DIR}/share/vedosys.gdb")
add_dependencies(tst_cli_docs vedosys-cli vedosys vedosys_package_files)

find_program(BASH_PROGRAM bash)
if(BASH_PROGRAM)
  add_test(NAME completion_vedosysCli_completesCommandsOptionsAndValues
           COMMAND ${BASH_PROGRAM} ${CMAKE_CURRENT_LIST_DIR}/support/completion_cases.sh
                   ${CMAKE_SOURCE_DIR}/dist/completion/vedosys-cli $<TARGET_FILE_DIR:vedosys-cli>)
  set_tests_properties(completion_vedosysCli_completesCommandsOptionsAndValues PROPERTIES
    ENVIRONMENT "VEDOSYS_CONFIG=${CMAKE_BINARY_DIR}/bin/vedosys.ini")
endif()

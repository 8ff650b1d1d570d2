# The writers against another user swapping a shared folder's entries for
# links, a file size limit and a damaged database file.
vedosys_add_test(tst_writer_guards core ${CMAKE_CURRENT_LIST_DIR}/tst_writer_guards.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderRowsFixture.h ${CMAKE_CURRENT_LIST_DIR}/support/LinkSwapper.h
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h ${CMAKE_CURRENT_LIST_DIR}/support/FileTargets.h)
target_compile_definitions(tst_writer_guards PRIVATE VEDOSYS_CLI="$<TARGET_FILE:vedosys-cli>")
add_dependencies(tst_writer_guards vedosys-cli)

# Backups of vedosys.gdb: a consistent copy while another connection writes,
# the automatic ones before the risky commands and how many stay, a backup
# that cannot be written, restoring one and the files a restore refuses.
vedosys_add_test(tst_backup core ${CMAKE_CURRENT_LIST_DIR}/tst_backup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/TestDatabase.h ${CMAKE_CURRENT_LIST_DIR}/support/ChildRun.h
  ${CMAKE_CURRENT_LIST_DIR}/support/FileTargets.h)
target_compile_definitions(tst_backup PRIVATE VEDOSYS_CLI="$<TARGET_FILE:vedosys-cli>")
add_dependencies(tst_backup vedosys-cli)

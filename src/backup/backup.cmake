# backup/: copies of the database file, made before the risky writes and on
# demand, their folder beside the database, and restoring one.
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Backups.h ${CMAKE_CURRENT_LIST_DIR}/Backups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Restore.h ${CMAKE_CURRENT_LIST_DIR}/Restore.cpp)

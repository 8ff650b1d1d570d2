# A database file put into the database folder on a first start.
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DatabaseInstall.h ${CMAKE_CURRENT_LIST_DIR}/DatabaseInstall.cpp)

# The first start without a database and the places of the files installed
# beside the program. The build and source folders are known to this one file,
# so that a program run from its build folder finds the build's demo database
# and the guide in the source tree.
target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InstalledFiles.h ${CMAKE_CURRENT_LIST_DIR}/InstalledFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FirstRunDialog.h ${CMAKE_CURRENT_LIST_DIR}/FirstRunDialog.cpp)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/InstalledFiles.cpp PROPERTIES COMPILE_DEFINITIONS
  "VEDOSYS_BUILD_PROGRAM_DIR=\"${CMAKE_RUNTIME_OUTPUT_DIRECTORY}\";VEDOSYS_BUILD_DIR=\"${CMAKE_BINARY_DIR}\";VEDOSYS_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\"")

target_sources(vedosys-cli PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CliCommand.h ${CMAKE_CURRENT_LIST_DIR}/CommandTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CliRunner.h ${CMAKE_CURRENT_LIST_DIR}/CliRunner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CliOptions.h ${CMAKE_CURRENT_LIST_DIR}/CliOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabSeparated.h ${CMAKE_CURRENT_LIST_DIR}/TabSeparated.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CatalogueCommands.h ${CMAKE_CURRENT_LIST_DIR}/CatalogueCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderListCommandsCli.h ${CMAKE_CURRENT_LIST_DIR}/OrderListCommandsCli.cpp)

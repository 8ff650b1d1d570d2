target_sources(vedosys-cli PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CliArgs.h ${CMAKE_CURRENT_LIST_DIR}/CliArgs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CliCommands.h
  ${CMAKE_CURRENT_LIST_DIR}/CatalogueCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderListCommandsCli.cpp)

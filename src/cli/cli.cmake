# vedosys-cli, the light build users run (QtCore only), and
# vedosys-cli-print, the same program built with page drawing, to which the
# light build hands the print command (PageDrawingProgram.h).
set(VEDOSYS_CLI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CliCommand.h ${CMAKE_CURRENT_LIST_DIR}/CommandTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CliRunner.h ${CMAKE_CURRENT_LIST_DIR}/CliRunner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CliOptions.h ${CMAKE_CURRENT_LIST_DIR}/CliOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabSeparated.h ${CMAKE_CURRENT_LIST_DIR}/TabSeparated.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CatalogueCli.h ${CMAKE_CURRENT_LIST_DIR}/CatalogueCli.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderListCli.h ${CMAKE_CURRENT_LIST_DIR}/OrderListCli.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SerialsCli.h ${CMAKE_CURRENT_LIST_DIR}/SerialsCli.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PatternCli.h ${CMAKE_CURRENT_LIST_DIR}/PatternCli.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenewalCli.h ${CMAKE_CURRENT_LIST_DIR}/RenewalCli.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrdersCli.h ${CMAKE_CURRENT_LIST_DIR}/OrdersCli.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnitCli.h ${CMAKE_CURRENT_LIST_DIR}/UnitCli.cpp)
target_sources(vedosys-cli PRIVATE ${VEDOSYS_CLI_SOURCES}
  ${CMAKE_CURRENT_LIST_DIR}/PageDrawingProgram.h ${CMAKE_CURRENT_LIST_DIR}/PageDrawingProgram.cpp)
target_sources(vedosys-cli-print PRIVATE ${VEDOSYS_CLI_SOURCES}
  ${CMAKE_CURRENT_LIST_DIR}/PageDrawingProgram.h ${CMAKE_CURRENT_LIST_DIR}/PageDrawingProgram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderListPrintCli.h ${CMAKE_CURRENT_LIST_DIR}/OrderListPrintCli.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SerialsPrintCli.h ${CMAKE_CURRENT_LIST_DIR}/SerialsPrintCli.cpp)
target_compile_definitions(vedosys-cli-print PRIVATE VEDOSYS_CLI_DRAWS_PAGES)
# print --printer hands the pages to the system's print queues through Qt's print support.
target_link_libraries(vedosys-cli-print PRIVATE Qt6::PrintSupport)

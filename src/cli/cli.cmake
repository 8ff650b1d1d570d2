# vedosys-cli, the light build users run (QtCore only), and
# vedosys-cli-print, the same program built with page drawing, to which the
# light build hands the print command (PageDrawingProgram.h).
set(VEDOSYS_CLI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CliCommand.h ${CMAKE_CURRENT_LIST_DIR}/CommandTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CliRunner.h ${CMAKE_CURRENT_LIST_DIR}/CliRunner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CliOptions.h ${CMAKE_CURRENT_LIST_DIR}/CliOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabSeparated.h ${CMAKE_CURRENT_LIST_DIR}/TabSeparated.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CliLanguage.h ${CMAKE_CURRENT_LIST_DIR}/CliLanguage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CatalogueCli.h ${CMAKE_CURRENT_LIST_DIR}/CatalogueCli.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderListCli.h ${CMAKE_CURRENT_LIST_DIR}/OrderListCli.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SerialsCli.h ${CMAKE_CURRENT_LIST_DIR}/SerialsCli.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PatternCli.h ${CMAKE_CURRENT_LIST_DIR}/PatternCli.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenewalCli.h ${CMAKE_CURRENT_LIST_DIR}/RenewalCli.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrdersCli.h ${CMAKE_CURRENT_LIST_DIR}/OrdersCli.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackupCli.h ${CMAKE_CURRENT_LIST_DIR}/BackupCli.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnitCli.h ${CMAKE_CURRENT_LIST_DIR}/UnitCli.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatusCli.h ${CMAKE_CURRENT_LIST_DIR}/StatusCli.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlipCli.h ${CMAKE_CURRENT_LIST_DIR}/SlipCli.cpp)
target_sources(vedosys-cli PRIVATE ${VEDOSYS_CLI_SOURCES}
  ${CMAKE_CURRENT_LIST_DIR}/PageDrawingProgram.h ${CMAKE_CURRENT_LIST_DIR}/PageDrawingProgram.cpp)
target_sources(vedosys-cli-print PRIVATE ${VEDOSYS_CLI_SOURCES}
  ${CMAKE_CURRENT_LIST_DIR}/PageDrawingProgram.h ${CMAKE_CURRENT_LIST_DIR}/PageDrawingProgram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderListPrintCli.h ${CMAKE_CURRENT_LIST_DIR}/OrderListPrintCli.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SerialsPrintCli.h ${CMAKE_CURRENT_LIST_DIR}/SerialsPrintCli.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlipPrintCli.cpp)
target_compile_definitions(vedosys-cli-print PRIVATE VEDOSYS_CLI_DRAWS_PAGES)
# print --printer hands the pages to the system's print queues through Qt's print support.
target_link_libraries(vedosys-cli-print PRIVATE Qt6::PrintSupport)

# The CLI's Chinese words: translations/vedosys-cli_zh_CN.ts (kept up to date with
# scripts/update-translations, which runs lupdate), made into a .qm by lrelease at build
# time and built into both programs (Debian's qt6-l10n-tools and qt6-tools-dev).
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
qt_add_lrelease(vedosys-cli TS_FILES ${CMAKE_CURRENT_LIST_DIR}/translations/vedosys-cli_zh_CN.ts
  QM_FILES_OUTPUT_VARIABLE VEDOSYS_CLI_QM OPTIONS -silent)
add_dependencies(vedosys-cli-print vedosys-cli_lrelease)
foreach(program vedosys-cli vedosys-cli-print)
  qt_add_resources(${program} "${program}_translations" PREFIX "/i18n"
    BASE ${CMAKE_CURRENT_BINARY_DIR} FILES ${VEDOSYS_CLI_QM})
endforeach()

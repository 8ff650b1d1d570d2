# output/: the exports (BIFF .xls, .xlsx, CSV), their file names and the grid
# footer sums, and reading our own exported sheets back (vedosys_core; the printed pages are in print/).
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Cp936.h ${CMAKE_CURRENT_LIST_DIR}/Cp936.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BarChart.h ${CMAKE_CURRENT_LIST_DIR}/BarChart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BiffWriter.h ${CMAKE_CURRENT_LIST_DIR}/BiffWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridExport.h ${CMAKE_CURRENT_LIST_DIR}/GridExport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExportFormat.h ${CMAKE_CURRENT_LIST_DIR}/ExportFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SheetSink.h
  ${CMAKE_CURRENT_LIST_DIR}/CsvSheet.h ${CMAKE_CURRENT_LIST_DIR}/CsvSheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XlsxSheet.h ${CMAKE_CURRENT_LIST_DIR}/XlsxSheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZipReader.h ${CMAKE_CURRENT_LIST_DIR}/ZipReader.cpp)
# .xlsx files are written by libxlsxwriter (Debian libxlsxwriter-dev) and read
# back for checking with zlib.
find_package(ZLIB REQUIRED)
target_link_libraries(vedosys_core PRIVATE PkgConfig::XLSXWRITER ZLIB::ZLIB)

target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ExportFileName.h ${CMAKE_CURRENT_LIST_DIR}/ExportFileName.cpp)

target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FooterSum.h
  ${CMAKE_CURRENT_LIST_DIR}/FooterSums.h ${CMAKE_CURRENT_LIST_DIR}/FooterSums.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridFooter.h ${CMAKE_CURRENT_LIST_DIR}/GridFooter.cpp)
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SheetCells.h ${CMAKE_CURRENT_LIST_DIR}/SheetCells.cpp)

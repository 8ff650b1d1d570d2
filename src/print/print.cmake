# print/: the page layout and painting of the order list and the claim slip,
# and PDF writing (vedosys_paint: Qt Gui's fonts and painters, no widget).
target_sources(vedosys_paint PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PrintSettings.h
  ${CMAKE_CURRENT_LIST_DIR}/PrintJob.h
  ${CMAKE_CURRENT_LIST_DIR}/PageLayout.h
  ${CMAKE_CURRENT_LIST_DIR}/PrintFonts.h ${CMAKE_CURRENT_LIST_DIR}/PrintFonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageHeaderStrip.h ${CMAKE_CURRENT_LIST_DIR}/PageHeaderStrip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageLayouter.h ${CMAKE_CURRENT_LIST_DIR}/PageLayouter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageRenderer.h ${CMAKE_CURRENT_LIST_DIR}/PageRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderListHeader.h ${CMAKE_CURRENT_LIST_DIR}/OrderListHeader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderListPages.h ${CMAKE_CURRENT_LIST_DIR}/OrderListPages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderListPdf.h ${CMAKE_CURRENT_LIST_DIR}/OrderListPdf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PagesPdf.h ${CMAKE_CURRENT_LIST_DIR}/PagesPdf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PdfFile.h ${CMAKE_CURRENT_LIST_DIR}/PdfFile.cpp)

# Our PDF writer for the order list: Qt shapes the texts, the writer emits one
# glyph string per text item and embeds font subsets made by HarfBuzz's
# subsetter from the font files fontconfig names; content streams are
# deflated with zlib.
target_sources(vedosys_paint PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PdfObjectWriter.h ${CMAKE_CURRENT_LIST_DIR}/PdfObjectWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PdfFontSet.h ${CMAKE_CURRENT_LIST_DIR}/PdfFontSet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContextualGlyphs.h ${CMAKE_CURRENT_LIST_DIR}/ContextualGlyphs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QtFontTable.h ${CMAKE_CURRENT_LIST_DIR}/QtFontTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PdfTextShaper.h ${CMAKE_CURRENT_LIST_DIR}/PdfTextShaper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PdfDocumentWriter.h ${CMAKE_CURRENT_LIST_DIR}/PdfDocumentWriter.cpp)
pkg_check_modules(HARFBUZZ_SUBSET REQUIRED IMPORTED_TARGET harfbuzz-subset fontconfig)
find_package(ZLIB REQUIRED)
target_include_directories(vedosys_paint PRIVATE ${HARFBUZZ_SUBSET_INCLUDE_DIRS})
# As needed: a program takes the subsetter and fontconfig on only when it
# calls the writer. The CLI's print and the window's print to a PDF file do
# (the window's needs are its own from this library's interface); a test
# of the layout alone does not. Nothing calls the writer before a print.
target_link_libraries(vedosys_paint INTERFACE
  -Wl,--push-state,--as-needed ${HARFBUZZ_SUBSET_LINK_LIBRARIES} -Wl,--pop-state ZLIB::ZLIB)

# The claim slip's printed page header (the slip itself is serials/ClaimSlip).
target_sources(vedosys_paint PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ClaimSlipHeader.h ${CMAKE_CURRENT_LIST_DIR}/ClaimSlipHeader.cpp)
# The printed unit summary's page header (the views are unit/UnitSheet).
target_sources(vedosys_paint PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UnitSummaryHeader.h ${CMAKE_CURRENT_LIST_DIR}/UnitSummaryHeader.cpp)

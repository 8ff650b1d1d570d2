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
  ${CMAKE_CURRENT_LIST_DIR}/PdfFile.h ${CMAKE_CURRENT_LIST_DIR}/PdfFile.cpp)

# The claim slip's printed page header (the slip itself is serials/ClaimSlip).
target_sources(vedosys_paint PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ClaimSlipHeader.h ${CMAKE_CURRENT_LIST_DIR}/ClaimSlipHeader.cpp)
# The printed unit summary's page header (the views are unit/UnitViews).
target_sources(vedosys_paint PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UnitSummaryHeader.h ${CMAKE_CURRENT_LIST_DIR}/UnitSummaryHeader.cpp)

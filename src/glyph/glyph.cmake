# glyph/: the glyph button's geometry, outline and bitmap decoding (vedosys_paint):
# Qt Gui's images, points and regions, no widget. controls/GlyphButton is the widget.
target_sources(vedosys_paint PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GlyphButtonTypes.h
  ${CMAKE_CURRENT_LIST_DIR}/GlyphButtonGeometry.h ${CMAKE_CURRENT_LIST_DIR}/GlyphButtonGeometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlyphButtonOutline.h ${CMAKE_CURRENT_LIST_DIR}/GlyphButtonOutline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlyphDib.h ${CMAKE_CURRENT_LIST_DIR}/GlyphDib.cpp)

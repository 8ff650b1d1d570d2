# Glyph button: UI-free geometry in the paint library; the widget, its accelerator filter and
# the glyph resource set (drawn by tools/glyphgen.py) in widgets.
target_sources(vedosys_paint PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GlyphButtonTypes.h
  ${CMAKE_CURRENT_LIST_DIR}/GlyphButtonGeometry.h ${CMAKE_CURRENT_LIST_DIR}/GlyphButtonGeometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlyphButtonOutline.h ${CMAKE_CURRENT_LIST_DIR}/GlyphButtonOutline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlyphDib.h ${CMAKE_CURRENT_LIST_DIR}/GlyphDib.cpp)

# The .qrc goes through qt_add_resources rather than AUTORCC so its
# initialiser has a known name (glyphs) for Q_INIT_RESOURCE in GlyphLibrary.
qt_add_resources(VEDOSYS_GLYPH_RESOURCES ${CMAKE_CURRENT_LIST_DIR}/glyphs/glyphs.qrc)
target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GlyphLibrary.h ${CMAKE_CURRENT_LIST_DIR}/GlyphLibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlyphButtonAccelerators.h ${CMAKE_CURRENT_LIST_DIR}/GlyphButtonAccelerators.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlyphButtonAccessible.h ${CMAKE_CURRENT_LIST_DIR}/GlyphButtonAccessible.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlyphButton.h ${CMAKE_CURRENT_LIST_DIR}/GlyphButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlyphButtonPaint.cpp
  ${VEDOSYS_GLYPH_RESOURCES})

# Glyph button: UI-free rules in core; the widget, its accelerator filter and
# the glyph resource set (drawn by tools/glyphgen.py) in widgets.
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QevBtnTypes.h
  ${CMAKE_CURRENT_LIST_DIR}/QevBtnGeometry.h ${CMAKE_CURRENT_LIST_DIR}/QevBtnGeometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QevBtnOutline.h ${CMAKE_CURRENT_LIST_DIR}/QevBtnOutline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlyphDib.h ${CMAKE_CURRENT_LIST_DIR}/GlyphDib.cpp)

# The .qrc goes through qt_add_resources rather than AUTORCC so its
# initialiser has a known name (glyphs) for Q_INIT_RESOURCE in GlyphLibrary.
qt_add_resources(VEDOSYS_GLYPH_RESOURCES ${CMAKE_CURRENT_LIST_DIR}/glyphs/glyphs.qrc)
target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GlyphLibrary.h ${CMAKE_CURRENT_LIST_DIR}/GlyphLibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QevBtnAccelerators.h ${CMAKE_CURRENT_LIST_DIR}/QevBtnAccelerators.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TQevBtn.h ${CMAKE_CURRENT_LIST_DIR}/TQevBtn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TQevBtnPaint.cpp
  ${VEDOSYS_GLYPH_RESOURCES})

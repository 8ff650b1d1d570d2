# controls/: the widgets the windows are built from (vedosys_widgets): the typed
# edit field and its hint bubble, the glyph button, Prompter (every message box
# and save dialog). Their UI-free rules are in editing/ and glyph/.
target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ColorValue.h
  ${CMAKE_CURRENT_LIST_DIR}/TypedEdit.h ${CMAKE_CURRENT_LIST_DIR}/TypedEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HintController.h ${CMAKE_CURRENT_LIST_DIR}/HintController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Prompter.h ${CMAKE_CURRENT_LIST_DIR}/Prompter.cpp)

# The glyph button: the widget, its accelerator filter, what screen readers
# learn of it, and the glyph resource set (drawn by tools/glyphgen.py). The
# .qrc goes through qt_add_resources rather than AUTORCC so its initialiser has
# a known name (glyphs) for Q_INIT_RESOURCE in GlyphLibrary.
qt_add_resources(VEDOSYS_GLYPH_RESOURCES ${CMAKE_CURRENT_LIST_DIR}/glyphs/glyphs.qrc)
target_sources(vedosys_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GlyphLibrary.h ${CMAKE_CURRENT_LIST_DIR}/GlyphLibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlyphButtonAccelerators.h ${CMAKE_CURRENT_LIST_DIR}/GlyphButtonAccelerators.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlyphButtonAccessible.h ${CMAKE_CURRENT_LIST_DIR}/GlyphButtonAccessible.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlyphButton.h ${CMAKE_CURRENT_LIST_DIR}/GlyphButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlyphButtonPaint.cpp
  ${VEDOSYS_GLYPH_RESOURCES})

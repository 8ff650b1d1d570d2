#pragma once

#include <QRawFont>
#include <hb.h>

// Adds the table `name` ("GSUB", "hmtx", ...) of `font`, as Qt's font engine
// holds it, to a face made by hb_face_builder_create(); the builder keeps the
// bytes alive as long as it needs them. A table the font lacks is left out.
void addQtFontTable(hb_face_t* builder, const QRawFont& font, const char* name);

#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The glyph resource set built into the program: 43 bare 8-bit bitmaps named
// "GADD" ... "GWRITE" (see tools/glyphgen.py, which draws them).
class GlyphLibrary {
public:
    // The bitmap named `name` (compared without regard to case). Raises
    // AppError "Resource <name> not found" when the set has no such bitmap
    // or it cannot be read.
    static QImage load(const QString& name);

    // The stored bytes of a bitmap; empty when there is none.
    static QByteArray rawData(const QString& name);

    // Where the names are looked up, ":/glyphs/" unless a test points the
    // lookup elsewhere (an empty folder simulates missing resources).
    static QString root();
    static void setRoot(const QString& root);

private:
    static void ensureRegistered();
};

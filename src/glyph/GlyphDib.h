#pragma once

#include <QByteArray>
#include <QImage>

// The glyph resources are bare device-independent bitmaps: a 40-byte
// information header, a 256-entry colour table and 8-bit rows stored
// bottom-up, with no file header in front. This reads exactly that form.
namespace GlyphDib {

constexpr int InfoHeaderSize = 40;
constexpr int GlyphWidth = 32;
constexpr int GlyphHeight = 16;
constexpr int GlyphDibSize = InfoHeaderSize + 256 * 4 + GlyphWidth * GlyphHeight; // 1576

// An 8-bit indexed image, or a null image when `dib` is not an uncompressed
// 8-bit bitmap with an information header of 40 bytes.
QImage decode(const QByteArray& dib);

} // namespace GlyphDib

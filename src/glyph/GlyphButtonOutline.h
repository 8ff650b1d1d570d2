#pragma once

#include "glyph/GlyphButtonTypes.h"

#include <QRect>
#include <QRegion>

// Pixel areas of the glyph button's face: the outline and the frame rings.
// Built from scan lines so every pixel is decided exactly (no antialiasing):
// a pixel belongs to a rounded corner when its centre lies inside the corner
// ellipse.
namespace GlyphButtonOutline {

// Rectangle `box` (both ends included) with rounded corners whose corner
// ellipse is cornerW x cornerH; 0 gives the plain rectangle.
QRegion roundRect(const QRect& box, int cornerW, int cornerH);

// Ellipse inscribed in `box`.
QRegion ellipse(const QRect& box);

// The outline of a W x H button: fitted to (0, 0)-(W-2, H-2), so the last
// column and row lie outside it.
QRegion outline(ButtonShape shape, int width, int height, int cornerRadius);

// Area whose one-pixel border is ring i: fitted to (i+1, i+1)-(W-2-i, H-2-i).
QRegion ringArea(ButtonShape shape, int width, int height, int cornerRadius, int i);

// The one-pixel border just inside a region: its pixels that have a
// 4-neighbour outside it.
QRegion border(const QRegion& area);

} // namespace GlyphButtonOutline

#pragma once

#include "glyph/GlyphButtonTypes.h"

#include <QChar>
#include <QColor>
#include <QPoint>
#include <QString>

// The glyph button's rules that need no window: property clamps, the
// placement of glyph and caption, the shading of the frame rings, the glyph
// cell to draw, the caption's accelerator and the resource name of a kind.
namespace GlyphButtonGeometry {

// Property clamps. The upper clamps run after the lower ones, so on a button
// whose smaller side is below 8 the frame width ends below 4.
quint8 clampGlyphsNum(int value);
int clampGlyphSpace(int value);
int clampFrameWidth(int value, int width, int height);
int clampCornerRadius(int value, int width, int height);

// Number of rings actually painted: the frame width rounded up to even.
int ringCount(int frameWidth);

// Colour of ring i (0 = outermost) of n rings shading from `frame` into `face`:
// t = sqrt(n^2 - (n - i)^2) / n, each channel frame + round((face - frame) * t)
// with halves rounded to even.
QColor ringColor(const QColor& frame, const QColor& face, int i, int n);

struct LayoutInput {
    int width = 0;       // W: client width
    int height = 0;      // H: client height
    int glyphSpace = 0;  // S
    int cellWidth = 0;   // C: glyph cell width (0 without a glyph)
    int glyphHeight = 0; // G: glyph picture height (0 without a glyph)
    int textWidth = 0;   // TW: whole caption, ampersands included
    int textHeight = 0;  // TH
    GlyphLayout layout = GlyphLayout::Left;
};

struct Layout {
    QPoint glyph;   // top-left of the glyph cell
    QPoint caption; // top-left of the caption box (may be negative)
};

Layout calcLayout(const LayoutInput& in);

// Cell of the glyph strip to draw: 2 pressed (with three cells), 1 disabled
// (with two or more), else 0.
int glyphCell(bool pressed, bool enabled, int glyphsNum);

// Character after the last single ampersand ("&&" is a literal ampersand);
// a null QChar when the caption has none.
QChar accelerator(const QString& caption);

// True when `typed` equals the caption's accelerator without regard to case.
bool isAccelerator(const QString& caption, QChar typed);

// Enumerator name of a kind ("lgArrow_down"); empty when out of range.
QString kindName(Glyph kind);

// Resource name of a kind: the enumerator name without its first letter, in
// capitals ("GARROW_DOWN"); empty for Glyph::None.
QString resourceName(Glyph kind);

// Kind whose resource name equals `name` without regard to case; Glyph::None
// when there is none.
Glyph kindFromResourceName(const QString& name);

} // namespace GlyphButtonGeometry

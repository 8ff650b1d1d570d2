#pragma once

#include <QFont>

// The fonts the printed order list names are Windows fonts. Debian has none of
// them, so we map them to metric-close free fonts before anything is measured.
namespace PrintFonts {

// Registers 宋体/SimSun -> AR PL UMing CN, Noto Serif CJK SC and
// Tahoma -> DejaVu Sans (then AR PL UMing CN for the Chinese header text).
// Safe to call more than once. Needs a QGuiApplication.
void registerSubstitutes();

// The grid's own font for title row, cells and footer: 宋体 9 points.
QFont gridFont();

// The font a page draws `font`'s text in: the font itself, except that Tahoma
// (the header's and footer's default, which Debian lacks and whose stand-in
// has no Chinese) is drawn in the grid's family, so a page's text is in one
// font, its digits and Latin letters included.
QFont pageFont(const QFont& font);

// `font` with its size expressed in pixels of a device of `dpi` dots per inch,
// so that painting it under any painter scale keeps its size on paper.
QFont atResolution(const QFont& font, qreal dpi, qreal scale = 1.0);

} // namespace PrintFonts

#pragma once

#include <QFont>

// The windows' 12-pixel 宋体. Its stand-in on Debian, AR PL UMing, draws
// Latin letters and digits thin and unhinted at that size: codes, prices and
// ISSNs come out pale grey. A hinted Latin face therefore comes first in the
// family list; Chinese text, which it lacks, still falls to 宋体's stand-in.
namespace ScreenFont {

// Liberation Sans (metric twin of Arial), then DejaVu Sans should the first
// be missing, then 宋体. On a screen of one device pixel per pixel the font is
// drawn without antialiasing: AR PL UMing carries hand-drawn bitmaps for 11 to
// 16 pixels, which are then used instead of its outlines (sharp strokes where
// the outlines come out grey, and no hinting pass over every outline), and
// the Latin face is drawn with its own hinting. On a scaled screen there are
// no bitmaps of the size needed, so the outlines are antialiased as usual.
QFont song(int pixelSize = 12);

} // namespace ScreenFont
